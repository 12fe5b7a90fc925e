/*
 * Runs the studio. The constructor plays the demo once, undrawn, to keep a snapshot every interval
 * and the time each scene starts. play's loop then polls events, takes keys, flies the free
 * camera, reloads changed shaders and pictures, and advances the demo on the wall clock. Every
 * move goes through land or landOnScene: they put back the nearest earlier snapshot when going
 * back or when it is ahead, replay with skipTo, and show the frame. show sets frameTime and
 * nextFrame, restore resets nextFrame, and followWithMusic realigns clockStart and the soundtrack
 * after a move.
 */
#include "demo/Studio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "audio/Soundtrack.h"
#include "context/GLContext.h"
#include "demo/Demo.h"
#include "demo/DemoOptions.h"
#include "gl/MaterialRegistry.h"
#include "image/ImageData.h"
#include "matrix/Angles.h"
#include "renderer/GlyphAtlas.h"
#include "renderer/OverlayText.h"
#include "renderer/Renderer.h"
#include "scene/CameraPath.h"
#include "text/GlyphAtlasFont.h"
#include "util/DataFolder.h"
#include "util/DemoClock.h"
#include "util/InputState.h"
#include "util/InterruptSignals.h"
#include "util/Log.h"

namespace {

using Key = InputState::StudioKey;

// Indexed by scene index; the overlay and printCamera show index + 1 beside the name.
const char* const sceneNames[Demo::numScenes] = {"opening", "second", "lattice", "bridge"};
constexpr float textColour[4] = {1, 1, 1, 1};
constexpr float errorColour[4] = {1, 0.45f, 0.35f, 1};

double wallMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

}  // namespace

// Members are built in the header's order, so shots resolves its folder, perhaps ending the
// program, before the renderer and the demo are built.
Studio::Studio(GLContext* context, Soundtrack* soundtrack, const DataFolder& data, int samples,
               bool lowQuality, const char* shotsFolder)
    : context(context),
      soundtrack(soundtrack),
      shots(shotsFolder),
      renderer(std::make_unique<Renderer>(context->width, context->height, samples, data)),
      demo(std::make_unique<Demo>(renderer.get(), lowQuality)),
      shaderFiles(data, {"glsl", "glsl/include"}),
      pictureFiles(data, {"data"}) {
    GlyphAtlas atlas;
    // The glyph size follows the window: a height of 1080 gives 27 pixels, and 360 gives 9, raised
    // to the minimum of 10.
    rasteriseGlyphAtlas(data.path("data/font/Akashi.ttf").c_str(),
                        std::max(10, context->height / 40), atlas);
    text = std::make_unique<OverlayText>(atlas, renderer->materials());
    // The whole demo played once, undrawn, for its snapshots: every move then replays at
    // most one interval.
    const auto start = std::chrono::steady_clock::now();
    // The callback runs before each frame is advanced through, so keepSnapshot sees every frame
    // time. sceneStarts records the time at which currentIndex first equals its size, one entry
    // per scene as the index rises.
    demo->skipTo(0, DemoClock::length, [this](double time) {
        keepSnapshot(time);
        if (demo->currentIndex() == static_cast<int>(sceneStarts.size()))
            sceneStarts.push_back(time);
    });
    // The play-through left the demo at its end; the snapshot at 0 puts it back at the start.
    restore(snapshots.front());
    LOG_INFO("Studio: %zu snapshots of the demo kept in %.0f ms", snapshots.size(), wallMs(start));

    const char* dataFolder = std::getenv("VELKARO_DATA");
    render.program = DataFolder::programFile();
    // An unset variable becomes empty, which RangeRender leaves out of the env prefix.
    render.dataFolder = dataFolder != nullptr ? dataFolder : "";
    render.width = context->width;
    render.height = context->height;
    render.samples = samples;
    render.lowQuality = lowQuality;
}

Studio::~Studio() = default;

