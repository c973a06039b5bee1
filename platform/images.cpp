// Images: decoded PNG resources, tiles cut from a sheet, and off-screen copies of the back
// buffer. Tiles share their sheet's texture; it goes when the last tile is released.
#include <cstring>
#include <vector>
#include "platform/draw.h"
#include "platform/draw_state.h"
#include "platform/frame_record.h"
#include "platform/handles.h"
#include "platform/large_blocks.h"
#include "platform/picture_jobs.h"
#include "platform/png_decode.h"
#include "platform/renderer.h"
#include "platform/resource_lookup.h"
#include "platform/sdl_objects.h"

namespace {
struct TextureEntry {
    SDL_Texture* keyed = nullptr;    // colour-key pixels have alpha 0
    SDL_Texture* opaque = nullptr;   // same picture with them solid; only when it has any
    bool target = false;             // an off-screen image CaptureScreen may write to
    int references = 0;
    const Resource* picture = nullptr;   // the embedded picture it was decoded from
    uint32_t key = 0;                    // the colour key it was decoded with
    unsigned restedAt = 0;               // released but kept: when, else 0
};
struct ImageSlot {
    bool used = false;
    int generation = 0;
    int texture = -1;
    SDL_Rect source{0, 0, 0, 0};
};
}  // namespace

// The menus release their full-screen picture when they close and load it again when they
// open; a few released pictures are kept so that coming back does not decode one again.
// One released off-screen image is kept too: every fade makes one of the screen's size,
// and taking fresh memory for it costs milliseconds on some machines.
enum { MAX_IMAGES = 8192, MAX_TEXTURES = 1024, KEPT_PICTURES = 4 };
// Pictures being decoded ahead for LoadImageResource: a menu's picture, asked for a few
// frames before the menu opens.
enum { MAX_PRELOADS = 2 };
struct Preload {
    const Resource* resource;
    int32_t picture;
};
static Preload preloads[MAX_PRELOADS] = {{nullptr, -1}, {nullptr, -1}};
static ImageSlot images[MAX_IMAGES];
static TextureEntry textures[MAX_TEXTURES];
static int imagesInUse = 0;
static unsigned restClock = 0;

// One texture of a full-screen picture let go, kept for the next picture: writing into
// memory the game already holds costs a copy, where a fresh texture costs a fault on every
// page, milliseconds for a full-screen picture on some machines.
static SDL_Texture* spareTexture = nullptr;

static bool IsFullScreenPicture(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_QueryTexture(texture, &format, &access, &width, &height);
    return format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STATIC &&
           width == SURFACE_WIDTH && height == SURFACE_HEIGHT;
}

static void LetTextureGo(SDL_Texture* texture) {
    if (!texture) return;
    if (!spareTexture && IsFullScreenPicture(texture)) spareTexture = texture;
    else SDL_DestroyTexture(texture);
}

static void DropSpareTexture() {
    if (spareTexture) SDL_DestroyTexture(spareTexture);
    spareTexture = nullptr;
}

static void DestroyTexture(TextureEntry& entry) {
    NoteTextureChange(entry.keyed);
    if (entry.opaque) NoteTextureChange(entry.opaque);
    LetTextureGo(entry.keyed);
    LetTextureGo(entry.opaque);
    entry = TextureEntry{};
}

// Keeps a released picture, letting the one kept longest go when too many are kept.
static void RestTexture(TextureEntry& entry) {
    int kept = 0;
    TextureEntry* oldest = nullptr;
    for (TextureEntry& other : textures) {
        if (other.restedAt == 0 || !other.picture) continue;
        kept++;
        if (!oldest || other.restedAt < oldest->restedAt) oldest = &other;
    }
    if (kept >= KEPT_PICTURES) DestroyTexture(*oldest);
    entry.restedAt = ++restClock;
}

static int AddTexture(SDL_Texture* keyed, SDL_Texture* opaque, bool target) {
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        if (textures[i].keyed) continue;
        textures[i] = TextureEntry{keyed, opaque, target, 0};
        return i;
    }
    SDL_DestroyTexture(keyed);
    if (opaque) SDL_DestroyTexture(opaque);
    return -1;
}

static void DropTextureReference(int index) {
    TextureEntry& entry = textures[index];
    if (--entry.references > 0) return;
    if (entry.picture) {
        RestTexture(entry);
        return;
    }
    if (entry.target) {
        for (TextureEntry& other : textures)
            if (other.target && other.restedAt != 0) DestroyTexture(other);
        entry.restedAt = ++restClock;
        return;
    }
    DestroyTexture(entry);
}

