// The practice's choice of kana and lines. Lines are taken one at a time, each time the one
// whose focus kana are densest per letter, and a kana already well covered counts for less
// at every further occurrence, so the practice spreads over all five instead of repeating
// the single weakest.
#include "typing/practice_pick.h"
#include "platform/cp932.h"
#include <cstring>
#include "data/course_kana.h"
#include "typing/kana_record.h"
#include "typing/kana_table.h"
#include "typing/own_text_chars.h"
#include "typing/own_text_lines.h"
#include "typing/romaji_table.h"
#include "typing/records.h"
#include "typing/romaji.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"

PracticePick practicePick;

// A long text offers more lines than a practice could ever want: the first this many of those
// that hold a focus kana are plenty to choose from.
enum { OWN_POOL_LINES = 2048, POOL_LINES = STAGE_COUNT * COURSE_ENTRIES + OWN_POOL_LINES };
// Enough typing for a few minutes at a beginner's pace; past it the practice stops at 15 lines.
enum { PRACTICE_LETTERS = 450, LINE_OVERHEAD = 12 };
// A kana twice as slow as the player's average weighs like one missed every other time.
static const double slowWeight = 0.5;
// A key a quarter slower than the player's average is within an even typist's spread.
static const double slowMargin = 0.25;
enum { FEW_MISSES_TELL = 3 };
static const double coverDecay = 0.85;

// The kana beginners trip on most, most first, for a player with no judged kana yet:
// っ, typed as the next consonant doubled; ん, which needs NN before a vowel, Y or N;
// づ and ぢ, which are DU and DI where the ear says ZU and JI; を, WO where one hears O;
// the しゃ and しょ pairs, one syllable from two kana; ふ, FU or HU; ち and つ, whose TI
// and TU look nothing like how they sound.
static const char32_t beginnerKana[][2] = {
    {U'っ', 0}, {U'ん', 0}, {U'づ', 0}, {U'を', 0}, {U'し', U'ゃ'}, {U'ぢ', 0},
    {U'し', U'ょ'}, {U'ふ', 0}, {U'ち', 0}, {U'つ', 0},
};
// In kana input the spelling is the key itself, so beginners trip on the hand instead: the
// small kana and を, which need Shift; ぱ and ぷ, whose ゜ is the far key right of P; and the
// kana of the layout's edges, away from the home row: ろ beside the right Shift, む and け
// right of the ゜ and れ keys, へ and ほ at the top right, ぬ on the 1 key.
static const char32_t kanaBeginnerKana[][2] = {
    {U'っ', 0}, {U'ぱ', 0}, {U'を', 0}, {U'ろ', 0}, {U'し', U'ょ'}, {U'む', 0},
    {U'ぷ', 0}, {U'へ', 0}, {U'ぬ', 0}, {U'け', 0},
};

static int32_t poolStage[POOL_LINES], poolLine[POOL_LINES];
static int8_t poolFocus[POOL_LINES][PRACTICE_FOCUS];
static int16_t poolLetters[POOL_LINES];
static int32_t poolCount;

int32_t StagePlayed(int32_t stage) {
    if (stage < 0 || stage >= STAGE_COUNT) return 0;
    if (stageRecords.times[stage] > 0.0) return 1;
    for (int32_t level = 0; level < 4; level++) {
        if (stageRecords.marks[stage][level] != 0) return 1;
        if (ScoreFor(stage, level, INPUT_ROMAJI).playCount > 0) return 1;
        if (ScoreFor(stage, level, INPUT_KANA).playCount > 0) return 1;
    }
    return 0;
}

static int32_t KanaSlots(const char32_t* kana, int32_t length, int32_t* slots, int32_t max) {
    int32_t count = 0;
    for (int32_t p = 0; p < length && count < max; p++) {
        if (kana[p] == 0) continue;
        int32_t pair = p + 1 < length && kana[p + 1] ? KanaSlot(kana[p], kana[p + 1]) : -1;
        if (pair >= 0) {
            slots[count++] = pair;
            p++;
            continue;
        }
        int32_t single = KanaSlot(kana[p], 0);
        if (single >= 0) slots[count++] = single;
    }
    return count;
}

