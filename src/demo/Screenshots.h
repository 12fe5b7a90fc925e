#pragma once

#include <string>

struct ImageData;

// Where the studio's S key saves the frame on the screen: PNG files in one folder, each named
// by the demo time of its frame, velkaro-063.300.png (the time that -seek lands on it again).
// A file is never replaced: a second picture of the same frame is velkaro-063.300-2.png.
class Screenshots {
public:
    // A folder named must be one the program can write in, or the program ends here, saying
    // so; without one, the current folder, which a picture that cannot be saved there names.
    explicit Screenshots(const char* folder);

    // Saves `picture` as the frame at `time`; returns its path, or an empty one after an
    // ERROR line saying why it could not.
    std::string save(const ImageData& picture, double time) const;

    // The name of the `count`th picture of the frame at `time`, counted from 1.
    static std::string name(double time, int count);

    const std::string folder;  // absolute
};
