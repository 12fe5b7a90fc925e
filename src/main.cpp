// The entry point: the command line; the launcher, the music and the window, or with
// -headless an off-screen context alone; the renderer and the scenes; then one frame loop
// on the main thread until the last scene finishes, the window closes or a signal comes.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/Soundtrack.h"
#include "context/HeadlessContext.h"
#include "context/WindowContext.h"
#include "demo/Demo.h"
#include "demo/DemoOptions.h"
#include "demo/Studio.h"
#include "demo/Usage.h"
#include "generated/DataFiles.h"
#include "gl/GLDebugOutput.h"
#include "gl/GLDiagnostics.h"
#include "gui/Launcher.h"
#include "renderer/Renderer.h"
#include "util/DataFolder.h"
#include "util/DemoClock.h"
#include "util/FrameRateCheck.h"
#include "util/InterruptSignals.h"
#include "util/Log.h"
#include "video/Capture.h"

namespace {

#ifdef VELKARO_GL_DEBUG
constexpr bool debugContext = true;
#else
constexpr bool debugContext = false;
#endif

using Mode = DemoOptions::Mode;

// The soundtrack: what the sound device plays, and what a capture's sound is taken from.
constexpr const char* music = "data/dither3.ogg";

// What the frames are drawn with: the viewer's choice in the launcher, or the launcher's
// defaults as the command line changes them.
LauncherChoice chooseVideo(const DemoOptions& options) {
    if (options.mode == Mode::launcher) return runLauncher(options.toolkitArguments);
    LauncherChoice choice;
    if (options.mode == Mode::batch) {
        choice = options.size ? launcherDefaults(options.size->width, options.size->height)
                              : launcherDefaults();
    } else {
        const DemoOptions::Size size = options.size.value_or(DemoOptions::headlessSize);
        choice.run = true;
        choice.mode.width = size.width;
        choice.mode.height = size.height;
    }
    if (options.samples) choice.samples = *options.samples;
    if (options.lowQuality) choice.lowQuality = true;
    return choice;
}

std::unique_ptr<GLContext> openWindow(const LauncherChoice& choice, Mode mode) {
    std::unique_ptr<WindowContext> window =
        WindowContext::open(choice.mode, choice.fullscreen, choice.vsync, debugContext);
    if (window != nullptr) return window;
    // Started from the launcher, the viewer may have no console to read.
    if (mode == Mode::launcher) {
        alertWindowFailure(WindowContext::lastError());
        std::exit(1);
    }
    LOG_FATAL("Failed to open a %dx%d window", choice.mode.width, choice.mode.height);
}

// Where data/ and glsl/ may be: the folder VELKARO_DATA names, or else the program's own (a
// build tree) and an install's ../share/velkaro.
std::vector<std::string> dataSearchPath() {
    return DataFolder::searchPath(std::getenv("VELKARO_DATA"), DataFolder::programFolder(),
                                  DataFiles::installed);
}

// The folder of data/ and glsl/. Without one the program ends here, before any window,
// naming the folders it looked in.
DataFolder chooseDataFolder() {
    const std::string folder = DataFolder::choose(dataSearchPath(), DataFiles::required);
    LOG_INFO("Reading data/ and glsl/ from %s", folder.c_str());
    return DataFolder(folder);
}

// What -capture records and how. Its sound and a picture sequence's numbers follow the
// frames it is to hold: from the frame a seek lands on (the demo's first without one) to
// -until's or the demo's last.
Capture::Settings captureSettings(const DemoOptions& options, const DataFolder& data) {
    Capture::Settings settings;
    if (options.captureFile == nullptr) return settings;
    settings.file = options.captureFile;
    settings.lossless = options.lossless;
    settings.rate = options.rate();
    if (options.preset != nullptr) settings.preset = options.preset;
    settings.crf = options.crf.value_or(Capture::defaultCrf);
    if (!options.silent) settings.music = data.path(music);
    if (options.seek) settings.firstFrame = settings.rate.frameAtOrBefore(*options.seek);
    settings.lastFrame = settings.rate.frameAtOrBefore(options.until.value_or(DemoClock::length));
    return settings;
}

// Where the demo starts: the frame a seek lands on, or the start scene's first frame.
double startDemo(Demo& demo, const DemoOptions& options) {
    if (!options.seek) {
        demo.startAt(options.startScene);
        return 0;
    }
    if (options.startSceneGiven)
        LOG_WARN("Start scene %d ignored: -seek plays the demo's own timeline from %g s",
                 options.startScene, *options.seek);
    const double firstFrame = demo.seek(*options.seek);
    LOG_INFO("Seeked to %f", firstFrame);
    return firstFrame;
}

// Plays the demo from its first frame (-seek's, or the start scene's) until its end, -until,
// the window's close or a signal; returns that signal, or 0, and the time it stopped at.
int play(const DemoOptions& options, const LauncherChoice& choice, const DataFolder& data,
         GLContext* context, Soundtrack* soundtrack, Capture* capture, double& time) {
    auto renderer =
        std::make_unique<Renderer>(context->width, context->height, choice.samples, data);
    // The capture clock's rate; the wall clock's frames come as they come.
    const DemoClock::Rate rate = capture != nullptr ? capture->rate : DemoClock::standardRate;
    auto demo = std::make_unique<Demo>(renderer.get(), choice.lowQuality, rate);
    const double firstFrame = startDemo(*demo, options);
    checkGLErrorsFatal("Initialization complete");

    // The picture and the music start at the same moment of the demo.
    if (capture != nullptr) capture->time = firstFrame;
    const double startTime = context->seconds() - firstFrame;
    if (soundtrack != nullptr) soundtrack->startAt(firstFrame);

    FrameRateCheck frameRate = FrameRateCheck::after(firstFrame, rate);
    // Captured on its own timeline (from the beginning or a seek), the demo lasts its length
    // at every rate: a rate whose frames fall otherwise than the demo's own finishes the last
    // scene a few frames before or after, so the frames run to the length, holding the last
    // (white) picture if the scene finished before. Otherwise (the wall clock, a start scene)
    // it ends with its last scene.
    const bool toLength = capture != nullptr && (options.seek || options.startScene == 0);
    const auto playing = [&] {
        return toLength ? capture->time <= DemoClock::length + DemoClock::rounding
                        : !demo->finished();
    };
    InterruptSignals::install();
    time = firstFrame;
    int framesDrawn = 0;
    while (!context->closeRequested() && playing()) {
        time = capture != nullptr ? capture->time : context->seconds() - startTime;
        if (const int signal = InterruptSignals::received()) return signal;
        // On the wall clock even the first frame may come after -until's time: it is drawn.
        if (options.until && time > *options.until + DemoClock::rounding && framesDrawn > 0) {
            LOG_INFO("Stopped at %f, as -until %g asks (frames drawn: %d)", time, *options.until,
                     framesDrawn);
            break;
        }
        demo->playFrame(time, capture, context);
        ++framesDrawn;
        if (soundtrack != nullptr) soundtrack->watchDevice();
        context->pollEvents();
        frameRate.countFrame(time);
    }

    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Whole lines reach a pipe at once, and none is lost if an assertion aborts.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const DemoOptions options = DemoOptions::parse(argc, argv);
    if (options.help || options.version) {
        std::fputs((options.help ? Usage::help() : Usage::version(options.rate())).c_str(), stdout);
        return 0;
    }
    if (options.info) {
        const std::string data = DataFolder::find(dataSearchPath(), DataFiles::required);
        const std::string musicFile = data.empty() ? "" : DataFolder(data).path(music);
        std::fputs(Usage::info(options.rate(), data, musicFile).c_str(), stdout);
        return 0;
    }
    LOG_INFO("%s", Usage::title().c_str());
    const DataFolder data = chooseDataFolder();

    const bool headless = options.mode == Mode::headless;
    if (!headless && !WindowContext::initialise()) return 1;
    const LauncherChoice choice = chooseVideo(options);
    if (!choice.run) return 0;

    // A headless run opens no sound device. A capture takes its sound from the file, so in a
    // window it plays on without a device.
    std::unique_ptr<Soundtrack> soundtrack =
        headless ? nullptr
                 : Soundtrack::open(data.path(music).c_str(), options.captureFile == nullptr);
    std::unique_ptr<GLContext> context;
    if (headless)
        context = HeadlessContext::create(choice.mode.width, choice.mode.height, debugContext);
    else
        context = openWindow(choice, options.mode);
#ifdef VELKARO_GL_DEBUG
    GLDebugOutput glDebug;
    glDebug.install();
#endif
    std::unique_ptr<Capture> capture =
        Capture::create(context->width, context->height, captureSettings(options, data));
    double time = 0;
    int interruption = 0;  // the signal that ended the loop, if one did
    if (options.studio) {
        Studio studio(context.get(), soundtrack.get(), data, choice.samples, choice.lowQuality,
                      options.shotsFolder);
        checkGLErrorsFatal("Initialization complete");
        InterruptSignals::install();
        interruption = studio.play(options);
        time = studio.shownTime();
    } else {
        interruption =
            play(options, choice, data, context.get(), soundtrack.get(), capture.get(), time);
    }

#ifdef VELKARO_GL_DEBUG
    LOG_INFO("GL debug output: %d errors", glDebug.errors);
#endif
    const bool videoComplete = capture == nullptr || capture->close();
    context.reset();  // the window closes
    if (soundtrack != nullptr) Soundtrack::stop(std::move(soundtrack));
    if (interruption != 0) {
        const bool videoKept = capture != nullptr && videoComplete;
        LOG_WARN("Interrupted by %s at %f%s", InterruptSignals::name(interruption), time,
                 videoKept ? ": the video holds every frame before it" : "");
        if (videoComplete) InterruptSignals::exitBy(interruption);
    }
    return videoComplete ? 0 : 1;
}
