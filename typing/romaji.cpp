// Free romaji matching. Every way to type the line is a path of chunks (one spelling each)
// from kana to kana; the letters typed so far are held as the set of places they may have
// reached, so a letter is accepted exactly when some path goes on with it, and the line is
// done exactly when some path reaches its end. Strict mode, and any line whose kana cannot
// be read, match the printed reading letter by letter instead.
#include "typing/romaji.h"
#include "platform/cp932.h"
#include <cstring>
#include "data/course_kana.h"
#include "typing/kana_table.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"

RomajiLine romajiLine;

// The printed reading and which kana each of its letters types.
static char printed[ROMAJI_ROW_BYTES + 1];
static int32_t printedLength;
static int32_t printedKana[ROMAJI_ROW_BYTES + 1];
// Spelling rows of each kana alone and of each kana with the next, found once per line.
static int32_t singleRow[ROMAJI_LINE_KANA], pairRow[ROMAJI_LINE_KANA];
// How many of the line's characters are typed as themselves (a digit, a letter, ー as -).
static int32_t lineLiterals;

static bool IsVowel(char c) {
    return c == 'A' || c == 'I' || c == 'U' || c == 'E' || c == 'O';
}

int32_t IsLiteralKana(char32_t c) {
    return c == U'ー' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// The key a character typed as itself takes: ー is typed -, as input methods take it.
static char LiteralKey(char32_t c) {
    return c == U'ー' ? '-' : static_cast<char>(c);
}

static bool IsStrict() {
    return typingPrefs.romajiMode == ROMAJI_STRICT || !romajiLine.usable;
}

static void AddChunk(int32_t pos, const char* letters, int32_t kanaCount, int32_t row,
                     int32_t variant, int32_t next) {
    RomajiLine& r = romajiLine;
    if (r.chunkCount[pos] >= ROMAJI_CHUNKS) return;
    RomajiChunk& c = r.chunks[pos][r.chunkCount[pos]++];
    c.kanaCount = static_cast<int16_t>(kanaCount);
    c.row = static_cast<int16_t>(row);
    c.variant = static_cast<int16_t>(variant);
    c.next = static_cast<int16_t>(next);
    int32_t length = 0;
    while (letters[length] != 0 && length < ROMAJI_CHUNK_LETTERS - 1) {
        c.letters[length] = letters[length];
        length++;
    }
    c.letters[length] = 0;
    c.length = static_cast<int16_t>(length);
}

static void AddRowChunks(int32_t pos, int32_t row, int32_t kanaCount) {
    for (int32_t v = 0; v < SpellingCount(row); v++) {
        AddChunk(pos, spellingRows[row].spellings[v], kanaCount, row, v, NEXT_ANY);
    }
}

static bool Allows(int32_t next, const RomajiChunk& c) {
    char first = c.letters[0];
    if (next == NEXT_ANY) return true;
    if (next == NEXT_NOT_VOWEL_Y_N) return !IsVowel(first) && first != 'Y' && first != 'N';
    if (next == NEXT_CH) return first == 'C' && c.letters[1] == 'H';
    return first == next;
}

// Whether some chunk at pos may follow a chunk that asks next of it.
static bool SomeChunkAllows(int32_t pos, int32_t next) {
    for (int32_t k = 0; k < romajiLine.chunkCount[pos]; k++) {
        if (Allows(next, romajiLine.chunks[pos][k])) return true;
    }
    return false;
}

// Needs the chunks of pos + 1 already built: the forms of ん and っ that depend on what
// follows exist only where something can follow them.
static void BuildChunks(int32_t pos) {
    RomajiLine& r = romajiLine;
    r.chunkCount[pos] = 0;
    if (IsLiteralKana(r.kana[pos])) {
        // Typed as itself; no row, so it leaves no habit behind.
        const char letter[2] = {LiteralKey(r.kana[pos]), 0};
        AddChunk(pos, letter, 1, -1, 0, NEXT_ANY);
        return;
    }
    if (pairRow[pos] >= 0) AddRowChunks(pos, pairRow[pos], 2);
    if (singleRow[pos] >= 0) AddRowChunks(pos, singleRow[pos], 1);
    if (pos + 1 >= r.kanaCount) return;
    if (singleRow[pos] == rowSyllabicN && SomeChunkAllows(pos + 1, NEXT_NOT_VOWEL_Y_N)) {
        AddChunk(pos, "N", 1, rowSyllabicN, SpellingCount(rowSyllabicN), NEXT_NOT_VOWEL_Y_N);
    }
    if (singleRow[pos] == rowSmallTsu) {
        int32_t variant = SpellingCount(rowSmallTsu);
        for (char letter = 'A'; letter <= 'Z'; letter++) {
            if (IsVowel(letter) || letter == 'N' || !SomeChunkAllows(pos + 1, letter)) continue;
            const char doubled[2] = {letter, 0};
            AddChunk(pos, doubled, 1, rowSmallTsu, variant, letter);
        }
        if (SomeChunkAllows(pos + 1, NEXT_CH)) AddChunk(pos, "T", 1, rowSmallTsu, variant, NEXT_CH);
    }
}

// The rest of the line from each kana on, in the player's spellings where usePrefs is set,
// else exactly as the printed reading spells it. Built from the end: ん and っ depend on the
// first letter of what follows them.
static void ComputeShown(bool usePrefs) {
    RomajiLine& r = romajiLine;
    const int32_t n = r.kanaCount;
    r.shown[n][0] = 0;
    r.shownNext[n] = n;
    for (int32_t p = n - 1; p >= 0; p--) {
        const char* text = nullptr;
        int32_t next = p + 1;
        int32_t pair = pairRow[p];
        if (pair >= 0) {
            int32_t split = SpellingCount(pair);
            int32_t pref = usePrefs ? PreferredSpelling(pair) : -1;
            bool join = pref >= 0 ? pref != split : spellingRows[pair].printedJoins != 0;
            if (join) {
                text = spellingRows[pair].spellings[pref >= 0 && pref < split ? pref : 0];
                next = p + 2;
            }
        }
        char follow = p + 1 < n ? r.shown[p + 1][0] : 0;
        const char doubled[2] = {follow, 0};
        const char literal[2] = {LiteralKey(r.kana[p]), 0};
        if (IsLiteralKana(r.kana[p])) {
            text = literal;
        } else if (!text) {
            int32_t row = singleRow[p];
            int32_t count = SpellingCount(row);
            int32_t pref = usePrefs ? PreferredSpelling(row) : -1;
            bool listed = pref >= 0 && pref < count;
            if (row == rowSyllabicN) {
                bool lone = follow != 0 && !IsVowel(follow) && follow != 'Y' && follow != 'N';
                text = listed ? spellingRows[row].spellings[pref] : lone ? "N" : "NN";
            } else if (row == rowSmallTsu) {
                // Only a letter doubles: っ before a digit or - has no doubled form.
                bool consonant = follow >= 'A' && follow <= 'Z' && !IsVowel(follow) && follow != 'N';
                // Unasked, っ before a small kana stays LTU as printed.
                if (!listed && pref < 0) consonant = consonant && follow != 'L' && follow != 'X';
                text = listed ? spellingRows[row].spellings[pref] : consonant ? doubled : "LTU";
            } else {
                text = spellingRows[row].spellings[listed ? pref : 0];
            }
        }
        int32_t length = 0;
        while (text[length] != 0 && length < ROMAJI_CHUNK_LETTERS - 1) {
            r.shown[p][length] = text[length];
            length++;
        }
        r.shown[p][length] = 0;
        r.shownNext[p] = next;
    }
}

// Appends the shown rest from kana pos on at out[at], keeping within maxBytes; returns where
// the rest ends, counted in full even where it did not fit.
static int32_t AppendShown(int32_t pos, char* out, int32_t at, int32_t maxBytes) {
    for (int32_t p = pos; p < romajiLine.kanaCount; p = romajiLine.shownNext[p]) {
        for (const char* c = romajiLine.shown[p]; *c; c++, at++) {
            if (at < maxBytes) out[at] = *c;
        }
    }
    return at;
}

static void MapPrintedLetters() {
    std::memset(printedKana, 0, sizeof printedKana);
    if (!romajiLine.usable) return;
    ComputeShown(false);
    int32_t letter = 0;
    for (int32_t p = 0; p < romajiLine.kanaCount; p = romajiLine.shownNext[p]) {
        for (const char* c = romajiLine.shown[p]; *c && letter <= ROMAJI_ROW_BYTES; c++) {
            printedKana[letter++] = p;
        }
    }
}

// Kana take two bytes; a digit, a letter or - takes one (letters folded to upper case, -
// read as ー).
static int32_t ReadLineChar(const char* text, char32_t* c) {
    unsigned char first = static_cast<unsigned char>(text[0]);
    if (first == '-') *c = U'ー';
    else if (first >= '0' && first <= '9') *c = first;
    else if (first >= 'A' && first <= 'Z') *c = first;
    else if (first >= 'a' && first <= 'z') *c = first - ('a' - 'A');
    else if (first < 0x80) *c = 0;
    else {
        *c = KanaFromCp932(text);
        return 2;
    }
    return 1;
}

static void ReadKana(const char* kanaCp932) {
    RomajiLine& r = romajiLine;
    r.kanaCount = 0;
    lineLiterals = 0;
    r.usable = kanaCp932 != nullptr && kanaCp932[0] != 0;
    for (const char* k = kanaCp932; r.usable && *k;) {
        char32_t kana = 0;
        k += ReadLineChar(k, &kana);
        if (kana == 0 || r.kanaCount >= ROMAJI_LINE_KANA) {
            r.usable = 0;
            break;
        }
        lineLiterals += IsLiteralKana(kana);
        r.kana[r.kanaCount++] = kana;
    }
    r.kana[r.kanaCount] = 0;
    for (int32_t p = 0; r.usable && p < r.kanaCount; p++) {
        singleRow[p] = FindSpellingRow(r.kana[p], 0);
        pairRow[p] = p + 1 < r.kanaCount ? FindSpellingRow(r.kana[p], r.kana[p + 1]) : -1;
        if (singleRow[p] < 0 && !IsLiteralKana(r.kana[p])) r.usable = 0;
    }
    for (int32_t p = r.kanaCount - 1; r.usable && p >= 0; p--) BuildChunks(p);
}

void StartRomajiLine(const char* kanaCp932, const char* reading) {
    RomajiLine& r = romajiLine;
    printedLength = 0;
    while (reading && printedLength < ROMAJI_ROW_BYTES && reading[printedLength] != 0 &&
           reading[printedLength] != ' ') {
        printed[printedLength] = reading[printedLength];
        printedLength++;
    }
    printed[printedLength] = 0;
    ReadKana(kanaCp932);
    MapPrintedLetters();
    if (r.usable) ComputeShown(true);
    r.liveCount = 0;
    r.boundary[0] = 0;
    r.boundaryNext[0] = NEXT_ANY;
    r.boundaryCount = 1;
    r.typed = 0;
    r.complete = IsStrict() ? printedLength == 0 : r.kanaCount == 0;
}

// The places one key leads to, built apart so a refused key leaves the line as it was.
struct RomajiStep {
    int32_t pos[ROMAJI_LIVE], chunk[ROMAJI_LIVE], matched[ROMAJI_LIVE];
    int32_t count;
    int32_t ends[ROMAJI_LIVE], endsNext[ROMAJI_LIVE];
    int32_t endCount;
    int32_t donePos[ROMAJI_LIVE], doneChunk[ROMAJI_LIVE];    // chunks this key finished
    int32_t doneCount;
};
static RomajiStep step;

static void Advance(char key, int32_t p, int32_t k, int32_t m) {
    const RomajiChunk& c = romajiLine.chunks[p][k];
    if (c.letters[m] != key) return;
    if (m + 1 < c.length) {
        if (step.count >= ROMAJI_LIVE) return;
        step.pos[step.count] = p;
        step.chunk[step.count] = k;
        step.matched[step.count++] = m + 1;
        return;
    }
    bool known = false;
    for (int32_t i = 0; i < step.endCount && !known; i++) {
        known = step.ends[i] == p + c.kanaCount && step.endsNext[i] == c.next;
    }
    if (!known && step.endCount < ROMAJI_LIVE) {
        step.ends[step.endCount] = p + c.kanaCount;
        step.endsNext[step.endCount++] = c.next;
    }
    if (step.doneCount < ROMAJI_LIVE) {
        step.donePos[step.doneCount] = p;
        step.doneChunk[step.doneCount++] = k;
    }
}

// The habits a finished chunk shows. Two kana typed one by one where one spelling could have
// typed both also count, so the pair is shown split from then on.
static int32_t RememberChunk(int32_t pos, const RomajiChunk& chunk) {
    int32_t changed = RememberSpelling(chunk.row, chunk.variant);
    if (chunk.kanaCount == 1 && pairRow[pos] >= 0) {
        changed |= RememberSpelling(pairRow[pos], SpellingCount(pairRow[pos]));
    }
    return changed;
}

static int32_t TypeFreeKey(char key) {
    RomajiLine& r = romajiLine;
    step.count = step.endCount = step.doneCount = 0;
    for (int32_t i = 0; i < r.liveCount; i++) Advance(key, r.livePos[i], r.liveChunk[i], r.liveMatched[i]);
    for (int32_t i = 0; i < r.boundaryCount; i++) {
        int32_t b = r.boundary[i];
        for (int32_t k = 0; b < r.kanaCount && k < r.chunkCount[b]; k++) {
            if (Allows(r.boundaryNext[i], r.chunks[b][k])) Advance(key, b, k, 0);
        }
    }
    if (step.count == 0 && step.endCount == 0) return 0;

    std::memcpy(r.livePos, step.pos, sizeof step.pos);
    std::memcpy(r.liveChunk, step.chunk, sizeof step.chunk);
    std::memcpy(r.liveMatched, step.matched, sizeof step.matched);
    r.liveCount = step.count;
    std::memcpy(r.boundary, step.ends, sizeof step.ends);
    std::memcpy(r.boundaryNext, step.endsNext, sizeof step.endsNext);
    r.boundaryCount = step.endCount;
    r.typed++;
    for (int32_t i = 0; i < step.endCount; i++) {
        if (step.ends[i] == r.kanaCount) r.complete = 1;
    }
    int32_t changed = 0;
    for (int32_t i = 0; i < step.doneCount; i++) {
        changed |= RememberChunk(step.donePos[i], r.chunks[step.donePos[i]][step.doneChunk[i]]);
    }
    if (changed) ComputeShown(true);
    return 1;
}

int32_t TypeRomajiKey(int32_t key) {
    RomajiLine& r = romajiLine;
    if (r.complete) return 0;
    if (IsStrict()) {
        if (r.typed >= printedLength || key != static_cast<unsigned char>(printed[r.typed])) return 0;
        r.typed++;
        r.complete = r.typed == printedLength;
        return 1;
    }
    bool literal = key == '-' || (key >= '0' && key <= '9');
    if ((key < 'A' || key > 'Z') && !literal) return 0;
    return TypeFreeKey(static_cast<char>(key));
}

static bool AgreesWithHabit(const RomajiChunk& c) {
    return PreferredSpelling(c.row) == c.variant;
}

// The rest from kana pos on when the chunk before it asked next of what follows: the shown
// spelling where it fits, else the fitting chunk the player's habits name, else the shortest.
static int32_t AppendRest(int32_t pos, int32_t next, char* out, int32_t at, int32_t maxBytes) {
    const RomajiLine& r = romajiLine;
    while (pos < r.kanaCount && next != NEXT_ANY) {
        RomajiChunk shown = {};
        for (int32_t i = 0; i < 2; i++) shown.letters[i] = r.shown[pos][i];
        if (Allows(next, shown)) break;
        const RomajiChunk* best = nullptr;
        for (int32_t k = 0; k < r.chunkCount[pos]; k++) {
            const RomajiChunk& c = r.chunks[pos][k];
            if (!Allows(next, c)) continue;
            if (!best || (AgreesWithHabit(c) && !AgreesWithHabit(*best)) ||
                (AgreesWithHabit(c) == AgreesWithHabit(*best) && c.length < best->length)) {
                best = &c;
            }
        }
        if (!best) break;
        for (int32_t m = 0; m < best->length; m++, at++) {
            if (at < maxBytes) out[at] = best->letters[m];
        }
        pos += best->kanaCount;
        next = best->next;
    }
    return AppendShown(pos, out, at, maxBytes);
}

int32_t WriteRomajiRow(char* out, int32_t maxBytes) {
    const RomajiLine& r = romajiLine;
    int32_t at = 0;
    for (int32_t i = 0; i < r.typed; i++, at++) {
        if (at < maxBytes) out[at] = ' ';
    }
    if (r.complete) {
        // A longer spelling may still be open, but the line is done: nothing is left.
    } else if (IsStrict()) {
        for (int32_t i = r.typed; i < printedLength; i++, at++) {
            if (at < maxBytes) out[at] = printed[i];
        }
    } else {
        // Of the places the typed letters may have reached, show the one the player's habits
        // name, else the one with the least left to type: after J for じゃ that is JA, not JYA.
        int32_t best = -1;      // a live state, or -2 - i for boundary i
        int32_t bestLength = 0;
        bool bestAgrees = false;
        for (int32_t i = 0; i < r.boundaryCount; i++) {
            int32_t length = AppendRest(r.boundary[i], r.boundaryNext[i], out, 0, 0);
            if (best == -1 || length < bestLength) {
                best = -2 - i;
                bestLength = length;
                bestAgrees = true;
            }
        }
        for (int32_t i = 0; i < r.liveCount; i++) {
            const RomajiChunk& c = r.chunks[r.livePos[i]][r.liveChunk[i]];
            int32_t length = AppendRest(r.livePos[i] + c.kanaCount, c.next, out,
                                        c.length - r.liveMatched[i], 0);
            bool agrees = AgreesWithHabit(c);
            if (best == -1 || (agrees && !bestAgrees) || (agrees == bestAgrees && length < bestLength)) {
                best = i;
                bestLength = length;
                bestAgrees = agrees;
            }
        }
        if (best >= 0) {
            const RomajiChunk& c = r.chunks[r.livePos[best]][r.liveChunk[best]];
            for (int32_t m = r.liveMatched[best]; m < c.length; m++, at++) {
                if (at < maxBytes) out[at] = c.letters[m];
            }
            at = AppendRest(r.livePos[best] + c.kanaCount, c.next, out, at, maxBytes);
        } else if (best <= -2) {
            at = AppendRest(r.boundary[-2 - best], r.boundaryNext[-2 - best], out, at, maxBytes);
        }
    }
    out[at < maxBytes ? at : maxBytes] = 0;
    return at;
}

int32_t PrintedKanaAt(int32_t letter) {
    if (letter < 0 || letter >= printedLength) return -1;
    return printedKana[letter];
}

// The first kana not yet complete: kanaCount once the line is, -1 when the line's kana are
// not known (it is then matched by its reading alone).
static int32_t NextKanaPosition() {
    const RomajiLine& r = romajiLine;
    if (!r.usable) return -1;
    if (r.complete) return r.kanaCount;
    int32_t next = r.kanaCount;
    if (IsStrict()) {
        next = PrintedKanaAt(r.typed);
        if (next < 0) return r.kanaCount;
    } else {
        for (int32_t i = 0; i < r.boundaryCount; i++) {
            if (r.boundary[i] < next) next = r.boundary[i];
        }
        for (int32_t i = 0; i < r.liveCount; i++) {
            if (r.livePos[i] < next) next = r.livePos[i];
        }
    }
    return next;
}

int32_t RomajiNextKana() {
    const RomajiLine& r = romajiLine;
    int32_t next = NextKanaPosition();
    if (next < 0 || next >= r.kanaCount) return 0;
    return Cp932FromKana(r.kana[next]);
}

int32_t RomajiKanaComplete() {
    int32_t next = NextKanaPosition();
    return next < 0 ? 0 : next;
}

int32_t RomajiNextKanaStarted() {
    const RomajiLine& r = romajiLine;
    if (!r.usable || r.complete || IsStrict()) return 0;
    int32_t next = NextKanaPosition();
    for (int32_t i = 0; i < r.liveCount; i++) {
        if (r.livePos[i] == next && r.liveMatched[i] > 0) return 1;
    }
    return 0;
}

int32_t RomajiKeyMissable(int32_t key) {
    if (key >= 'A' && key <= 'Z') return 1;
    return lineLiterals > 0 && (key == '-' || (key >= '0' && key <= '9'));
}

int32_t WritePrintedReading(const char* kanaCp932, char* out, int32_t maxBytes) {
    ReadKana(kanaCp932);
    int32_t at = 0;
    if (romajiLine.usable) {
        ComputeShown(false);
        at = AppendShown(0, out, 0, maxBytes);
    }
    out[at < maxBytes ? at : maxBytes] = 0;
    // The matcher's line is its own again only at the next StartRomajiLine.
    romajiLine.usable = 0;
    romajiLine.kanaCount = 0;
    return at;
}

const char* FindCourseKana(const char* reading) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; i < COURSE_ENTRIES && courseTable[s][i].picture != -1; i++) {
            if (courseTable[s][i].reading == reading) return courseKana[s][i];
        }
    }
    return nullptr;
}
