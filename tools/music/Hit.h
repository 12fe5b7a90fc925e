#pragma once

// Unpitched sounds: drums and effects. `length` only matters for the sounds that span time
// (risers, swells, glitches, whooshes, rolls are written as many hits).
enum class Sound {
    Kick,
    Snare,
    Clap,
    ClosedHat,
    OpenHat,
    Crash,
    Tick,
    Tom,
    Impact,
    Riser,
    Swell,
    Glitch,
    Whoosh
};

struct Hit {
    Sound sound;
    double time;
    float velocity;
    double length = 0;
    float pitch = 0;  // semitone offset for tuned drums
};
