// The entry point: launcher, music, window and context, renderer and scenes, then one
// frame loop on the main thread until the last scene finishes or the window closes.
#include <FL/fl_ask.H>
#include <GLFW/glfw3.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioPlayer.h"
#include "audio/VorbisDecoder.h"
#include "demo/Demo.h"
#include "demo/DemoOptions.h"
#include "gl/GLDebugOutput.h"
#include "gui/Launcher.h"
#include "renderer/Renderer.h"
#include "util/DemoClock.h"
#include "util/FrameRateCheck.h"
#include "util/IOUtil.h"
#include "util/InputCallbacks.h"
#include "util/InterruptSignals.h"
#include "util/Letterbox.h"
#include "util/Log.h"
#include "video/Capture.h"

namespace {

// The description of the most recent error the window library reported.
std::string lastGlfwError;

void glfwErrorCallback(int /*code*/, const char* description) {
    lastGlfwError = description;
    LOG_ERROR("%s", description);
}

GLFWwindow* openWindow(const LauncherChoice& choice) {
    const GLFWvidmode* mode = choice.mode;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, choice.samples);
    glfwWindowHint(GLFW_RED_BITS, mode->redBits);
    glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
    glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);

    GLFWmonitor* monitor = choice.fullscreen ? choice.monitor : nullptr;
    GLFWwindow* window = glfwCreateWindow(mode->width, mode->height, "Velkaro", monitor, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        // These go to an alert box rather than the log: the viewer has no console to read.
        if (!lastGlfwError.empty())
            fl_alert("Failed to open window: %s", lastGlfwError.c_str());
        else
            fl_alert("Failed to initialize display / OpenGL / something");
        std::exit(1);
    }
    return window;
}

void initGL(GLFWwindow* window) {
    glfwMakeContextCurrent(window);
    logGLString("Version", GL_VERSION);
    logGLString("Vendor", GL_VENDOR);
    logGLString("Renderer", GL_RENDERER);
    checkGLErrorsFatal("Pre-loader init");
    // libepoxy resolves each entry point on its first call, for whichever context is
    // current; nothing is loaded up front, so there is nothing here that can fail.
    const int version = epoxy_gl_version();
    LOG_INFO("Using libepoxy, GL %d.%d", version / 10, version % 10);
    checkGLErrors("Post init");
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

}  // namespace

int main(int argc, char** argv) {
    // Whole lines reach a pipe at once, and none is lost if an assertion aborts.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const DemoOptions options = DemoOptions::parse(argc, argv);

    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit()) return 1;

    const LauncherChoice choice = runLauncher(options.toolkitArguments);
    if (!choice.run) return 0;

    initAudio();
    std::vector<unsigned char> music = readFileBytes("data/dither3.ogg");
    auto decoder = std::make_unique<VorbisDecoder>(music.data(), static_cast<int>(music.size()));
    std::unique_ptr<AudioPlayer> player(
        AudioPlayer::create(decoder->channels, decoder->sampleRate,
                            [source = decoder.get()](float* output, unsigned int frames) {
                                return source->pull(output, frames);
                            }));
    if (player == nullptr) return 1;

#ifdef VELKARO_GL_DEBUG
    GLDebugOutput::requestDebugContext();
#endif
    GLFWwindow* window = openWindow(choice);
    initGL(window);
#ifdef VELKARO_GL_DEBUG
    GLDebugOutput glDebug;
    glDebug.install();
#endif
    installInputCallbacks(window);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    glfwSwapInterval(choice.vsync ? 1 : 0);

    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    std::unique_ptr<Capture> capture(Capture::create(width, height, options.captureFile));

    const Letterbox band = Letterbox::across(width, height);
    auto renderer = std::make_unique<Renderer>(band.x, band.y, band.width, band.height);
    auto demo = std::make_unique<Demo>(renderer.get(), choice.lowQuality);
    const double firstFrame = startDemo(*demo, options);
    checkGLErrorsFatal("Initialization complete");

    // The picture and the music start at the same moment of the demo.
    if (firstFrame > 0 &&
        !decoder->seek(static_cast<int>(std::lround(firstFrame * decoder->sampleRate))))
        LOG_WARN("The music cannot start at %f s; it plays from its beginning", firstFrame);
    if (capture != nullptr) capture->time = firstFrame;
    const double startTime = glfwGetTime() - firstFrame;
    player->start();

    FrameRateCheck frameRate = FrameRateCheck::after(firstFrame);
    InterruptSignals::install();
    double time = firstFrame;
    int interruption = 0;  // the signal that ended the loop, if one did
    while (!glfwWindowShouldClose(window) && !demo->finished()) {
        time = capture != nullptr ? capture->time : glfwGetTime() - startTime;
        interruption = InterruptSignals::received();
        if (interruption != 0) break;
        if (options.until && time > *options.until + DemoClock::rounding) {
            LOG_INFO("Stopped at %f, as -until %g asks", time, *options.until);
            break;
        }
        demo->playFrame(time, capture.get(), window);
        player->watchDevice();
        glfwPollEvents();
        frameRate.countFrame(time);
    }

#ifdef VELKARO_GL_DEBUG
    LOG_INFO("GL debug output: %d errors", glDebug.errors);
#endif
    const bool videoComplete = capture == nullptr || capture->close();
    glfwDestroyWindow(window);
    glfwTerminate();
    player->stop();
    if (!player->deviceFailed) terminateAudio();
    // A failed device's thread may still call the player, which pulls from the decoder: then
    // the player, the decoder and the music it decodes (moved, so the decoder's pointer stays
    // good) are handed to a holder that is never destroyed, not even by the static
    // destructors after main, and go with the process.
    if (player->deviceFailed) {
        struct Abandoned {
            std::unique_ptr<AudioPlayer> player;
            std::unique_ptr<VorbisDecoder> decoder;
            std::vector<unsigned char> music;
        };
        [[maybe_unused]] static const Abandoned* const abandoned =
            new Abandoned{std::move(player), std::move(decoder), std::move(music)};
    }
    if (interruption != 0) {
        const bool videoKept = capture != nullptr && videoComplete;
        LOG_WARN("Interrupted by %s at %f%s", InterruptSignals::name(interruption), time,
                 videoKept ? ": the video holds every frame before it" : "");
        if (videoComplete) InterruptSignals::exitBy(interruption);
    }
    return videoComplete ? 0 : 1;
}
