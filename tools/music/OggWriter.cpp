/*
 * Encodes two float channels into an Ogg Vorbis file. It sets up a two-channel VBR encoder at the
 * given rate and quality, and writes the three header packets on pages of their own. It then feeds
 * the samples in 4096-frame chunks and turns the encoded blocks into packets and pages until a
 * page carries the end-of-stream flag. All encoder state is cleared and the file closed before
 * returning, and any short write or failed close makes the result false.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>

namespace {

// True only if every byte of both the header and the body was written; a failed header write skips
// the body.
bool writePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool writeOggVorbis(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, int sampleRate, float quality) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot open %s for writing\n", path.c_str());
        return false;
    }

    vorbis_info info;
    vorbis_info_init(&info);
    // The channel count is fixed at two, matching the two buffers filled below.
    if (vorbis_encode_init_vbr(&info, 2, sampleRate, quality) != 0) {
        std::fprintf(stderr, "vorbis_encode_init_vbr failed\n");
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "dither3");
    vorbis_comment_add_tag(&comment, "ENCODER", "velkaro music_generator");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);

    // A fixed stream serial keeps the file byte-identical from build to build.
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x56656c6b);

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the header packets onto their own pages ahead of any audio; once a write
    // fails, `ok && ...` skips later writes but the stream is still drained.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) ok = ok && writePage(file, page);

    const size_t total = left.size();
    const size_t chunk = 4096;
    size_t position = 0;
    bool endOfStream = false;
    while (!endOfStream) {
        // The smaller of what is left and one chunk; 10000 frames go in as 4096, 4096, 1808 and
        // then 0.
        size_t count = total - position < chunk ? total - position : chunk;
        if (count == 0) {
            // Writing zero frames tells the encoder the input has ended, so it can finish the last
            // blocks and mark the stream's end.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder hands out one array per channel; `right` is read at the same positions
            // as `left`, so it must hold at least `left.size()` samples.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::memcpy(buffer[0], left.data() + position, count * sizeof(float));
            std::memcpy(buffer[1], right.data() + position, count * sizeof(float));
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            position += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Only full pages come out here; the `!endOfStream` test stops output once the
                // end-of-stream page has been written, which also ends the outer loop.
                while (!endOfStream && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = ok && writePage(file, page);
                    if (ogg_page_eos(&page)) endOfStream = true;
                }
            }
        }
    }

    // Cleared in the reverse order of initialisation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // A failed close counts as a failure because buffered data is written out only on close.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "writing %s failed\n", path.c_str());
    return ok;
}