int32_t LineKanaSlots(const char* kanaCp932, int32_t* slots, int32_t max) {
    char32_t kana[LINE_SLOTS];
    int32_t length = 0;
    for (const char* k = kanaCp932; k && k[0] && k[1] && length < LINE_SLOTS; k += 2) {
        kana[length++] = KanaFromCp932(k);
    }
    return KanaSlots(kana, length, slots, max);
}

// Digits, letters and - have no slot: they stand as 0 between the kana, as a kana the table
// lacks does, so no pair is made across them.
int32_t TypedKanaSlots(const char* typed, int32_t* slots, int32_t max) {
    char32_t kana[LINE_SLOTS];
    int32_t length = 0;
    int32_t end = static_cast<int32_t>(std::strlen(typed));
    for (int32_t at = 0; at < end && length < LINE_SLOTS;) {
        int32_t n = 1;
        char32_t c = DecodeUtf8(typed, at, end, &n);
        kana[length++] = c < 0x80 ? 0 : c;
        at += n;
    }
    return KanaSlots(kana, length, slots, max);
}

static int32_t OwnLineCount() {
    return ownText.lines ? ownText.lineCount : 0;
}

int32_t ReadingLetters(const char* reading) {
    int32_t n = 0;
    while (reading && reading[n] != '\0' && reading[n] != ' ') n++;
    return n;
}

// Keys one kana of the slot takes the way the player types it, so that a kana of three
// letters is not taken for slow beside one of one: in romaji the length of the spelling the
// player last used (the printed reading's until then), in kana input its strokes.
static int32_t SlotKeys(int32_t method, int32_t slot) {
    if (slot < 0 || slot >= spellingRowCount) return 1;
    const SpellingRow& row = spellingRows[slot];
    int32_t keys = 0;
    if (method == INPUT_KANA) {
        char32_t strokes[2];
        for (char32_t k : row.kana)
            if (k != 0) keys += SplitKana(k, strokes);
        return keys > 0 ? keys : 1;
    }
    // ん is N or NN by what follows it, whichever the player used last: it counts as the
    // longer, so its quick lone Ns never make it look slow.
    if (slot == rowSyllabicN) return 2;
    int32_t variant = PreferredSpelling(slot);
    int32_t count = SpellingCount(slot);
    if (variant < 0 || variant > count) variant = 0;
    if (variant < count) {
        for (const char* c = row.spellings[variant]; c && *c; c++) keys++;
    } else if (slot == rowSmallTsu) {
        keys = 1;       // the first of the doubled consonant
    } else {
        for (char32_t k : row.kana)     // a pair typed one kana at a time
            if (k != 0 && FindSpellingRow(k, 0) != slot) keys += SlotKeys(method, FindSpellingRow(k, 0));
    }
    return keys > 0 ? keys : 1;
}

static double SecondsPerKey(int32_t method, int32_t slot) {
    return kanaRecord[method][slot].seconds / SlotKeys(method, slot);
}

static double AverageSecondsPerKey(int32_t method) {
    double sum = 0.0;
    int32_t count = 0;
    for (int32_t slot = 0; slot < KANA_SLOTS; slot++) {
        if (!KanaJudged(method, slot) || !(kanaRecord[method][slot].seconds > 0.0)) continue;
        sum += SecondsPerKey(method, slot);
        count++;
    }
    return count > 0 ? sum / count : 0.0;
}

// A kana typed too seldom to be judged still says enough once it has been missed this often.
static int32_t TellsByItsMisses(int32_t method, int32_t slot) {
    return kanaRecord[method][slot].missed >= FEW_MISSES_TELL;
}

static double Weakness(int32_t method, int32_t slot, double average) {
    bool judged = KanaJudged(method, slot);
    if (!judged && !TellsByItsMisses(method, slot)) return -1.0;
    const KanaStat& stat = kanaRecord[method][slot];
    double miss = stat.missRate >= 0.0 && stat.missRate <= 1.0 ? stat.missRate : 0.0;
    // Slowness needs the samples, and counts only beyond the spread of an even typist's keys.
    double slow = 0.0;
    if (judged && average > 0.0 && stat.seconds > 0.0) slow = SecondsPerKey(method, slot) / average - 1.0;
    if (!(slow > slowMargin)) slow = 0.0;
    if (slow > 1.0) slow = 1.0;
    return miss + slowWeight * slow;
}

