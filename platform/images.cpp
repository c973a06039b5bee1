// Images: decoded PNG resources, tiles cut from a sheet, images made empty to be filled by
// a decoding, and off-screen copies of the back buffer. Several handles may share one
// texture (a sheet's tiles, a shared image); it goes when the last is released.
#include <vector>
#include "platform/draw.h"
#include "platform/draw_state.h"
#include "platform/frame_record.h"
#include "platform/handles.h"
#include "platform/memory.h"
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
};
struct ImageSlot {
    bool used = false;
    int generation = 0;
    int texture = -1;
    SDL_Rect source{0, 0, 0, 0};
};
}  // namespace

enum { MAX_IMAGES = 8192, MAX_TEXTURES = 1024 };
static ImageSlot images[MAX_IMAGES];
static TextureEntry textures[MAX_TEXTURES];
static int imagesInUse = 0;
static int32_t offscreensMade = 0;

static void DestroyTexture(TextureEntry& entry) {
    NoteTextureChange(entry.keyed);
    SDL_DestroyTexture(entry.keyed);
    if (entry.opaque) {
        NoteTextureChange(entry.opaque);
        SDL_DestroyTexture(entry.opaque);
    }
    entry = TextureEntry{};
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
    if (--textures[index].references <= 0) DestroyTexture(textures[index]);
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

// An image on a whole new texture entry; the entry goes again if no handle can be had.
static int32_t AddWholeImage(int texture, int width, int height) {
    if (texture < 0) return -1;
    int32_t handle = AddImage(texture, SDL_Rect{0, 0, width, height});
    if (handle < 0) DestroyTexture(textures[texture]);
    return handle;
}

static ImageSlot* FindImage(int32_t handle) {
    int index, generation;
    if (!SplitHandle(handle, HANDLE_IMAGE, &index, &generation) || index >= MAX_IMAGES) return nullptr;
    ImageSlot& slot = images[index];
    if (!slot.used || slot.generation != generation) return nullptr;
    return &slot;
}

static SDL_Texture* MakeTexture(Uint32 format, int access, int width, int height) {
    if (!gameRenderer || width <= 0 || height <= 0) return nullptr;
    // Pictures' images come and go: each must hand its pages back as it goes.
    KeepLargeBlocksMapped();
    SDL_Texture* texture = SDL_CreateTexture(gameRenderer, format, access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

static SDL_Texture* UploadPixels(const uint32_t* pixels, int width, int height) {
    SDL_Texture* texture = MakeTexture(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    return texture;
}

// The colour key as a decoded picture's pixels hold it.
static uint32_t ColourKeyPixel() {
    return 0xff000000u | (uint32_t(colourKey[0]) << 16) | (uint32_t(colourKey[1]) << 8) | colourKey[2];
}

// Pixels of the colour key become transparent; true when there were any.
static bool KeyOut(DecodedPicture& picture) {
    bool found = false;
    uint32_t key = ColourKeyPixel();
    for (uint32_t& pixel : picture.pixels)
        if (pixel == key) {
            pixel &= 0x00ffffffu;
            found = true;
        }
    return found;
}

// A decoded picture as a texture entry. A solid copy is kept only when the picture has
// pixels of the colour key at all and the caller may draw it solid.
static int LoadPictureTexture(int32_t id, const char* type, bool solidCopy, int* width, int* height) {
    if (!gameRenderer) return -1;
    const Resource* resource = LookUpResource(type, id);
    if (!resource) return -1;
    DecodedPicture picture;
    if (!DecodePng(resource->data, resource->size, &picture)) return -1;
    DropResourcePages(type, id);
    std::vector<uint32_t> solid;
    if (solidCopy) solid = picture.pixels;
    bool keyFound = KeyOut(picture);
    SDL_Texture* opaque = nullptr;
    if (keyFound && solidCopy) {
        opaque = UploadPixels(solid.data(), picture.width, picture.height);
        if (!opaque) return -1;
    }
    SDL_Texture* keyed = UploadPixels(picture.pixels.data(), picture.width, picture.height);
    if (!keyed) {
        if (opaque) SDL_DestroyTexture(opaque);
        return -1;
    }
    *width = picture.width;
    *height = picture.height;
    return AddTexture(keyed, opaque, false);
}

int32_t LoadImageResource(int32_t id, const char* type) {
    int width = 0, height = 0;
    int texture = LoadPictureTexture(id, type, true, &width, &height);
    return AddWholeImage(texture, width, height);
}

int32_t CutTiles(int32_t sheet, int32_t count, int32_t across, int32_t down, int32_t width, int32_t height,
                 int32_t* handles) {
    if (!handles || count <= 0) return -1;
    for (int32_t i = 0; i < count; ++i) handles[i] = -1;
    ImageSlot* slot = FindImage(sheet);
    if (!slot || across <= 0 || down <= 0 || width <= 0 || height <= 0 || count > across * down ||
        across * width > slot->source.w || down * height > slot->source.h)
        return -1;
    int texture = slot->texture;
    for (int32_t i = 0; i < count; ++i) {
        SDL_Rect source{slot->source.x + (i % across) * width, slot->source.y + (i / across) * height, width, height};
        handles[i] = AddImage(texture, source);
        if (handles[i] >= 0) continue;
        for (int32_t k = 0; k < i; ++k) {
            ReleaseImage(handles[k]);
            handles[k] = -1;
        }
        return -1;
    }
    return 0;
}

int32_t LoadTileSheetResource(int32_t id, const char* type, int32_t count, int32_t across,
                              int32_t down, int32_t width, int32_t height, int32_t* handles) {
    if (handles)
        for (int32_t i = 0; i < count; ++i) handles[i] = -1;
    if (!handles || count <= 0 || across <= 0 || down <= 0 || width <= 0 || height <= 0) return -1;
    int sheetWidth = 0, sheetHeight = 0;
    // Tiles are only ever drawn keyed: a solid twin of the sheet would be 4 MB never read.
    int texture = LoadPictureTexture(id, type, false, &sheetWidth, &sheetHeight);
    int32_t sheet = AddWholeImage(texture, sheetWidth, sheetHeight);
    int32_t result = CutTiles(sheet, count, across, down, width, height, handles);
    ReleaseImage(sheet);    // the tiles hold the texture now, if any were cut
    return result;
}

int32_t CreateImage(int32_t width, int32_t height, int32_t withAlpha) {
    Uint32 format = withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* texture = MakeTexture(format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return -1;
    return AddWholeImage(AddTexture(texture, nullptr, false), width, height);
}

bool UploadPicture(DecodedPicture* picture, int32_t image) {
    ImageSlot* slot = FindImage(image);
    if (!slot || !picture || slot->source.w != picture->width || slot->source.h != picture->height) return false;
    TextureEntry& entry = textures[slot->texture];
    Uint32 format = 0;
    SDL_QueryTexture(entry.keyed, &format, nullptr, nullptr, nullptr);
    if (SDL_ISPIXELFORMAT_ALPHA(format)) KeyOut(*picture);
    NoteTextureChange(entry.keyed);
    return SDL_UpdateTexture(entry.keyed, &slot->source, picture->pixels.data(), picture->width * 4) == 0;
}

int32_t CreateOffscreen(int32_t width, int32_t height, int32_t withAlpha) {
    // Without alpha the copy is always drawn solid, whatever alpha the back buffer holds.
    Uint32 format = withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* texture = MakeTexture(format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return -1;
    offscreensMade++;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, texture);
    SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, withAlpha ? 0 : 255);
    SDL_RenderClear(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, previous);
    return AddWholeImage(AddTexture(texture, nullptr, true), width, height);
}

void CaptureScreen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t image) {
    ImageSlot* slot = FindImage(image);
    if (!slot || !backBuffer || x2 <= x1 || y2 <= y1) return;
    TextureEntry& entry = textures[slot->texture];
    if (!entry.target) return;
    FlushDrawing();    // draws what was skipped, so the capture sees this frame
    NoteTextureChange(entry.keyed);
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
    for (int i = 0; i < MAX_IMAGES; ++i) {
        if (!images[i].used) continue;
        images[i].used = false;
        DropTextureReference(images[i].texture);
        images[i].texture = -1;
    }
    imagesInUse = 0;
}

int32_t LoadedImageCount() { return imagesInUse; }
int32_t OffscreensMade() { return offscreensMade; }
