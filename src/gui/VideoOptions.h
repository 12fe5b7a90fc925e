#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Fl_Choice;
class Fl_Check_Button;
struct GLFWmonitor;
struct GLFWvidmode;

// The launcher's upper rows: video mode of the primary monitor, Fullscreen, VSync and
// multisampling. The widgets go into the FLTK group current at construction and belong to it.
class VideoOptions {
public:
    Fl_Choice* modeDropdown;
    Fl_Check_Button* fullscreenCheck;
    Fl_Check_Button* vsyncCheck;
    Fl_Choice* samplesDropdown;
    GLFWmonitor* monitor;
    int numModes;
    std::vector<const GLFWvidmode*> modes;  // the listed modes in dropdown order; GLFW's records

    // The multisampling dropdown's items, in order: samples per pixel.
    static constexpr int samplesChoices[] = {0, 2, 4, 8};
    // What the rows start with, and so what Run takes when nothing was changed.
    static constexpr bool fullscreenByDefault = true;
    static constexpr bool vsyncByDefault = true;
    static constexpr int samplesByDefault = 4;

    // `width` is the dialog's inner width; `y` is where the rows start and is advanced past them.
    VideoOptions(int width, int& y);

    const GLFWvidmode* getVideoMode();
    // 0, 2, 4 or 8.
    int getSamples();

    // Closeness to 1920x1080 at 60 Hz: aspect ratio first, then refresh rate, then pixel
    // count; 0 for fewer than 8 bits in any colour channel.
    static uint64_t scoreMode(const GLFWvidmode& mode);
    // The best-scoring mode (the earliest on ties), or the last one when none scores above 0.
    static int pickDefaultMode(const GLFWvidmode* const* modes, int count);
    // GLFW's list in order with repeats of an earlier identical mode left out.
    static std::vector<const GLFWvidmode*> uniqueModes(const GLFWvidmode* list, int count);
    // The modes `monitor` offers, as uniqueModes lists them; the program ends when GLFW
    // gives no list.
    static std::vector<const GLFWvidmode*> listModes(GLFWmonitor* monitor);
    // The dropdown text for a mode, e.g. "1920x1080 at 60hz (R8G8B8)".
    static std::string modeLabel(const GLFWvidmode& mode);
};
