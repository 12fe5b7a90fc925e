/*
 * Builds the launcher dialog in FLTK, runs it until a button or the window's close hides it, and
 * reads its widgets back into a LauncherChoice of plain values. The buttons' callbacks share only
 * the dialog struct: they set runRequested and hide the window, which ends Fl::run so that
 * runLauncher can read the still-existing widgets. launcherDefaults computes the same choice
 * without showing anything, from the scoring that VideoOptions uses to preselect a mode.
 */
#include "gui/Launcher.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>

#include "gui/VideoOptions.h"

namespace {

// Hiding the window lets Fl::run in runLauncher return once no window is shown; closing it any
// other way leaves runRequested false.
void finish(Fl_Widget* button, void* dialog, bool run) {
    static_cast<LauncherDialog*>(dialog)->runRequested = run;
    button->window()->hide();
}

void onCancel(Fl_Widget* button, void* dialog) { finish(button, dialog, false); }
void onRun(Fl_Widget* button, void* dialog) { finish(button, dialog, true); }

// Copies GLFW's record into plain values, so the choice holds no pointer into GLFW's mode list.
VideoMode plain(const GLFWvidmode& mode) {
    return {mode.width, mode.height, mode.redBits, mode.greenBits, mode.blueBits, mode.refreshRate};
}

}  // namespace

LauncherDialog::LauncherDialog() = default;
LauncherDialog::~LauncherDialog() = default;

void buildLauncher(LauncherDialog& dialog) {
    dialog.window = std::make_unique<Fl_Window>(500, 300, "Velkaro (Lumenfest 2015)");
    Fl_Window* window = dialog.window.get();
    int y = 0;
    // The new Fl_Window is FLTK's current group, so the option rows and the widgets below are
    // created inside it.
    dialog.options = std::make_unique<VideoOptions>(500, y);
    dialog.lowQualityCheck = new Fl_Check_Button(5, y, 400, 30, "Low quality / faster bridge part");

    int y2 = y + dialog.lowQualityCheck->h() + 5;
    // Two buttons side by side with 5-pixel margins: in a 500-wide window each is (500 - 15) / 2 =
    // 242 wide, and Run starts at 252.
    int w = (window->w() - 15) / 2;
    dialog.cancelButton = new Fl_Button(5, y2, w, 30, "Cancel");
    dialog.cancelButton->callback(onCancel, &dialog);
    dialog.runButton = new Fl_Button(dialog.cancelButton->w() + 10, y2, w, 30, "Run");
    dialog.runButton->callback(onRun, &dialog);

    window->resize(window->x(), window->y(), window->w(),
                   y2 + 5 + std::max(dialog.cancelButton->h(), dialog.runButton->h()));
    dialog.runButton->take_focus();
    window->end();
}

LauncherChoice runLauncher(std::vector<char*> arguments) {
    LauncherDialog dialog;  // the buttons report into it while the event loop runs
    buildLauncher(dialog);
    // The argument count leaves out the trailing null pointer, as argc does.
    dialog.window->show(static_cast<int>(arguments.size()) - 1, arguments.data());
    Fl::run();
    LauncherChoice choice;
    choice.run = dialog.runRequested;
    VideoOptions& options = *dialog.options;
    choice.mode = plain(*options.getVideoMode());
    choice.fullscreen = options.fullscreenCheck->value() != 0;
    choice.vsync = options.vsyncCheck->value() != 0;
    choice.samples = options.getSamples();
    choice.lowQuality = dialog.lowQualityCheck->value() != 0;
    return choice;
}

LauncherChoice launcherDefaults(int width, int height) {
    LauncherChoice choice;
    choice.run = true;
    const std::vector<const GLFWvidmode*> modes = VideoOptions::listModes(glfwGetPrimaryMonitor());
    std::vector<const GLFWvidmode*> sized;
    for (const GLFWvidmode* mode : modes)
        if (width == 0 || (mode->width == width && mode->height == height)) sized.push_back(mode);
    // Width 0 keeps every mode; a size no mode has falls back to all of them, so that the pick
    // still gives a colour depth and refresh rate.
    const std::vector<const GLFWvidmode*>& candidates = sized.empty() ? modes : sized;
    const int best =
        VideoOptions::pickDefaultMode(candidates.data(), static_cast<int>(candidates.size()));
    choice.mode = plain(*candidates[best]);
    if (sized.empty()) {
        // Full screen takes one of the monitor's modes: at another size, a window on the
        // desktop (with the colour depth of the mode the dialog preselects).
        choice.mode.width = width;
        choice.mode.height = height;
        choice.fullscreen = false;
    }
    return choice;
}

int toolkitSwitch(int argc, char** argv, int i) { return Fl::arg(argc, argv, i); }

void alertWindowFailure(const std::string& reason) {
    if (!reason.empty())
        fl_alert("Failed to open window: %s", reason.c_str());
    else
        fl_alert("Failed to initialize display / OpenGL / something");
}
