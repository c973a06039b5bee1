// Text in one bitmap font: the CP932 name is resolved through fontconfig to a Japanese
// gothic, strings are rendered without anti-aliasing and kept in a bounded cache.
#include "platform/text.h"
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <cmath>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/cp932.h"
#include "platform/draw_state.h"
#include "platform/font_file.h"
#include "platform/frame_record.h"
#include "platform/sdl_objects.h"
#include "platform/test_hooks.h"
#include "platform/text_internal.h"

namespace {
// A string's renderings, each made the first time it is drawn that way: its ink alone; its
// ink with the dark edge around it, one pixel wider on every side; and the edge alone, for a
// light edge or an edge in a colour of the caller's.
struct CachedText {
    SDL_Texture* texture;
    int width, height;
    uint64_t lastUse;
    bool pinned;        // kept for the run, outside the bounds
    SDL_Texture* edged;
    SDL_Texture* ring;
    bool small;         // in the small size (PutSmallText)
    bool utf8;          // a UTF-8 string (PutTextUtf8), not the game's CP932
};
}  // namespace

// A rendered line is four bytes a pixel, up to a tenth of a megabyte: the strings drawn for
// a while (a play's or a scene's lines) are held to a few megabytes as well as to a number
// of strings. The menus' fixed labels are pinned instead, a few hundred kilobytes in all.
enum { CACHE_LIMIT = 512, CACHE_BYTES = 2 * 1024 * 1024 };
static std::string fontName;         // UTF-8; empty: the gothic fallback
static int fontPixels = 24;
static TTF_Font* font = nullptr;
static bool textStarted = false;
static std::unordered_map<std::string, CachedText> cache;
static uint64_t useCounter = 0;
static int64_t cacheBytes = 0;         // of the strings not pinned
static int32_t unpinnedCount = 0;

static bool edgedStyle = false;      // every string drawn with an edge (SetFontStyleEdged)
static bool recordingDraws = false;
static std::vector<DrawnText> drawnTexts;

static void NoteTextDrawn(const char* text, int32_t x, int32_t y, uint32_t colour, uint8_t alpha, bool small) {
    if (recordingDraws) drawnTexts.push_back({text, x, y, colour & 0xffffff, alpha, small});
}

// The small size is the font's own at three quarters: a string in it is rendered once, like
// any other, so switching the size for it costs nothing in a frame that renders nothing.
static int SmallPixels() { return fontPixels * 3 / 4; }

static void UseSmallSize(bool small) {
    if (small) TTF_SetFontSize(font, SmallPixels());
}

static void EndSmallSize(bool small) {
    if (small) TTF_SetFontSize(font, fontPixels);
}

static int64_t TextBytes(const CachedText& entry) {
    int64_t ink = int64_t(entry.width) * entry.height * 4;
    int64_t wider = int64_t(entry.width + 2) * (entry.height + 2) * 4;
    return (entry.texture ? ink : 0) + (entry.edged ? wider : 0) + (entry.ring ? wider : 0);
}

static void DestroyRenderings(CachedText& entry) {
    for (SDL_Texture* texture : {entry.texture, entry.edged, entry.ring}) {
        if (!texture) continue;
        NoteTextureChange(texture);
        SDL_DestroyTexture(texture);
    }
}

static void ClearCache() {
    for (auto& entry : cache) DestroyRenderings(entry.second);
    cache.clear();
    cacheBytes = 0;
    unpinnedCount = 0;
}

// A font file for a family that can show Japanese, or "" when fontconfig has none. Without
// the language in the pattern a Windows family name matches a Latin-only font.
static std::string MatchJapaneseFont(const std::string& family, int* faceIndex) {
    std::string path;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return path;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return path;
    FcCharSet* characters = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // The katakana so and the kanji for "table" both test the font really covers Japanese.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
        FcCharSetHasChar(characters, 0x30BD) && FcCharSetHasChar(characters, 0x8868) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) *faceIndex = index;
    }
    FcPatternDestroy(match);
    return path;
}

// Finding the font reads fontconfig's configuration and caches first, several
// milliseconds at start-up: PlatformStart begins it on a thread of its own for the family
// already asked for, while SDL opens the display. The answer is kept for that family.
namespace {
struct FoundFont {
    std::string family, path;
    int index = 0;
};
}  // namespace
static std::future<FoundFont> finding;
static FoundFont found;
static bool foundOnce = false;

