// The replay of a best. The play's own steps run it (matching, the row, the gauge, the line
// ends and the clear), so it looks as the best looked; only the keys come from the record,
// each in the first frame whose clock has reached its time into the line, as the best's
// came in the frame that read it. The first line waits a second before the first key, with
// the clock stopped, as the best's waited for the player.
#include "typing/replay.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "services/palette.h"
#include "typing/ghost_record.h"
#include "typing/typing_prefs.h"
#include "widgets/menu_draw.h"

int32_t replayPlaying = 0;

enum { LEAD_FRAMES = 60 };
static int32_t leadFrames = 0;
static int32_t replayLine = 0, replayNext = 0, replayEnd = 0;
static double replayLineStart = 0.0;
// Until the first key has come: the clock stands still until then, as it did for the best,
// so that key comes when the lead is over, whatever time it carries (a tick of the clock may
// have come between its reset and its stop), and the line's other keys keep their distance.
static int32_t firstKeyPending = 0;
// How late the line's last key came after its time: a key comes in the first frame at or
// after its time, up to a frame late, and the next line begins a frame after it, as the
// best's did after its own. The next line's times count from where it would have begun had
// that key come on time, so the lateness does not add up over the lines and the clock
// reads at each key what it read for the best.
static double lastLateness = 0.0;

bool CanReplay(int32_t stage, int32_t level) {
    return GhostStored(stage, level, InputMethod());
}

void BeginReplay() {
    replayPlaying = 1;
    leadFrames = LEAD_FRAMES;
    firstKeyPending = 1;
    BorrowTypingPrefs();
}

void StartReplayLine(int32_t line, double now) {
    replayLine = line;
    replayLineStart = now - (line > 0 ? lastLateness : 0.0);
    lastLateness = 0.0;
    if (line > 0) firstKeyPending = 0;      // the best skipped the first line
    if (line < 0 || line >= GHOST_LINES) {
        replayNext = replayEnd = 0;
        return;
    }
    replayNext = bestRecord.lineFirst[line];
    replayEnd = bestRecord.lineEnd[line];
    // A line typed again after its gauge ran out starts from its first key again.
}

int32_t TakeReplayKey(double now, int32_t* matched) {
    *matched = 0;
    if (replayLine == 0 && firstKeyPending && leadFrames > 0) {
        leadFrames--;
        return REPLAY_NO_KEY;
    }
    if (replayNext >= replayEnd) return REPLAY_LINE_OVER;
    const GhostKey& key = bestRecord.keys[replayNext];
    if (firstKeyPending) {
        firstKeyPending = 0;
        replayLineStart = now - key.ms / 1000.0;
    }
    // The record rounds each key's time to the millisecond; the same rounding here.
    double ms = (now - replayLineStart) * 1000.0 + 0.5;
    if (!(ms >= 0.0)) ms = 0.0;
    if (ms < key.ms) return REPLAY_NO_KEY;
    replayNext++;
    lastLateness = now - replayLineStart - key.ms / 1000.0;
    if (!(lastLateness > 0.0)) lastLateness = 0.0;
    *matched = key.matched;
    return key.key;
}

int32_t ReplayEmpty() {
    return bestRecord.count <= 0 ? 1 : 0;
}

void FinishReplay() {
    if (!replayPlaying) return;
    replayPlaying = 0;
    firstKeyPending = 0;
    ReturnTypingPrefs();
}

void DrawReplaySign() {
    DrawPanel(700, 8, 316, 36);
    PutText(716, 14, "リプレイ　スペース：終わる", palette.white, 0);
}
