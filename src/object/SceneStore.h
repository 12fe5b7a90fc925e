#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "object/Light.h"
#include "object/MeshValues.h"
#include "object/Node.h"
#include "object/NodePose.h"
#include "object/Object.h"

// Nodes, objects and lights a scene makes in numbers it learns only while building them: kept where
// they are (a deque never moves what it holds) for as long as the store lives, and handed
// out as the pointers a node tree is made of. The store is not copied: a copy's nodes would
// point into the store it was copied from.
class SceneStore {
public:
    SceneStore() = default;
    SceneStore(const SceneStore&) = delete;
    SceneStore& operator=(const SceneStore&) = delete;

    Node* node(const Node& node = Node()) { return &nodes.emplace_back(node); }
    Object* object(Object object) { return &objects.emplace_back(std::move(object)); }
    Light* light(const Light& light = Light()) { return &lights.emplace_back(light); }

    // The poses of every node the store holds and the meshes of every object, in the order
    // they were made, as plain values.
    struct State {
        std::vector<NodePose> nodes;
        std::vector<MeshValues> objects;
    };
    State state() const {
        State state;
        for (const Node& n : nodes) state.nodes.push_back(NodePose::of(n));
        for (const Object& o : objects) state.objects.push_back(MeshValues::of(o));
        return state;
    }
    // Puts back a state taken from this store.
    void restore(const State& state) {
        for (size_t i = 0; i < nodes.size(); ++i) state.nodes[i].applyTo(nodes[i]);
        for (size_t i = 0; i < objects.size(); ++i) state.objects[i].applyTo(objects[i]);
    }

private:
    std::deque<Node> nodes;
    std::deque<Object> objects;
    std::deque<Light> lights;
};
