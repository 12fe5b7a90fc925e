#include "audio/VorbisHeaderCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Packet = std::vector<unsigned char>;

// An Ogg page: "OggS", version, flags, granule position (8), serial number, sequence
// number, checksum (4 each), the segment count, then the table of segment sizes.
constexpr long pageHeader = 27;
// Far more than any encoder's codebooks hold, and set-up work of a fraction of a second.
constexpr long long maxCodebookEntries = 1 << 20;

bool isPage(const unsigned char* data, long size, long at) {
    return at + pageHeader <= size && std::memcmp(data + at, "OggS", 4) == 0 &&
           at + pageHeader + data[at + 26] <= size;
}

// The first three packets, as far as the file holds them. The first page must hold the
// identification header alone; a page that does not say it continues a packet that the
// page before left open ends that packet, as for the decoder.
std::vector<Packet> headerPackets(const unsigned char* data, long size) {
    std::vector<Packet> packets(1);
    bool open = false;
    for (long at = 0; packets.size() <= 3 && isPage(data, size, at);) {
        if (open && !(data[at + 5] & 1)) packets.emplace_back();
        const int segments = data[at + 26];
        long body = at + pageHeader + segments;
        for (int s = 0; s < segments && packets.size() <= 3; ++s) {
            const int length = data[at + pageHeader + s];
            for (int i = 0; i < length && body < size; ++i) packets.back().push_back(data[body++]);
            open = length == 255;
            if (!open) packets.emplace_back();
        }
        at = body;
    }
    packets.resize(3);
    return packets;
}

uint32_t littleEndian32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool commentsFit(const Packet& packet) {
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

// Reads a packet's bits as Vorbis packs them, least significant first.
class Bits {
public:
    explicit Bits(const Packet& packet, size_t byte) : packet(packet), position(8 * byte) {}
    // False once a read would pass the end of the packet.
    bool read(int count, uint64_t& value) {
        if (count > 0 && position + count > 8 * packet.size()) return false;
        value = 0;
        for (int i = 0; i < count; ++i, ++position)
            value |= static_cast<uint64_t>(packet[position / 8] >> (position % 8) & 1) << i;
        return true;
    }
    bool skip(uint64_t count) {
        if (position + count > 8 * packet.size()) return false;
        position += count;
        return true;
    }

private:
    const Packet& packet;
    uint64_t position;
};

int bitsFor(uint64_t value) {
    int bits = 0;
    for (; value; value >>= 1) ++bits;
    return bits;
}

// The values of a lookup-type-1 codebook: the largest r with r^dimensions <= entries.
uint64_t latticeValues(uint64_t entries, uint64_t dimensions) {
    uint64_t r = 0;
    for (;; ++r) {
        uint64_t power = 1;
        for (uint64_t d = 0; d < dimensions && power <= entries; ++d) power *= r + 1;
        if (power > entries) return r;
    }
}

enum class Codebook { fits, refused, notACodebook };

Codebook readCodebook(Bits& bits, long long& totalEntries) {
    uint64_t sync, dimensions, entries, ordered, value;
    if (!bits.read(24, sync) || sync != 0x564342) return Codebook::notACodebook;
    if (!bits.read(16, dimensions) || !bits.read(24, entries) || !bits.read(1, ordered))
        return Codebook::refused;
    totalEntries += entries;
    if (totalEntries > maxCodebookEntries || dimensions == 0) return Codebook::refused;
    if (ordered) {
        // Runs of entries of one length; a run of none still costs its bits.
        if (!bits.skip(5)) return Codebook::refused;
        for (uint64_t entry = 0; entry < entries; entry += value)
            if (!bits.read(bitsFor(entries - entry), value)) return Codebook::refused;
    } else {
        uint64_t sparse;
        if (!bits.read(1, sparse)) return Codebook::refused;
        for (uint64_t entry = 0; entry < entries; ++entry) {
            uint64_t present = 1;
            if (sparse && !bits.read(1, present)) return Codebook::refused;
            if (present && !bits.skip(5)) return Codebook::refused;
        }
    }
    uint64_t lookup, valueBits;
    if (!bits.read(4, lookup)) return Codebook::refused;
    if (lookup == 0) return Codebook::fits;
    if (lookup > 2) return Codebook::notACodebook;
    // The minimum and the delta, then the width of each value and the sequence flag.
    if (!bits.skip(64) || !bits.read(4, valueBits) || !bits.skip(1)) return Codebook::refused;
    const uint64_t values = lookup == 1 ? latticeValues(entries, dimensions) : entries * dimensions;
    return bits.skip(values * (valueBits + 1)) ? Codebook::fits : Codebook::refused;
}

bool codebooksFit(const Packet& packet) {
    if (packet.size() < 8 || packet[0] != 5) return true;
    Bits bits(packet, 7);
    uint64_t count;
    if (!bits.read(8, count)) return true;
    long long totalEntries = 0;
    for (uint64_t book = 0; book <= count; ++book) {
        const Codebook result = readCodebook(bits, totalEntries);
        if (result == Codebook::refused) return false;
        if (result == Codebook::notACodebook) return true;  // the decoder refuses the stream
    }
    return true;
}

}  // namespace

bool vorbisHeadersSane(const unsigned char* data, int size) {
    const std::vector<Packet> packets = headerPackets(data, size);
    return commentsFit(packets[1]) && codebooksFit(packets[2]);
}
