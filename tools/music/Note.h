#pragma once

// One note of a pitched part: start and length in seconds, MIDI pitch, velocity 0 … 1.
struct Note {
    double start;
    double length;
    float pitch;
    float velocity;
};
