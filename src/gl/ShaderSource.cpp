#include "gl/ShaderSource.h"

#include <algorithm>
#include <optional>
#include <regex>

#include "util/DataFolder.h"
#include "util/IOUtil.h"
#include "util/Log.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The file named by an `#include "name"` line, or empty for any other line.
std::string includedName(const std::string& line) {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)"\s*$)re");
    std::smatch match;
    return std::regex_match(line, match, include) ? match[1].str() : std::string();
}

// Blank, or nothing but a // comment.
bool blank(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line.compare(first, 2, "//") == 0;
}

bool versionLine(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, 8, "#version") == 0;
}

std::string beside(const std::string& path, const std::string& name) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

// Expands a stage's files. A file that cannot be read, or an include of a file already being
// included, ends the program; given an `error` to say it in, the expansion stops there.
class Expander {
public:
    Expander(const DataFolder& data, ShaderSource& source, std::string* error)
        : data(data), source(source), error(error) {}

    // Whether the whole text was read.
    bool expand(const std::string& path) {
        const std::optional<std::string> text = readFileIfPresent(data.path(path));
        // Without an error to say it in, the reader's own message ends the program.
        if (!text && error == nullptr) readFile(data.path(path));
        if (!text) return stop(path + " cannot be read");
        const std::vector<std::string> lines = linesOf(*text);
        const int file = static_cast<int>(source.files.size());
        source.files.push_back(path);
        chain.push_back(path);
        // The defines follow the #version line, which a shader has before anything but
        // blank and comment lines, or else come first.
        bool definesDue = file == 0 && !source.defines.empty();
        for (size_t n = 0; n < lines.size(); ++n) {
            const int line = static_cast<int>(n) + 1;
            if (definesDue && !blank(lines[n])) {
                if (versionLine(lines[n])) append(lines[n], file, line);
                for (const std::string& name : source.defines) append("#define " + name, -1, 0);
                definesDue = false;
                if (versionLine(lines[n])) continue;
            }
            const std::string name = includedName(lines[n]);
            if (name.empty()) {
                append(lines[n], file, line);
            } else if (!include(path, line, beside(path, name))) {
                return false;
            }
        }
        chain.pop_back();
        return true;
    }

private:
    void append(const std::string& line, int file, int number) {
        source.text += line + "\n";
        source.origins.push_back({file, number});
    }

    bool include(const std::string& from, int line, const std::string& path) {
        const std::string includes = from + " line " + std::to_string(line) + " includes " + path;
        if (std::find(chain.begin(), chain.end(), path) != chain.end())
            return stop(includes + ", which is already being included");
        if (!fileExists(data.path(path))) {
            if (error != nullptr) return stop(includes + ", which cannot be read");
            LOG_ERROR("%s", includes.c_str());  // before the reader's "Failed to open"
        }
        return expand(path);
    }

    bool stop(const std::string& reason) {
        if (error == nullptr) LOG_FATAL("%s", reason.c_str());
        *error = reason;
        return false;
    }

    const DataFolder& data;
    ShaderSource& source;
    std::string* error;
    std::vector<std::string> chain;  // the files being expanded, outermost first
};

}  // namespace

ShaderSource readShaderSource(const DataFolder& data, const std::string& path,
                              const std::vector<std::string>& defines) {
    ShaderSource source;
    source.defines = defines;
    Expander(data, source, nullptr).expand(path);
    return source;
}

std::optional<ShaderSource> rereadShaderSource(const DataFolder& data, const std::string& path,
                                               const std::vector<std::string>& defines,
                                               std::string& error) {
    ShaderSource source;
    source.defines = defines;
    if (!Expander(data, source, &error).expand(path)) return std::nullopt;
    return source;
}

ShaderSource shaderText(std::string text) {
    ShaderSource source;
    source.text = std::move(text);
    return source;
}

std::string ShaderSource::locate(const std::string& log) const {
    // Mesa writes "0:12(5): error: ...", others "ERROR: 0:12: ..." or "0(12) : error ...".
    static const std::regex place(R"((?:^|\s)\d+(?::(\d+)\(\d+\)|:(\d+):|\((\d+)\))\s*:?\s*(.*))");
    static const std::regex error("error", std::regex::icase);
    for (const std::string& line : linesOf(log)) {
        std::smatch match;
        if (!std::regex_search(line, error) || !std::regex_search(line, match, place)) continue;
        const std::string number = match[1].matched   ? match[1].str()
                                   : match[2].matched ? match[2].str()
                                                      : match[3].str();
        const size_t n = std::stoul(number);
        if (n < 1 || n > origins.size() || origins[n - 1].file < 0) return std::string();
        const Origin& origin = origins[n - 1];
        return files[origin.file] + " line " + std::to_string(origin.line) + ": " + match[4].str();
    }
    return std::string();
}
