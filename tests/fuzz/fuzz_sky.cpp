// The six faces of the clear sky, decoded and checked as the scenes do before the sky box
// uploads each of them at the size shared by all six. The input holds the faces in loading
// order (top, bottom, left, right, front, back); a face it lacks is a missing file.

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "image/SkyFaces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* names[6] = {"top", "bottom", "left", "right", "front", "back"};
    mkdir(scratchPath("data").c_str(), 0755);
    mkdir(scratchPath("data/clear-sky").c_str(), 0755);
    const std::vector<std::string> files = splitFiles(data, size, 6);
    for (int i = 0; i < 6; ++i) {
        const std::string path = scratchPath(std::string("data/clear-sky/") + names[i] + ".png");
        if (i < static_cast<int>(files.size()))
            writeFile(path, reinterpret_cast<const uint8_t*>(files[i].data()), files[i].size());
        else
            std::remove(path.c_str());
    }
    return fuzzOne([&] {
        const SkyFaces cm = loadSkyFaces(scratchPath("data/clear-sky").c_str());
        for (const ImageData* face :
             {&cm.top, &cm.bottom, &cm.left, &cm.right, &cm.front, &cm.back})
            readAll(face->data(), static_cast<size_t>(cm.size()) * cm.size() * 4);
    });
}
