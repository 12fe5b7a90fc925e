// The soundtrack, section by section. Times are the picture's: every hard event on screen
// (glitches, flashes, ticks, hits, cuts) has a sound that starts on it.
#include "Chord.h"
#include "Grid.h"
#include "Parts.h"
#include "PictureCues.h"
#include "Score.h"

namespace {

using namespace chords;

// Main theme over Am – F – C – G, four bars.
const std::vector<MelodyNote> themeA = {
    {0, 0.75, 76}, {0.75, 0.75, 72}, {1.5, 0.5, 69}, {2, 1, 71},    {3, 1, 72},
    {4, 0.75, 77}, {4.75, 0.75, 76}, {5.5, 0.5, 72}, {6, 1.5, 69},  {7.5, 0.5, 72},
    {8, 0.75, 79}, {8.75, 0.75, 76}, {9.5, 0.5, 72}, {10, 1, 74},   {11, 1, 76},
    {12, 1.5, 74}, {13.5, 0.5, 71},  {14, 1, 67},    {15, 0.5, 71}, {15.5, 0.5, 74}};

// Second theme over F – G – Em – Am, four bars.
const std::vector<MelodyNote> themeB = {
    {0, 0.5, 72},    {0.5, 0.5, 69}, {1, 0.75, 72},     {1.75, 1.25, 77},
    {3, 1, 76},      {4, 0.75, 74},  {4.75, 0.75, 71},  {5.5, 1.5, 74},
    {7, 1, 79},      {8, 0.75, 79},  {8.75, 0.75, 76},  {9.5, 1, 74},
    {10.5, 1.5, 71}, {12, 0.75, 72}, {12.75, 0.75, 71}, {13.5, 2.5, 69}};

const Chord* const loopA[4] = {&aMinor9, &fMajor7, &cAdd9, &gMajor};
const Chord* const loopB[4] = {&fMajor7, &gMajor, &eMinor7, &aMinor9};

// Opening: still picture with glitches and flashes, then the flight at 126 BPM, one bar per
// colour flash, fading out with the sky.
void opening(Score& s) {
    using namespace Cues::opening;
    const Grid grid{beatFlashStart, beatFlashPeriod / 4};
    // One hit for the flight start and the flash 16 ms later, 4 ms into the flight.
    const double flightHit = flightStart + 0.004;

    // Still picture: a pad and drone, the shivers as glitches, patterns as bells.
    padChord(s, aMinor9, 0.0, flightHit, 0.55);
    s.bass.push_back({0.2, 6.4, 33 + 12, 0.55f});
    hit(s, Sound::glitch, shivers[0].from, 1.0f, shivers[0].length());
    hit(s, Sound::glitch, shivers[1].from, 1.5f, shivers[1].length());
    s.bells.push_back({diagonalWipe.from, 0.5, 76, 0.8f});
    s.bells.push_back({cubes[0].from, 0.5, 79, 0.8f});
    s.bells.push_back({cubes[1].from, 0.5, 83, 0.8f});
    // The flash rings on through the second shiver, so it brings no crash to mask it.
    accent(s, flashes[0].from, aMinor9, 0.55f, false);
    // A reversed cymbal into the flight, stopping 72 ms short so the hit stands out.
    const double swell = 1.41;
    s.effects.push_back({Sound::swell, flightStart - 0.072 - swell, 0.6f, swell});

    // Flight and beat, then a pickup.
    accent(s, flightHit, aMinor9, 1.0f);
    snareRoll(s, grid, -1.25, -0.25, 0.7f);

    for (int bar = 0; bar < 7; ++bar) {
        const Chord& chord = *loopA[bar % 4];
        padChord(s, chord, grid.at(bar), 4 * grid.beat, 0.7f);
        bassBar(s, grid, bar, chord, bar < 2 ? BassStyle::pump : BassStyle::rolling, 0.9f);
        drumBar(s, grid, bar, bar < 2 ? DrumStyle::pulse : DrumStyle::full, 1.0f);
        if (bar == 3) drumFill(s, grid, bar, 0.8f);
        hit(s, Sound::crash, grid.at(bar), bar == 0 ? 0.9f : 0.55f);
        arpeggio(s.arp, grid, bar * 4, bar * 4 + 4, chord, 0.25, 2, bar < 2 ? 0.5f : 0.7f);
    }
    // Patterns carried by the counter-melody's entries and bells.
    melody(s.pluck, grid, 4, phraseBars(themeA, 0, 3), 0, 0.8f);
    for (double t : {chevronA.from, cubes[2].from, chevronB.from, chessboard.from})
        s.bells.push_back({t, 0.4, 88, 0.55f});

    // Last flash, then everything thins out as the sky goes black.
    accent(s, grid.at(7), fMajor7, 0.8f);
    padChord(s, fMajor7, grid.at(7), 1.4, 0.6f);
    s.bass.push_back({grid.at(7), 1.2, 29 + 12, 0.8f});
    arpeggio(s.arp, grid, 28, 31, fMajor7, 0.5, 2, 0.45f);
}

// Second scene at 133 BPM from its first frame, a bar per two chessboard ticks: ticks on the
// half bar, rings, square, wipe, honeycomb, tunnel drop, falling lines, red wedge and its
// flying pieces.
void secondScene(Score& s) {
    namespace cue = Cues::patterns;
    using picture::secondScene;
    const Grid grid{Cues::secondSceneStart, cue::chessboardTurn / 2};

    for (int tick = 0; tick < 4; ++tick) {
        hit(s, Sound::tick, grid.at(0, tick * 2), 1.0f, 0, static_cast<float>(tick == 3 ? -5 : 0));
        hit(s, Sound::kick, grid.at(0, tick * 2), 0.55f, 0, -4);
    }
    padChord(s, dMinor9, grid.at(0), 8 * grid.beat, 0.5f);
    s.bass.push_back({grid.at(0), 6 * grid.beat, 38, 0.6f});
    arpeggio(s.pluck, grid, 0, 6, dMinor9, 0.5, 2, 0.35f);
    // The chessboard bursts outward.
    accent(s, secondScene(cue::chessboardBurst), eMajor, 0.7f);
    hit(s, Sound::whoosh, secondScene(cue::chessboardBurst), 0.6f, 0.9);

    for (int bar = 2; bar < 14; ++bar) {
        const Chord& chord = *loopB[(bar - 2) % 4];
        padChord(s, chord, grid.at(bar), 4 * grid.beat, 0.7f);
        bool dropped = bar >= 6;
        bool lines = bar == 10;
        bassBar(s, grid, bar, chord,
                lines ? BassStyle::halfTime : (dropped ? BassStyle::rolling : BassStyle::pump),
                0.9f);
        drumBar(s, grid, bar,
                lines ? DrumStyle::halfTime : (bar < 4 ? DrumStyle::sparse : DrumStyle::full),
                1.0f);
        if (bar < 4) drumBar(s, grid, bar, DrumStyle::hats, 0.8f);
        double step = bar == 2 ? 0.125 : 0.25;  // the rings sweep in 32nd notes
        arpeggio(s.arp, grid, bar * 4, bar * 4 + 4, chord, step, bar == 2 ? 3 : 2,
                 dropped ? 0.7f : 0.55f);
    }
    hit(s, Sound::crash, secondScene(cue::rings.from), 0.7f);
    accent(s, secondScene(cue::square.from), fMajor7, 0.6f);
    hit(s, Sound::whoosh, secondScene(cue::wipe.from), 0.7f, 0.6);
    for (int k = 0; k < 24; ++k)  // honeycomb: one glint per hexagon
        s.bells.push_back(
            {secondScene(cue::honeycomb.from) + k / static_cast<double>(cue::hexagonsPerSecond),
             0.15, static_cast<float>(84 + (k * 5) % 12 - (k % 3) * 5), 0.35f});
    // Honeycomb to tunnel: a riser and a fill, a breath, then the drop.
    hit(s, Sound::riser, grid.at(5), 0.7f, grid.at(5, 3.8) - grid.at(5));
    drumFill(s, grid, 5, 0.9f);
    accent(s, grid.at(6), fMajor7, 0.9f);
    for (int bar = 6; bar < 10; ++bar) offbeatStabs(s, grid, bar, *loopB[(bar - 2) % 4], 0.45f);
    melody(s.lead, grid, 6, themeB, 0, 0.9f);
    hit(s, Sound::swell, secondScene(cue::scan.from) - 1.0, 0.5f, 1.0);  // into the scan
    // Lines drop and fly.
    hit(s, Sound::crash, secondScene(cue::lines.from), 0.7f);
    for (int k = 0; k < 9; ++k)
        s.bells.push_back(
            {secondScene(cue::lines.from) + k * 0.075, 0.2, static_cast<float>(91 - k * 2), 0.4f});
    hit(s, Sound::whoosh, secondScene(cue::lines.from + cue::linesLaunch), 0.8f, 0.8);
    // Red wedge rises: the theme returns an octave up.
    accent(s, secondScene(cue::wedge.from), fMajor7, 0.6f);
    melody(s.lead, grid, 11, phraseBars(themeB, 1, 4), 12, 0.75f);
    // Six pieces fly out one after another.
    for (int k = 0; k < 6; ++k)
        hit(s, Sound::tom,
            secondScene(cue::wedge.from + cue::wedgePiecesFly) + k * cue::wedgePieceGap, 0.9f, 0,
            static_cast<float>(-k * 2));
    // Build into the lattice.
    // Bar 14 on G, then Esus4 for the bar and a half left before the lattice's first beat.
    padChord(s, gMajor, grid.at(14), 4 * grid.beat, 0.7f);
    bassBar(s, grid, 14, gMajor, BassStyle::pump, 0.9f);
    arpeggio(s.arp, grid, 56, 60, gMajor, 0.25, 2, 0.65f);
    padChord(s, eSus4, grid.at(15), 1.4 * grid.beat, 0.75f);
    s.bass.push_back({grid.at(15), 1.4 * grid.beat, static_cast<float>(eSus4.root + 12), 0.9f});
    arpeggio(s.arp, grid, 60, 61.25, eSus4, 0.125, 2, 0.65f);
    for (int b = 0; b < 6; ++b) hit(s, Sound::kick, grid.at(14, b), 1.0f);
    snareRoll(s, grid, 14 * 4, 14 * 4 + 5.25, 0.8f);  // a breath before the lattice's beat
    hit(s, Sound::riser, grid.at(14), 0.8f, picture::latticeFirstBeat - 0.15 - grid.at(14));
}

// The lattice shows up on the wall with the first bar of its beat colours, then its scene
// runs 16 bars of 1.8856 s from the pull-back hit to the cut to white.
void lattice(Score& s) {
    const Chord* hitChords[5] = {&aMinor9, &fMajor7, &gMajor, &eMajor, &eMajor};
    for (int k = 0; k < 5; ++k) {
        const double beat = picture::latticeFirstBeat + Cues::lattice::beatHits[k];
        if (k < 4) {
            accent(s, beat, *hitChords[k], k == 3 ? 0.9f : 0.75f, false);
            if (k > 0) hit(s, Sound::clap, beat, 1.0f);
            padChord(s, *hitChords[k], beat, 0.7, 0.6f);
            s.bass.push_back({beat, 0.6, static_cast<float>(hitChords[k]->root + 12), 1.0f});
        } else {
            hit(s, Sound::tick, beat, 0.5f, 0, -7);
        }
    }

    const Grid grid{Cues::lattice::start, Cues::lattice::length / 64};
    accent(s, grid.at(0), aMinor9, 1.0f);  // pull-back
    padChord(s, aMinor9, grid.at(0), 8 * grid.beat, 0.75f);
    bassBar(s, grid, 0, aMinor9, BassStyle::sustain, 0.9f);
    bassBar(s, grid, 1, aMinor9, BassStyle::halfTime, 0.9f);
    hit(s, Sound::swell, grid.at(1) - 1.2, 0.8f, 1.2);  // swell into depth
    hit(s, Sound::crash, grid.at(1), 0.6f);
    drumBar(s, grid, 1, DrumStyle::halfTime, 0.8f);
    arpeggio(s.arp, grid, 4, 8, aMinor9, 0.5, 2, 0.5f);

    const Chord* progression[14] = {
        &aMinor9, &fMajor7, &gMajor,  &eMinor7, &aMinor9, &aMinor9,  // sweep, shafts
        &fMajor7, &gMajor,  &eMinor7, &aMinor9, &fMajor7, &gMajor,   // credits
        &eSus4,   &eMajor};                                          // build
    for (int bar = 2; bar < 16; ++bar) {
        const Chord& chord = *progression[bar - 2];
        padChord(s, chord, grid.at(bar), 4 * grid.beat, 0.75f);
        bool build = bar >= 14;
        bassBar(s, grid, bar, chord, build ? BassStyle::pump : BassStyle::rolling, 0.9f);
        if (!build) drumBar(s, grid, bar, DrumStyle::full, 1.0f);
        arpeggio(s.arp, grid, bar * 4, bar * 4 + 4, chord, 0.25, 2, 0.7f);
    }
    hit(s, Sound::whoosh, grid.at(2), 0.7f, 1.2);  // sweep and wave
    hit(s, Sound::crash, grid.at(2), 0.9f);
    hit(s, Sound::crash, grid.at(8), 0.8f);
    drumFill(s, grid, 7, 0.9f);
    for (int bar = 8; bar < 14; ++bar) offbeatStabs(s, grid, bar, *progression[bar - 2], 0.4f);
    melody(s.lead, grid, 3, themeB, 0, 0.85f);
    melody(s.lead, grid, 8, themeB, 12, 0.8f);
    melody(s.pluck, grid, 8, harmony(themeB, -2), 12, 0.45f);
    // Each credit line lands with a glint.
    namespace credits = Cues::credits;
    for (double line :
         {0.0, credits::titleLetters, credits::partyLine, credits::musicNames, credits::codeName}) {
        const double t = picture::creditsStart + line;
        s.bells.push_back({t, 0.4, 93, 0.6f});
        s.bells.push_back({t + 0.12, 0.4, 88, 0.45f});
    }
    for (int b = 0; b < 4; ++b) hit(s, Sound::kick, grid.at(14, b), 1.0f);
    for (int b = 0; b < 4; ++b) hit(s, Sound::kick, grid.at(15, b * 0.75), 1.0f);
    snareRoll(s, grid, 14 * 4, 15 * 4 + 3.5, 0.85f);
    hit(s, Sound::riser, grid.at(14), 0.9f, grid.at(15, 3.5) - grid.at(14));
    accent(s, picture::cutToWhite, aMinor9, 1.0f);
}

// Bridge at 111.6 BPM (bars of 2.15 s from its start): calm under the veil, twists near bars 4
// and 8, the theme, then a long build into the white flash.
void bridge(Score& s) {
    const Grid grid{Cues::bridgeStart, 0.5375};
    const Chord* calm[4] = {&fMajor7, &eMinor7, &dMinor9, &aMinor9};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = *calm[bar % 4];
        padChord(s, chord, grid.at(bar), 4 * grid.beat, 0.7f);
        arpeggio(s.pluck, grid, bar * 4, bar * 4 + 4, chord, 0.5, 2, 0.45f);
        if (bar >= 4) {
            bassBar(s, grid, bar, chord, BassStyle::halfTime, 0.85f);
            drumBar(s, grid, bar, DrumStyle::halfTime, 0.85f);
        } else {
            bassBar(s, grid, bar, chord, BassStyle::sustain, 0.7f);
        }
    }
    for (int k = 0; k < 4; ++k)
        s.bells.push_back({grid.at(k, 0.5), 0.6, static_cast<float>(81 + (k % 2) * 3), 0.5f});
    const double firstTwist = picture::bridge(Cues::bridge::earlyTwists[0].from);
    hit(s, Sound::whoosh, firstTwist, 0.8f, 1.0);
    hit(s, Sound::crash, firstTwist, 0.6f);
    hit(s, Sound::whoosh, picture::bridge(Cues::bridge::earlyTwists[1].from), 0.8f, 1.0);
    hit(s, Sound::crash, grid.at(8), 0.8f);
    drumFill(s, grid, 7, 0.9f);
    for (int bar = 12; bar < 16; ++bar) offbeatStabs(s, grid, bar, *loopA[bar % 4], 0.35f);

