/*
 * Keeps a group's children and their objects in vectors reserved up front, so the pointers that
 * add() hands out stay valid. Poses and meshes are copied out and back by index.
 */
#include "object/NodeGroup.h"

#include <utility>

#include "util/Assert.h"

NodeGroup::NodeGroup(int capacity) {
    children.reserve(capacity);
    objects.reserve(capacity);
}

Node& NodeGroup::add(Object object) {
    // Only objects is checked; children grows in step with it, one element each per add().
    ASSERT(objects.size() < objects.capacity());
    objects.push_back(std::move(object));
    children.emplace_back();
    Node& child = children.back();
    child.object = &objects.back();
    node.children.push_back(&child);
    return child;
}

NodeGroup::State NodeGroup::state() const {
    State state{NodePose::of(node), {}, {}};
    for (const Node& child : children) state.children.push_back(NodePose::of(child));
    for (const Object& object : objects) state.objects.push_back(MeshValues::of(object));
    return state;
}

void NodeGroup::restore(const State& state) {
    state.node.applyTo(node);
    // Indices follow this group's vectors, so the state needs at least as many entries as the
    // group holds.
    for (size_t i = 0; i < children.size(); ++i) state.children[i].applyTo(children[i]);
    for (size_t i = 0; i < objects.size(); ++i) state.objects[i].applyTo(objects[i]);
}
