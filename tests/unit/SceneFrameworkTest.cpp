/*
 * Tests for the step timeline, for CameraPath replay and cut lines, and for Camera's view
 * direction. RecordingSteps is both a Scene and a SceneSteps; it logs every enterStep and runStep
 * and can call nextStep from inside runStep. This shows the order of enter and run calls, the time
 * in step, the wrap after the last step, and the frame in which update reports the scene finished.
 * The CameraPath tests replay timed segments from a base pose and parse a printed cut line back
 * into the same pose.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "scene/CameraPath.h"
#include "scene/Scene.h"
#include "scene/SceneSteps.h"
#include "support/CapturedStdout.h"
#include "support/Near.h"

namespace {

// Records the calls a timeline makes; optionally advances from a given step.
class RecordingSteps : public Scene, public SceneSteps {
public:
    explicit RecordingSteps(int steps) : SceneSteps(steps) {}

    void enterStep(int step) override { calls.push_back("enter " + std::to_string(step)); }
    void runStep(int step, double, double timeInStep) override {
        calls.push_back("run " + std::to_string(step) + " " + std::to_string(timeInStep));
        // Advancing from inside runStep uses lastTime, so update must store the time before
        // running the steps.
        if (step == advanceFrom) nextStep(lastTime);
    }
    bool update(double time) override {
        lastTime = time;
        runSteps(time);
        // Finished as soon as the last step has been entered.
        return inLastStep();
    }
    SceneView view() override { return SceneView(); }

    std::vector<std::string> calls;
    int advanceFrom = -1;
    double lastTime = 0;
};

TEST(SceneSteps, FirstRunEntersStepZeroThenRunsIt) {
    RecordingSteps s(3);
    CapturedStdout captured;
    s.runSteps(1.5);
    EXPECT_EQ(captured.text(),
              "INFO:  Scene step 0 @ 1.500000               (scene/SceneSteps.cpp)\n");
    EXPECT_EQ(s.calls, (std::vector<std::string>{"enter 0", "run 0 0.000000"}));
    // The step clock starts at the first run's time, so the time in step reads 0.
    EXPECT_EQ(s.stepStartTime, 1.5);
}

TEST(SceneSteps, NextStepAdvancesAndWrapsAfterTheLast) {
    RecordingSteps s(3);
    CapturedStdout captured;
    s.runSteps(0);
    s.nextStep(1.0);
    s.nextStep(2.0);
    EXPECT_EQ(s.currentStep, 2);
    s.nextStep(3.0);
    // nextStep only enters a step; runStep waits for the next runSteps, and after step 2 it wraps
    // to 0.
    EXPECT_EQ(s.currentStep, 0);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"enter 0", "run 0 0.000000", "enter 1", "enter 2",
                                                 "enter 0"}));
    const std::string log = captured.text();
    EXPECT_NE(log.find("Scene step 2 @ 2.000000"), std::string::npos);
    EXPECT_NE(log.find("Scene step 0 @ 3.000000"), std::string::npos);
    // 3.5 - 3.0 from the wrap gives 0.5.
    s.runSteps(3.5);  // the time in step counts from the wrap
    EXPECT_EQ(s.calls.back(), "run 0 0.500000");
}

TEST(SceneSteps, SceneFinishesInTheUpdateThatEntersItsLastStep) {
    RecordingSteps s(3);
    CapturedStdout captured;
    EXPECT_FALSE(s.frame(0.0, nullptr));
    s.advanceFrom = 0;
    EXPECT_FALSE(s.frame(1.0, nullptr));  // enters step 1; its runStep waits for the next frame
    s.advanceFrom = 1;
    EXPECT_TRUE(s.frame(2.0, nullptr));  // entering step 2 (the last) finishes the scene
    captured.text();
    // Step 2 was entered but never run.
    EXPECT_EQ(s.calls.back(), "enter 2");
}

TEST(CameraPath, ReplaysFromTheBasePoseAndReportsCompletion) {
    CameraPath path;
    // A segment starting at 0 and lasting 2 moves x by its progress; the next starts at 1, lasts
    // 1, and moves y by ten times its progress.
    path.add(0, 2, [](double p, Camera& c) { c.position.x += static_cast<float>(p); });
    path.add(1, 1, [](double p, Camera& c) { c.position.y += static_cast<float>(10 * p); });
    Camera base, camera;
    base.position = Vec4(1, 0, 0, 1);

    EXPECT_FALSE(path.replay(0, base, camera));
    EXPECT_FLOAT_EQ(camera.position.x, 1);  // progress 0 applies nothing

    EXPECT_FALSE(path.replay(1.5, base, camera));
    // At 1.5 the segment progresses are 0.75 and 0.5, giving x = 1 + 0.75 and y = 10 * 0.5.
    EXPECT_FLOAT_EQ(camera.position.x, 1.75f);
    EXPECT_FLOAT_EQ(camera.position.y, 5);

    // Replaying again gives the same pose: nothing accumulates.
    path.replay(1.5, base, camera);
    EXPECT_FLOAT_EQ(camera.position.x, 1.75f);

    EXPECT_FALSE(path.replay(2.0, base, camera));  // progress exactly 1 is not yet complete
    EXPECT_TRUE(path.replay(100000, base, camera));
    // Far past the end, progress stays at 1: x = 1 + 1 and y = 10.
    EXPECT_FLOAT_EQ(camera.position.x, 2);
    EXPECT_FLOAT_EQ(camera.position.y, 10);
}

// A pose printed as a path's line reads back as the same pose: numbers as the paths write
// them, the position to the bit, the orientation through rotate().
TEST(CameraPath, CutLineReadsBackAsThePose) {
    Camera camera;
    camera.position = Vec4(0.1f, -3, 1.2488161f, 1);
    camera.orientation.rotate(0.25f, -2.75f, 1);
    const std::string line = CameraPath::cutLine(12.5, camera);
    EXPECT_EQ(line.find("path.add(12.500, 0.0001, [](double, Camera& c) { c.position = "
                        "Vec4(0.1f, -3, 1.2488161f, 1); c.orientation = Mat4::identity(); "
                        "c.orientation.rotate("),
              0u)
        << line;
    float x, y, z, ax, ay, az;
    // Strips the f suffix after digits so that sscanf's %f pattern matches the literal text.
    const std::string plain = std::regex_replace(line, std::regex("([0-9])f"), "$1");
    ASSERT_EQ(std::sscanf(plain.c_str(),
                          "path.add(12.500, 0.0001, [](double, Camera& c) { c.position = Vec4(%f, "
                          "%f, %f, 1); c.orientation = Mat4::identity(); c.orientation.rotate(%f, "
                          "%f, %f); });",
                          &x, &y, &z, &ax, &ay, &az),
              6)
        << line;
    // The position must match to the bit, hence a tolerance of 0.
    EXPECT_TRUE(nearVec4(Vec4(x, y, z, 1), camera.position, 0));
    Mat4 orientation = Mat4::identity();
    orientation.rotate(ax, ay, az);
    EXPECT_TRUE(nearMat4(orientation, camera.orientation, 1e-6f)) << line;

    // Unturned, the line leaves the identity alone.
    EXPECT_EQ(CameraPath::cutLine(0.25, Camera()),
              "path.add(0.250, 0.0001, [](double, Camera& c) { c.position = Vec4(0, 0, 0, 1); "
              "c.orientation = Mat4::identity(); });");
}

TEST(Camera, LooksDownMinusZ) {
    Camera camera;
    // The default view leaves a point on -z unchanged, and forward points along -z.
    const Vec4 p = camera.viewMatrix().transform(Vec4(0, 0, -5, 1));
    EXPECT_FLOAT_EQ(p.z, -5);
    EXPECT_FLOAT_EQ(camera.forward().z, -1);
}

}  // namespace
