#pragma once

#include <memory>
#include <vector>

class Fl_Button;
class Fl_Check_Button;
class Fl_Window;
class VideoOptions;
struct GLFWmonitor;
struct GLFWvidmode;

// What the viewer chose in the launcher, as plain values.
struct LauncherChoice {
    bool run = false;                   // false after Cancel or when the dialog closed otherwise
    const GLFWvidmode* mode = nullptr;  // GLFW's record: valid while GLFW runs
    GLFWmonitor* monitor = nullptr;     // where the window goes full screen
    bool fullscreen = false;
    bool vsync = false;
    int samples = 0;          // multisamples: 0, 2, 4 or 8
    bool lowQuality = false;  // "Low quality / faster bridge part"
};

// The dialog's widgets, built but not yet shown. It owns the window, which owns the widgets
// in it (FLTK's groups delete their children), and the video options' rows.
struct LauncherDialog {
    LauncherDialog();
    ~LauncherDialog();

    std::unique_ptr<Fl_Window> window;
    std::unique_ptr<VideoOptions> options;
    Fl_Check_Button* lowQualityCheck;
    Fl_Button* cancelButton;
    Fl_Button* runButton;
    bool runRequested = false;  // set by the buttons' callbacks
};

// Builds the dialog; `dialog` must outlive it, since the buttons report into it.
void buildLauncher(LauncherDialog& dialog);

// Shows the dialog with the given arguments, null-terminated like argv (FLTK reads its own
// window switches there), and runs FLTK's event loop until the dialog is hidden.
LauncherChoice runLauncher(std::vector<char*> arguments);
