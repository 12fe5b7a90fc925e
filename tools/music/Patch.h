#pragma once

// Settings of the subtractive voice: oscillators, filter, envelopes and placement.
struct Patch {
    int saws = 1;           // detuned sawtooth count (a "supersaw" when > 1)
    float detuneCents = 0;  // spread between the outermost saws
    float stereoWidth = 0;  // saws are panned across this width (0 … 1)
    float sawLevel = 1;
    float squareLevel = 0;
    float subLevel = 0;        // sine one octave down
    float cutoff = 2000;       // Hz, before the envelope and key tracking
    float keyTrack = 0;        // 1 makes the cutoff follow pitch fully
    float filterEnv = 0;       // Hz added at the start of the note
    float filterDecay = 0.2f;  // s, exponential time constant of that boost
    float resonance = 0.2f;    // 0 … 1
    float attack = 0.005f, decay = 0.2f, sustain = 0.8f, release = 0.15f;  // s / level
    float vibratoDepth = 0;                                                // semitones
    float vibratoRate = 5;                                                 // Hz
    float vibratoDelay = 0.3f;  // s before the vibrato fades in
    float glideFrom = 0;        // semitones the note slides in from
    float glideTime = 0.05f;
    float drive = 0;  // soft saturation after the filter, 0 = clean
    float gain = 1;
    float pan = 0;  // −1 left … 1 right
};
