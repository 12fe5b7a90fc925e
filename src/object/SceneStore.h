#pragma once

#include <deque>
#include <utility>

#include "object/Light.h"
#include "object/Node.h"
#include "object/Object.h"

// Nodes, objects and lights a scene makes in numbers it learns only while building them: kept where
// they are (a deque never moves what it holds) for as long as the store lives, and handed
// out as the pointers a node tree is made of.
class SceneStore {
public:
    Node* node(const Node& node = Node()) { return &nodes.emplace_back(node); }
    Object* object(Object object) { return &objects.emplace_back(std::move(object)); }
    Light* light(const Light& light = Light()) { return &lights.emplace_back(light); }

private:
    std::deque<Node> nodes;
    std::deque<Object> objects;
    std::deque<Light> lights;
};
