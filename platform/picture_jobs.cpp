// PNG resources decoded a few rows at a time. Each job keeps its libpng reader between
// calls; every call re-arms libpng's error jump in its own frame, so an error inside a
// later slice returns to that call and never to one that has already returned.
#include "platform/picture_jobs.h"
#include <SDL.h>
#include <png.h>
#include <csetjmp>
#include <cstring>
#include <vector>
#include "platform/handles.h"
#include "platform/resource_lookup.h"

namespace {
struct Reader {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

struct PictureJob {
    bool used = false;
    bool failed = false;
    int generation = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Reader reader{nullptr, 0, 0};
    int width = 0, height = 0;
    int rowsTotal = 0;      // rows times interlace passes
    int rowsDone = 0;
    std::vector<uint32_t> pixels;
};
}  // namespace

enum { MAX_JOBS = 32, JOB_SLOT_BITS = 8, ROWS_PER_CLOCK_CHECK = 16 };
static PictureJob jobs[MAX_JOBS];

static void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

static void IgnoreWarning(png_structp, png_const_charp) {}

static PictureJob* FindJob(int32_t job) {
    if (job < 0) return nullptr;
    int slot = job & ((1 << JOB_SLOT_BITS) - 1);
    int generation = job >> JOB_SLOT_BITS;
    if (slot >= MAX_JOBS || !jobs[slot].used || jobs[slot].generation != generation) return nullptr;
    return &jobs[slot];
}

static void FreeJob(PictureJob* job) {
    if (job->png) png_destroy_read_struct(&job->png, job->info ? &job->info : nullptr, nullptr);
    int generation = job->generation;
    *job = PictureJob{};
    job->generation = generation;
}

// Reads the header and sets the same transformations as the one-go decoder: 8-bit BGRA
// rows, which are ARGB8888 pixels on a little-endian machine. False on any error.
static bool OpenPicture(PictureJob* job) {
    if (setjmp(png_jmpbuf(job->png))) return false;
    png_set_read_fn(job->png, &job->reader, ReadFromMemory);
    png_read_info(job->png, job->info);
    png_uint_32 width = png_get_image_width(job->png, job->info);
    png_uint_32 height = png_get_image_height(job->png, job->info);
    if (width == 0 || height == 0 || width > 8192 || height > 8192) png_error(job->png, "size");
    int colourType = png_get_color_type(job->png, job->info);
    png_set_expand(job->png);
    png_set_strip_16(job->png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(job->png);
    png_set_bgr(job->png);
    png_set_filler(job->png, 0xff, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(job->png);
    png_read_update_info(job->png, job->info);
    if (png_get_rowbytes(job->png, job->info) != width * 4) png_error(job->png, "row size");
    job->width = static_cast<int>(width);
    job->height = static_cast<int>(height);
    job->rowsTotal = passes * job->height;
    job->pixels.resize(static_cast<size_t>(width) * height);
    return true;
}

int32_t BeginPictureDecode(int32_t id, const char* type) {
    const Resource* resource = LookUpResource(type, id);
    if (!resource || !resource->data || resource->size < 8 || png_sig_cmp(resource->data, 0, 8) != 0)
        return -1;
    int slot = 0;
    while (slot < MAX_JOBS && jobs[slot].used) ++slot;
    if (slot == MAX_JOBS) return -1;
    PictureJob* job = &jobs[slot];
    job->used = true;
    job->generation = (job->generation + 1) & 0xffff;
    job->reader = Reader{resource->data, resource->size, 0};
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (job->png) job->info = png_create_info_struct(job->png);
    if (!job->png || !job->info || !OpenPicture(job)) {
        FreeJob(job);
        return -1;
    }
    return (job->generation << JOB_SLOT_BITS) | slot;
}

// Later passes of an interlaced picture fill in the rows the earlier ones left, so each
// call hands libpng the whole row of the final picture.
static bool DecodeRows(PictureJob* job, int32_t budgetMicros) {
    if (setjmp(png_jmpbuf(job->png))) return false;
    Uint64 start = SDL_GetPerformanceCounter();
    Uint64 limit = budgetMicros > 0 ? SDL_GetPerformanceFrequency() * Uint64(budgetMicros) / 1000000u : 0;
    while (job->rowsDone < job->rowsTotal) {
        int end = job->rowsDone + ROWS_PER_CLOCK_CHECK;
        if (end > job->rowsTotal) end = job->rowsTotal;
        for (; job->rowsDone < end; ++job->rowsDone) {
            size_t row = static_cast<size_t>(job->rowsDone % job->height);
            png_read_row(job->png, reinterpret_cast<png_bytep>(job->pixels.data() + row * job->width), nullptr);
        }
        if (limit != 0 && SDL_GetPerformanceCounter() - start >= limit) break;
    }
    if (job->rowsDone == job->rowsTotal) png_read_end(job->png, nullptr);
    return true;
}

int32_t ContinuePictureDecode(int32_t number, int32_t budgetMicros) {
    PictureJob* job = FindJob(number);
    if (!job || job->failed) return -1;
    if (job->rowsDone < job->rowsTotal && !DecodeRows(job, budgetMicros)) {
        job->failed = true;
        return -1;
    }
    return job->rowsDone == job->rowsTotal ? 1 : 0;
}

int32_t FinishPictureDecode(int32_t number) {
    if (ContinuePictureDecode(number, 0) != 1) {
        CancelPictureDecode(number);
        return -1;
    }
    PictureJob* job = FindJob(number);
    int32_t image = ImageFromPixels(job->pixels.data(), job->width, job->height);
    FreeJob(job);
    return image;
}

void CancelPictureDecode(int32_t number) {
    PictureJob* job = FindJob(number);
    if (job) FreeJob(job);
}

void CancelAllPictureDecodes() {
    for (PictureJob& job : jobs)
        if (job.used) FreeJob(&job);
}
