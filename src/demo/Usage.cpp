/*
 * Builds the program's self-descriptions: the help, a one-line title, the version report and the
 * key=value report for scripts. Each is a printf-style template filled with the build's version
 * and id and with the limits and defaults of the options, taken from the constants of the modules
 * that check them. Every text goes through the local format helper, which sizes its buffer with a
 * first, measuring snprintf call. The version and info texts both derive the demo's length from
 * the DemoClock::Rate they are given, so they agree for the same rate.
 */
#include "demo/Usage.h"

#include <cstdio>
#include <vector>

#include "demo/DemoOptions.h"
#include "generated/BuildInfo.h"
#include "generated/DataFiles.h"
#include "gui/VideoOptions.h"
#include "util/DemoClock.h"
#include "video/Capture.h"

namespace {

// The text formatted as printf does.
template <typename... Values>
std::string format(const char* text, Values... values) {
    // A first snprintf with no buffer only measures: it returns the count of characters the text
    // would take, without the terminating null, so one more is added for it; a text of 10
    // characters gets a buffer of 11.
    std::vector<char> out(std::snprintf(nullptr, 0, text, values...) + 1);
    // The second call writes the same text and its null into the buffer, with the same arguments,
    // so the length matches the measurement.
    std::snprintf(out.data(), out.size(), text, values...);
    // The std::string is built from the pointer, so it ends at the null the second call wrote
    // last.
    return out.data();
}

}  // namespace

// No limit or default is written into the text: each comes from the constant the option's checks
// use, so the help follows them. The PNG pattern's percent sign is written %% so that printf
// prints one % and reads no argument for it.
std::string Usage::help() {
    // A copy of the headless size; its width and height fill the "%dx%d" in the -size paragraph.
    const DemoOptions::Size headless = DemoOptions::headlessSize;
    // The arguments follow the template's conversions in order, and each must match its
    // conversion's type because printf cannot check them. They are: three %d for -fps (least,
    // most, default), three for -crf, the %.2f of -seek's latest time, two %d for -size's bounds,
    // two for the headless size, one for -samples' default, and the %s of the installed data
    // folder. A conversion added to the text needs its argument added at the same place.
    return format(
        "Usage: velkaro [SCENE] [OPTION]...\n"
        "Plays Velkaro, a real-time audiovisual demo: four scripted 3D scenes in step with\n"
        "their music, about two and a half minutes. A launcher dialog chooses the video mode\n"
        "and the quality first, unless -batch or -headless is given.\n"
        "\n"
        "Options:\n"
        "  SCENE          start at scene 0, 1, 2 or 3; the music still starts at its beginning\n"
        "  -capture FILE  record every frame into FILE through ffmpeg, with the music of the\n"
        "                 frames' time, at exactly -fps frames per second however slowly\n"
        "                 they are drawn. FILE's name chooses the format:\n"
        "                   .mp4, .mkv  H.264 and AAC, to publish\n"
        "                   .mkv with -lossless\n"
        "                               FFV1 and FLAC, a lossless master\n"
        "                   .mov        ProRes 422 HQ and PCM, for video editors\n"
        "                   DIR/f%%05d.png\n"
        "                               a PNG picture per frame, numbered by the frame's\n"
        "                               place in the demo, and the sound beside them as\n"
        "                               DIR/fNNNNN.wav, NNNNN the first picture's number\n"
        "                   .y4m        uncompressed frames, no sound, for comparing\n"
        "  -fps N         the capture's frames per second, %d to %d (default %d)\n"
        "  -crf N         the H.264 encoder's quality for -capture, %d (lossless) to %d\n"
        "                 (smallest file; default %d)\n"
        "  -preset P      the H.264 encoder's speed for -capture: ultrafast, superfast,\n"
        "                 veryfast, faster, fast, medium (default), slow, slower, veryslow\n"
        "                 or placebo; a faster one encodes sooner, into a larger file\n"
        "  -lossless      with a .mkv -capture FILE: FFV1 and FLAC instead of H.264 and AAC\n"
        "  -silent        a -capture without sound\n"
        "  -seek T        start at demo time T, in decimal seconds from 0 to %.2f, on the\n"
        "                 picture a run from the beginning shows there (wins over SCENE)\n"
        "  -until T       end after the frame at demo time T\n"
        "  -batch         no launcher: the window opens with the launcher's default choices\n"
        "                 (full screen, VSync, the preselected video mode), changed by -size,\n"
        "                 -samples and -lowq\n"
        "  -headless      no window, no display server and no sound device: the frames are\n"
        "                 drawn off-screen (EGL) into the -capture FILE, which it needs\n"
        "  -size WxH      the picture's size in pixels, even numbers from %d to %d\n"
        "                 (default: the launcher's preselected mode; %dx%d with -headless);\n"
        "                 full screen in the screen's mode of that size, or else a window\n"
        "  -samples N     multisamples per pixel: 0, 2, 4 or 8 (default %d)\n"
        "  -lowq          a cheaper last scene (\"Low quality / faster bridge part\")\n"
        "  -studio        the keys below pause, step and move the demo, and the shaders in\n"
        "                 glsl/ are rebuilt when they change; not with -capture or -headless\n"
        "  -shots DIR     where the studio's S saves the frame (default: the current folder)\n"
        "  -h, --help     print this help and exit\n"
        "  --version      print the version, the build id and the demo's length (its frames\n"
        "                 at -fps's rate), and exit\n"
        "  --info         print for scripts, one key=value a line, and exit: version, build\n"
        "                 (the build id), fps and frames (-fps's rate and the demo's frames\n"
        "                 at it), length (the last frame's time in seconds), data (the\n"
        "                 folder of data/ and glsl/ a run reads; empty: none), music (the\n"
        "                 soundtrack's file in it)\n"
        "The launcher's window also takes FLTK's options (-geometry, -scheme, -display, ...).\n"
        "\n"
        "Keys:\n"
        "  Escape, the window's close box\n"
        "                 end the demo; a capture is completed\n"
        "  Space          log the clock\n"
        "With -studio:\n"
        "  P              pause or resume, the music too\n"
        "  Left, Right    one second back or forward; with Shift, ten seconds\n"
        "  comma, period  one frame back or forward (paused)\n"
        "  Home           the start of the demo; 1 to 4: the start of each scene\n"
        "  H              show or hide the overlay: time, frame, scene, step, frame time\n"
        "  I, O           the loop's start and end at the frame shown: playing goes round it,\n"
        "                 the music too; L clears it\n"
        "  R              print the commands that render the loop: the demo headless, and\n"
        "                 scripts/render-segments.sh\n"
        "  S              save the frame shown as velkaro-SSS.mmm.png (its demo time)\n"
        "  F              fly a camera of one's own from the scene's, or go back to the\n"
        "                 scene's: the arrows move it, a drag turns it, Shift is faster\n"
        "  C              print the camera's pose as a line of a camera path\n"
        "  Ctrl-C         (or SIGTERM) end the demo after the frame being drawn, the capture\n"
        "                 completed, and then the program by the signal; Ctrl-\\ ends it at\n"
        "                 once\n"
        "\n"
        "Files:\n"
        "  data/, glsl/   the music, the pictures, the sky, the clouds, the font, the mesh and\n"
        "                 the shaders, read from one folder: VELKARO_DATA's, or else the\n"
        "                 program's own (a build tree), or else %s from it (an install)\n"
        "\n"
        "Environment:\n"
        "  VELKARO_DATA   the folder that holds data/ and glsl/, when they are not beside the\n"
        "                 program or installed with it\n"
        "\n"
        "Exit status:\n"
        "  0              the demo ended (at its end, -until, Escape or the close box), the\n"
        "                 launcher was cancelled, or --help, --version or --info answered\n"
        "  1              a bad option, a missing or broken file, no window or OpenGL 3.2\n"
        "                 context, or a capture that failed\n"
        "  130, 143       ended by SIGINT or SIGTERM\n"
        "  134            an asset file failed one of its checks (an assertion)\n",
        DemoOptions::leastFps, DemoOptions::mostFps, DemoClock::framesPerSecond, Capture::leastCrf,
        Capture::mostCrf, Capture::defaultCrf, DemoOptions::latestTime, DemoOptions::leastSide,
        DemoOptions::mostSide, headless.width, headless.height, VideoOptions::samplesByDefault,
        DataFiles::installed);
}

