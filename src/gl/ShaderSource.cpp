#include "gl/ShaderSource.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "util/IOUtil.h"
#include "util/Log.h"

namespace {

std::string trimmedStart(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first);
}

// The file named by an `#include "name"` line, or empty for any other line.
std::string includedName(const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\"\s*$)");
    std::smatch match;
    return std::regex_match(line, match, include) ? match[1].str() : std::string();
}

std::string beside(const std::string& path, const std::string& name) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

// Copies files into one text with #line directives that keep the compiler's line numbers
// those of the files.
class Expander {
public:
    Expander(ShaderSource& source, int version) : source(source), version(version) {}

    void expand(const std::string& path, const std::string& text) {
        const int index = static_cast<int>(source.files.size());
        source.files.push_back(path);
        chain.push_back(path);
        size_t start = 0;
        for (int n = 1; start < text.size(); ++n) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            const std::string name = includedName(line);
            if (name.empty()) {
                source.text += line + "\n";
                if (index == 0 && n == definesAfter) addDefines(n + 1);
                continue;
            }
            include(path, n, beside(path, name));
            lineDirective(n + 1, index);
        }
        chain.pop_back();
    }

    // The line after which the defines go: the #version line when it is the first line
    // with anything but white space or a // comment, else before the first such line (0).
    static int versionLine(const std::string& text, int& version) {
        size_t start = 0;
        for (int n = 1; start < text.size(); ++n) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = trimmedStart(text.substr(start, end - start));
            start = end + 1;
            if (line.empty() || line.rfind("//", 0) == 0) continue;
            if (line.rfind("#version", 0) != 0) return 0;
            version = std::atoi(line.c_str() + 8);
            return n;
        }
        return 0;
    }

    int definesAfter = 0;

private:
    void include(const std::string& from, int line, const std::string& path) {
        if (std::find(chain.begin(), chain.end(), path) != chain.end())
            LOG_FATAL("%s line %d includes %s, which is already being included", from.c_str(), line,
                      path.c_str());
        if (!std::ifstream(path))
            LOG_ERROR("%s line %d includes %s", from.c_str(), line, path.c_str());
        const int index = static_cast<int>(source.files.size());
        lineDirective(1, index);
        expand(path, readFile(path));
    }

    void addDefines(int nextLine) {
        if (source.defines.empty()) return;
        for (const std::string& name : source.defines) source.text += "#define " + name + "\n";
        lineDirective(nextLine, 0);
    }

    // The next line is `line` of source string `index`. Before GLSL 3.30 a #line directive
    // gives the number of its own line, from 3.30 on that of the line after it.
    void lineDirective(int line, int index) {
        const int number = version >= 330 ? line : line - 1;
        source.text += "#line " + std::to_string(number) + " " + std::to_string(index) + "\n";
    }

    ShaderSource& source;
    const int version;
    std::vector<std::string> chain;  // the files being expanded, outermost first
};

}  // namespace

ShaderSource readShaderSource(const std::string& path, const std::vector<std::string>& defines) {
    const std::string text = readFile(path);
    ShaderSource source;
    source.defines = defines;
    int version = 110;  // a shader without #version is GLSL 1.10
    const int definesAfter = Expander::versionLine(text, version);
    Expander expander(source, version);
    expander.definesAfter = definesAfter;
    if (definesAfter == 0 && !defines.empty()) {
        for (const std::string& name : defines) source.text += "#define " + name + "\n";
        source.text += version >= 330 ? "#line 1 0\n" : "#line 0 0\n";
    }
    expander.expand(path, text);
    return source;
}

ShaderSource shaderText(std::string text) {
    ShaderSource source;
    source.text = std::move(text);
    return source;
}

std::string ShaderSource::locate(const std::string& log) const {
    // Mesa writes "0:12(5): error: ...", others "ERROR: 0:12: ..." or "0(12) : error ...".
    static const std::regex place(
        R"((?:^|\s)(\d+)(?::(\d+)\(\d+\)|:(\d+):|\((\d+)\))\s*:?\s*(.*))");
    size_t start = 0;
    while (start < log.size()) {
        const size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        start = end + 1;
        std::smatch match;
        if (line.find("rror") == std::string::npos || !std::regex_search(line, match, place))
            continue;
        const size_t index = std::stoul(match[1].str());
        const std::string number = match[2].matched   ? match[2].str()
                                   : match[3].matched ? match[3].str()
                                                      : match[4].str();
        if (index >= files.size()) return std::string();
        return files[index] + " line " + number + ": " + match[5].str();
    }
    return std::string();
}
