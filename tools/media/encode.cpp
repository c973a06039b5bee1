// PNG and Ogg Vorbis output for the media generator.
#include "encode.h"

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

// Encodes samples held in memory into picture and sound files through libpng and through libvorbis
// with libogg, and reports success as a bool. The picture path writes row by row and relies on
// libpng's jump-based error handling. The sound path is a chain: floats fill the analysis buffer,
// come out as blocks, then packets, then pages, and WritePage puts the pages on disk. The two
// encoders share no state, and a call that fails midway leaves a partial file behind.
bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<uint8_t>& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this one branch cleans up for the png calls
    // below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // With width 10 and 3 channels, row 2 starts at byte 60. The size_t cast comes first so that
    // large pictures don't overflow int.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<uint8_t*>(&pixels[size_t(y) * width * channels]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at fclose, so its result decides success.
    return std::fclose(file) == 0;
}

static bool WritePage(FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, page.header_len, file) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == size_t(page.body_len);
}

bool WriteOgg(const std::string& path, const std::vector<float>& stereo, float quality, int serial)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, 44100, quality) != 0) {
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "velmora gen_media");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The flush closes the header pages, because Ogg Vorbis requires audio to begin on a fresh
    // page.
    bool ok = true;
    while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file, page);

    const size_t frames = stereo.size() / 2;
    const size_t chunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        size_t n = std::min(chunk, frames - done);
        // A zero-length write tells the encoder that the input has ended, which makes it release
        // its last blocks and mark the final packet.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = std::clamp(stereo[2 * (done + i)], -1.0f, 1.0f);
                buffer[1][i] = std::clamp(stereo[2 * (done + i) + 1], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    // After one failed write ok stays false and later pages are skipped, but
                    // encoding runs on to the shared cleanup.
                    ok = ok && WritePage(file, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0 && !ended) {
            // Everything is written; flush whatever the stream still holds.
            while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(file, page);
            ended = true;
        }
    }
    // The block and dsp state depend on info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0 && ok;
}
