// Encoders for the tests' own resources: libpng for pictures, libvorbisenc for tones.
#include "test_media.h"
#include <png.h>
#include <vorbis/vorbisenc.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Builds PNG pictures and Ogg Vorbis tones wholly in memory and returns the file bytes. Both
// picture encoders lay their pixels out as byte rows for WritePng, and libpng passes its output to
// this callback, which appends it to the vector registered as the io pointer. The tone encoder
// feeds a sine wave to libvorbis in chunks and collects the packets into Ogg pages. A libpng
// error, or a tone format libvorbis refuses, gives an empty vector.
static void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Given a null flush function, libpng would use its own, which treats the io pointer as a FILE;
// here that pointer is a vector.
static void NoFlush(png_structp) {}

static std::vector<uint8_t> WritePng(int width, int height, int colourType,
                                     const std::vector<std::vector<uint8_t>>& rows,
                                     const std::vector<uint32_t>* palette, bool interlaced = false) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, width, height, 8, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    if (palette) {
        for (uint32_t c : *palette)
            colours.push_back(png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                        static_cast<png_byte>(c)});
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    png_write_info(png, info);
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (const auto& row : rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels, bool alpha,
                               bool interlaced) {
    int channels = alpha ? 4 : 3;
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(width * channels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[y * width + x];
            uint8_t* out = &rows[y][x * channels];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            if (alpha) out[3] = static_cast<uint8_t>(p >> 24);
        }
    return WritePng(width, height, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, rows, nullptr, interlaced);
}

std::vector<uint8_t> EncodePalettePng(int width, int height, const std::vector<uint32_t>& palette,
                                      const std::vector<uint8_t>& indices) {
    std::vector<std::vector<uint8_t>> rows(height);
    // One index byte per pixel, so indices must hold width * height bytes: at width 4, row 2 takes
    // bytes 8 to 11.
    for (int y = 0; y < height; ++y)
        rows[y].assign(indices.begin() + y * width, indices.begin() + (y + 1) * width);
    return WritePng(width, height, PNG_COLOR_TYPE_PALETTE, rows, &palette);
}

std::vector<uint8_t> EncodeOggTone(double seconds, int rate, int channels, double hertz) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    // A Vorbis stream must open with these three packets in this order. Flushing them out before
    // any sound makes the audio start on a fresh page, as the format requires.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // A page only points into the stream's own buffers, which later calls reuse, so its bytes are
    // copied at once.
    auto appendPage = [&out](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&stream, &page)) appendPage(page);
    long total = static_cast<long>(seconds * rate), done = 0;
    bool finished = false;
    while (!finished) {
        // For 2500 samples the passes take 1024, 1024, 452 and then 0; the empty pass ends the
        // stream.
        long count = total - done > 1024 ? 1024 : total - done;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                // The phase counts from the start of the tone, not of the chunk, so the wave runs
                // on without a click between chunks. It peaks at half of full scale.
                float v = static_cast<float>(0.5 * std::sin(2 * M_PI * hertz * (done + i) / rate));
                for (int c = 0; c < channels; ++c) buffer[c][i] = v;
            }
            done += count;
        }
        // A count of 0 tells libvorbis that the input is over, so it can mark the last packet as
        // the end of the stream.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        // One chunk may complete no block or several, so blocks are drained until none is ready.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Gives out pages only as they fill up; packets left over wait in the stream for
                // later ones.
                while (ogg_stream_pageout(&stream, &page)) {
                    appendPage(page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Nothing more will come to fill a page, so whatever is still waiting is forced out.
        if (count == 0) {
            while (ogg_stream_flush(&stream, &page)) appendPage(page);
            finished = true;
        }
    }
    // Torn down in reverse: the block belongs to the dsp state, and that state refers to info,
    // which therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