double KanaWeakness(int32_t method, int32_t slot) {
    return Weakness(method, slot, AverageSecondsPerKey(method));
}

static void ChoosePlayedStages() {
    PracticePick& pick = practicePick;
    int32_t any = 0;
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        pick.stagePlayed[s] = StagePlayed(s);
        any |= pick.stagePlayed[s];
    }
    if (!any) pick.stagePlayed[0] = 1;
}

// Marks the slots the pool's lines hold, so no focus kana is one the lines cannot give.
static void FindPoolSlots(uint8_t* present) {
    std::memset(present, 0, KANA_SLOTS);
    int32_t slots[LINE_SLOTS];
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        if (!practicePick.stagePlayed[s]) continue;
        for (int32_t i = 0; i < COURSE_ENTRIES && courseTable[s][i].picture != -1; i++) {
            int32_t n = LineKanaSlots(courseKana[s][i], slots, LINE_SLOTS);
            for (int32_t k = 0; k < n; k++) present[slots[k]] = 1;
        }
    }
    for (int32_t i = 0; i < OwnLineCount(); i++) {
        int32_t n = TypedKanaSlots(ownText.lines[i].typed, slots, LINE_SLOTS);
        for (int32_t k = 0; k < n; k++) present[slots[k]] = 1;
    }
}

static void AddFocus(int32_t slot) {
    PracticePick& pick = practicePick;
    if (slot < 0 || pick.focusCount >= PRACTICE_FOCUS) return;
    for (int32_t k = 0; k < pick.focusCount; k++)
        if (pick.focus[k] == slot) return;
    pick.focus[pick.focusCount++] = slot;
}

// The weakest first: the kana the player misses or is slow on. A record that shows neither
// gives its judged kana by what little weakness they have; only a player with no judged kana
// at all gets the beginners' kana.
static void ChooseFocus(int32_t method, const uint8_t* present, double* weight) {
    PracticePick& pick = practicePick;
    double average = AverageSecondsPerKey(method);
    double weakness[KANA_SLOTS];
    for (int32_t slot = 0; slot < KANA_SLOTS; slot++)
        weakness[slot] = present[slot] ? Weakness(method, slot, average) : -1.0;
    // While the record shows misses, the practice drills those alone: slowness is read from
    // key times that a busy desktop or a pause to think can stretch, a miss is not.
    bool anyMissed = false;
    for (int32_t slot = 0; slot < KANA_SLOTS; slot++)
        if (weakness[slot] > 0.0 && kanaRecord[method][slot].missed > 0) anyMissed = true;
    if (anyMissed)
        for (int32_t slot = 0; slot < KANA_SLOTS; slot++)
            if (weakness[slot] > 0.0 && kanaRecord[method][slot].missed == 0) weakness[slot] = 0.0;
    static const double leastWeakness[2] = {0.0, -1.0};
    for (double least : leastWeakness) {
        while (pick.focusCount < PRACTICE_FOCUS) {
            int32_t worst = -1;
            for (int32_t slot = 0; slot < KANA_SLOTS; slot++)
                if (weakness[slot] > least && (worst < 0 || weakness[slot] > weakness[worst])) worst = slot;
            if (worst < 0) break;
            weight[pick.focusCount] = weakness[worst];
            AddFocus(worst);
            weakness[worst] = -1.0;
        }
        if (pick.focusCount > 0) break;
    }
    pick.fromHistory = pick.focusCount > 0;
    // A judged kana never missed and never slow still deserves a share of the lines.
    for (int32_t k = 0; k < pick.focusCount; k++) weight[k] += 0.05;
    if (pick.fromHistory) return;
    for (const auto& kana : method == INPUT_KANA ? kanaBeginnerKana : beginnerKana) {
        int32_t slot = KanaSlot(kana[0], kana[1]);
        if (slot < 0 || !present[slot]) continue;
        int32_t before = pick.focusCount;
        AddFocus(slot);
        if (pick.focusCount > before) weight[before] = 1.0;
    }
}

