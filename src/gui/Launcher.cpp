#include "gui/Launcher.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <memory>

#include "gui/VideoOptions.h"

namespace {

void finish(Fl_Widget* button, void* dialog, bool run) {
    static_cast<LauncherDialog*>(dialog)->runRequested = run;
    button->window()->hide();
}

void onCancel(Fl_Widget* button, void* dialog) { finish(button, dialog, false); }
void onRun(Fl_Widget* button, void* dialog) { finish(button, dialog, true); }

}  // namespace

LauncherDialog::LauncherDialog() = default;
LauncherDialog::~LauncherDialog() = default;

void buildLauncher(LauncherDialog& dialog) {
    dialog.window = std::make_unique<Fl_Window>(500, 300, "Velkaro (Lumenfest 2015)");
    Fl_Window* window = dialog.window.get();
    int y = 0;
    dialog.options = std::make_unique<VideoOptions>(500, y);
    dialog.lowQualityCheck = new Fl_Check_Button(5, y, 400, 30, "Low quality / faster bridge part");

    int y2 = y + dialog.lowQualityCheck->h() + 5;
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
    dialog.window->show(static_cast<int>(arguments.size()) - 1, arguments.data());
    Fl::run();
    LauncherChoice choice;
    choice.run = dialog.runRequested;
    VideoOptions& options = *dialog.options;
    choice.mode = options.getVideoMode();
    choice.monitor = options.monitor;
    choice.fullscreen = options.fullscreenCheck->value() != 0;
    choice.vsync = options.vsyncCheck->value() != 0;
    choice.samples = options.getSamples();
    choice.lowQuality = dialog.lowQualityCheck->value() != 0;
    return choice;
}
