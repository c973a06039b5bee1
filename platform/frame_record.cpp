// The recorder of drawing operations that lets a repeated frame go undrawn and unpresented.
// Memory is two fixed lists of records; a frame with more operations than they hold is
// simply drawn and presented as always.
#include "platform/frame_record.h"
#include "platform/draw.h"
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include "platform/sdl_objects.h"
#include "platform/test_hooks.h"

enum { MAX_OPS = 2048 };

static DrawOp lists[2][MAX_OPS];
static DrawOp* previous = lists[0];
static DrawOp* current = lists[1];
static int32_t previousCount = -1;   // -1: the previous frame cannot be matched
static int32_t currentCount = 0;
static bool matching = false;        // every operation so far matched and was skipped
static bool deferring = false;       // one differed: all are held, to be drawn in part
static bool drewSincePresent = true;
static bool presentNeeded = true;
// Each texture's content version, raised when its pixels change or it goes (a texture made
// later at the same address must not pass for the old one); operations carry their
// texture's. Textures never changed are at version 0 and have no entry.
static std::unordered_map<const void*, uint32_t> textureVersions;
static uint32_t lastVersion = 0;
enum { MAX_VERSIONED_TEXTURES = 4096 };
// The parts the last frame drawn in part was drawn in, for the present; -1 when it was
// drawn some other way.
static SDL_Rect changedPart[MAX_CHANGED_PARTS];
static int32_t changedParts = -1;
static int32_t framesDrawnInPart = 0;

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

// Draws the first count operations of the frame, all skipped or held until now.
static void StopMatching(int32_t count) {
    if (!matching && !deferring) return;
    matching = false;
    deferring = false;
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
    // The back buffer holds the previous frame: once the frame is known whole, only the
    // parts its differing operations paint need drawing again.
    if (matching && index < MAX_OPS && previousCount > 0 && current[0].covers) {
        matching = false;
        deferring = true;
    }
    drewSincePresent = true;
    if (deferring && index < MAX_OPS) return true;
    StopMatching(index);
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
    if (!matching && !deferring) return false;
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
        deferring = false;
    }
    textureVersions[texture] = ++lastVersion;
}

// The parts of the surface the operations differing between the two frames may paint,
// merged where they overlap or touch; past the list's length the two whose union grows
// least are merged. Empty parts are left out.
static int32_t DifferingParts(SDL_Rect* parts) {
    int32_t count = 0;
    auto add = [&](const DrawOp& op) {
        SDL_Rect part{std::max(op.area[0], 0), std::max(op.area[1], 0), 0, 0};
        part.w = std::min(op.area[2], int32_t(SURFACE_WIDTH)) - part.x;
        part.h = std::min(op.area[3], int32_t(SURFACE_HEIGHT)) - part.y;
        if (part.w <= 0 || part.h <= 0) return;
        parts[count++] = part;
        // Merging two parts may make their union meet a third: go on until none meet.
        for (bool merged = true; merged;) {
            merged = false;
            for (int32_t i = 0; i < count && !merged; ++i)
                for (int32_t j = i + 1; j < count && !merged; ++j) {
                    const SDL_Rect& a = parts[i];
                    const SDL_Rect& b = parts[j];
                    bool meet = a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
                    if (!meet) continue;
                    SDL_UnionRect(&a, &b, &parts[i]);
                    parts[j] = parts[--count];
                    merged = true;
                }
        }
        if (count < MAX_CHANGED_PARTS) return;
        int32_t bestI = 0, bestJ = 1;
        long bestGrowth = -1;
        for (int32_t i = 0; i < count; ++i)
            for (int32_t j = i + 1; j < count; ++j) {
                SDL_Rect joined;
                SDL_UnionRect(&parts[i], &parts[j], &joined);
                long growth = long(joined.w) * joined.h - long(parts[i].w) * parts[i].h - long(parts[j].w) * parts[j].h;
                if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
            }
        SDL_UnionRect(&parts[bestI], &parts[bestJ], &parts[bestI]);
        parts[bestJ] = parts[--count];
    };
    for (int32_t i = 0; i < std::max(previousCount, currentCount); ++i) {
        bool inBoth = i < previousCount && i < currentCount;
        if (inBoth && std::memcmp(&previous[i], &current[i], sizeof(DrawOp)) == 0) continue;
        if (i < previousCount) add(previous[i]);
        if (i < currentCount) add(current[i]);
    }
    return count;
}

// Draws the held frame where it differs from the one before, clipped to each part: in a
// part every operation that may paint there is drawn in order, from the first, which
// covers the surface; outside the parts the back buffer already holds the same pixels.
// A typing screen at rest changes its clock, gauge and caret, a few thousand pixels,
// where drawing it whole blends and copies the whole surface several times over.
static void DrawInPart() {
    deferring = false;
    SDL_Rect parts[MAX_CHANGED_PARTS];
    int32_t count = DifferingParts(parts);
    changedParts = count;
    std::copy(parts, parts + count, changedPart);
    framesDrawnInPart++;
    if (count == 0) return;
    SDL_Texture* target = SDL_GetRenderTarget(gameRenderer);
    if (target != backBuffer) SDL_SetRenderTarget(gameRenderer, backBuffer);
    for (int32_t p = 0; p < count; ++p) {
        const SDL_Rect& part = parts[p];
        SDL_RenderSetClipRect(gameRenderer, &part);
        for (int32_t i = 0; i < currentCount; ++i) {
            const int32_t* a = current[i].area;
            if (a[0] < part.x + part.w && part.x < a[2] && a[1] < part.y + part.h && part.y < a[3])
                current[i].draw(current[i]);
        }
    }
    SDL_RenderSetClipRect(gameRenderer, nullptr);
    if (target != backBuffer) SDL_SetRenderTarget(gameRenderer, target);
    drewSincePresent = true;
}

bool FrameUnchanged() {
    bool repeated = matching && currentCount == previousCount;
    changedParts = -1;
    if (deferring) DrawInPart();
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

int32_t ChangedParts(SDL_Rect* parts) {
    if (changedParts < 0 || presentNeeded) return -1;
    std::copy(changedPart, changedPart + changedParts, parts);
    return changedParts;
}

void EndFrameRecord() {
    if (deferring) DrawInPart();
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

int32_t FramesDrawnInPart() { return framesDrawnInPart; }

int32_t DrawCallsThisFrame() { return currentCount; }

// The frame just presented is held as the one to match: its operations drawn again in
// order, unclipped, are that frame drawn whole.
void RedrawLastFrameWhole() {
    if (previousCount <= 0 || !gameRenderer) return;
    FlushDrawing();
    SDL_Texture* target = SDL_GetRenderTarget(gameRenderer);
    SDL_SetRenderTarget(gameRenderer, backBuffer);
    for (int32_t i = 0; i < previousCount; ++i) previous[i].draw(previous[i]);
    SDL_SetRenderTarget(gameRenderer, target);
}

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
    deferring = false;
    drewSincePresent = true;
    presentNeeded = true;
}
