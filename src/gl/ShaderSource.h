#pragma once

#include <optional>
#include <string>
#include <vector>

class DataFolder;

// The text of one shader stage as the compiler gets it, and the files it was made from.
//
// A line `#include "name"` is replaced by that file's text, found beside the file that
// includes it; includes may nest. Defines go after the #version line, which stays first.
// The compiler counts the lines of the whole text, so the text keeps where each of its lines
// came from, and locate() turns a line the compiler names back into a file and a line. (The
// text carries no #line directives: drivers disagree on the source numbers they report.)
struct ShaderSource {
    std::string text;
    // The stage's own file first, then every file it includes, in the order met; empty
    // for a text that was never a file.
    std::vector<std::string> files;
    std::vector<std::string> defines;  // each NAME became "#define NAME"

    // Where line n + 1 of the text came from: a file (an index into `files`) and a line of
    // it; file -1 for a define. Empty for a text that was never a file.
    struct Origin {
        int file;
        int line;
    };
    std::vector<Origin> origins;

    // "<file> line <n>: <message>" for the first error of a compiler log that names a line
    // of this source; empty when the log names none.
    std::string locate(const std::string& log) const;
};

// Reads the file `path` of `data` and its includes, and defines each of `defines`; the
// files keep the names they have in `data`. A file that cannot be read ends the program
// with "Failed to open <file>" (after a line saying which file includes it), and so does
// an include of a file that is already being included.
ShaderSource readShaderSource(const DataFolder& data, const std::string& path,
                              const std::vector<std::string>& defines = {});

// The same for a stage read again while its files are being edited: what would end the
// program is no reason to here, but nothing, with the reason in `error` ("<file> line <n>
// includes <path>, which cannot be read").
std::optional<ShaderSource> rereadShaderSource(const DataFolder& data, const std::string& path,
                                               const std::vector<std::string>& defines,
                                               std::string& error);

// A stage given as text (tests, programs made in code): no files, no includes.
ShaderSource shaderText(std::string text);
