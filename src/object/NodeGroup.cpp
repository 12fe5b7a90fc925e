#include "object/NodeGroup.h"

#include <utility>

#include "util/Assert.h"

NodeGroup::NodeGroup(int capacity) {
    children.reserve(capacity);
    objects.reserve(capacity);
}

Node& NodeGroup::add(Object object) {
    ASSERT(objects.size() < objects.capacity());
    objects.push_back(std::move(object));
    children.emplace_back();
    Node& child = children.back();
    child.object = &objects.back();
    node.children.push_back(&child);
    return child;
}
