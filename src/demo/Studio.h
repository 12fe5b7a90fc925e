#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "demo/FreeCamera.h"
#include "demo/LoopRange.h"
#include "demo/RangeRender.h"
#include "demo/Screenshots.h"
#include "util/DemoClock.h"
#include "util/FileWatch.h"

class DataFolder;
class GLContext;
class OverlayText;
class Renderer;
class Soundtrack;
struct DemoOptions;
struct GLProgram;

// The demo as its authors work on it (-studio): it plays on the wall clock, and keys pause
// it, step it a frame at a time and move it in time (InputState::StudioKey). Every frame it
// shows, playing or after a move, is the one a run from the beginning shows at that time: the
// demo is advanced through every frame on the capture clock, drawing the last one due. At
// start-up the whole demo is played once, undrawn, keeping a snapshot of its state every
// snapshotInterval (Demo::Snapshot: the scenes' states as plain values, put back into the
// same scenes); a move puts back the latest one at or before where it goes, when that is not
// behind the frame shown, and replays only the frames since. The music follows
// every move and stops while the demo is paused. Shaders in glsl/ are rebuilt as they change;
// one that fails keeps its previous program drawing, and the failure stays on the screen
// until the file is fixed. Pictures in data/ that materials were made from are uploaded
// again as they change. H shows an overlay of the time, the frame, the scene and its step.
// I and O set a loop range that playing goes round, R prints the commands that render it,
// S saves the frame shown, F flies a camera of the studio's own and C prints the camera's
// pose as a line of a camera path.
class Studio {
public:
    // Builds the renderer and the demo for frames of `context`'s size, with the files of
    // `data` (which it watches), and plays the demo through once, undrawn, for its
    // snapshots (a few seconds). Screenshots go into `shotsFolder` (Screenshots), by default
    // the current folder.
    Studio(GLContext* context, Soundtrack* soundtrack, const DataFolder& data, int samples,
           bool lowQuality, const char* shotsFolder = nullptr);
    ~Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    // Shows the first frame (-seek's, or the start of the scene given, else the demo's
    // first) and plays until the window closes, -until's time is passed or a signal comes.
    // Returns that signal, or 0.
    int play(const DemoOptions& options);
    // The time of the frame on the screen.
    double shownTime() const { return frameTime; }

    // What the keys do: lands on the last frame at or before `time` (0 to the demo's end),
    // or on the first frame of scene `index`, and shows it.
    void moveTo(double time);
    void moveToScene(int index);

    // Seconds of demo time between two snapshots: a move back replays at most this much.
    static constexpr double snapshotInterval = 5;

private:
    struct Kept {
        double frameTime;  // the frame not yet advanced through when it was taken
        Demo::Snapshot state;
    };

    // The moves without the music and the log: false when already there.
    bool land(double time);
    void landOnScene(int index);
    // Before the frame at `time` is advanced through: keeps a snapshot if one is due there.
    void keepSnapshot(double time);
    // The latest snapshot at or before `time` taken while scene `beforeScene` or an earlier
    // one played.
    const Kept& snapshotBefore(double time, int beforeScene = Demo::numScenes) const;
    // Puts `kept` back; the demo then plays on from its frame.
    void restore(const Kept& kept);
    // Draws the frame at `time`, the demo advanced through every frame before it, and
    // shows it.
    void show(double time);
    // Shows the last frame again, drawn anew (a program may have changed, or the overlay).
    void showAgain();
    void present();
    void drawOverlay();
    void takeKeys();
    long shownFrame() const { return DemoClock::standardRate.frameNumber(frameTime); }
    // One frame forward, or round the loop from its end.
    void stepForward();
    // Goes round the loop: shows the frame of its start, the music too.
    void wrapTo(long frame);
    // Logs the loop range, and shows it on the overlay.
    void loopChanged();
    void printRender() const;
    void saveScreenshot();
    void switchCamera();
    // Moves the free camera by the keys held and the drag since the last call.
    void flyFreeCamera();
    void printCamera() const;
    void reloadShaders();
    void reloadPictures();
    void setPaused(bool pause);
    // The music from the frame shown, unless paused.
    void followWithMusic();

    GLContext* context;
    Soundtrack* soundtrack;
    // First: a folder it cannot write in ends the program before the demo is built.
    Screenshots shots;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Demo> demo;
    std::vector<Kept> snapshots;      // one a snapshotInterval, from 0
    std::vector<double> sceneStarts;  // the first frame of each scene
    std::unique_ptr<OverlayText> text;
    FileWatch shaderFiles;
    FileWatch pictureFiles;

    double frameTime = 0;   // the frame shown
    double nextFrame = 0;   // the first frame not yet advanced through
    double clockStart = 0;  // the wall-clock time of demo time 0 while playing
    bool paused = false;
    bool overlayShown = false;
    LoopRange loop;
    RangeRender render;  // what renders the loop: the demo as drawn here
    std::optional<FreeCamera> freeCamera;
    double lastFlight = 0;  // the wall-clock time of the free camera's last flight
    double lastFrameMs = 0;
    std::map<const GLProgram*, std::string> shaderErrors;  // until the file is fixed
    std::string notice;   // the last picture that did not reload, until the next key
    std::string overlay;  // the text drawn, kept to allocate nothing per frame
};
