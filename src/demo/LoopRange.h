#pragma once

#include <optional>

#include "util/DemoClock.h"

// The stretch of the demo that the studio plays over and over (I and O), in frames of the
// capture clock, both ends included. An end left unset is the demo's own: with only a start
// the loop runs from there to the demo's last frame, with only an end from its first.
class LoopRange {
public:
    static constexpr long lastFrame = DemoClock::frames - 1;

    // Each end drops the other when they would cross.
    void setStart(long frame) {
        first = frame;
        if (last && *last < frame) last.reset();
    }
    void setEnd(long frame) {
        last = frame;
        if (first && *first > frame) first.reset();
    }
    void clear() { first = last = std::nullopt; }

    bool set() const { return first || last; }
    long start() const { return first.value_or(0); }
    long end() const { return last.value_or(lastFrame); }

    // The frame that comes after `frame` where the loop bends the timeline: the start's
    // after the end's.
    std::optional<long> wrapAfter(long frame) const {
        if (set() && frame == end()) return start();
        return std::nullopt;
    }
    // The last frame that playing on from `frame` reaches before it wraps or the demo ends:
    // the loop's end from inside the range or before it, the demo's last beyond it.
    long playsUntil(long frame) const { return set() && frame <= end() ? end() : lastFrame; }

private:
    std::optional<long> first, last;
};
