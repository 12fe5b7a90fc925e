#pragma once

#include <vector>

#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/NodePose.h"
#include "object/Object.h"

// A node with children it owns, each carrying an object it owns: a line of text's glyphs, a
// hexagon's triangles. Room for every child is made first, so that nothing they point to
// ever moves: the group can be moved whole, but not copied, since a copy's nodes would
// point into the group it was copied from.
struct NodeGroup {
    explicit NodeGroup(int capacity = 0);
    NodeGroup(NodeGroup&&) = default;
    NodeGroup& operator=(NodeGroup&&) = default;
    NodeGroup(const NodeGroup&) = delete;
    NodeGroup& operator=(const NodeGroup&) = delete;

    // Appends a child carrying `object`; asserts that the group has room for it.
    Node& add(Object object);

    Node* child(int i) const { return node.children[i]; }
    int size() const { return static_cast<int>(node.children.size()); }

    // The poses of the group's node and its children and their meshes, as plain values.
    struct State {
        NodePose node;
        std::vector<NodePose> children;
        std::vector<MeshValues> objects;
    };
    State state() const;
    // Puts back a state taken from this group.
    void restore(const State& state);

    Node node;
    std::vector<Node> children;
    std::vector<Object> objects;
};