static void FillPool() {
    PracticePick& pick = practicePick;
    poolCount = 0;
    int32_t slots[LINE_SLOTS];
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        if (!pick.stagePlayed[s]) continue;
        for (int32_t i = 0; i < COURSE_ENTRIES && courseTable[s][i].picture != -1; i++) {
            int32_t n = LineKanaSlots(courseKana[s][i], slots, LINE_SLOTS);
            int32_t at = poolCount++;
            poolStage[at] = s;
            poolLine[at] = i;
            poolLetters[at] = static_cast<int16_t>(ReadingLetters(courseTable[s][i].reading));
            std::memset(poolFocus[at], 0, sizeof poolFocus[at]);
            for (int32_t k = 0; k < n; k++)
                for (int32_t f = 0; f < pick.focusCount; f++)
                    if (slots[k] == pick.focus[f] && poolFocus[at][f] < 127) poolFocus[at][f]++;
        }
    }
    // The player's own lines join only where they hold a focus kana: a text's other lines are
    // the player's to play as the text.
    int32_t own = 0;
    for (int32_t i = 0; i < OwnLineCount() && own < OWN_POOL_LINES; i++) {
        int32_t n = TypedKanaSlots(ownText.lines[i].typed, slots, LINE_SLOTS);
        int32_t at = poolCount;
        std::memset(poolFocus[at], 0, sizeof poolFocus[at]);
        int32_t held = 0;
        for (int32_t k = 0; k < n; k++)
            for (int32_t f = 0; f < pick.focusCount; f++)
                if (slots[k] == pick.focus[f] && poolFocus[at][f] < 127) {
                    poolFocus[at][f]++;
                    held = 1;
                }
        if (!held) continue;
        poolStage[at] = PRACTICE_OWN_TEXT;
        poolLine[at] = i;
        poolLetters[at] = static_cast<int16_t>(ReadingRowLetters(ownText.lines[i].typed));
        poolCount++;
        own++;
    }
}

static double Gain(int32_t at, const double* weight, const int32_t* covered) {
    double gain = 0.0;
    for (int32_t f = 0; f < practicePick.focusCount; f++) {
        double share = weight[f];
        for (int32_t n = 0; n < covered[f]; n++) share *= coverDecay;
        for (int32_t n = 0; n < poolFocus[at][f]; n++) {
            gain += share;
            share *= coverDecay;
        }
    }
    return gain / (poolLetters[at] + LINE_OVERHEAD);
}

static void ChooseLines(const double* weight) {
    PracticePick& pick = practicePick;
    static uint8_t taken[POOL_LINES];
    std::memset(taken, 0, sizeof taken);
    int32_t covered[PRACTICE_FOCUS] = {};
    int32_t letters = 0;
    while (pick.lineCount < PRACTICE_LINES_MAX && pick.lineCount < poolCount) {
        if (pick.lineCount >= PRACTICE_LINES_MIN && letters >= PRACTICE_LETTERS) break;
        int32_t best = -1;
        double bestGain = -1.0;
        for (int32_t at = 0; at < poolCount; at++) {
            if (taken[at]) continue;
            double gain = Gain(at, weight, covered);
            if (gain > bestGain) {
                bestGain = gain;
                best = at;
            }
        }
        // Past the least a practice holds, lines without a focus kana are not worth typing.
        if (best < 0 || (pick.lineCount >= PRACTICE_LINES_MIN && !(bestGain > 0.0))) break;
        taken[best] = 1;
        for (int32_t f = 0; f < pick.focusCount; f++) covered[f] += poolFocus[best][f];
        letters += poolLetters[best];
        pick.lineCount++;
    }
    // In the order the stages tell them, so the pictures move forward through the play.
    pick.lineCount = 0;
    for (int32_t at = 0; at < poolCount; at++) {
        if (!taken[at]) continue;
        pick.stage[pick.lineCount] = poolStage[at];
        pick.line[pick.lineCount] = poolLine[at];
        pick.ownLines += poolStage[at] == PRACTICE_OWN_TEXT;
        pick.lineCount++;
    }
}

void PickPractice(int32_t method) {
    if (method < 0 || method >= INPUT_METHODS) method = INPUT_ROMAJI;
    PracticePick& pick = practicePick;
    std::memset(&pick, 0, sizeof pick);
    for (int32_t& slot : pick.focus) slot = -1;
    ChoosePlayedStages();
    uint8_t present[KANA_SLOTS];
    FindPoolSlots(present);
    double weight[PRACTICE_FOCUS] = {};
    ChooseFocus(method, present, weight);
    FillPool();
    ChooseLines(weight);
}
