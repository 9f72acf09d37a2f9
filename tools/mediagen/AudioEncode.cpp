/*
 * Turns float sample buffers into complete in-memory files, leaving any writing to disk to the
 * caller. The WAV path computes its size up front and fills a fixed buffer through the
 * little-endian helpers. The Vorbis path cannot know its size, so it feeds PCM to libvorbis in
 * chunks, passes the resulting packets to libogg and appends each finished page to a growing
 * vector.
 */
#include "AudioEncode.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace mediagen::synth {

namespace {

// Little-endian writers into a buffer that is already sized.
void putU32(unsigned char* at, std::uint32_t v) {
    // Shifting instead of copying memory keeps the byte order independent of the host: 0x01020304
    // is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

void putU16(unsigned char* at, std::uint16_t v) {
    at[0] = static_cast<unsigned char>(v & 0xFF);
    at[1] = static_cast<unsigned char>(v >> 8);
}

// Copies exactly four characters and no terminator, so a shorter tag needs padding, as in "fmt ".
void putTag(unsigned char* at, const char* tag) {
    std::copy_n(tag, 4, at);
}

// The page only points into memory owned by the Ogg stream, so its bytes are copied out before the
// next call on that stream.
void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> encodeWav(const Buffer& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out(44 + static_cast<std::size_t>(dataBytes));
    unsigned char* p = out.data();
    putTag(p, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field, hence 44 - 8 = 36. For 44100
    // samples, dataBytes is 88200 and this field 88236.
    putU32(p + 4, 36 + dataBytes);
    putTag(p + 8, "WAVE");
    putTag(p + 12, "fmt ");
    putU32(p + 16, 16);
    putU16(p + 20, 1);  // PCM
    putU16(p + 22, 1);  // mono
    putU32(p + 24, static_cast<std::uint32_t>(sampleRate));
    putU32(p + 28, static_cast<std::uint32_t>(sampleRate * 2));
    putU16(p + 32, 2);
    putU16(p + 34, 16);
    putTag(p + 36, "data");
    putU32(p + 40, dataBytes);
    p += 44;
    for (float s : samples) {
        // Scaling by 32767 keeps both ends within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and
        // 0.5 rounds from 16383.5 to 16384.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        putU16(p, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        p += 2;
    }
    return out;
}

std::vector<unsigned char> encodeOggVorbis(const Buffer& left, const Buffer& right, int sampleRate,
                                           float quality) {
    // The copy loop indexes both channels by the left one's length. Checking before any libvorbis
    // setup means this throw has nothing to release.
    if (left.size() != right.size())
        throw std::runtime_error("encodeOggVorbis: channel sizes differ");

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, sampleRate, quality) != 0) {
        // These C structs have no destructors, so the info is released by hand before throwing.
        vorbis_info_clear(&info);
        throw std::runtime_error("encodeOggVorbis: the Vorbis encoder rejected the settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "dragonMusic");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);

    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x456D6265);  // fixed serial: reproducible files

    std::vector<unsigned char> out;
    ogg_page page;
    ogg_packet packet;

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The audio must start on a fresh page after the headers.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    const std::size_t total = left.size();
    const std::size_t chunk = 1024;
    std::size_t pos = 0;
    bool endOfStream = false;
    bool inputClosed = false;
    while (!endOfStream && !inputClosed) {
        const std::size_t count = std::min(chunk, total - pos);
        // Writing zero samples tells libvorbis the input has ended. The drain loop below still
        // runs in this pass and collects the final packets. With 2500 samples the counts are 1024,
        // 1024, 452 and 0.
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
            inputClosed = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                buffer[0][i] = left[pos + i];
                buffer[1][i] = right[pos + i];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            pos += count;
        }
        // One chunk may complete no block or several, so each stage is drained before more input
        // is given.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page) != 0) endOfStream = true;
                }
            }
        }
    }

    // Whatever the stream still holds after the last packet.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Teardown runs in reverse order of setup, because the block refers to the DSP state and that
    // to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace mediagen::synth