static FoundFont FindFont(const std::string& family) {
    FoundFont font;
    font.family = family;
    font.path = MatchJapaneseFont(family, &font.index);
    if (font.path.empty()) font.path = MatchJapaneseFont("", &font.index);
    return font;
}

void BeginFindingFont() {
    if (finding.valid() || (foundOnce && found.family == fontName)) return;
    finding = std::async(std::launch::async, FindFont, fontName);
}

static void OpenFont() {
    ClearCache();
    if (font) TTF_CloseFont(font);
    font = nullptr;
    if (!textStarted) return;
    if (finding.valid()) {
        found = finding.get();
        foundOnce = true;
    }
    if (!foundOnce || found.family != fontName) {
        found = FindFont(fontName);
        foundOnce = true;
    }
    if (found.path.empty()) return;
    SDL_RWops* file = OpenFontFile(found.path.c_str());
    if (!file) return;
    font = TTF_OpenFontIndexRW(file, 1, fontPixels, found.index);
    if (font) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
}

void StartText() {
    if (textStarted) return;
    if (TTF_Init() != 0) return;
    textStarted = true;
    OpenFont();
}

void StopText() {
    ClearCache();
    if (font) TTF_CloseFont(font);
    font = nullptr;
    if (textStarted) TTF_Quit();
    textStarted = false;
    CloseCp932Converter();
}

void SelectFont(const char* name) {
    std::string family = name ? Cp932ToUtf8(name) : std::string();
    if (family == fontName && font) return;
    fontName = family;
    if (textStarted) OpenFont();
}

void SetFontStyleNormal() {
    edgedStyle = false;
    if (font) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
}

void SetFontStyleEdged() {
    SetFontStyleNormal();
    edgedStyle = true;
}

void SetFontPixelSize(int32_t pixels) {
    if (pixels <= 0 || pixels > 512 || pixels == fontPixels) return;
    fontPixels = pixels;
    if (textStarted) OpenFont();
}

static void EvictOldest() {
    auto oldest = cache.end();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (!it->second.pinned && (oldest == cache.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
    if (oldest == cache.end()) return;
    DestroyRenderings(oldest->second);
    cacheBytes -= TextBytes(oldest->second);
    unpinnedCount--;
    cache.erase(oldest);
}

// The cached rendering, marked as just used; null when the string is not in the cache.
static CachedText* UseCached(const std::string& key) {
    auto found = cache.find(key);
    if (found == cache.end()) return nullptr;
    found->second.lastUse = ++useCounter;
    return &found->second;
}

// Solid rendering: every pixel is ink or background, never a blend of the two. Null when
// the font cannot render the string.
// The font takes UTF-8: the game's CP932 strings are turned into it, a UTF-8 one is as it is.
static std::string Utf8Of(const char* text, bool utf8) { return utf8 ? std::string(text) : Cp932ToUtf8(text); }

static SDL_Surface* RenderInk(const char* text, bool small, bool isUtf8 = false) {
    std::string utf8 = Utf8Of(text, isUtf8);
    SDL_Color ink{255, 255, 255, 255};
    UseSmallSize(small);
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, utf8.c_str(), ink);
    EndSmallSize(small);
    return surface;
}

// The solid rendering's pixels are palette indices, 0 the background.
static bool InkAt(const SDL_Surface* surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return false;
    return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x] != 0;
}

