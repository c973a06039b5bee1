// Prints the pages of one story event as the scene player indexes them, one page a line:
// its background (0 picture, -1 black), the full-screen picture number and how many text
// lines it shows. The end-to-end scripts check the pages they turn to against this.
// Usage: scene_pages EVENT
#include <cstdio>
#include <cstdlib>
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "services/settings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: scene_pages EVENT\n", stderr);
        return 2;
    }
    int event = std::atoi(argv[1]);
    if (event < 0 || event >= EVENT_COUNT) return 2;
    settings.textMode = 0;
    scenePlayer.currentEvent = event;
    IndexScript(sceneScripts[event]);
    for (int page = 0; page < pageCount; ++page)
        std::printf("%d %d %d\n", pageTable[page].background, pageTable[page].picture, pageTable[page].lineCount);
    return 0;
}