    for (int bar = 8; bar < 16; ++bar) {
        const Chord& chord = *loopA[bar % 4];
        padChord(s, chord, grid.at(bar), 4 * grid.beat, 0.75f);
        bassBar(s, grid, bar, chord, BassStyle::rolling, 0.9f);
        drumBar(s, grid, bar, DrumStyle::full, 1.0f);
        arpeggio(s.arp, grid, bar * 4, bar * 4 + 4, chord, 0.25, 2, 0.65f);
    }
    drumFill(s, grid, 11, 0.8f);
    drumFill(s, grid, 15, 1.0f);
    melody(s.lead, grid, 8, themeA, 0, 0.85f);
    melody(s.lead, grid, 12, themeA, 12, 0.8f);

    const Chord* build[4] = {&fMajor7, &gMajor, &eSus4, &eMajor};
    for (int bar = 16; bar < 20; ++bar) {
        const Chord& chord = *build[bar - 16];
        padChord(s, chord, grid.at(bar), 4 * grid.beat, 0.8f);
        bassBar(s, grid, bar, chord, BassStyle::pump, 0.9f);
        arpeggio(s.arp, grid, bar * 4, bar * 4 + 4, chord, 0.125, 3, 0.6f);
        for (int b = 0; b < 4; ++b)
            if (bar < 19 || b < 3) hit(s, Sound::kick, grid.at(bar, b), 0.9f);
    }
    snareRoll(s, grid, 16 * 4, 19 * 4 + 3.5, 0.9f);
    hit(s, Sound::riser, grid.at(16), 1.0f, grid.at(19, 3.5) - grid.at(16));
}

