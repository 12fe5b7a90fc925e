/*
 * Defines the process's single input record and its writers for the ring and the studio keys;
 * after entry 63 the ring's head wraps to 0.
 */
#include "util/InputState.h"

#include <cstring>

InputState inputState;

InputState::InputState() {
    // 0xCC marks entries never written.
    std::memset(events, 0xCC, sizeof events);
}

void InputState::pushEvent(uint8_t code) {
    events[eventHead] = code;
    eventHead = (eventHead + 1) % numEvents;
}

void InputState::pushStudioKey(StudioKey key) {
    if (numStudioKeys < maxStudioKeys) studioKeys[numStudioKeys++] = key;
}
