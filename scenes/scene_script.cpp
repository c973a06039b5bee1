#include "scenes/scene_script.h"

const char markerSC[] = "SC", markerC[] = "C", markerCG[] = "CG", markerCGR[] = "CGR",
           markerBK[] = "BK", markerA[] = "A", markerEND[] = "END";
PageEntry pageTable[PAGE_TABLE_SIZE];
int32_t pageCount = 0;

void IndexScript(const char* const*) {}