static int32_t AddImage(int texture, SDL_Rect source) {
    for (int i = 0; i < MAX_IMAGES; ++i) {
        ImageSlot& slot = images[i];
        if (slot.used) continue;
        slot.used = true;
        slot.generation = NextGeneration(slot.generation);
        slot.texture = texture;
        slot.source = source;
        textures[texture].references++;
        imagesInUse++;
        return MakeHandle(HANDLE_IMAGE, i, slot.generation);
    }
    return -1;
}

static ImageSlot* FindImage(int32_t handle) {
    int index, generation;
    if (!SplitHandle(handle, HANDLE_IMAGE, &index, &generation) || index >= MAX_IMAGES) return nullptr;
    ImageSlot& slot = images[index];
    if (!slot.used || slot.generation != generation) return nullptr;
    return &slot;
}

static SDL_Texture* UploadPixels(const uint32_t* pixels, int width, int height) {
    SDL_Texture* texture = nullptr;
    if (spareTexture && width == SURFACE_WIDTH && height == SURFACE_HEIGHT) {
        texture = spareTexture;
        spareTexture = nullptr;
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
    } else {
        texture = SDL_CreateTexture(gameRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    }
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The colour key as a decoded picture's pixels hold it.
static uint32_t ColourKeyPixel() {
    return 0xff000000u | (uint32_t(colourKey[0]) << 16) | (uint32_t(colourKey[1]) << 8) | colourKey[2];
}

// Turns a decoded picture into a texture entry: pixels of the colour key become
// transparent, and a solid copy is kept only when the picture has such pixels at all and
// the caller may draw it solid.
static int LoadPictureTexture(int32_t id, const char* type, bool solidCopy, int* width, int* height) {
    if (!gameRenderer) return -1;
    const Resource* resource = LookUpResource(type, id);
    if (!resource) return -1;
    uint32_t key = ColourKeyPixel();
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        TextureEntry& kept = textures[i];
        if (kept.restedAt == 0 || kept.picture != resource || kept.key != key) continue;
        kept.restedAt = 0;
        SDL_QueryTexture(kept.keyed, nullptr, nullptr, width, height);
        return i;
    }
    DecodedPicture picture;
    bool decoded = false;
    for (Preload& preload : preloads) {
        if (preload.resource != resource) continue;
        decoded = TakeDecodedPicture(preload.picture, &picture);
        ReleasePicture(preload.picture);
        preload = Preload{nullptr, -1};
    }
    if (!decoded) {
        if (!DecodePng(resource->data, resource->size, &picture)) return -1;
        // The texture has the pixels now: the compressed bytes are read again only if it goes.
        DropResourcePages(type, id);
    }
    SDL_Texture* opaque = nullptr;
    bool keyFound = HasColour(picture, key);
    if (keyFound && solidCopy) {
        opaque = UploadPixels(picture.pixels.data(), picture.width, picture.height);
        if (!opaque) return -1;
    }
    if (keyFound)
        for (uint32_t& pixel : picture.pixels)
            if (pixel == key) pixel &= 0x00ffffffu;
    SDL_Texture* keyed = UploadPixels(picture.pixels.data(), picture.width, picture.height);
    if (!keyed) {
        if (opaque) SDL_DestroyTexture(opaque);
        return -1;
    }
    *width = picture.width;
    *height = picture.height;
    int index = AddTexture(keyed, opaque, false);
    // Only the embedded pictures are kept after release: they never change while the
    // program runs, unlike a test's stand-in.
    if (index >= 0 && resource == FindResource(type, id)) {
        textures[index].picture = resource;
        textures[index].key = key;
    }
    return index;
}

// Needs no window: start-up asks for the first picture before it opens one, so that the
// decoding runs while the window opens.
void PreloadImageResource(int32_t id, const char* type) {
    const Resource* resource = LookUpResource(type, id);
    if (!resource) return;
    for (const TextureEntry& kept : textures)
        if (kept.restedAt != 0 && kept.picture == resource) return;
    Preload* free = nullptr;
    for (Preload& preload : preloads) {
        if (preload.resource == resource) return;
        if (!preload.resource && !free) free = &preload;
    }
    // The older of two goes: the newer is the one the game is nearer to.
    if (!free) {
        free = &preloads[0];
        ReleasePicture(free->picture);
        preloads[0] = preloads[1];
        free = &preloads[1];
    }
    int32_t picture = BeginPictureDecode(id, type, ColourKeyPixel());
    if (picture >= 0) *free = Preload{resource, picture};
}

void CancelImagePreload(int32_t id, const char* type) {
    const Resource* resource = LookUpResource(type, id);
    for (Preload& preload : preloads) {
        if (!resource || preload.resource != resource) continue;
        ReleasePicture(preload.picture);
        preload = Preload{nullptr, -1};
    }
}

void ForgetKeptPicture(int32_t id, const char* type) {
    const Resource* resource = LookUpResource(type, id);
    if (!resource) return;
    for (TextureEntry& entry : textures)
        if (entry.restedAt != 0 && entry.picture == resource) DestroyTexture(entry);
}

int32_t IsImagePreloading(int32_t id, const char* type) {
    const Resource* resource = LookUpResource(type, id);
    for (const Preload& preload : preloads)
        if (resource && preload.resource == resource && PictureDecodeState(preload.picture) == 0) return 1;
    return 0;
}

int32_t LoadImageResource(int32_t id, const char* type) {
    int width = 0, height = 0;
    int texture = LoadPictureTexture(id, type, true, &width, &height);
    if (texture < 0) return -1;
    int32_t handle = AddImage(texture, SDL_Rect{0, 0, width, height});
    if (handle < 0 && textures[texture].references == 0) {
        textures[texture].references = 1;
        DropTextureReference(texture);
    }
    return handle;
}

int32_t LoadTileSheetResource(int32_t id, const char* type, int32_t count, int32_t across,
                              int32_t down, int32_t width, int32_t height, int32_t* handles) {
    if (!handles || count <= 0) return -1;
    for (int32_t i = 0; i < count; ++i) handles[i] = -1;
    if (across <= 0 || down <= 0 || width <= 0 || height <= 0 || count > across * down) return -1;
    int sheetWidth = 0, sheetHeight = 0;
    // Tiles are only ever drawn keyed: a solid twin of the sheet would be 4 MB never read.
    int texture = LoadPictureTexture(id, type, false, &sheetWidth, &sheetHeight);
    if (texture < 0) return -1;
    if (across * width > sheetWidth || down * height > sheetHeight) {
        textures[texture].references = 1;
        DropTextureReference(texture);
        return -1;
    }
    // The entry's own reference keeps it alive while the tiles are being added.
    textures[texture].references++;
    bool complete = true;
    for (int32_t i = 0; i < count; ++i) {
        SDL_Rect source{(i % across) * width, (i / across) * height, width, height};
        handles[i] = AddImage(texture, source);
        if (handles[i] < 0) complete = false;
    }
    DropTextureReference(texture);
    if (complete) return 0;
    for (int32_t i = 0; i < count; ++i) {
        ReleaseImage(handles[i]);
        handles[i] = -1;
    }
    return -1;
}

static int32_t offscreensMade = 0;

// The kept off-screen image when it has this size and format, taken back; else null.
static SDL_Texture* TakeRestedTarget(Uint32 format, int width, int height) {
    for (TextureEntry& entry : textures) {
        if (!entry.target || entry.restedAt == 0) continue;
        Uint32 keptFormat = 0;
        int keptWidth = 0, keptHeight = 0;
        SDL_QueryTexture(entry.keyed, &keptFormat, nullptr, &keptWidth, &keptHeight);
        if (keptFormat != format || keptWidth != width || keptHeight != height) return nullptr;
        SDL_Texture* texture = entry.keyed;
        entry = TextureEntry{};
        return texture;
    }
    return nullptr;
}

int32_t CreateOffscreen(int32_t width, int32_t height, int32_t withAlpha) {
    if (!gameRenderer || width <= 0 || height <= 0) return -1;
    // Without alpha the copy is always drawn solid, whatever alpha the back buffer holds.
    Uint32 format = withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* texture = TakeRestedTarget(format, width, height);
    if (texture) NoteTextureChange(texture);     // cleared below: its old pixels are gone
    if (!texture) {
        texture = SDL_CreateTexture(gameRenderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (texture) offscreensMade++;
    }
    if (!texture) return -1;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* previous = SDL_GetRenderTarget(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, texture);
    SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, withAlpha ? 0 : 255);
    SDL_RenderClear(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, previous);
    int entry = AddTexture(texture, nullptr, true);
    if (entry < 0) return -1;
    int32_t handle = AddImage(entry, SDL_Rect{0, 0, width, height});
    if (handle < 0) {
        textures[entry].references = 1;
        DropTextureReference(entry);
    }
    return handle;
}

// Only the software renderer's textures are SDL's own memory; SDL asks for a few bytes more
// than the pixels, which the ready block's length allows for.
void PrepareImageMemory(int32_t width, int32_t height) {
    if (!SoftwareRendering() || width <= 0 || height <= 0 || width > 16384 || height > 16384) return;
    PrepareLargeBlock(size_t(width) * size_t(height) * 4 + 128);
}

void ForgetImageMemory() { DropReadyLargeBlocks(); }

void CaptureScreen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t image) {
    ImageSlot* slot = FindImage(image);
    if (!slot || !backBuffer || x2 <= x1 || y2 <= y1) return;
    TextureEntry& entry = textures[slot->texture];
    if (!entry.target) return;
    NoteTextureChange(entry.keyed);    // draws what was skipped, so the capture sees this frame
    SDL_Rect source{x1, y1, x2 - x1, y2 - y1};
    SDL_Rect destination{0, 0, x2 - x1, y2 - y1};
    SDL_Texture* previous = SDL_GetRenderTarget(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, entry.keyed);
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(gameRenderer, backBuffer, &source, &destination);
    SDL_SetRenderTarget(gameRenderer, previous);
}