// The rendering one pixel wider on each side: the ink in white (or left out), and every
// pixel that touches the ink, across or corner to corner, in the edge colour. The ink is
// spread a pixel along the rows, then a pixel down the columns: a long line is a few tens
// of microseconds, once.
static SDL_Texture* MakeEdgeTexture(const SDL_Surface* surface, bool withInk, uint32_t edge) {
    const int width = surface->w + 2, height = surface->h + 2;
    std::vector<uint8_t> ink(size_t(width) * height, 0), across(size_t(width) * height, 0);
    for (int y = 0; y < surface->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        uint8_t* out = &ink[size_t(y + 1) * width + 1];
        for (int x = 0; x < surface->w; ++x) out[x] = row[x] != 0;
    }
    for (int y = 1; y < height - 1; ++y) {
        const uint8_t* row = &ink[size_t(y) * width];
        uint8_t* out = &across[size_t(y) * width];
        for (int x = 0; x < width; ++x)
            out[x] = row[x] | (x > 0 ? row[x - 1] : 0) | (x + 1 < width ? row[x + 1] : 0);
    }
    std::vector<uint32_t> pixels(size_t(width) * height, 0);
    const uint32_t edgePixel = 0xff000000 | edge;
    for (int y = 0; y < height; ++y) {
        const uint8_t* above = y > 0 ? &across[size_t(y - 1) * width] : nullptr;
        const uint8_t* here = &across[size_t(y) * width];
        const uint8_t* below = y + 1 < height ? &across[size_t(y + 1) * width] : nullptr;
        const uint8_t* inkRow = &ink[size_t(y) * width];
        uint32_t* out = &pixels[size_t(y) * width];
        for (int x = 0; x < width; ++x) {
            if (inkRow[x]) out[x] = withInk ? 0xffffffff : 0;
            else if (here[x] | (above ? above[x] : 0) | (below ? below[x] : 0)) out[x] = edgePixel;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(gameRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The cached entry of a string, made with no rendering yet; null when the font renders
// nothing for it. A new entry makes room for itself within the bounds.
// The keys of the small and the UTF-8 strings start with a byte no CP932 string starts with,
// so the game's strings, drawn every frame, are found without converting them.
static CachedText* EntryFor(const char* text, bool* rendered, bool small = false, bool utf8 = false) {
    std::string key = small ? std::string("\x01") + text : utf8 ? std::string("\x02") + text : std::string(text);
    if (CachedText* cached = UseCached(key)) return cached;
    if (rendered) *rendered = true;
    int width = 0, height = 0;
    UseSmallSize(small);
    int sized = TTF_SizeUTF8(font, Utf8Of(text, utf8).c_str(), &width, &height);
    EndSmallSize(small);
    if (sized != 0 || width <= 0) return nullptr;
    if (unpinnedCount >= CACHE_LIMIT) EvictOldest();
    CachedText entry{nullptr, width, height, ++useCounter, false, nullptr, nullptr, small, utf8};
    int64_t expected = int64_t(width + 2) * (height + 2) * 4;
    while (unpinnedCount > 0 && cacheBytes + expected > CACHE_BYTES) EvictOldest();
    unpinnedCount++;
    return &cache.emplace(std::move(key), entry).first->second;
}

enum Rendering { INK, EDGED, RING };

// One of the entry's renderings, made now if it is not yet: the ink is rendered in white
// and tinted as drawn, so a label in its focused and plain colours is one rendering; the
// edged one keeps its edge black under any tint.
static SDL_Texture* RenderingOf(CachedText* entry, const char* text, Rendering kind) {
    SDL_Texture** slot = kind == INK ? &entry->texture : kind == EDGED ? &entry->edged : &entry->ring;
    if (*slot) return *slot;
    SDL_Surface* surface = RenderInk(text, entry->small, entry->utf8);
    if (!surface) return nullptr;
    int64_t before = TextBytes(*entry);
    entry->width = surface->w;
    entry->height = surface->h;
    if (kind == INK) {
        *slot = SDL_CreateTextureFromSurface(gameRenderer, surface);
        if (*slot) SDL_SetTextureBlendMode(*slot, SDL_BLENDMODE_BLEND);
    } else {
        *slot = MakeEdgeTexture(surface, kind == EDGED, kind == EDGED ? 0x000000 : 0xffffff);
    }
    SDL_FreeSurface(surface);
    if (!entry->pinned) cacheBytes += TextBytes(*entry) - before;
    return *slot;
}

static void DrawRendering(SDL_Texture* texture, const CachedText* entry, int x, int y, bool wider,
                          uint8_t alpha, uint32_t colour) {
    if (!texture) return;
    int grow = wider ? 2 : 0;
    SDL_Rect whole{0, 0, entry->width + grow, entry->height + grow};
    SDL_Rect destination{x - grow / 2, y - grow / 2, entry->width + grow, entry->height + grow};
    CopyToBackBuffer(texture, whole, destination, SDL_BLENDMODE_BLEND, alpha, colour);
}

// Relative luminance of a colour, as the contrast ratio of readable text measures it.
static double Luminance(uint32_t colour) {
    auto channel = [](uint32_t value) {
        double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((colour >> 16) & 0xff) + 0.7152 * channel((colour >> 8) & 0xff) +
           0.0722 * channel(colour & 0xff);
}

// A black edge, unless the letters are so dark that a white one stands further from them.
static bool WantsLightEdge(uint32_t colour) {
    double l = Luminance(colour);
    return (l + 0.05) / 0.05 < 1.05 / (l + 0.05);
}

// The rendering the style draws a string in: the edged one, for letters a dark edge suits.
static Rendering StyleRendering(uint32_t colour) {
    return edgedStyle && !WantsLightEdge(colour) ? EDGED : INK;
}

static void DrawText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour, bool small,
                     bool utf8 = false) {
    if (!font || !gameRenderer || !text || !*text) return;
    uint8_t alpha = CurrentAlpha();
    if (alpha == 0) return;
    NoteTextDrawn(text, x, y, colour, alpha, small);
    CachedText* entry = EntryFor(text, nullptr, small, utf8);
    if (!entry) return;
    colour &= 0xffffff;
    if (edgeColour != 0) {
        DrawRendering(RenderingOf(entry, text, RING), entry, x, y, true, alpha, edgeColour & 0xffffff);
        DrawRendering(RenderingOf(entry, text, INK), entry, x, y, false, alpha, colour);
        return;
    }
    // The style's edge is opaque also under translucent letters (labels of the menus drawn
    // with boxes), which would otherwise fade into a bright picture with their edge.
    if (edgedStyle && (alpha < 255 || WantsLightEdge(colour))) {
        uint32_t edge = WantsLightEdge(colour) ? 0xffffff : 0x000000;
        DrawRendering(RenderingOf(entry, text, RING), entry, x, y, true, 255, edge);
        DrawRendering(RenderingOf(entry, text, INK), entry, x, y, false, alpha, colour);
        return;
    }
    Rendering kind = StyleRendering(colour);
    DrawRendering(RenderingOf(entry, text, kind), entry, x, y, kind == EDGED, alpha, colour);
}

void PutText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour) {
    DrawText(x, y, text, colour, edgeColour, false);
}

void PutSmallText(int32_t x, int32_t y, const char* text, uint32_t colour) {
    DrawText(x, y, text, colour, 0, true);
}

void PutTextUtf8(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour) {
    DrawText(x, y, text, colour, edgeColour, false, true);
}

// Ahead of its drawing (and kept, for a label), a string is rendered as the style draws
// light letters, as nearly all of the game's are; 1 when it was rendered now.
static int32_t Warm(const char* text, bool keep) {
    if (!font || !gameRenderer || !text || !*text) return 0;
    bool rendered = false;
    CachedText* entry = EntryFor(text, &rendered);
    if (!entry) return 0;
    Rendering kind = StyleRendering(0xffffff);
    if (!(kind == EDGED ? entry->edged : entry->texture)) rendered = true;
    RenderingOf(entry, text, kind);
    if (keep && !entry->pinned) {
        entry->pinned = true;
        cacheBytes -= TextBytes(*entry);
        unpinnedCount--;
    }
    return rendered ? 1 : 0;
}

int32_t WarmText(const char* text) { return Warm(text, false); }
int32_t WarmLabel(const char* text) { return Warm(text, true); }

void RecordTextDraws(bool on) {
    recordingDraws = on;
    drawnTexts.clear();
}

std::vector<DrawnText> TakeTextDraws() {
    std::vector<DrawnText> taken;
    taken.swap(drawnTexts);
    return taken;
}

bool TextInk(const char* text, std::vector<uint8_t>* ink, int32_t* width, int32_t* height, bool small) {
    if (!font || !text || !*text) return false;
    SDL_Surface* surface = RenderInk(text, small);
    if (!surface) return false;
    *width = surface->w;
    *height = surface->h;
    ink->assign(size_t(surface->w) * surface->h, 0);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) (*ink)[size_t(y) * surface->w + x] = InkAt(surface, x, y);
    SDL_FreeSurface(surface);
    return true;
}

int32_t CachedTextCount() { return static_cast<int32_t>(cache.size()); }
int64_t CachedTextBytes() { return cacheBytes; }

void ResetTextSettings() {
    StopText();
    fontName.clear();
    fontPixels = 24;
}
