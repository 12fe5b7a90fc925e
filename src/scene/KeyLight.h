#pragma once

struct Light;
struct Node;

// The key light of the second scene and the bridge: a node 8 units from the origin, turned
// -63 degrees about the world Y axis so that it shines towards the origin from the front
// left, carrying `light` (which its scene keeps and tints).
Node createKeyLight(Light* light);
