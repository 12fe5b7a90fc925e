#pragma once

#include <vector>

#include "Hit.h"
#include "Note.h"

// Everything the piece plays, part by part, in seconds of the picture's clock.
struct Score {
    std::vector<Note> pad, bass, lead, arp, pluck, bells, stabs;
    std::vector<Hit> drums, effects;
};

// Writes the whole soundtrack, section by section, to the picture's cue sheet.
Score composeSoundtrack();
