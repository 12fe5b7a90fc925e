#pragma once

class Renderer;
struct Light;

// Makes `light` a projector of another scene's picture: gives it a new linear-filtered
// colour texture the size of the renderer's current target, and creates an off-screen
// framebuffer (with a depth texture of its own) that renders into that texture.
// Returns the framebuffer's id; the target that was current before stays current.
int createProjectorTarget(Renderer* renderer, Light* light);