// The version and the build id are macros from the generated BuildInfo header, inserted as strings
// by %s.
std::string Usage::title() {
    return format("Velkaro %s, build %s", VELKARO_VERSION, VELKARO_BUILD_ID);
}

// The length in seconds is the last frame's time, not the frames' total duration. Frame 0 is at
// time 0, so the last of N frames is at (N - 1) periods; for example, 3 frames with a period of
// 0.5 s end at 1.0 s.
std::string Usage::version(DemoClock::Rate rate) {
    return format(
        "velkaro %s\n"
        "Build: %s\n"
        "Length: %d frames at %d frames per second, from 0 to %.4f s\n",
        VELKARO_VERSION, VELKARO_BUILD_ID, rate.frames(), rate.perSecond,
        (rate.frames() - 1) * rate.period());
}

// The length is computed as in version, printed with four decimals. The folder and file are
// printed as given, so empty ones leave their keys without a value. Scripts parse these keys and
// their order, so a change here changes what they read.
std::string Usage::info(DemoClock::Rate rate, const std::string& dataFolder,
                        const std::string& musicFile) {
    return format(
        "version=%s\n"
        "build=%s\n"
        "fps=%d\n"
        "frames=%d\n"
        "length=%.4f\n"
        "data=%s\n"
        "music=%s\n",
        VELKARO_VERSION, VELKARO_BUILD_ID, rate.perSecond, rate.frames(),
        (rate.frames() - 1) * rate.period(), dataFolder.c_str(), musicFile.c_str());
}