int Studio::play(const DemoOptions& options) {
    if (options.seek) {
        land(*options.seek);
    } else if (options.startSceneGiven) {
        if (options.startScene < 0 || options.startScene >= Demo::numScenes)
            LOG_FATAL("Invalid scene ID, %d", options.startScene);
        landOnScene(options.startScene);
    } else {
        show(0);
    }
    LOG_INFO("Studio: starting at %f", frameTime);
    // Sets the clock base so the frame shown is due now; from here on, wall time in the loop reads
    // as demo time.
    clockStart = context->seconds() - frameTime;
    if (soundtrack != nullptr) soundtrack->startAt(frameTime);

    while (!context->closeRequested()) {
        if (const int signal = InterruptSignals::received()) return signal;
        // rounding lets the frame at -until's own time still be shown before the loop stops.
        if (options.until && frameTime > *options.until + DemoClock::rounding) {
            LOG_INFO("Stopped at %f, as -until %g asks", frameTime, *options.until);
            break;
        }
        context->pollEvents();
        takeKeys();
        flyFreeCamera();
        reloadShaders();
        reloadPictures();
        if (soundtrack != nullptr) soundtrack->watchDevice();
        if (paused) {
            // Nothing moves: the frame stays on the screen until a key or a file changes it.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const double wall = context->seconds() - clockStart;
        // The next frame is not due yet: wait a millisecond and poll again rather than draw early.
        if (nextFrame > wall + DemoClock::rounding) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // The loop's end is shown, however late the frames come, and the start's follows it.
        if (const std::optional<long> start = loop.wrapAfter(shownFrame())) {
            wrapTo(*start);
            continue;
        }
        // Advancing never passes the loop's end, so the wrap check above sees that frame shown
        // before going round.
        const double last = loop.playsUntil(shownFrame()) * DemoClock::framePeriod;
        // skipTo advances through every frame from nextFrame to the target and returns the time to
        // draw; when playing falls behind the wall clock, only the last frame due is drawn.
        show(demo->skipTo(nextFrame, std::min(wall, last)));
        // The last frame stays on the screen, paused, for the keys to move back from.
        if (demo->finished() && !loop.wrapAfter(shownFrame())) setPaused(true);
    }
    return 0;
}

void Studio::keepSnapshot(double time) {
    // every is the interval in frames: at 60 frames a second, 5 s gives 300, so frames 0, 300, 600
    // and on are kept. Frame numbers are rounded, so drift in the time does not skip one.
    const long every = std::lround(snapshotInterval * DemoClock::framesPerSecond);
    if (std::lround(time * DemoClock::framesPerSecond) % every == 0)
        snapshots.push_back(Kept{time, demo->snapshot()});
}

const Studio::Kept& Studio::snapshotBefore(double time, int beforeScene) const {
    // Snapshot k was taken at k intervals; the first, at 0, came before any scene finished.
    size_t k = std::min(snapshots.size() - 1,
                        static_cast<size_t>((time + DemoClock::rounding) / snapshotInterval));
    while (snapshots[k].state.sceneIndex > beforeScene) --k;
    return snapshots[k];
}

void Studio::restore(const Kept& kept) {
    demo->restore(kept.state);
    // nextFrame goes back to the snapshot's frame, so the next skipTo replays from there.
    nextFrame = kept.frameTime;
}

void Studio::show(double time) {
    const auto start = std::chrono::steady_clock::now();
    frameTime = time;
    // The next skipTo starts at the frame after the one drawn.
    nextFrame = DemoClock::next(time);
    demo->draw(time);
    present();
    lastFrameMs = wallMs(start);
}

void Studio::showAgain() {
    const auto start = std::chrono::steady_clock::now();
    demo->redraw();
    present();
    lastFrameMs = wallMs(start);
}

void Studio::present() {
    const std::function<void()> over = [this] { drawOverlay(); };
    demo->present(nullptr, context, &over);
}

void Studio::drawOverlay() {
    // With the overlay off and no errors or notice, nothing is drawn over the frame.
    if (!overlayShown && shaderErrors.empty() && notice.empty()) return;
    int line = 0;
    if (overlayShown) {
        const int step = demo->lastDrawnStep();
        char stepText[24] = "";
        // Only a step of 0 or more is shown.
        if (step >= 0) std::snprintf(stepText, sizeof stepText, ", step %d", step);
        char loopText[48] = "";
        if (loop.set())
            std::snprintf(loopText, sizeof loopText, "\nloop: frames %ld to %ld", loop.start(),
                          loop.end());
        char text[240];
        std::snprintf(text, sizeof text, "%.3f s  frame %ld%s\nscene %d (%s)%s\n%.1f ms%s%s",
                      frameTime, shownFrame(), paused ? "  paused" : "", demo->lastDrawnIndex() + 1,
                      sceneNames[demo->lastDrawnIndex()], stepText, lastFrameMs, loopText,
                      freeCamera ? "\nfree camera" : "");
        // draw returns the line it reached, so the error text starts below the overlay's lines.
        line = this->text->draw(renderer->frame(), text, textColour);
    }
    overlay.clear();
    // Programs built from the same broken file fail alike: each message once.
    for (const auto& [program, error] : shaderErrors)
        if (overlay.find(error + "\n") == std::string::npos) overlay += error + "\n";
    overlay += notice;
    if (!overlay.empty()) text->draw(renderer->frame(), overlay.c_str(), errorColour, line);
}

void Studio::takeKeys() {
    // The count is read and reset before handling, so each key queued is handled once.
    const int count = inputState.numStudioKeys;
    inputState.numStudioKeys = 0;
    for (int i = 0; i < count; ++i) {
        // The notice of a failed picture reload lasts only until the next key.
        notice.clear();
        const Key key = inputState.studioKeys[i];
        // With the free camera, the arrows fly it.
        const bool arrow = key == Key::back || key == Key::forward || key == Key::backTen ||
                           key == Key::forwardTen;
        // These keys are dropped, not kept for later; FreeCamera::fly reads the held arrows from
        // inputState instead.
        if (arrow && freeCamera) continue;
        switch (key) {
            case Key::pause: setPaused(!paused); break;
            case Key::back: moveTo(frameTime - 1); break;
            case Key::forward: moveTo(frameTime + 1); break;
            case Key::backTen: moveTo(frameTime - 10); break;
            case Key::forwardTen: moveTo(frameTime + 10); break;
            case Key::stepBack:
                setPaused(true);
                // Half a frame back lands on the frame before, since land goes to the last frame
                // at or before a time.
                moveTo(frameTime - DemoClock::framePeriod / 2);
                break;
            case Key::stepForward:
                // Paused first, so playing does not run on past the frame stepped to.
                setPaused(true);
                stepForward();
                break;
            case Key::start: moveTo(0); break;
            case Key::scene1: moveToScene(0); break;
            case Key::scene2: moveToScene(1); break;
            case Key::scene3: moveToScene(2); break;
            case Key::scene4: moveToScene(3); break;
            case Key::overlay:
                overlayShown = !overlayShown;
                showAgain();
                break;
            case Key::loopStart:
                loop.setStart(shownFrame());
                loopChanged();
                break;
            case Key::loopEnd:
                loop.setEnd(shownFrame());
                loopChanged();
                break;
            case Key::loopClear:
                loop.clear();
                loopChanged();
                break;
            case Key::render: printRender(); break;
            case Key::screenshot: saveScreenshot(); break;
            case Key::freeCamera: switchCamera(); break;
            case Key::printCamera: printCamera(); break;
        }
    }
}

void Studio::moveTo(double time) {
    const auto start = std::chrono::steady_clock::now();
    // When already there, nothing is logged, and the clock and the music are left as they were.
    if (!land(time)) return;
    LOG_INFO("Studio: moved to %f in %.0f ms", frameTime, wallMs(start));
    followWithMusic();
}

void Studio::moveToScene(int index) {
    const auto start = std::chrono::steady_clock::now();
    landOnScene(index);
    LOG_INFO("Studio: moved to scene %d at %f in %.0f ms", index + 1, frameTime, wallMs(start));
    followWithMusic();
}

bool Studio::land(double time) {
    // A time out of range lands on an end: moving back 10 s from 3 s lands on 0.
    time = std::clamp(time, 0.0, DemoClock::length);
    const bool back = time < frameTime - DemoClock::rounding;
    // Going forward to a time before nextFrame is still the frame shown, and after the demo's end
    // there is nothing to advance through.
    if (!back && (time + DemoClock::rounding < nextFrame || demo->finished())) return false;
    // From the latest snapshot before the time, when going back or when it is ahead.
    const Kept& kept = snapshotBefore(time);
    // With 12 s shown, moving to 22 puts back the snapshot at 20 and replays 2 s. Moving to 14
    // keeps the demo and replays from nextFrame, since the snapshot at 10 is behind it.
    if (back || kept.frameTime > nextFrame) restore(kept);
    show(demo->skipTo(nextFrame, time));
    return true;
}

void Studio::landOnScene(int index) {
    if (index == 0) {
        restore(snapshots.front());
        show(0);
        return;
    }
    // The latest snapshot taken before the scene began: before its predecessor finished.
    const Kept& kept = snapshotBefore(DemoClock::length, index - 1);
    // A scene at or before the one drawn means going back, which needs the snapshot; otherwise it
    // is used only when it is ahead of nextFrame.
    if (index <= demo->lastDrawnIndex() || kept.frameTime > nextFrame) restore(kept);
    show(demo->skipToScene(nextFrame, index));
}

void Studio::followWithMusic() {
    // Resets the clock base, so playing goes on from the frame landed on rather than jumping to
    // the old wall time.
    clockStart = context->seconds() - frameTime;
    if (!paused && soundtrack != nullptr) soundtrack->playFrom(frameTime);
}

void Studio::setPaused(bool pause) {
    // After the last frame there is nothing to play.
    if (pause == paused || (!pause && demo->finished())) return;
    paused = pause;
    LOG_INFO("Studio: %s at %f", paused ? "paused" : "playing", frameTime);
    if (paused) {
        if (soundtrack != nullptr) soundtrack->pause();
    } else {
        followWithMusic();
    }
    // The overlay shows "paused", so the frame is drawn again when the overlay is on.
    if (overlayShown) showAgain();
}

void Studio::reloadShaders() {
    const std::vector<std::string> changed = shaderFiles.changes();
    if (changed.empty()) return;
    const MaterialRegistry::ProgramReload reload = renderer->materials().reloadPrograms(changed);
    // A rebuilt program clears its error and a failed one replaces it, so the map holds only
    // current failures.
    for (const GLProgram* program : reload.rebuilt) shaderErrors.erase(program);
    for (const auto& [program, error] : reload.failed) shaderErrors[program] = error;
    for (const std::string& file : changed) LOG_INFO("Studio: %s changed", file.c_str());
    LOG_INFO("Studio: %zu programs rebuilt, %zu failed", reload.rebuilt.size(),
             reload.failed.size());
    for (const auto& [program, error] : reload.failed)
        LOG_ERROR("Shader reload failed: %s", error.c_str());
    // Changed files that no program is built from rebuild nothing, and nothing is drawn again.
    if (reload.rebuilt.empty() && reload.failed.empty()) return;
    // Playing, the next frame shows the change anyway.
    if (paused) showAgain();
}

void Studio::reloadPictures() {
    const std::vector<std::string> changed = pictureFiles.changes();
    if (changed.empty()) return;
    for (const std::string& file : changed) LOG_INFO("Studio: %s changed", file.c_str());
    const std::vector<std::string> errors = renderer->materials().reloadPictures(changed);
    for (const std::string& error : errors) LOG_ERROR("Picture reload failed: %s", error.c_str());
    // Only the first error goes on the screen; all of them go to the log.
    notice = errors.empty() ? std::string() : errors.front();
    if (paused) showAgain();
}

void Studio::stepForward() {
    // At the loop's end a step goes round to the start instead of on.
    if (const std::optional<long> start = loop.wrapAfter(shownFrame()))
        wrapTo(*start);
    else
        moveTo(nextFrame);
}

void Studio::wrapTo(long frame) {
    const auto start = std::chrono::steady_clock::now();
    const double from = frameTime;
    // A loop of one frame holds it, drawn again.
    if (!land(frame * DemoClock::framePeriod)) showAgain();
    if (frameTime != from)
        LOG_INFO("Studio: looped from %f to %f in %.0f ms", from, frameTime, wallMs(start));
    // The music restarts from the start frame on every wrap, together with the clock base.
    followWithMusic();
}

void Studio::loopChanged() {
    if (loop.set())
        LOG_INFO("Studio: loop from %s to %s s (frames %ld to %ld)",
                 RangeRender::time(loop.start()).c_str(), RangeRender::time(loop.end()).c_str(),
                 loop.start(), loop.end());
    else
        LOG_INFO("Studio: no loop");
    if (overlayShown) showAgain();
}

void Studio::printRender() const {
    if (!loop.set()) {
        LOG_INFO("Studio: no loop range to render: I and O set its start and end");
        return;
    }
    // A copy, so render never keeps a range between calls.
    RangeRender range = render;
    range.first = loop.start();
    range.last = loop.end();
    LOG_INFO("Studio: frames %ld to %ld, rendered headless or in segments (from the project):",
             range.first, range.last);
    // The two commands go to standard output, one line each, after the log line.
    std::puts(range.headlessCommand().c_str());
    std::puts(range.segmentsCommand().c_str());
}

void Studio::saveScreenshot() {
    // Drawn again for the picture alone: the overlay is drawn over the frame shown.
    demo->redraw();
    FrameTarget& frame = renderer->frame();
    // The picture is read before present, which draws the overlay over the frame on the screen, so
    // the saved picture has no overlay.
    frame.resolve();
    const ImageData picture = frame.picture();
    present();
    const std::string path = shots.save(picture, frameTime);
    if (!path.empty())
        LOG_INFO("Studio: the frame at %f saved as %s%s", frameTime, path.c_str(),
                 freeCamera ? " (free camera)" : "");
}

void Studio::switchCamera() {
    if (freeCamera) {
        freeCamera.reset();
        LOG_INFO("Studio: the scene's camera again at %f", frameTime);
    } else {
        // Starts from the camera of the scene last drawn, so it flies from the pose on the screen.
        freeCamera.emplace(demo->scene(demo->lastDrawnIndex())->view().camera);
        // Resetting lastFlight measures the first flight from now, not from an older call.
        lastFlight = context->seconds();
        LOG_INFO("Studio: free camera from %f: arrows and a drag fly it, Shift faster", frameTime);
    }
    // nullopt gives the demo its scene's camera back.
    demo->setViewCamera(freeCamera ? std::optional<Camera>(freeCamera->pose()) : std::nullopt);
    showAgain();
}

void Studio::flyFreeCamera() {
    const double now = context->seconds();
    // A slow frame does not throw the camera far.
    const double seconds = std::min(now - lastFlight, 0.1);
    // For example, a 0.5 s stall moves the camera only by 0.1 s's worth, 0.2 units at FreeCamera's
    // 2 units a second.
    lastFlight = now;
    if (!freeCamera) {
        // A drag gathered while the free camera is off is dropped, so switching it on does not
        // turn it at once.
        inputState.dragX = inputState.dragY = 0;
        return;
    }
    if (!freeCamera->fly(inputState, seconds)) return;
    // Playing, the next frame uses the new pose; paused, it is drawn now.
    demo->setViewCamera(freeCamera->pose());
    if (paused) showAgain();
}

void Studio::printCamera() const {
    const int index = demo->lastDrawnIndex();
    const SceneView view = demo->scene(index)->view();
    const Mat4 projection =
        view.projection != nullptr ? *view.projection : Mat4::perspective(renderer->aspect());
    // With projection[0] at 1, fov is 2·atan(1) in degrees, 90.
    const double fov = 2 * std::atan(1 / projection[0]) * 180 / pi;
    // The time passed to cutLine counts from the first frame of the scene last drawn.
    const double sceneTime = frameTime - sceneStarts[index];
    LOG_INFO(
        "Studio: the %s camera at %f, %.3f s into scene %d (%s), horizontal field of view "
        "%.4g degrees:",
        freeCamera ? "free" : "scene's", frameTime, sceneTime, index + 1, sceneNames[index], fov);
    std::puts(
        CameraPath::cutLine(sceneTime, freeCamera ? freeCamera->pose() : view.camera).c_str());
}
