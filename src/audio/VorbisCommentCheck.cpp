#include "audio/VorbisCommentCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// An Ogg page: "OggS", version, flags, granule position (8), serial number, sequence
// number, checksum (4 each), the segment count, then the table of segment sizes.
constexpr long pageHeader = 27;
// The first page holds only the identification header, one segment of 30 bytes.
constexpr long firstPageSize = pageHeader + 1 + 30;

bool isPage(const unsigned char* data, long size, long at) {
    return at + pageHeader <= size && std::memcmp(data + at, "OggS", 4) == 0 &&
           at + pageHeader + data[at + 26] <= size;
}

// The bytes of the packet that starts the page at `at`, as far as the file holds them.
std::vector<unsigned char> packetAt(const unsigned char* data, long size, long at) {
    std::vector<unsigned char> packet;
    // A page that does not say it continues the packet ends it, as for the decoder.
    for (bool first = true; isPage(data, size, at) && (first || (data[at + 5] & 1)); first = false) {
        const int segments = data[at + 26];
        long body = at + pageHeader + segments;
        for (int s = 0; s < segments; ++s) {
            const int length = data[at + pageHeader + s];
            for (int i = 0; i < length && body < size; ++i) packet.push_back(data[body++]);
            if (length < 255) return packet;
        }
        at = body;  // the packet goes on in the next page
    }
    return packet;
}

uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool vorbisCommentsFit(const unsigned char* data, int size) {
    if (!isPage(data, size, 0) || data[26] != 1 || data[27] != 30 || !isPage(data, size, firstPageSize))
        return true;
    const std::vector<unsigned char> packet = packetAt(data, size, firstPageSize);
    // Type 3 and "vorbis" come before the lengths; the decoder stops at anything else.
    size_t at = 7;
    if (packet.size() < at || packet[0] != 3) return true;
    // Reads a length and checks that that many bytes, each `unit` long, follow it.
    auto fits = [&](size_t unit, uint32_t& count) {
        if (packet.size() - at < 4) return false;
        count = littleEndian32(packet.data() + at);
        at += 4;
        return count <= (packet.size() - at) / unit;
    };
    uint32_t vendor = 0, comments = 0;
    if (!fits(1, vendor)) return false;
    at += vendor;
    // Each comment takes at least its four-byte length.
    if (!fits(4, comments)) return false;
    for (uint32_t i = 0; i < comments; ++i) {
        uint32_t length = 0;
        if (!fits(1, length)) return false;
        at += length;
    }
    return true;
}
