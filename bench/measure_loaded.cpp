// The game on a busy machine: two processes that never sleep, one per core, at normal
// priority, as a build or a busy browser tab would be. Times, in real time, how long after
// its key the title hands over to the stage select, each preview change and each scene page
// turn take to reach the screen, and the longest frame's work.
#include "measure_loaded.h"
#include <sched.h>
#include <signal.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "measure_session.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scenes/scene_player.h"
#include "typing/stage_select.h"
#include "widgets/focus.h"
#include "widgets/title.h"

namespace {

// Children that StartSpinners forked and StopSpinners has not yet reaped. RunLoaded also takes its
// printed process count from here.
std::vector<pid_t> spinners;

void StartSpinners(int count) {
    for (int i = 0; i < count; i++) {
        pid_t child = fork();
        if (child == 0) {
            // The child stays in this loop and never returns into the game's code, so only a
            // signal ends it. The volatile counter keeps the compiler from dropping a loop that
            // has no other effect.
            volatile unsigned long spin = 0;
            for (;;) spin = spin + 1;
        }
        // A failed fork gives -1 and must stay out of the list: kill with -1 would signal every
        // process the user may signal.
        if (child > 0) spinners.push_back(child);
    }
}

void StopSpinners() {
    // All are killed before the first wait, so none goes on taking a core while another is being
    // reaped.
    for (pid_t child : spinners) kill(child, SIGKILL);
    for (pid_t child : spinners) waitpid(child, nullptr, 0);
    spinners.clear();
}

// Frames from a key's press until the condition holds; the real time that took, or -1.
double KeyToScreen(int32_t key, bool (*shown)()) {
    double start = ClockMs(CLOCK_MONOTONIC);
    PushKeyDown(key);
    bool seen = false;
    // The condition is tested after each frame, and the key goes up after the first one, so the
    // game sees it held for a single frame.
    for (int32_t i = 0; i < 2000 && !seen; i++) {
        if (!MeasuredFrame()) return -1;
        seen = shown();
        if (i == 0) PushKeyUp(key);
    }
    double took = ClockMs(CLOCK_MONOTONIC) - start;
    if (!seen) return -1;
    // The clock was read before this frame, so it is not in the result. When the condition held on
    // the very first frame, this is the frame that takes in the key's release before the caller
    // presses again.
    MeasuredFrame();
    return took;
}

// What the conditions below compare with. KeyToScreen takes a plain function pointer, which
// carries no values of its own, so RunLoaded sets these just before each call.
int32_t previewWanted = 0, pageBefore = 0, eventBefore = 0;
bool AtStageMenu() { return titleState == TITLE_DONE && selectState == SELECT_STAGES; }
bool PreviewShown() { return previewStage == previewWanted; }
// Either value changing counts as a turn, since another event can begin at the same page index.
bool PageShown() { return scenePlayer.pageIndex != pageBefore || scenePlayer.currentEvent != eventBefore; }
bool AtTitleMenu() { return titleState == TITLE_MENU; }
bool AtGallery() { return titleState == GALLERY_MENU; }
bool ScenePage() { return titleState == GALLERY_SCENE && scenePlayer.sceneState == SCENE_PAGE; }

double Worst(const std::vector<double>& values) {
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

}  // namespace

int RunLoaded(int32_t rounds) {
    if (!StartMeasuredGame(true)) return 1;
    // One a core the game may run on: under taskset that is fewer than the machine has.
    cpu_set_t allowed;
    int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                                                                     : static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    StartSpinners(cores);
    std::vector<double> toSelect, previews, pages;
    bool complete = FramesUntil(AtTitleMenu, 4000);
    for (int32_t round = 0; complete && round < rounds; round++) {
        complete = FocusOn(0, 1);
        double took = complete ? KeyToScreen(KEY_Z, AtStageMenu) : -1;
        complete = complete && took >= 0;
        toSelect.push_back(took);
        for (int32_t k = 0; complete && k < 8; k++) {
            previewWanted = (previewStage + 1) % 8;
            took = KeyToScreen(KEY_DOWN, PreviewShown);
            complete = took >= 0;
            previews.push_back(took);
        }
        complete = complete && KeyToScreen(KEY_X, AtTitleMenu) >= 0;
    }
    if (complete) complete = FocusOn(0, 2) && KeyToScreen(KEY_Z, AtGallery) >= 0;
    if (complete) complete = FocusOn(0, 1) && KeyToScreen(KEY_Z, ScenePage) >= 0;
    for (int32_t k = 0; complete && k < 20 * rounds; k++) {
        pageBefore = scenePlayer.pageIndex;
        eventBefore = scenePlayer.currentEvent;
        double took = KeyToScreen(KEY_Z, PageShown);
        complete = took >= 0;
        pages.push_back(took);
        for (int32_t i = 0; i < 20; i++) MeasuredFrame();
    }
    size_t spinning = spinners.size();
    StopSpinners();
    double longest = 0;
    for (const auto& entry : samplesByLabel) longest = std::max(longest, Worst(entry.second.wall));
    StopMeasuredGame();
    std::printf("\nA busy machine: %zu processes that never sleep beside the game, real time\n", spinning);
    std::printf("%-44s %10s\n", "", "worst");
    std::printf("%-44s %8.0fms\n", "title to the stage select, key to screen", Worst(toSelect));
    std::printf("%-44s %8.0fms\n", "stage select preview change, key to screen", Worst(previews));
    std::printf("%-44s %8.0fms\n", "scene page turn, key to screen", Worst(pages));
    std::printf("%-44s %8.1fms\n", "longest frame's work", longest);
    if (!complete) {
        std::printf("the session did not complete\n");
        return 1;
    }
    std::printf("SUMMARY loaded_select %.1f\nSUMMARY loaded_preview %.1f\nSUMMARY loaded_page %.1f\nSUMMARY loaded_frame %.1f\n",
                Worst(toSelect), Worst(previews), Worst(pages), longest);
    return 0;
}
