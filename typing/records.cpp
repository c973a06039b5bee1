#include "typing/records.h"

StageRecords stageRecords;
double recordImage[100];

void SaveRecords() {}
void LoadRecords() {}
void ClearRecords() {}
