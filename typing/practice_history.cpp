// Save/Practice.Dat: 322 little-endian int32 words, no header. Word 0 is the number of
// practices finished, word 1 the sessions held (0-16); then 16 sessions of 20 words, oldest
// first: input method, difficulty, cleared, lines, five focus slots, five counts typed, five
// counts missed, one word written 0. Each word is checked on its own: one that no practice
// could have written reads as its default, and the words of sessions past the count as none.
#include "typing/practice_history.h"
#include <cstring>
#include "platform/files.h"
#include "typing/romaji_table.h"
#include "typing/typing_prefs.h"

PracticeHistory practiceHistory;

static const char practicePath[] = "Save/Practice.Dat";
enum { SESSION_WORDS = 20, HEAD_WORDS = 2, FILE_WORDS = HEAD_WORDS + PRACTICE_SESSIONS * SESSION_WORDS };
// The most of one kana a practice can count: every line typed once, and once more for each
// of the three retries and the timeout that fails the play, the kana of a line counted up
// to 256. A larger count, or more practices than anyone could finish, comes from a damaged
// file and reads as none.
enum { LINE_KANA_COUNTED = 256, PRACTICE_KANA_LIMIT = (PRACTICE_LINES_MAX + 4) * LINE_KANA_COUNTED };
static const int32_t practicesLimit = 1000000;

static void EmptySession(PracticeSession& session) {
    std::memset(&session, 0, sizeof session);
    for (int32_t& slot : session.focus) slot = -1;
}

static int32_t InRange(int32_t value, int32_t low, int32_t high, int32_t otherwise) {
    return value >= low && value <= high ? value : otherwise;
}

static void ReadSession(const int32_t* w, PracticeSession& s) {
    s.method = InRange(w[0], 0, INPUT_METHODS - 1, 0);
    s.level = InRange(w[1], 0, 3, 0);
    s.cleared = InRange(w[2], 0, 1, 0);
    s.lines = InRange(w[3], 0, PRACTICE_LINES_MAX, 0);
    for (int32_t k = 0; k < PRACTICE_FOCUS; k++) {
        s.focus[k] = InRange(w[4 + k], -1, spellingRowCount - 1, -1);
        s.typed[k] = InRange(w[9 + k], 0, PRACTICE_KANA_LIMIT, 0);
        s.missed[k] = InRange(w[14 + k], 0, s.typed[k], 0);
    }
}

void LoadPracticeHistory() {
    PracticeHistory& h = practiceHistory;
    std::memset(&h, 0, sizeof h);
    for (PracticeSession& s : h.sessions) EmptySession(s);
    int32_t words[FILE_WORDS] = {};
    long got = ReadSaveWords(practicePath, words, FILE_WORDS);
    if (got < 1) return;
    h.count = InRange(words[1], 0, PRACTICE_SESSIONS, 0);
    // Sessions the file stops short of are not there at all.
    long whole = (got - HEAD_WORDS) / SESSION_WORDS;
    if (whole < 0) whole = 0;
    if (h.count > whole) h.count = static_cast<int32_t>(whole);
    for (int32_t i = 0; i < h.count; i++) ReadSession(words + HEAD_WORDS + i * SESSION_WORDS, h.sessions[i]);
    h.total = InRange(words[0], h.count, practicesLimit, h.count);
}

void SavePracticeHistory() {
    const PracticeHistory& h = practiceHistory;
    int32_t words[FILE_WORDS] = {};
    words[0] = h.total;
    words[1] = h.count;
    for (int32_t i = 0; i < PRACTICE_SESSIONS; i++) {
        const PracticeSession& s = h.sessions[i];
        int32_t* w = words + HEAD_WORDS + i * SESSION_WORDS;
        w[0] = s.method;
        w[1] = s.level;
        w[2] = s.cleared;
        w[3] = s.lines;
        for (int32_t k = 0; k < PRACTICE_FOCUS; k++) {
            w[4 + k] = s.focus[k];
            w[9 + k] = s.typed[k];
            w[14 + k] = s.missed[k];
        }
    }
    QueueSaveWords(practicePath, words, FILE_WORDS);
}

void AddPracticeSession(const PracticeSession& session) {
    PracticeHistory& h = practiceHistory;
    if (h.count == PRACTICE_SESSIONS) {
        std::memmove(h.sessions, h.sessions + 1, sizeof(PracticeSession) * (PRACTICE_SESSIONS - 1));
        h.count--;
    }
    h.sessions[h.count++] = session;
    if (h.total < practicesLimit) h.total++;
}
