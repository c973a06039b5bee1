// Save/History.csv: one row for every play, for the player to take to a spreadsheet.
#pragma once
#include <cstdint>
#include <ctime>

enum { HISTORY_ROWS = 10000, HISTORY_ROW_BYTES = 160 };
enum { HISTORY_OWN_TEXT = -2 };
enum { PLAY_ENDED_CLEAR = 0, PLAY_ENDED_FAILED = 1, PLAY_ENDED_LEFT = 2 };

struct HistoryEntry {
    std::time_t when;
    int32_t stage;              // 0-7, -1 for a 苦手練習, HISTORY_OWN_TEXT for a player's text
    int32_t level, method;
    double keysPerSecond;
    int32_t misses;
    double accuracy;            // percent
    int32_t ended;              // PLAY_ENDED_*
};

// The rows in memory, oldest first from historyFirst, as the file holds them (UTF-8).
extern char historyRows[HISTORY_ROWS][HISTORY_ROW_BYTES];
extern int32_t historyCount, historyFirst;

// At start-up: the rows of the file as it stands; a line too long, or holding a control
// character, is not a row the game wrote and is dropped.
void LoadHistory();
// Joins the rows, the oldest dropped beyond HISTORY_ROWS; written by SaveHistory.
void AddHistoryEntry(const HistoryEntry& entry);
void ClearHistory();
// The whole file through the atomic save (never creating Save/).
void SaveHistory();
// At the start of every play, practice included.
void StartPlayHistory();
// When a play ends (a clear as its last line is done, a failure, or leaving by the pause
// dialog): its row, with the time now, written at once; once a play.
void StorePlayHistory(int32_t ended);
