// The six faces of the clear sky, decoded as the scenes do before SkyBox::init uploads
// each of them at the size shared by all six. The input holds the faces in loading order
// (top, bottom, left, right, front, back); a face it lacks is a missing file.

#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "renderer/SkyBox.h"
#include "util/Assert.h"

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
    // The faces' paths are relative to the working directory, as in the demo.
    char* home = getcwd(nullptr, 0);
    if (!home || chdir(scratchPath("").c_str()) != 0) std::abort();
    SkyBox cm;
    fuzzOne([&] {
        LOAD_CLEAR_SKY(cm);
        for (unsigned char* face : {cm.top, cm.bottom, cm.left, cm.right, cm.front, cm.back})
            readAll(face, static_cast<size_t>(cm.width) * cm.height * 4);
    });
    for (unsigned char* face : {cm.top, cm.bottom, cm.left, cm.right, cm.front, cm.back})
        stbi_image_free(face);
    if (chdir(home) != 0) std::abort();
    std::free(home);
    return 0;
}
