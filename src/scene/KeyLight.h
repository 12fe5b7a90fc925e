#pragma once

struct Node;

// The key light of the second scene and the bridge: a node 8 units from the origin, turned
// -63 degrees about the world Y axis so that it shines towards the origin from the front
// left, carrying a default light that its scene tints.
Node* createKeyLight();