int32_t ShareImage(int32_t image) {
    ImageSlot* slot = FindImage(image);
    if (!slot) return -1;
    return AddImage(slot->texture, slot->source);
}

bool UpdateImagePixels(int32_t image, const uint32_t* pixels, int width, int height) {
    ImageSlot* slot = FindImage(image);
    if (!slot || !pixels || slot->source.w != width || slot->source.h != height) return false;
    TextureEntry& entry = textures[slot->texture];
    if (entry.opaque) return false;   // two copies to keep in step: not for this
    NoteTextureChange(entry.keyed);
    return SDL_UpdateTexture(entry.keyed, &slot->source, pixels, width * 4) == 0;
}

void BlitImage(int32_t x, int32_t y, int32_t image, int32_t transparent) {
    ImageSlot* slot = FindImage(image);
    if (!slot) return;
    TextureEntry& entry = textures[slot->texture];
    uint8_t alpha = CurrentAlpha();
    if (blendMode == BLEND_ALPHA && alpha == 0) return;
    SDL_Texture* texture = entry.keyed;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (transparent) {
        // A texture without alpha has nothing to key out, and blending it is the software
        // renderer's slowest copy: a full-screen canvas costs a third of a frame that way.
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        if (SDL_ISPIXELFORMAT_ALPHA(format) || blendMode == BLEND_ALPHA) mode = SDL_BLENDMODE_BLEND;
    } else {
        if (entry.opaque) texture = entry.opaque;
        if (blendMode == BLEND_ALPHA) mode = SDL_BLENDMODE_BLEND;
    }
    SDL_Rect destination{x, y, slot->source.w, slot->source.h};
    CopyToBackBuffer(texture, slot->source, destination, mode, alpha);
}

void ReleaseImage(int32_t handle) {
    ImageSlot* slot = FindImage(handle);
    if (!slot) return;
    int texture = slot->texture;
    slot->used = false;
    slot->texture = -1;
    imagesInUse--;
    DropTextureReference(texture);
}

void ReleaseAllImages() {
    for (Preload& preload : preloads) {
        ReleasePicture(preload.picture);
        preload = Preload{nullptr, -1};
    }
    for (int i = 0; i < MAX_IMAGES; ++i) {
        if (!images[i].used) continue;
        images[i].used = false;
        DropTextureReference(images[i].texture);
        images[i].texture = -1;
    }
    imagesInUse = 0;
    for (TextureEntry& entry : textures)
        if (entry.restedAt != 0) DestroyTexture(entry);
    DropSpareTexture();
}

int32_t LoadedImageCount() { return imagesInUse; }
int32_t OffscreensMade() { return offscreensMade; }

int32_t KeptReleasedPictureCount() {
    int32_t count = 0;
    for (const TextureEntry& entry : textures)
        if (entry.restedAt != 0 && entry.picture) count++;
    return count;
}

