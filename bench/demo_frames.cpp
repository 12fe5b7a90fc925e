// What a frame of each scene costs at 1280x720 on this machine. The whole demo is played
// through the demo's own frame (capture clock, every frame drawn, read back and written
// to the encoder pipe, then swapped), but the encoder is a sink that reads and discards,
// so that its own cost is left out. Before each scene the same number of empty frames (a
// clear and nothing else, presented the same way) gives the floor that the read-back and
// the pipe set. Prints one table: per scene the median frame time beside the median empty
// frame, and the median CPU time of the scene's update on the main thread.
// Needs a display of at least 1280x720: run it through scripts/benchmark.sh.
// Usage: bench_demo_frames [--stride N] [--samples N]
//   --stride N   draws every Nth frame only (the others are advanced undrawn), for a quick look
//   --samples N  multisamples of the window, as the launcher's Multisampling choice (default 0)
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "object/Node.h"
#include "renderer/Renderer.h"
#include "renderer/SceneView.h"
#include "util/DemoClock.h"
#include "util/Letterbox.h"
#include "util/Log.h"
#include "video/Capture.h"

namespace {

constexpr int windowWidth = 1280, windowHeight = 720;
constexpr int emptyFrames = 120;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double medianMs(std::vector<double> seconds) {
    if (seconds.empty()) return 0;
    auto middle = seconds.begin() + seconds.size() / 2;
    std::nth_element(seconds.begin(), middle, seconds.end());
    return *middle * 1000;
}

// The demo's window and context: 3.2 core, forward-compatible, no vertical sync.
GLFWwindow* openWindow(int samples) {
    if (!glfwInit()) LOG_FATAL("GLFW cannot initialise");
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    GLFWwindow* window = glfwCreateWindow(windowWidth, windowHeight, "Velkaro", nullptr, nullptr);
    if (window == nullptr) LOG_FATAL("No %dx%d window", windowWidth, windowHeight);
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) LOG_FATAL("GLEW cannot initialise");
    while (glGetError() != GL_NO_ERROR) {
    }
    glfwSwapInterval(0);
    return window;
}

// An encoder stand-in that reads every frame and throws it away.
std::string writeSink() {
    const std::string path = "/tmp/velkaro-bench-sink-" + std::to_string(getpid());
    std::ofstream(path) << "#!/bin/sh\nexec cat > /dev/null\n";
    chmod(path.c_str(), 0755);
    return path;
}

struct Row {
    const char* name;
    std::vector<double> frame, empty, update;
};

int option(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::max(0, std::atoi(argv[i + 1]));
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int stride = std::max(1, option(argc, argv, "--stride", 1));
    const int samples = option(argc, argv, "--samples", 0);
    GLFWwindow* window = openWindow(samples);
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);

    const std::string sink = writeSink();
    Capture* capture = Capture::create(width, height, "/dev/null", sink.c_str());

    const Letterbox band = Letterbox::across(width, height);
    Renderer* renderer = new Renderer(band.x, band.y, band.width, band.height);
    Demo demo(renderer, false);
    Row rows[Demo::numScenes] = {
        {"CloudScene", {}, {}, {}}, {"ProjectionScene", {}, {}, {}},
        {"KasaScene", {}, {}, {}}, {"GeomShaderTestScene", {}, {}, {}}};

    Node emptyRoot;
    SceneView emptyView;
    emptyView.root = &emptyRoot;

    for (Row& row : rows) {
        // The floor, presented without moving the demo clock.
        const double demoTime = capture->time;
        for (int i = 0; i < emptyFrames; ++i) {
            const double start = wallSeconds();
            renderer->bindDefaultFramebuffer();
            renderer->render(renderer->computeRenderParams(emptyView));
            Demo::present(capture, window);
            glfwPollEvents();
            row.empty.push_back(wallSeconds() - start);
        }
        capture->time = demoTime;

        const int scene = demo.currentIndex();
        while (demo.currentIndex() == scene) {
            const double start = wallSeconds();
            demo.playFrame(capture->time, capture, window);
            row.update.push_back(demo.lastUpdateSeconds());
            glfwPollEvents();
            row.frame.push_back(wallSeconds() - start);
            for (int skip = 1; skip < stride && demo.currentIndex() == scene; ++skip) {
                demo.advance(capture->time);
                capture->time = DemoClock::next(capture->time);
            }
        }
    }
    capture->close();

    const std::string drawn = stride == 1 ? "every frame" : "every " + std::to_string(stride) + "th frame";
    std::printf("\n%dx%d, %d samples, %s drawn, read back and written to a discarding sink\n",
                width, height, samples, drawn.c_str());
    std::printf("GL renderer: %s\n\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("| scene | frames | frame (median ms) | empty frame (median ms) | update CPU (median ms) |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const Row& row : rows)
        std::printf("| %s | %zu | %.2f | %.2f | %.3f |\n", row.name, row.frame.size(),
                    medianMs(row.frame), medianMs(row.empty), medianMs(row.update));
    unlink(sink.c_str());
    return 0;
}
