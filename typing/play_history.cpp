// Save/History.csv, UTF-8 with a byte order mark so that spreadsheets read its kana: a header
// row, then one row a play, oldest first, at most 10,000; the file is written whole.
#include "typing/play_history.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "platform/cp932.h"
#include "platform/files.h"
#include "typing/grades.h"
#include "typing/play_counts.h"
#include "typing/practice.h"
#include "typing/stage_select.h"
#include "typing/text_play.h"

char historyRows[HISTORY_ROWS][HISTORY_ROW_BYTES];
int32_t historyCount = 0, historyFirst = 0;

static const char historyPath[] = "Save/History.csv";
static const char byteOrderMark[] = "\xEF\xBB\xBF";
static const char header[] = "date,stage,difficulty,input,keys_per_second,misses,accuracy_percent,score,grade,result";
static const char* const levelNames[4] = {"Easy", "Normal", "Hard", "Lunatic"};
static const char* const endings[3] = {"clear", "failed", "left"};
enum { FILE_BYTES = 3 + sizeof header + 1 + HISTORY_ROWS * HISTORY_ROW_BYTES };
static char fileBytes[FILE_BYTES];

void ClearHistory() {
    historyCount = 0;
    historyFirst = 0;
}

static void AddRow(const char* row, size_t length) {
    if (length == 0 || length >= HISTORY_ROW_BYTES) return;
    int32_t at;
    if (historyCount < HISTORY_ROWS) {
        at = (historyFirst + historyCount) % HISTORY_ROWS;
        historyCount++;
    } else {
        at = historyFirst;
        historyFirst = (historyFirst + 1) % HISTORY_ROWS;
    }
    std::memcpy(historyRows[at], row, length);
    historyRows[at][length] = '\0';
}

void LoadHistory() {
    ClearHistory();
    long got = ReadSaveFile(historyPath, fileBytes, sizeof fileBytes);
    if (got <= 0) return;
    long at = 0;
    if (got >= 3 && std::memcmp(fileBytes, byteOrderMark, 3) == 0) at = 3;
    while (at < got) {
        long end = at;
        bool plain = true;
        while (end < got && fileBytes[end] != '\n') {
            unsigned char c = static_cast<unsigned char>(fileBytes[end]);
            if (c < 32 && c != '\r') plain = false;
            end++;
        }
        long length = end;
        if (length > at && fileBytes[length - 1] == '\r') length--;
        // A line cut off by the end of a file the game did not write whole is no row.
        bool whole = end < got;
        size_t size = static_cast<size_t>(length - at);
        bool isHeader = size == sizeof header - 1 && std::memcmp(fileBytes + at, header, size) == 0;
        if (plain && whole && !isHeader && std::memchr(fileBytes + at, '\r', size) == nullptr)
            AddRow(fileBytes + at, size);
        at = end + 1;
    }
}

// The row's words are the game's CP932, the file UTF-8.
void AddHistoryEntry(const HistoryEntry& e) {
    char date[32] = "";
    std::tm local;
    if (localtime_r(&e.when, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    char stage[32];
    if (e.stage == HISTORY_OWN_TEXT) std::snprintf(stage, sizeof stage, "%s", Cp932ToUtf8("じぶんの文章").c_str());
    else if (e.stage < 0) std::snprintf(stage, sizeof stage, "%s", Cp932ToUtf8("苦手練習").c_str());
    else std::snprintf(stage, sizeof stage, "Stage %d", e.stage + 1);
    double score = GradeScore(e.keysPerSecond, e.accuracy);
    std::string grade = Cp932ToUtf8(GradeName(GradeStep(score, e.method)));
    int32_t level = e.level >= 0 && e.level < 4 ? e.level : 0;
    int32_t ended = e.ended >= 0 && e.ended < 3 ? e.ended : 0;
    char row[HISTORY_ROW_BYTES];
    int32_t length = std::snprintf(row, sizeof row, "%s,%s,%s,%s,%.2f,%d,%.1f,%.1f,%s,%s", date, stage,
                                   levelNames[level], e.method == 1 ? "Kana" : "Romaji", e.keysPerSecond, e.misses,
                                   e.accuracy, score, grade.c_str(), endings[ended]);
    if (length > 0 && length < HISTORY_ROW_BYTES) AddRow(row, static_cast<size_t>(length));
}

void SaveHistory() {
    size_t size = 0;
    auto put = [&size](const char* text, size_t length) {
        std::memcpy(fileBytes + size, text, length);
        size += length;
    };
    put(byteOrderMark, 3);
    put(header, sizeof header - 1);
    put("\n", 1);
    for (int32_t i = 0; i < historyCount; i++) {
        const char* row = historyRows[(historyFirst + i) % HISTORY_ROWS];
        put(row, std::strlen(row));
        put("\n", 1);
    }
    QueueSaveFile(historyPath, fileBytes, size);
}

static int32_t rowStored = 1;

void StartPlayHistory() { rowStored = 0; }

void StorePlayHistory(int32_t ended) {
    // A failed play can still be left by the pause dialog: it was one play.
    if (rowStored) return;
    rowStored = 1;
    HistoryEntry e;
    e.when = std::time(nullptr);
    e.stage = practicePlaying ? -1 : ownTextPlaying ? HISTORY_OWN_TEXT : stageIndex;
    e.level = difficulty;
    e.method = playCounts.method;
    e.keysPerSecond = PlayKeysPerSecond();
    e.misses = playCounts.missedKeys;
    e.accuracy = PlayAccuracy();
    e.ended = ended;
    AddHistoryEntry(e);
    SaveHistory();
}
