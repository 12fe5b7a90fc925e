#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/VideoOptions.h"
#include "util/VideoMode.h"

class Fl_Button;
class Fl_Check_Button;
class Fl_Window;

// What the viewer chose in the launcher, as plain values; as made, the launcher's defaults.
struct LauncherChoice {
    bool run = false;  // false after Cancel or when the dialog closed otherwise
    VideoMode mode;    // size, colour depth and refresh rate of the window
    bool fullscreen = VideoOptions::fullscreenByDefault;  // on the primary monitor
    bool vsync = VideoOptions::vsyncByDefault;
    int samples = VideoOptions::samplesByDefault;  // multisamples: 0, 2, 4 or 8
    bool lowQuality = false;                       // "Low quality / faster bridge part"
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

// What Run takes when nothing in the dialog was changed, without showing it: the mode the
// dialog preselects on the primary monitor, and the defaults of the other rows. Given a
// size, the mode of that size instead; full screen takes one of the monitor's modes, so at
// a size the monitor does not offer the window opens on the desktop, at that size.
LauncherChoice launcherDefaults(int width = 0, int height = 0);

// How many of the arguments from argv[i] on FLTK takes as one of its own window switches
// (-geometry, -scheme, -display, ... with their values): 1 or 2, or 0 when it knows none
// there. FLTK keeps what it read for the dialog's show call.
int toolkitSwitch(int argc, char** argv, int i);

// Tells the viewer, who may have no console to read, that the window did not open: an
// alert box with the window library's reason when it gave one.
void alertWindowFailure(const std::string& reason);
