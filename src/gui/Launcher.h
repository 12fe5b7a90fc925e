#pragma once

class Fl_Button;
class Fl_Check_Button;
class Fl_Window;
class VideoOptions;

// What the viewer chose in the launcher. `options` stays valid for the whole run.
struct LauncherChoice {
    bool run;         // false after Cancel or when the dialog was closed any other way
    bool lowQuality;  // "Low quality / faster bridge part"
    VideoOptions* options;
};

// The dialog's widgets, built but not yet shown.
struct LauncherDialog {
    Fl_Window* window;
    VideoOptions* options;
    Fl_Check_Button* lowQualityCheck;
    Fl_Button* cancelButton;
    Fl_Button* runButton;
    bool runRequested = false;  // set by the buttons' callbacks
};

// Builds the dialog; `dialog` must outlive it, since the buttons report into it.
void buildLauncher(LauncherDialog& dialog);

// Shows the dialog with the program's arguments (FLTK reads its own window switches there)
// and runs FLTK's event loop until the dialog is hidden.
LauncherChoice runLauncher(int argc, char** argv);
