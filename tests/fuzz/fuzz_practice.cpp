// Fuzzes the practice history: any bytes as Save/Practice.Dat are loaded, every field comes
// out as a practice could have written it, and saving then loading gives the same history
// and the same file.
#include <cstring>
#include "typing/practice_history.h"
#include "typing/romaji_table.h"
#include "work_folder.h"

static const char path[] = "Save/Practice.Dat";

static bool Plausible(const PracticeSession& s) {
    if (s.method < 0 || s.method > 1 || s.level < 0 || s.level > 3) return false;
    if (s.cleared < 0 || s.cleared > 1 || s.lines < 0 || s.lines > PRACTICE_LINES_MAX) return false;
    for (int32_t k = 0; k < PRACTICE_FOCUS; k++) {
        if (s.focus[k] < -1 || s.focus[k] >= spellingRowCount) return false;
        // A practice of at most 20 lines, each typed at most four times more, 256 kana a line.
        if (s.typed[k] < 0 || s.typed[k] > 24 * 256 || s.missed[k] < 0 || s.missed[k] > s.typed[k]) return false;
    }
    return true;
}

static bool Same(const PracticeHistory& a, const PracticeHistory& b) {
    if (a.total != b.total || a.count != b.count) return false;
    for (int32_t i = 0; i < a.count; i++) {
        const PracticeSession& x = a.sessions[i];
        const PracticeSession& y = b.sessions[i];
        if (x.method != y.method || x.level != y.level || x.cleared != y.cleared || x.lines != y.lines) return false;
        if (std::memcmp(x.focus, y.focus, sizeof x.focus) || std::memcmp(x.typed, y.typed, sizeof x.typed) ||
            std::memcmp(x.missed, y.missed, sizeof x.missed))
            return false;
    }
    return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A history of an earlier run must not show through.
    PracticeSession earlier{};
    for (int32_t& slot : earlier.focus) slot = 3;
    for (int32_t i = 0; i < PRACTICE_SESSIONS; i++) AddPracticeSession(earlier);
    PutFile(path, data, size);
    LoadPracticeHistory();
    const PracticeHistory& h = practiceHistory;
    Require(h.count >= 0 && h.count <= PRACTICE_SESSIONS, "session count out of range");
    Require(h.total >= h.count, "fewer practices in all than sessions held");
    Require(h.total <= 1000000, "more practices than anyone could finish");
    Require(h.count == 0 || static_cast<size_t>(8 + 80 * h.count) <= size, "a session the file does not hold was read");
    for (int32_t i = 0; i < PRACTICE_SESSIONS; i++) {
        Require(Plausible(h.sessions[i]), "a session no practice could have written was kept");
        if (i >= h.count) Require(h.sessions[i].focus[0] == -1 && h.sessions[i].typed[0] == 0, "a session past the count");
    }

    PracticeHistory loaded = practiceHistory;
    SavePracticeHistory();
    std::vector<uint8_t> written = GetFile(path);
    Require(written.size() == 1288, "practice file not 1288 bytes");
    std::memset(&practiceHistory, 0x5a, sizeof practiceHistory);
    LoadPracticeHistory();
    Require(Same(practiceHistory, loaded), "history changed over a save and a load");
    SavePracticeHistory();
    Require(GetFile(path) == written, "second save differs from the first");
    return 0;
}
