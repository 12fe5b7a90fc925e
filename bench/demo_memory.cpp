// What the demo allocates while it plays. The whole demo is played frame by frame, each
// frame drawn at 256x144 into the renderer's frame and finished (as the moments test
// draws, and as a captured frame is finished by its read-back), and the C++ allocations
// during each frame are counted: operator new is replaced in this program, so the driver's
// C allocations are not counted but its shader compiler's C++ ones are. With --undrawn the
// demo is only advanced, as a seek advances it: what is counted then is the scenes' own
// work alone. Per scene: the frames, the frames that allocated and how much, and at the
// scene's end the heap in use (all of malloc's arenas) and the resident size; then the
// frames that allocated most. Drawn off-screen, like the GL tests.
// Usage: bench_demo_memory [--undrawn] [--worst N]
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "support/DemoFrames.h"
#include "util/DataFolder.h"
#include "util/DemoClock.h"

namespace {

// Counted across the whole process: the counter is this program's own instrument.
std::atomic<long> allocations{0};
std::atomic<long> allocatedBytes{0};

void* counted(std::size_t size) {
    ++allocations;
    allocatedBytes += static_cast<long>(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

double heapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

struct Frame {
    double time;
    int scene;
    long count, bytes;
};

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    int worst = 12;
    bool drawn = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--undrawn") == 0) drawn = false;
        if (std::strcmp(argv[i], "--worst") == 0 && i + 1 < argc) worst = std::atoi(argv[i + 1]);
    }

    ensureGLContext();
    std::fflush(stdout);
    DemoFrames frames(256, 144, false, 0, DataFolder(VELKARO_BUILD_FOLDER));
    const char* names[Demo::numScenes] = {"CloudScene", "ProjectionScene", "KasaScene",
                                          "GeomShaderTestScene"};
    std::printf("\n%s. After construction: heap in use %.1f MiB, resident %.1f MiB\n\n",
                drawn ? "Every frame drawn at 256x144" : "Every frame advanced undrawn",
                heapInUseMiB(), residentMiB());
    std::printf(
        "| scene | frames | frames that allocated | allocations | bytes | "
        "heap in use at its end (MiB) | resident at its end (MiB) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");

    std::vector<Frame> played;
    while (!frames.demo->finished()) {
        const int scene = frames.demo->currentIndex();
        const long count = allocations, bytes = allocatedBytes;
        const double time = frames.nextFrame;
        if (drawn) {
            frames.draw(time);
            glFinish();
        } else {
            frames.demo->advance(time);
            frames.nextFrame = DemoClock::next(time);
        }
        played.push_back({time, scene, allocations - count, allocatedBytes - bytes});
        if (!frames.demo->finished() && frames.demo->currentIndex() == scene) continue;

        long n = 0, allocating = 0, total = 0, totalBytes = 0;
        for (const Frame& f : played)
            if (f.scene == scene) {
                ++n;
                allocating += f.count > 0;
                total += f.count;
                totalBytes += f.bytes;
            }
        std::printf("| %s | %ld | %ld | %ld | %ld | %.1f | %.1f |\n", names[scene], n, allocating,
                    total, totalBytes, heapInUseMiB(), residentMiB());
        std::fflush(stdout);
    }

    std::sort(played.begin(), played.end(),
              [](const Frame& a, const Frame& b) { return a.count > b.count; });
    std::printf(
        "\nThe frames that allocated most:\n\n| demo time (s) | scene | allocations | bytes |\n");
    std::printf("|---:|---|---:|---:|\n");
    for (int i = 0; i < worst && i < static_cast<int>(played.size()) && played[i].count > 0; ++i)
        std::printf("| %.3f | %s | %ld | %ld |\n", played[i].time, names[played[i].scene],
                    played[i].count, played[i].bytes);
    return 0;
}
