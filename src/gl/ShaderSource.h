#pragma once

#include <string>
#include <vector>

// The text of one shader stage as the compiler gets it, and the files it was made from.
//
// A line `#include "name"` is replaced by that file's text, found beside the file that
// includes it; includes may nest. The text then carries #line directives: the compiler
// counts the lines of files[n] as source string n, so that its messages say which file and
// line they mean (locate). Defines go after the #version line, which stays first.
struct ShaderSource {
    std::string text;
    // The stage's own file first, then every file it includes, in the order met; empty
    // for a text that was never a file.
    std::vector<std::string> files;
    std::vector<std::string> defines;  // each NAME became "#define NAME"

    // "<file> line <n>: <message>" for the first error of a compiler log that points into
    // this source; empty when the log names no line of it.
    std::string locate(const std::string& log) const;
};

// Reads `path` and its includes (a file that cannot be read ends the program with "Failed
// to open <file>", after a line saying which file includes it, and so does an include of a
// file that is already being included) and defines each of `defines`.
ShaderSource readShaderSource(const std::string& path,
                              const std::vector<std::string>& defines = {});

// A stage given as text (tests, programs made in code): no files, no includes.
ShaderSource shaderText(std::string text);
