/*
 * Chooses a capture's format from the file name's ending, explains in words why a name cannot be
 * captured, and finds and fills in the frame-number field of a PNG sequence's name. framePattern
 * accepts a name only when it holds exactly one '%' and fieldLength reads a field there.
 * soundBeside relies on that and expects a name framePattern accepts.
 */
#include "video/CaptureFormat.h"

#include <cctype>

namespace {

bool endsWith(const std::string& text, const char* end) {
    const std::string tail = end;
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The length of a frame-number field at the start of `field`: "%d", or "%0Nd" with a width
// of one or two digits; 0 when there is none.
size_t fieldLength(const std::string& field) {
    // Reads the width digits from index 2 on, at most two: "%05d" gives one digit and length 4,
    // "%012d" two digits and length 5, while "%0d" and "%0123d" give 0.
    if (field.compare(0, 2, "%d") == 0) return 2;
    size_t digits = 0;
    while (digits < 2 && 2 + digits < field.size() && std::isdigit(field[2 + digits])) ++digits;
    const bool padded = field.compare(0, 2, "%0") == 0 && digits > 0;
    return padded && 2 + digits < field.size() && field[2 + digits] == 'd' ? 3 + digits : 0;
}

}  // namespace

// The endings are tested before -lossless, so -lossless only matters for names ending in none of
// them.
CaptureFormat CaptureFormat::of(const std::string& file, bool lossless) {
    if (endsWith(file, ".png")) return {png};
    if (endsWith(file, ".y4m")) return {y4m};
    if (endsWith(file, ".mov")) return {prores};
    return {lossless ? ffv1 : h264};
}

std::string CaptureFormat::problem(const std::string& file, bool lossless) {
    if (endsWith(file, ".png") && framePattern(file) == std::string::npos)
        return "Invalid -capture \"" + file +
               "\": pictures need one frame-number pattern in their name, as in "
               "frames/f%05d.png";
    // This test runs after the .png one, so a pattern-less .png name is reported as that even with
    // -lossless.
    if (lossless && !endsWith(file, ".mkv"))
        return "-lossless writes FFV1 and FLAC into a .mkv file, not into \"" + file + "\"";
    return "";
}

size_t CaptureFormat::framePattern(const std::string& file) {
    const size_t first = file.find('%');
    // A second '%' anywhere rejects the name, even if it is not a field.
    if (first == std::string::npos || file.find('%', first + 1) != std::string::npos)
        return std::string::npos;
    return fieldLength(file.substr(first)) > 0 ? first : std::string::npos;
}

std::string CaptureFormat::soundBeside(const std::string& pattern, long firstFrame) {
    const size_t at = framePattern(pattern);
    const size_t length = fieldLength(pattern.substr(at));
    // "%0Nd" pads to N digits with zeros, "%d" not at all.
    const size_t width = length > 2 ? std::stoul(pattern.substr(at + 2, length - 3)) : 0;
    std::string number = std::to_string(firstFrame);
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    const std::string named = pattern.substr(0, at) + number + pattern.substr(at + length);
    // Drops the last four characters, the ".png": "f%d.png" from 7 gives "f7.png", then "f7.wav".
    return named.substr(0, named.size() - 4) + ".wav";
}

const char* CaptureFormat::name() const {
    switch (kind) {
        case h264: return "H.264";
        case ffv1: return "FFV1";
        case prores: return "ProRes";
        case png: return "PNG";
        case y4m: return "uncompressed (.y4m)";
    }
    // Reached only for a kind outside the enumeration.
    return "";
}
