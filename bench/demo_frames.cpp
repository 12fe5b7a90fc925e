// What a frame of each scene costs at 1280x720 on this machine. The whole demo is played
// as a captured run plays it (capture clock, every frame drawn, swapped, read back and
// written to the encoder pipe), but the encoder is a sink that reads and discards, so
// that its own cost is left out. Before each scene the same number of empty frames (a
// clear and nothing else, captured the same way) gives the floor that the read-back and
// the pipe set. Prints one table: per scene the median frame time beside the median empty
// frame, and the median CPU time of the scene's update on the main thread.
// Needs a display of at least 1280x720: run it through scripts/benchmark.sh.
// Usage: bench_demo_frames [--stride N]   (N > 1 draws every Nth frame only, for a quick look)
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "object/Node.h"
#include "renderer/Renderer.h"
#include "scene/CloudScene.h"
#include "scene/GeomShaderTestScene.h"
#include "scene/KasaScene.h"
#include "scene/ProjectionScene.h"
#include "scene/SceneView.h"
#include "util/InputState.h"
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

double threadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

double medianMs(std::vector<double> seconds) {
    if (seconds.empty()) return 0;
    auto middle = seconds.begin() + seconds.size() / 2;
    std::nth_element(seconds.begin(), middle, seconds.end());
    return *middle * 1000;
}

// The demo's window and context: 3.2 core, forward-compatible, no vertical sync.
GLFWwindow* openWindow() {
    if (!glfwInit()) LOG_FATAL("GLFW cannot initialise");
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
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
    Scene* scene;
    std::vector<double> frame, empty, update;
};

}  // namespace

int main(int argc, char** argv) {
    const int stride = argc > 2 && std::strcmp(argv[1], "--stride") == 0
                           ? std::max(1, std::atoi(argv[2]))
                           : 1;
    GLFWwindow* window = openWindow();
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);

    const std::string sink = writeSink();
    char* captureArgs[] = {argv[0], const_cast<char*>("-capture"), const_cast<char*>("/dev/null")};
    Capture* capture = Capture::create(width, height, 3, captureArgs, sink.c_str());

    const Letterbox band = Letterbox::across(width, height);
    Renderer* renderer = new Renderer(band.x, band.y, band.width, band.height);
    CloudScene* cloud = new CloudScene(renderer);
    KasaScene* kasa = new KasaScene(renderer);
    ProjectionScene* projection = new ProjectionScene(renderer, cloud, kasa);
    GeomShaderTestScene* bridge = new GeomShaderTestScene(false);
    Row rows[] = {{"CloudScene", cloud, {}, {}, {}},
                  {"ProjectionScene", projection, {}, {}, {}},
                  {"KasaScene", kasa, {}, {}, {}},
                  {"GeomShaderTestScene", bridge, {}, {}, {}}};

    Node emptyRoot;
    SceneView emptyView;
    emptyView.root = &emptyRoot;

    for (Row& row : rows) {
        // The floor, captured without moving the demo clock.
        const double demoTime = capture->time;
        for (int i = 0; i < emptyFrames; ++i) {
            const double start = wallSeconds();
            renderer->bindDefaultFramebuffer();
            renderer->render(renderer->computeRenderParams(emptyView));
            glfwSwapBuffers(window);
            capture->captureFrame();
            glfwPollEvents();
            row.empty.push_back(wallSeconds() - start);
        }
        capture->time = demoTime;

        for (bool finished = false; !finished;) {
            const double start = wallSeconds();
            renderer->bindDefaultFramebuffer();
            const double cpuStart = threadCpuSeconds();
            finished = row.scene->frame(capture->time, &inputState);
            row.update.push_back(threadCpuSeconds() - cpuStart);
            renderer->render(renderer->computeRenderParams(row.scene->view()));
            glfwSwapBuffers(window);
            capture->captureFrame();
            for (int skip = 1; skip < stride; ++skip) capture->time += 0.016666666666666666;
            glfwPollEvents();
            row.frame.push_back(wallSeconds() - start);
        }
    }
    capture->close();

    const std::string drawn = stride == 1 ? "every frame" : "every " + std::to_string(stride) + "th frame";
    std::printf("\n%dx%d, %s drawn, read back and written to a discarding sink\n", width,
                height, drawn.c_str());
    std::printf("GL renderer: %s\n\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("| scene | frames | frame (median ms) | empty frame (median ms) | update CPU (median ms) |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const Row& row : rows)
        std::printf("| %s | %zu | %.2f | %.2f | %.3f |\n", row.name, row.frame.size(),
                    medianMs(row.frame), medianMs(row.empty), medianMs(row.update));
    unlink(sink.c_str());
    return 0;
}
