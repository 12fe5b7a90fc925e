// Prints a shader file as the demo hands it to the compiler: its includes resolved and the
// given names defined after its #version line. The GLSL checks feed it to an independent
// compiler. Usage: expand_shader FILE [NAME...]
#include <cstdio>
#include <string>
#include <vector>

#include "gl/ShaderSource.h"
#include "util/DataFolder.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: expand_shader FILE [NAME...]\n");
        return 2;
    }
    const std::vector<std::string> defines(argv + 2, argv + argc);
    std::fputs(readShaderSource(DataFolder(), argv[1], defines).text.c_str(), stdout);
    return 0;
}
