// Checks what a replay showed against the best's record it replays, for the replay scenario:
// replay_check GHOST OBSERVATIONS, the observations one a line as `shot_probe play` prints
// them (lines done, clock in ms, letters typed, 1 while a miss flashes). Prints the letters
// the record matched on each line, one line each, then checks that on every line one start
// time explains every observation: the letters typed by then are the record's keys up to
// that moment into the line, within one frame. The first line starts at 0, as the clock
// stands still until its first key. Exit status 0 when they agree.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "typing/ghost_record.h"

namespace {

// A frame of 15 ms, and the clock shown in hundredths, which lags the clock by up to 10 ms.
const int frameMs = 15, shownMs = 10;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: replay_check GHOST OBSERVATIONS\n", stderr);
        return 2;
    }
    static uint8_t bytes[GHOST_FILE_BYTES];
    FILE* file = std::fopen(argv[1], "rb");
    if (!file) return 2;
    long size = static_cast<long>(std::fread(bytes, 1, sizeof bytes, file));
    std::fclose(file);
    static GhostRecord record;
    if (!ReadGhostBytes(bytes, size, record)) {
        std::fputs("the ghost file holds no keys\n", stderr);
        return 1;
    }
    int lines = 0;
    for (int k = 0; k < record.count; k++)
        if (record.keys[k].line + 1 > lines) lines = record.keys[k].line + 1;
    std::vector<std::vector<int>> matchedMs(lines);
    for (int line = 0; line < lines; line++) {
        std::string letters;
        for (int k = record.lineFirst[line]; k < record.lineEnd[line]; k++) {
            if (!record.keys[k].matched) continue;
            letters += static_cast<char>(record.keys[k].key);
            matchedMs[line].push_back(record.keys[k].ms);
        }
        std::printf("%s\n", letters.c_str());
    }
    FILE* seen = std::fopen(argv[2], "r");
    if (!seen) return 2;
    std::vector<double> low(lines, -1e18), high(lines, 1e18);
    low[0] = high[0] = 0.0;
    std::vector<int> count(lines, 0);
    long done, clock, typed, flash;
    int bad = 0;
    while (std::fscanf(seen, "%ld %ld %ld %ld", &done, &clock, &typed, &flash) == 4) {
        if (done < 0 || done >= lines || flash) continue;     // a flashing row shakes
        const std::vector<int>& ms = matchedMs[done];
        long n = static_cast<long>(ms.size());
        // A row typed whole is blank to its end and beyond.
        if (typed > n) typed = n;
        // The line began at S: the last key shown came at S + ms[typed - 1] at or before the
        // clock, and the next one not yet.
        double from = typed < n ? clock - ms[typed] - frameMs : -1e18;
        double to = typed > 0 ? clock + shownMs - ms[typed - 1] + frameMs : 1e18;
        if (done == 0) {
            if (!(from <= 0.0 && 0.0 <= to)) {
                std::fprintf(stderr, "line 1 at %ld ms shows %ld letters typed\n", clock, typed);
                bad++;
            }
        } else {
            if (from > low[done]) low[done] = from;
            if (to < high[done]) high[done] = to;
        }
        count[done]++;
    }
    std::fclose(seen);
    int observed = 0;
    for (int line = 0; line < lines; line++) {
        if (count[line] > 0) observed++;
        if (line > 0 && low[line] > high[line]) {
            std::fprintf(stderr, "line %d: no start time explains its %d observations (%.0f ms past the latest)\n",
                         line + 1, count[line], low[line] - high[line]);
            bad++;
        }
    }
    std::fprintf(stderr, "%d lines observed of %d\n", observed, lines);
    return bad == 0 ? 0 : 1;
}
