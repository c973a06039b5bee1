// Text in one bitmap font: the CP932 name is resolved through fontconfig to a Japanese
// gothic, strings are rendered without anti-aliasing and kept in a bounded cache.
#include "platform/text.h"
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <future>
#include <string>
#include <unordered_map>
#include "platform/cp932.h"
#include "platform/draw_state.h"
#include "platform/font_file.h"
#include "platform/frame_record.h"
#include "platform/sdl_objects.h"
#include "platform/text_internal.h"

namespace {
struct CachedText {
    SDL_Texture* texture;
    int width, height;
    uint64_t lastUse;
    bool pinned;        // kept for the run, outside the bounds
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

static int64_t TextBytes(const CachedText& entry) { return int64_t(entry.width) * entry.height * 4; }

static void ClearCache() {
    for (auto& entry : cache) {
        NoteTextureChange(entry.second.texture);
        SDL_DestroyTexture(entry.second.texture);
    }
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
    if (font) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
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
    NoteTextureChange(oldest->second.texture);
    SDL_DestroyTexture(oldest->second.texture);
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

// Rendered in white and tinted as drawn: a label in its focused and plain colours, or a
// line and its edge, is one rendering. Each pixel is ink or nothing, so the tint gives
// exactly the colour the ink would have been rendered in.
// The cache holds both forms side by side: a UTF-8 string's key starts with a byte no CP932
// string starts with, so the CP932 strings, drawn every frame, are found without converting.
static const char utf8Key = '\x01';

static CachedText* RenderedText(const char* text, bool isUtf8, bool* rendered = nullptr) {
    std::string key = isUtf8 ? utf8Key + std::string(text) : std::string(text);
    if (CachedText* cached = UseCached(key)) return cached;
    if (rendered) *rendered = true;
    std::string utf8 = isUtf8 ? std::string(text) : Cp932ToUtf8(text);
    SDL_Color ink{255, 255, 255, 255};
    // Solid rendering: every pixel is ink or background, never a blend of the two.
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, utf8.c_str(), ink);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(gameRenderer, surface);
    CachedText entry{texture, surface->w, surface->h, ++useCounter, false};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (unpinnedCount >= CACHE_LIMIT) EvictOldest();
    while (unpinnedCount > 0 && cacheBytes + TextBytes(entry) > CACHE_BYTES) EvictOldest();
    cacheBytes += TextBytes(entry);
    unpinnedCount++;
    return &cache.emplace(std::move(key), entry).first->second;
}

static void DrawRendered(const CachedText* rendered, int x, int y, uint8_t alpha, uint32_t colour) {
    SDL_Rect whole{0, 0, rendered->width, rendered->height};
    SDL_Rect destination{x, y, rendered->width, rendered->height};
    CopyToBackBuffer(rendered->texture, whole, destination, SDL_BLENDMODE_BLEND, alpha, colour);
}

static void DrawText(int32_t x, int32_t y, const char* text, bool isUtf8, uint32_t colour, uint32_t edgeColour) {
    if (!font || !gameRenderer || !text || !*text) return;
    uint8_t alpha = CurrentAlpha();
    if (alpha == 0) return;
    const CachedText* rendered = RenderedText(text, isUtf8);
    if (!rendered) return;
    if (edgeColour != 0) {
        static const int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                          {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        for (const auto& offset : offsets)
            DrawRendered(rendered, x + offset[0], y + offset[1], alpha, edgeColour & 0xffffff);
    }
    DrawRendered(rendered, x, y, alpha, colour & 0xffffff);
}

void PutText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour) {
    DrawText(x, y, text, false, colour, edgeColour);
}

void PutTextUtf8(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour) {
    DrawText(x, y, text, true, colour, edgeColour);
}

int32_t PrepareText(const char* text) {
    if (!font || !gameRenderer || !text || !*text) return 0;
    bool rendered = false;
    RenderedText(text, false, &rendered);
    return rendered ? 1 : 0;
}

void PinText(const char* text) {
    if (!font || !gameRenderer || !text || !*text) return;
    CachedText* entry = RenderedText(text, false);
    if (!entry || entry->pinned) return;
    entry->pinned = true;
    cacheBytes -= TextBytes(*entry);
    unpinnedCount--;
}

int32_t CachedTextCount() { return static_cast<int32_t>(cache.size()); }
int64_t CachedTextBytes() { return cacheBytes; }

void ResetTextSettings() {
    StopText();
    fontName.clear();
    fontPixels = 24;
}