// Finale at 120 BPM from the white flash: twists on beats, jitter, the burst and the end.
void finale(Score& s) {
    namespace cue = Cues::bridge;
    using picture::bridge;
    const Grid grid{bridge(cue::flashStart), 0.5};
    accent(s, grid.at(0), aMinor9, 1.0f);  // white flash
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = bar == 7 ? eMajor : *loopA[bar % 4];
        padChord(s, chord, grid.at(bar), 4 * grid.beat, 0.8f);
        bassBar(s, grid, bar, chord, BassStyle::rolling, 1.0f);
        drumBar(s, grid, bar, DrumStyle::full, 1.0f);
        arpeggio(s.arp, grid, bar * 4, bar * 4 + 4, chord, 0.25, 2, 0.7f);
    }
    for (int bar = 0; bar < 8; ++bar)
        offbeatStabs(s, grid, bar, bar == 7 ? eMajor : *loopA[bar % 4], 0.5f);
    drumFill(s, grid, 3, 0.9f);
    melody(s.lead, grid, 0, themeA, 12, 0.9f);
    melody(s.lead, grid, 4, phraseBars(themeA, 0, 3), 12, 0.9f);
    melody(s.pluck, grid, 0, harmony(themeA, -2), 12, 0.4f);
    for (int k = 0; k < 3; ++k) {  // twists
        const double t = bridge(cue::twistsFrom + k * cue::twistEvery);
        hit(s, Sound::whoosh, t, 0.7f, 1.0);
        hit(s, Sound::crash, t, 0.7f);
    }
    for (int k = 0; k < 20; ++k)  // the points jitter
        hit(s, Sound::glitch, bridge(cue::jitterFrom) + k * 0.5 + (k % 3) * 0.125, 0.35f, 0.12);

    // One last kick, a breath, then the burst and the final chord under the white.
    hit(s, Sound::kick, grid.at(8), 1.0f);
    const double burst = bridge(cue::burstFrom);
    accent(s, burst, aMinor9, 1.0f);
    padChord(s, aMinor9, burst, 1.6, 0.9f);
    s.lead.push_back({burst, 1.4, 81, 0.8f});
    s.bass.push_back({burst, 1.6, 33 + 12, 1.0f});
}

}  // namespace

Score composeSoundtrack() {
    Score score;
    opening(score);
    secondScene(score);
    lattice(score);
    bridge(score);
    finale(score);
    return score;
}
