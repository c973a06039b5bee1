// Clear marks and clear times, and their 800-byte file Save/Save.Dat.
#pragma once
#include <cstdint>

struct StageRecords {
    int32_t marks[8][4];    // 0 none, 1 cleared, 2 cleared without losing a retry
    double times[10];       // seconds of the latest clear per stage; 8, 9 only travel
};
extern StageRecords stageRecords;
extern double recordImage[100];

void SaveRecords();
void LoadRecords();
void ClearRecords();
// True when the records in memory, or those in Save/Save.Dat that continuing would bring
// back, hold a clear mark or a clear time: what a new game would erase.
bool AnyClear();
