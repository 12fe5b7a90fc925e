#pragma once

#include <functional>

struct Node;

// One entry of the credits' timeline: while the local time lies in [start, end], `node` is
// shown and `action` is called each frame with the time since `start`.
struct TimedAction {
    Node* node;
    double start;
    double end;
    std::function<void(double)> action;
};
