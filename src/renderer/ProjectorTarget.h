#pragma once

class Renderer;
struct Light;

// Makes `light` a projector of another scene's picture: creates an off-screen target the
// size of the renderer's current target, and gives the light the target's texture to cast.
// Returns the target's id; the target that was current before stays current.
int createProjectorTarget(Renderer* renderer, Light* light);
