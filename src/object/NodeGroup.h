#pragma once

#include <vector>

#include "object/Node.h"
#include "object/Object.h"

// A node with children it owns, each carrying an object it owns: a line of text's glyphs, a
// hexagon's triangles. Room for every child is made first, so that nothing they point to
// ever moves: the group can be moved whole. A copy is only a snapshot of its state, to be
// assigned back to the group it was taken from: its pointers still lead into that group.
struct NodeGroup {
    explicit NodeGroup(int capacity = 0);

    // Appends a child carrying `object`; asserts that the group has room for it.
    Node& add(Object object);

    Node* child(int i) const { return node.children[i]; }
    int size() const { return static_cast<int>(node.children.size()); }

    Node node;
    std::vector<Node> children;
    std::vector<Object> objects;
};
