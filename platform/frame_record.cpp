// The recorder of drawing operations that lets a repeated frame go undrawn and unpresented.
// Memory is two fixed lists of records; a frame with more operations than they hold is
// simply drawn and presented as always.
#include "platform/frame_record.h"
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include "platform/sdl_objects.h"

enum { MAX_OPS = 2048 };

static DrawOp lists[2][MAX_OPS];
static DrawOp* previous = lists[0];
static DrawOp* current = lists[1];
static int32_t previousCount = -1;   // -1: the previous frame cannot be matched
static int32_t currentCount = 0;
static bool matching = false;        // every operation so far matched and was skipped
static bool drewSincePresent = true;
static bool presentNeeded = true;
// Each texture's content version, raised when its pixels change or it goes (a texture made
// later at the same address must not pass for the old one); operations carry their
// texture's. Textures never changed are at version 0 and have no entry.
static std::unordered_map<const void*, uint32_t> textureVersions;
static uint32_t lastVersion = 0;
enum { MAX_VERSIONED_TEXTURES = 4096 };

static uint32_t VersionOf(const void* texture) {
    if (!texture) return 0;
    auto found = textureVersions.find(texture);
    return found == textureVersions.end() ? 0 : found->second;
}

DrawOp BlankDrawOp(DrawOpFunction draw) {
    DrawOp op;
    std::memset(&op, 0, sizeof op);
    op.draw = draw;
    SetDrawOpArea(&op, 0, 0, SURFACE_WIDTH, SURFACE_HEIGHT);
    return op;
}

void SetDrawOpArea(DrawOp* op, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    op->area[0] = left;
    op->area[1] = top;
    op->area[2] = right;
    op->area[3] = bottom;
}

// Draws the first count operations of the frame, all skipped until now.
static void StopMatching(int32_t count) {
    if (!matching) return;
    matching = false;
    if (count <= 0) return;
    SDL_Texture* target = SDL_GetRenderTarget(gameRenderer);
    if (target != backBuffer) SDL_SetRenderTarget(gameRenderer, backBuffer);
    for (int32_t i = 0; i < count && i < MAX_OPS; ++i) current[i].draw(current[i]);
    if (target != backBuffer) SDL_SetRenderTarget(gameRenderer, target);
    drewSincePresent = true;
}

bool SkipDrawing(const DrawOp& op) {
    int32_t index = currentCount++;
    if (index < MAX_OPS) {
        current[index] = op;
        current[index].contentVersion = VersionOf(op.texture);
    }
    if (matching && index < MAX_OPS && index < previousCount &&
        std::memcmp(&previous[index], &current[index], sizeof(DrawOp)) == 0)
        return true;
    StopMatching(index);
    drewSincePresent = true;
    return false;
}

// Before any operation of the frame nothing was skipped: the buffer is as the frame found
// it, and the frame may still go on matching.
void FlushDrawing() {
    if (currentCount > 0) StopMatching(currentCount);
}

// Whether an operation skipped so far copies from the texture: drawn later, it would show
// the texture as it is then.
static bool SkippedOpsCopyFrom(const void* texture) {
    if (!matching) return false;
    for (int32_t i = 0; i < currentCount && i < MAX_OPS; ++i)
        if (current[i].texture == texture) return true;
    return false;
}

void NoteTextureChange(const void* texture) {
    // Only the skipped operations that copy from it need drawing first; the others stay
    // skipped. A picture uploaded ahead into an image nobody shows then costs a frame that
    // repeats the last one nothing more.
    bool forgetting = textureVersions.size() >= MAX_VERSIONED_TEXTURES;
    if (forgetting || SkippedOpsCopyFrom(texture)) FlushDrawing();
    // Forgetting the versions would let a changed texture pass for unchanged: the next
    // frame is then matched against nothing.
    if (forgetting) {
        textureVersions.clear();
        previousCount = -1;
        matching = false;
    }
    textureVersions[texture] = ++lastVersion;
}

bool FrameUnchanged() {
    bool repeated = matching && currentCount == previousCount;
    if (!repeated) FlushDrawing();
    return !presentNeeded && (repeated || !drewSincePresent);
}

// A pixel that no differing operation can paint is painted by the same operations, in the
// same order and over the same first cover, in both frames: it cannot have changed.
SDL_Rect ChangedArea() {
    const SDL_Rect whole{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT};
    if (presentNeeded || previousCount <= 0 || currentCount <= 0 || currentCount > MAX_OPS || !current[0].covers)
        return whole;
    int32_t left = SURFACE_WIDTH, top = SURFACE_HEIGHT, right = 0, bottom = 0;
    auto widen = [&](const DrawOp& op) {
        left = std::min(left, op.area[0]);
        top = std::min(top, op.area[1]);
        right = std::max(right, op.area[2]);
        bottom = std::max(bottom, op.area[3]);
    };
    for (int32_t i = 0; i < std::max(previousCount, currentCount); ++i) {
        bool inBoth = i < previousCount && i < currentCount;
        if (inBoth && std::memcmp(&previous[i], &current[i], sizeof(DrawOp)) == 0) continue;
        if (i < previousCount) widen(previous[i]);
        if (i < currentCount) widen(current[i]);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, int32_t(SURFACE_WIDTH));
    bottom = std::min(bottom, int32_t(SURFACE_HEIGHT));
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

void EndFrameRecord() {
    bool usable = currentCount > 0 && currentCount <= MAX_OPS && current[0].covers;
    // A frame that repeated the previous one leaves it in place to be matched again; so
    // does a frame that drew nothing, since the buffer still holds what that one drew.
    if (currentCount > 0 && (!matching || currentCount != previousCount)) {
        DrawOp* swap = previous;
        previous = current;
        current = swap;
        previousCount = usable ? currentCount : -1;
    }
    currentCount = 0;
    matching = previousCount > 0;
    drewSincePresent = false;
    presentNeeded = false;
}

void RequestPresent() { presentNeeded = true; }

static void DrawCopy(const DrawOp& op) {
    auto* texture = static_cast<SDL_Texture*>(const_cast<void*>(op.texture));
    const int32_t* v = op.values;
    SDL_Rect source{v[0], v[1], v[2], v[3]}, destination{v[4], v[5], v[6], v[7]};
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(v[8]));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(v[9]));
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(v[10] >> 16), static_cast<Uint8>(v[10] >> 8),
                           static_cast<Uint8>(v[10]));
    SDL_RenderCopy(gameRenderer, texture, &source, &destination);
}

void CopyToBackBuffer(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& destination,
                      SDL_BlendMode mode, uint8_t alpha, uint32_t tint) {
    DrawOp op = BlankDrawOp(DrawCopy);
    op.texture = texture;
    const int32_t values[11] = {source.x, source.y, source.w, source.h, destination.x, destination.y,
                                destination.w, destination.h, static_cast<int32_t>(mode), alpha,
                                static_cast<int32_t>(tint & 0xffffff)};
    std::memcpy(op.values, values, sizeof values);
    SetDrawOpArea(&op, destination.x, destination.y, destination.x + destination.w, destination.y + destination.h);
    op.covers = mode == SDL_BLENDMODE_NONE && destination.x <= 0 && destination.y <= 0 &&
                destination.x + destination.w >= SURFACE_WIDTH && destination.y + destination.h >= SURFACE_HEIGHT;
    if (!SkipDrawing(op)) DrawCopy(op);
}

void ResetFrameRecord() {
    previousCount = -1;
    currentCount = 0;
    matching = false;
    drewSincePresent = true;
    presentNeeded = true;
}
