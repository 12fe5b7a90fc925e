/*
 * Lists the primary monitor's modes without repeats, scores each against 1920x1080 at 60 Hz to
 * preselect one, and builds the mode, Fullscreen, VSync and multisampling widgets in the current
 * FLTK group. launcherDefaults calls the same static listing and scoring, so a run without the
 * dialog takes the mode the dialog would preselect. The getters read the widgets by index into
 * `modes` and samplesChoices.
 */
#include "gui/VideoOptions.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "util/Assert.h"
#include "util/Log.h"

namespace {

const char* const modeFormat = "%dx%d at %dhz (R%dG%dB%d)";

bool sameMode(const GLFWvidmode& a, const GLFWvidmode& b) {
    return a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate &&
           a.redBits == b.redBits && a.greenBits == b.greenBits && a.blueBits == b.blueBits;
}

}  // namespace

// Packs three scores so that each outranks all the ones below it: aspect in bits 24 to 39, refresh
// in 16 to 23, size in 0 to 15. 1920x1080 at 60 Hz gives 65535, 255 and 65535; a 1280x1024 mode
// differs by about 0.528 in aspect and scores about 48240 there, whatever its refresh rate or
// size.
uint64_t VideoOptions::scoreMode(const GLFWvidmode& mode) {
    if (mode.redBits < 8 || mode.greenBits < 8 || mode.blueBits < 8) return 0;

    float difference = std::fabs(1920.0f / 1080.0f -
                                 static_cast<float>(mode.width) / static_cast<float>(mode.height));
    if (!(difference <= 2.0f)) difference = 2.0f;  // also catches a degenerate 0x0 mode's NaN
    uint64_t aspect = static_cast<uint64_t>((1.0f - difference * 0.5f) * 65535.0f);

    // A refresh rate 255 Hz or more from 60 gives 0; 75 Hz gives 240.
    uint64_t refresh =
        255 - std::min<int64_t>(std::llabs(60 - static_cast<int64_t>(mode.refreshRate)), 255);

    const int64_t target = 1920 * 1080;
    // Pixel counts at least twice 1920x1080 (or zero) all score 0 for size.
    int64_t pixelGap = std::min<int64_t>(
        std::llabs(target - static_cast<int64_t>(mode.width) * mode.height), target);
    uint64_t size = static_cast<uint64_t>(
        (1.0f - static_cast<float>(pixelGap) / static_cast<float>(target)) * 65535.0f);

    return (aspect << 24) | (refresh << 16) | size;
}

int VideoOptions::pickDefaultMode(const GLFWvidmode* const* modes, int count) {
    int best = -1;
    uint64_t bestScore = 0;
    for (int i = 0; i < count; ++i) {
        uint64_t score = scoreMode(*modes[i]);
        // A strict comparison keeps the earliest mode on ties, and a mode scoring 0 never replaces
        // the initial -1.
        if (score > bestScore) best = i, bestScore = score;
    }
    return best >= 0 ? best : count - 1;
}

std::vector<const GLFWvidmode*> VideoOptions::uniqueModes(const GLFWvidmode* list, int count) {
    std::vector<const GLFWvidmode*> kept;
    for (int i = 0; i < count; ++i) {
        // Compares each mode with every kept one; the kept pointers point into GLFW's own array.
        bool repeat = std::any_of(kept.begin(), kept.end(),
                                  [&](const GLFWvidmode* m) { return sameMode(*m, list[i]); });
        if (!repeat) kept.push_back(&list[i]);
    }
    return kept;
}

std::string VideoOptions::modeLabel(const GLFWvidmode& mode) {
    // Six integers of at most 11 characters each replace twelve characters of the format:
    // the format's length plus 16 is not enough in the worst case, so size it for that.
    std::vector<char> text(std::strlen(modeFormat) + 6 * 11 + 1);
    std::snprintf(text.data(), text.size(), modeFormat, mode.width, mode.height, mode.refreshRate,
                  mode.redBits, mode.greenBits, mode.blueBits);
    return text.data();
}

std::vector<const GLFWvidmode*> VideoOptions::listModes(GLFWmonitor* monitor) {
    int count = 0;
    // A null monitor is treated like a monitor that gives no list.
    const GLFWvidmode* list = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
    if (!list) LOG_FATAL("Failed to get list of video modes!");
    std::vector<const GLFWvidmode*> kept = uniqueModes(list, count);
    const int m = static_cast<int>(kept.size());
    ASSERT(m > 0);
    return kept;
}

VideoOptions::VideoOptions(int width, int& y) {
    monitor = glfwGetPrimaryMonitor();
    modes = listModes(monitor);
    numModes = static_cast<int>(modes.size());

    y += 5;
    // The x of 149 leaves room for the label, which FLTK draws to the left of a choice; the width
    // puts the right edge 5 pixels inside the dialog.
    modeDropdown = new Fl_Choice(149, y, width - 154, 30, "Video mode: ");
    for (int i = 0; i < numModes; ++i) modeDropdown->add(modeLabel(*modes[i]).c_str());
    // Each row advances y by its height plus 5, and a further 5 comes before the next row.
    y += modeDropdown->h() + 5;
    modeDropdown->value(pickDefaultMode(modes.data(), numModes));

    y += 5;
    fullscreenCheck = new Fl_Check_Button(5, y, 136, 30, "Fullscreen");
    fullscreenCheck->value(fullscreenByDefault);
    vsyncCheck = new Fl_Check_Button(fullscreenCheck->w() + 10, y, 76, 30, "VSync");
    vsyncCheck->value(vsyncByDefault);
    // Placed after the two check buttons at 136 + 10 + 76 + 185 = 407, leaving room for its label.
    samplesDropdown = new Fl_Choice(fullscreenCheck->w() + 10 + vsyncCheck->w() + 185, y, 64, 30,
                                    "Multisampling: ");
    for (int samples : samplesChoices)
        samplesDropdown->add(samples == 0 ? "None" : (std::to_string(samples) + "x").c_str());
    // The item's index is its position in samplesChoices: the default 4 is item 2.
    const int* byDefault = std::find(samplesChoices, std::end(samplesChoices), samplesByDefault);
    samplesDropdown->value(static_cast<int>(byDefault - samplesChoices));
    y += std::max(vsyncCheck->h(), samplesDropdown->h()) + 5;
}

const GLFWvidmode* VideoOptions::getVideoMode() {
    ASSERT(modeDropdown->value() >= 0 && modeDropdown->value() < numModes);
    return modes[modeDropdown->value()];
}

int VideoOptions::getSamples() {
    const int index = samplesDropdown->value();
    // Any index outside the list, such as -1 when no item is chosen, is taken as no multisampling.
    return index >= 0 && index < static_cast<int>(std::size(samplesChoices)) ? samplesChoices[index]
                                                                             : 0;
}
