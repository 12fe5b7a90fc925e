#pragma once

#include <string>

// What a capture file holds, as its name (and -lossless) choose:
// - .mp4, .mkv (and any other name): H.264 and AAC, the file to publish;
// - .mkv with -lossless: FFV1 (RGB) and FLAC, a master to keep and encode again from;
// - .mov: ProRes 422 HQ and PCM, what video editors take;
// - a frame-number pattern and .png ("frames/f%05d.png"): one PNG picture per frame,
//   numbered by the frame's place in the demo, and the sound beside them as a .wav;
// - .y4m: uncompressed frames without sound, to compare captures frame for frame.
class CaptureFormat {
public:
    enum Kind { h264, ffv1, prores, png, y4m };

    // The format of `file`, which must be one that problem() accepts.
    static CaptureFormat of(const std::string& file, bool lossless);
    // Why `file` (with -lossless when `lossless`) cannot be captured, in words; empty when
    // it can.
    static std::string problem(const std::string& file, bool lossless);

    // The frame-number pattern's place in a PNG sequence's name ("%05d", "%d"), or npos.
    static size_t framePattern(const std::string& file);
    // The .wav beside a PNG sequence whose first picture is number `firstFrame`: its
    // name, numbered as that picture ("frames/f%05d.png" from 120: "frames/f00120.wav").
    static std::string soundBeside(const std::string& pattern, long firstFrame);

    Kind kind;
    bool hasSound() const { return kind != y4m; }
    // Whether -crf and -preset choose how it encodes.
    bool isH264() const { return kind == h264; }
    // Its name in messages: "H.264", "FFV1", ...
    const char* name() const;
};
