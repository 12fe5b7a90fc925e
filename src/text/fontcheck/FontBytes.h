#pragma once

#include <cstdint>

// A font file in memory, read as TrueType stores it (big-endian), for the checks that look at
// a font before stb_truetype trusts it. Every check follows what the library (1.26) reads
// for the calls TTF makes, in the same order and with the same arithmetic, and refuses the
// font where the library would read outside the table it means or compute something
// undefined. The readers themselves check nothing: a check first asks a Range whether the
// bytes are there.
class FontBytes {
public:
    // Bytes [begin, end) of the file: the whole file, or one of its tables.
    struct Range {
        long long begin = 0, end = 0;
        // Whether `count` bytes from `at` lie within the range.
        bool holds(long long at, long long count) const {
            return at >= begin && count >= 0 && at + count <= end;
        }
    };

    FontBytes(const unsigned char* data, long long size) : file{0, size}, data(data) {}

    int u8(long long at) const { return data[at]; }
    int s8(long long at) const { return static_cast<int8_t>(data[at]); }
    int u16(long long at) const { return data[at] << 8 | data[at + 1]; }
    int s16(long long at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(long long at) const {
        return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
               static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    }
    // The four bytes of a table tag.
    const char* tag(long long at) const { return reinterpret_cast<const char*>(data + at); }

    const Range file;

private:
    const unsigned char* data;
};
