/*
 * Tests the launcher dialog: its fixed FLTK layout, the values its widgets start with, the initial
 * focus, the run and cancel callbacks, and launcherDefaults, which must return the same choice the
 * untouched dialog would. The video modes come from GLFW's monitor, so each test first initialises
 * GLFW.
 */
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Window.H>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "gui/Launcher.h"
#include "gui/VideoOptions.h"

namespace {

// GLFW lists the virtual display's modes; it stays initialised for the whole process.
class Launcher : public ::testing::Test {
protected:
    // An ASSERT here stops the test before its body when GLFW cannot start.
    void SetUp() override { ASSERT_TRUE(glfwInit()); }
};

TEST_F(Launcher, DefaultLayoutAndChoices) {
    LauncherDialog d;
    buildLauncher(d);
    EXPECT_EQ(d.window->w(), 500);
    EXPECT_EQ(d.window->h(), 150);
    EXPECT_STREQ(d.window->label(), "Velkaro (Lumenfest 2015)");
    EXPECT_EQ(d.options->modeDropdown->y(), 5);
    EXPECT_EQ(d.options->fullscreenCheck->y(), 45);
    EXPECT_EQ(d.lowQualityCheck->y(), 80);
    EXPECT_EQ(d.cancelButton->y(), 115);
    EXPECT_EQ(d.runButton->x(), 252);
    EXPECT_EQ(d.runButton->w(), 242);
    EXPECT_EQ(d.cancelButton->w(), 242);

    // The virtual display's monitor offers at least its own mode; the dropdown mirrors modes.
    ASSERT_GT(d.options->numModes, 0);
    EXPECT_EQ(d.options->modeDropdown->size() - 1, d.options->numModes);  // plus the terminator
    EXPECT_EQ(d.options->getVideoMode(), d.options->modes[d.options->modeDropdown->value()]);
    EXPECT_TRUE(d.options->fullscreenCheck->value());
    EXPECT_TRUE(d.options->vsyncCheck->value());
    EXPECT_FALSE(d.lowQualityCheck->value());
    EXPECT_EQ(d.options->getSamples(), 4);
    // Dropdown index i maps to these sample counts, so the default of 4 is index 2.
    const int samples[] = {0, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        d.options->samplesDropdown->value(i);
        EXPECT_EQ(d.options->getSamples(), samples[i]);
    }
}

TEST_F(Launcher, RunHasTheFocusAndTheButtonsReportAndHide) {
    LauncherDialog d;
    buildLauncher(d);
    d.window->show();
    // Polls the event loop for up to a second (20 waits of 0.05 s) until the window is mapped,
    // then once more so the initial focus has settled before it is read.
    for (int i = 0; i < 20 && !d.window->shown(); ++i) Fl::wait(0.05);
    Fl::wait(0.05);
    EXPECT_EQ(Fl::focus(), d.runButton);

    d.runButton->do_callback();
    EXPECT_TRUE(d.runRequested);
    EXPECT_FALSE(d.window->visible());

    // Shown again so the cancel callback has a visible window to hide; cancel must also clear the
    // runRequested that the run button set.
    d.window->show();
    d.cancelButton->do_callback();
    EXPECT_FALSE(d.runRequested);
    EXPECT_FALSE(d.window->visible());
}

TEST_F(Launcher, BatchRunsTakeWhatRunTakesWithoutAChange) {
    LauncherDialog d;
    buildLauncher(d);
    const LauncherChoice defaults = launcherDefaults();
    EXPECT_TRUE(defaults.run);
    const GLFWvidmode* shown = d.options->getVideoMode();
    EXPECT_EQ(defaults.mode.width, shown->width);
    EXPECT_EQ(defaults.mode.height, shown->height);
    EXPECT_EQ(defaults.mode.refreshRate, shown->refreshRate);
    EXPECT_EQ(defaults.mode.redBits, shown->redBits);
    EXPECT_EQ(defaults.fullscreen, d.options->fullscreenCheck->value() != 0);
    EXPECT_EQ(defaults.vsync, d.options->vsyncCheck->value() != 0);
    EXPECT_EQ(defaults.samples, d.options->getSamples());
    EXPECT_EQ(defaults.lowQuality, d.lowQualityCheck->value() != 0);
}

// Given a size that matches the monitor's mode, launcherDefaults keeps fullscreen and that mode's
// refresh rate. Half the size in each dimension (integer division) is not a mode, so it opens
// windowed at exactly that size and keeps the mode's other fields, such as colour depth.
TEST_F(Launcher, ASizeTheMonitorDoesNotOfferOpensAWindowOfThatSize) {
    const LauncherChoice preselected = launcherDefaults();
    const VideoMode mode = preselected.mode;  // the virtual display's one mode
    const LauncherChoice same = launcherDefaults(mode.width, mode.height);
    EXPECT_TRUE(same.fullscreen);
    EXPECT_EQ(same.mode.refreshRate, mode.refreshRate);

    const LauncherChoice other = launcherDefaults(mode.width / 2, mode.height / 2);
    EXPECT_FALSE(other.fullscreen);
    EXPECT_EQ(other.mode.width, mode.width / 2);
    EXPECT_EQ(other.mode.height, mode.height / 2);
    EXPECT_EQ(other.mode.redBits, mode.redBits);
}

}  // namespace
