#pragma once

// Unpitched sounds: drums and effects. `length` only matters for the sounds that span time
// (risers, swells, glitches, whooshes, rolls are written as many hits).
enum class Sound {
    kick,
    snare,
    clap,
    closedHat,
    openHat,
    crash,
    tick,
    tom,
    impact,
    riser,
    swell,
    glitch,
    whoosh
};

struct Hit {
    Sound sound;
    double time;
    float velocity;
    double length = 0;
    float pitch = 0;  // semitone offset for tuned drums
};
