#pragma once

#include <functional>
#include <memory>

#include "matrix/Random.h"
#include "scene/CloudScene.h"
#include "scene/GeomShaderTestScene.h"
#include "scene/KasaScene.h"
#include "scene/ProjectionScene.h"
#include "util/DemoClock.h"

class Capture;
class GLContext;
class Renderer;
class Scene;

// The demo: its four top-level scenes in their running order and the frame they play.
// Everything that plays the demo (the program, the benchmark, the tests) goes through
// here, so that all of them advance and draw the same frames in the same order.
class Demo {
public:
    static constexpr int numScenes = 4;

    // Builds the scenes, each with everything it draws, kept by the renderer (and read from
    // its materials' data folder): the opening, the lattice, the projection (which takes
    // over from the opening and projects the lattice) and the bridge (cheaper when
    // `lowQuality`). Its frames follow one another at `rate`, the capture clock's. Needs the
    // renderer's target 0 current.
    Demo(Renderer* renderer, bool lowQuality, DemoClock::Rate rate = DemoClock::standardRate);
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // Plays from scene `index` on; its clock starts at its first frame. An index outside
    // the scene table ends the program with "Invalid scene ID".
    void startAt(int index);

    // Moves the whole demo, without drawing, through every frame a capture from the
    // beginning would play before the last frame at or before `time` (the capture clock
    // from 0 in steps of one frame period). Returns that frame's time: the one to draw next.
    // A time after the last scene's end (a rate whose frames end it before `length`) lands
    // on a frame that holds the last picture.
    double seek(double time);

    // Moves the current scene to `time` without drawing it, as seek does with every
    // frame; a scene that finishes hands over to the next. True when it finished.
    bool advance(double time);

    // Called with each frame's time before the frame is advanced through.
    using FrameWatch = std::function<void(double frameTime)>;

    // Advances, without drawing, from the frame at `frameTime` through every frame before
    // the last frame at or before `time`; returns that frame's time. Moments visited in
    // order thus each cost only the frames between them.
    double skipTo(double frameTime, double time, const FrameWatch& watch = nullptr);

    // One drawn frame of the current scene at `time`, presented (draw, then present). Once
    // the last scene has finished, its last picture again.
    void playFrame(double time, Capture* capture, GLContext* context);
    // One drawn frame of the current scene at `time`, not yet presented. A scene that
    // finishes with this frame still owns it; the next frame starts the next scene, whose
    // clock begins then.
    void draw(double time);
    // Draws the last frame drawn again, without moving its scene: the same picture, unless
    // a program it draws with was rebuilt since, or the view camera changed.
    void redraw();
    // The pose the frames are drawn from instead of their scene's camera (the studio's free
    // camera), or none for the scene's own. The scenes never see it: they play on as always.
    void setViewCamera(const std::optional<Camera>& camera) { viewCamera = camera; }

    // Advances, without drawing, from the frame at `frameTime` up to the first frame of
    // scene `index` (the one after the frame its predecessor finished on); returns its time.
    // The scene must not have started yet.
    double skipToScene(double frameTime, int index, const FrameWatch& watch = nullptr);

    // The step of the scene that drew the last frame, or -1 for a scene without steps.
    int lastDrawnStep() const;
    // The index of the scene that drew the last frame.
    int lastDrawnIndex() const { return drawnIndex; }

    // One frame of `scene` drawn into the renderer's frame, in the order the demo always draws: the
    // target is bound, the scene moves to `time`, its projected pictures and then its view are
    // drawn (from `camera` when given). Returns the scene's frame() result; `updateSeconds`, when
    // given, receives the CPU time of the scene's own update.
    static bool drawFrame(Renderer* renderer, Scene* scene, double time,
                          double* updateSeconds = nullptr, const Camera* camera = nullptr);

    // Presents the frame just drawn: resolves it once, then it is read back into `capture`
    // (when capturing) and shown by `context` (when there is one). `over`, when given, draws
    // into the resolved frame before it is shown (the studio's overlay; never captured).
    void present(Capture* capture, GLContext* context, const std::function<void()>* over = nullptr);

    // The state of every scene, and of all that decides the frames to come (the random
    // source, the scene playing), at one moment, as plain values: taken between frames and
    // put back into the same demo, which then plays on exactly as it did from there, whatever
    // it played in between (earlier or later moments, other scenes).
    struct Snapshot {
        CloudScene::State opening;
        KasaScene::State lattice;
        ProjectionScene::State projection;
        GeomShaderTestScene::State bridge;
        Random random;
        int sceneIndex = 0;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

    bool finished() const { return sceneIndex >= numScenes; }
    int currentIndex() const { return sceneIndex; }
    Scene* scene(int index) const { return scenes[index]; }

    // CPU time of the main thread in the last frame's scene update, in seconds: what the
    // scene's own choreography costs, apart from drawing.
    double lastUpdateSeconds() const { return updateSeconds; }

    const DemoClock::Rate rate;

private:
    const Camera* drawnFrom() const { return viewCamera ? &*viewCamera : nullptr; }

    Renderer* renderer;
    // The demo's one random source, which the scenes draw from as they play: from its start
    // in every demo, so that each plays the same frames.
    Random random;
    // The scenes, in the order they are built: the projection takes over from the opening
    // and projects the lattice, so those two come first.
    std::unique_ptr<CloudScene> opening;
    std::unique_ptr<KasaScene> lattice;
    std::unique_ptr<ProjectionScene> projection;
    std::unique_ptr<GeomShaderTestScene> bridge;
    Scene* scenes[numScenes];  // in playing order
    int sceneIndex = 0;
    int drawnIndex = 0;  // the scene that drew the last frame
    std::optional<Camera> viewCamera;
    double updateSeconds = 0;
};
