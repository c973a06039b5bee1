// One play of a stage: typed letters matched against the line's reading (in kana input, key
// strokes against its kana), the time gauge, retries lost to timeouts and paid for skips,
// the clear, the perfect screen and failure.
#include "typing/stage_play.h"
#include <cstring>
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "services/picture_pool.h"
#include "services/sound_bank.h"
#include "scenes/unlock_flags.h"
#include "services/handover.h"
#include "services/input.h"
#include "services/stage_clock.h"
#include "typing/kana_input.h"
#include "typing/ghost_record.h"
#include "typing/kana_record.h"
#include "typing/key_sounds.h"
#include "typing/letter_keys.h"
#include "typing/miss_keys.h"
#include "typing/pace.h"
#include "typing/play_counts.h"
#include "typing/play_history.h"
#include "typing/practice.h"
#include "typing/records.h"
#include "typing/replay.h"
#include "typing/romaji.h"
#include "typing/play_lines.h"
#include "typing/stage_select.h"
#include "typing/text_play.h"
#include "typing/typing_prefs.h"
#include "widgets/confirm.h"

StagePlay stagePlay;

enum { LONGEST_READING = 255, SHORT_LINE = 20, FULL_RETRIES = 3 };
static const int32_t unitsPerLetter[4] = {40, 30, 15, 10};
// The number a line's picture counts from, and the picture the play opens on and comes back
// to: a stage's own, or those a play of a player's text chose.
static int32_t pictureBase = 3, openingPicture = 3;

// Decoding a full-screen picture takes about a frame: the pictures the course shows from
// this line on are decoded ahead in the background, so a line's clear never waits for the
// next one. The next to come goes first, then the stage's own picture, which the stage
// select shows again when the play ends or is paused; those already passed are let go,
// or they would hold the cache's room ahead of the ones still to come.
static void WarmCoursePictures(int32_t fromLine) {
    const StagePlay& p = stagePlay;
    int32_t own = openingPicture;
    int32_t numbers[WANTED_PICTURES];
    int32_t count = 0;
    auto add = [&numbers, &count](int32_t number) {
        for (int32_t k = 0; k < count; k++)
            if (numbers[k] == number) return;
        if (count < WANTED_PICTURES) numbers[count++] = number;
    };
    // The first line shows the stage's own picture, whatever number it carries.
    if (fromLine == 0) add(own);
    for (int32_t i = fromLine > 0 ? fromLine : 1; i < p.lineCount; i++) {
        if (p.work[i].picture <= 0) continue;
        add(pictureBase + p.work[i].picture);
        if (count == 1) add(own);
    }
    add(own);
    WarmPictures(PICTURE_SCENE, numbers, count);
}

static void PlayEffectUnlessPlaying(int32_t effect) {
    if (!IsSoundPlaying(effect)) StartSound(effect, PLAY_ONCE, 1);
}

void StartStage(const CourseEntry* course) {
    int32_t base = stagePictureBase[stageIndex >= 0 && stageIndex < STAGE_COUNT ? stageIndex : 0];
    StartStageOn(course, base, base);
}

void StartStageOn(const CourseEntry* course, int32_t base, int32_t opening) {
    StagePlay& p = stagePlay;
    pictureBase = base;
    openingPicture = opening;
    // The first line waits for the player: reading it costs no gauge and no time. The clock is
    // held before it is zeroed, or the timer thread could tick once while the play is set up.
    p.firstKeyWaiting = 1;
    clockPaused.store(1);
    StageTimer.store(0.0);
    p.lineCount = 0;
    for (int32_t i = 0; i < COURSE_ENTRIES; i++) {
        p.work[i] = course[i];
        if (course[i].picture == -1) break;
        p.lineCount++;
    }
    std::memset(p.target, 0, sizeof p.target);
    p.lineIndex = 0;
    StartKanaPlay();
    // A practice's lines are not the stage's, so it has no ghost of its own.
    StartPlayRecord(practicePlaying || ownTextPlaying ? -1 : stageIndex, difficulty, InputMethod());
    StartPlayHistory();
    StartMissKeys();
    PrepareLine(0);
    WarmCoursePictures(0);
    ShowPicture(PICTURE_SCENE, openingPicture);
    // A play can be left with the pause dialog while it has already failed (Space in the
    // frame the last retry ran out), so nothing of the last play's ending may carry over.
    p.playState = PLAY_TYPING;
    p.failed = 0;
    p.pauseOpen = 0;
    p.gaugeTick = 0;
    p.missFrames = 0;
    ResetPlayCounts();
    SwitchMusic(2);

    // Whatever was typed in the menus (the z that chose the difficulty) is not part of
    // the first line.
    while (TakeTypedChar() != 0) {
    }
    while (TakeKeyStroke() != 0) {
    }
}

// A line is typed in kana strokes when the player chose kana input and its kana can be read;
// otherwise by its letters.
static bool TypesKana() {
    return InputMethod() == INPUT_KANA && kanaLine.usable;
}

// The row still to type, into target; returns the line's length in keys, typed ones included.
static int32_t WriteLineRow() {
    if (!TypesKana()) return WriteRomajiRow(stagePlay.target, LONGEST_READING);
    WriteKanaRow(stagePlay.target, LONGEST_READING);
    return kanaLine.strokeCount;
}

void PrepareLine(int32_t index) {
    StagePlay& p = stagePlay;
    p.gaugeTick = 0;
    std::memset(p.target, 0, sizeof p.target);
    const char* reading = p.work[index].reading;
    int32_t length = 0;
    while (length < LONGEST_READING && reading[length] != '\0' && reading[length] != ' ') {
        p.target[length] = reading[length];
        length++;
    }
    p.lineLength = length;
    // The gauge above stays with the printed reading: a longer spelling costs the player's own
    // time. The row shows the line in the spellings the player has used before.
    const char* kana = FindCourseKana(reading);
    if (!kana) kana = FindPlayLineKana(reading);
    StartRomajiLine(kana, reading);
    StartKanaLine(kana);
    p.lineLength = WriteLineRow();
    StartKanaTally();
    StartPaceLine(StageTimer.load());
    StartRecordLine(index, StageTimer.load());
    StartReplayLine(index, StageTimer.load());

    int32_t allowance = unitsPerLetter[difficulty] * length;
    // Short lunatic lines get a tenth more; in whole units that is exactly 11 per letter.
    if (difficulty == 3 && length <= SHORT_LINE) allowance = allowance * 11 / 10;
    p.gauge = allowance;
    p.gaugeFull = allowance;
    p.typedCount = 0;
}

// Every press leaves both a character and a stroke; the kind a line does not read is let go,
// so a line typed the other way never finds old presses waiting.

// A key read from the queue: what the player sees and hears of it. A miss shows and sounds
// at once; a right key ends the answer to an earlier one, since the letter it flashed is typed.
static void AnswerKey(int32_t accepted, int32_t missed) {
    StagePlay& p = stagePlay;
    if (p.firstKeyWaiting) {
        p.firstKeyWaiting = 0;
        clockPaused.store(0);
    }
    if (accepted) p.missFrames = 0;
    else if (missed) p.missFrames = MISS_FLASH_FRAMES;
    if (accepted || missed) SoundTypedKey(accepted);
}

enum { NO_KEY = -1 };

// A key's miss: in a play it joins the keys pressed instead across plays; a replay's shows
// on its results only.
static void NoteMiss(int32_t method, int32_t kana, int32_t slot, const char* prefix, int32_t wanted, int32_t key) {
    if (replayPlaying) NotePlayMiss(method, kana, prefix, wanted, key);
    else NoteMissedKey(method, kana, slot, prefix, wanted, key);
}

// One typed letter, counted for the results; 1 when the line took it, 0 when it refused it.
// A replayed key the best's line refused (refuse set) is refused again without asking the
// matcher, which in the other romaji mode might have taken it.
static int32_t TypeKey(int32_t key, int32_t refuse) {
    int32_t before = RomajiKanaComplete();
    int32_t wanted = static_cast<unsigned char>(stagePlay.target[stagePlay.typedCount]);
    int32_t accepted = refuse ? 0 : TypeRomajiKey(key);
    int32_t missed = !accepted && RomajiKeyMissable(key);
    if (!accepted && key >= 'A' && key <= 'Z') {
        char prefix[MISS_PREFIX + 1];
        LettersIntoKana(before, prefix, sizeof prefix);
        int32_t slot = romajiLine.usable ? KanaSlotAt(romajiLine.kana, romajiLine.kanaCount, before) : -1;
        NoteMiss(INPUT_ROMAJI, RomajiNextKana(), slot, prefix, wanted, key);
    }
    NoteRecordKey(key, accepted, before, RomajiKanaComplete(), StageTimer.load());
    if (!replayPlaying) NoteLetterKey(key, accepted);
    // A refused key leaves the line as it was: the next kana is the one it missed.
    CountKeyStroke(accepted, missed, RomajiNextKana());
    // The per-kana record follows the matcher through the line's kana after every key.
    int32_t kanaCount = romajiLine.usable ? romajiLine.kanaCount : 0;
    int32_t how = missed ? KANA_KEY_MISSED : !accepted ? KANA_KEY_REFUSED
                  : RomajiNextKanaStarted() ? KANA_KEY_BEGINS_NEXT : KANA_KEY_TYPED;
    NoteKanaProgress(romajiLine.kana, kanaCount, RomajiKanaComplete(), how, StageTimer.load());
    AnswerKey(accepted, missed);
    return accepted;
}

// NO_KEY when none was typed.
static int32_t TypeNextKey() {
    while (TakeKeyStroke() != 0) {
    }
    int32_t key = ReadTypedKey();
    if (key == 0) return NO_KEY;
    return TypeKey(key, 0);
}

// The same for one stroke of kana input, where every stroke belongs to one kana.
static int32_t TypeStroke(int32_t stroke, int32_t refuse) {
    int32_t before = KanaDoneCount();
    int32_t wanted = KanaNextStroke();
    int32_t accepted = refuse ? 0 : TypeKanaStroke(stroke);
    if (!accepted && IsKanaKeyStroke(stroke))
        NoteMiss(INPUT_KANA, KanaNextKana(), KanaSlotAt(kanaLine.kana, kanaLine.kanaCount, before), "", wanted,
                 stroke);
    NoteRecordKey(stroke, accepted, before, KanaDoneCount(), StageTimer.load());
    CountKeyStroke(accepted, IsKanaKeyStroke(stroke), KanaNextKana());
    int32_t missed = !accepted && IsKanaKeyStroke(stroke);
    int32_t how = missed ? KANA_KEY_MISSED : accepted ? KANA_KEY_TYPED : KANA_KEY_REFUSED;
    NoteKanaProgress(kanaLine.kana, kanaLine.kanaCount, KanaDoneCount(), how, StageTimer.load());
    AnswerKey(accepted, missed);
    return accepted;
}

static int32_t TypeNextStroke() {
    while (TakeTypedChar() != 0) {
    }
    int32_t stroke = TakeKeyStroke();
    if (stroke == 0) return NO_KEY;
    return TypeStroke(stroke, 0);
}

int32_t ReadTypedKey() {
    int32_t code = static_cast<unsigned char>(TakeTypedChar());
    if (code < 32 || code > 127) return 0;
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return code;
}

static void EndLine() {
    StagePlay& p = stagePlay;
    p.lineIndex++;
    p.typedCount = 0;
    p.missFrames = 0;       // a miss flashed the letter of the line that ended (a skip)
    PlayEffectUnlessPlaying(soundBank.uiEffects[2]);
    // Every line before lineCount is a real line; the entry at lineCount is the terminator.
    if (p.lineIndex >= p.lineCount) {
        PlayMusicOnce(3);
        p.playState = PLAY_CLEARED;
        if (replayPlaying) return;      // a replay stores nothing
        StoreKanaPlay();
        StorePlayHistory(PLAY_ENDED_CLEAR);
        StoreMissKeys();
        StoreLetterKeys();
        return;
    }
    PrepareLine(p.lineIndex);
    int32_t picture = p.work[p.lineIndex].picture;
    if (picture != 0) ShowPicture(PICTURE_SCENE, pictureBase + picture);
    WarmCoursePictures(p.lineIndex + 1);
}

// A skip costs a retry; with none left Enter is refused. A replay skips where the best's keys
// of a line end before it does, which the best could only do with a retry left; a replay
// that has none left (a record that does not fit the course) goes on all the same.
static void SkipLine() {
    if (stagePlay.retries <= 0 && !replayPlaying) return;
    if (stagePlay.retries > 0) stagePlay.retries--;
    // A skipped first line still begins the play: the next line's gauge and the clock run.
    if (stagePlay.firstKeyWaiting) {
        stagePlay.firstKeyWaiting = 0;
        clockPaused.store(0);
    }
    EndLine();
}

// The best's next key when its time has come: typed as the best's was, the player's own
// presses let go.
static void ReplayNextKey() {
    StagePlay& p = stagePlay;
    while (TakeTypedChar() != 0) {
    }
    while (TakeKeyStroke() != 0) {
    }
    int32_t matched = 0;
    int32_t key = TakeReplayKey(StageTimer.load(), &matched);
    if (key == REPLAY_LINE_OVER) {
        SkipLine();
        return;
    }
    if (key == REPLAY_NO_KEY) return;
    // A letter is what ReadTypedKey gives; anything else in a record is not one of ours.
    if (!TypesKana() && (key < 32 || key > 127)) return;
    if ((TypesKana() ? TypeStroke(key, !matched) : TypeKey(key, !matched)) == 1) {
        p.typedCount++;
        p.lineLength = WriteLineRow();
    }
}

void StepTyping() {
    StagePlay& p = stagePlay;
    // The answer to a miss counts down in every frame, so a pause does not hold it.
    if (p.missFrames > 0) p.missFrames--;
    if (p.pauseOpen == 1 || p.playState != PLAY_TYPING || p.failed > 0) return;

    if (p.typedCount < p.lineLength) {
        if (replayPlaying) {
            ReplayNextKey();
            return;
        }
        if (frameInput.PressEnter) {
            SkipLine();
            return;
        }
        if ((TypesKana() ? TypeNextStroke() : TypeNextKey()) == 1) {
            p.typedCount++;
            p.lineLength = WriteLineRow();
        }
        return;
    }
    if (frameInput.PressEnter && !replayPlaying) SkipLine();
    else EndLine();
}

void StepTimeout() {
    StagePlay& p = stagePlay;
    // A replay has no pause, and its gauge costs nothing: the best's lines were typed within
    // theirs, though the frames that count a gauge may run faster now than they did then.
    if (p.playState != PLAY_TYPING || p.failed > 0 || replayPlaying) return;

    if (frameInput.PressSpace && p.pauseOpen == 0) {
        p.pauseOpen = 1;
        clockPaused.store(1);
        AskReturnToMenu();
    }
    if (p.gauge > 0) return;

    p.retries--;
    PlayEffectUnlessPlaying(soundBank.uiEffects[1]);
    if (p.retries < 0) {
        p.retries = 0;
        p.failed = 1;
        PlayMusicOnce(5);
        StoreKanaPlay();
        StorePlayHistory(PLAY_ENDED_FAILED);
        StoreMissKeys();
        StoreLetterKeys();
    }
    p.typedCount = 0;
    p.missFrames = 0;
    PrepareLine(p.lineIndex);
}

void ResumeStageClock() {
    clockPaused.store(stagePlay.firstKeyWaiting ? 1 : 0);
}

// The clear as the player confirms it: mark, unlocks and time, both files written at once;
// for a practice, nothing. 1 when the play ends with it, 0 when the PERFECT screen follows.
static int32_t StoreClear() {
    StagePlay& p = stagePlay;
    // A practice's lines are not the stage's: its results take over at once.
    if (practicePlaying) {
        p.playState = PLAY_TYPING;
        return 1;
    }
    int32_t ended = 1;
    // A player's text has records of its own and unlocks nothing; it still earns the
    // PERFECT screen.
    if (ownTextPlaying) {
        StoreOwnTextClear();
        p.playState = p.retries == FULL_RETRIES ? PLAY_PERFECT : PLAY_TYPING;
        return p.retries == FULL_RETRIES ? 0 : 1;
    }
    if (p.retries == FULL_RETRIES) {
        stageRecords.marks[stageIndex][difficulty] = 2;
        p.playState = PLAY_PERFECT;
        ended = 0;
    } else {
        stageRecords.marks[stageIndex][difficulty] = 1;
        p.playState = PLAY_TYPING;
    }
    UnlockFlags[stageIndex] = 1;
    stageRecords.times[stageIndex] = StageTimer.load();
    if (stageIndex == 7) UnlockFlags[8] = 1;       // the last stage also opens the ending
    SaveRecords();
    WriteUnlockFlags();
    StorePlayScore();
    return ended;
}

static void TickGauge() {
    StagePlay& p = stagePlay;
    p.gaugeTick++;
    if (p.gaugeTick > 2) {
        p.gauge -= 2;
        if (p.gauge <= 0) p.gauge = 0;
        p.gaugeTick = 0;
    }
}

// A replay runs to its clear and waits there; Space ends it at any moment, as does a record
// with nothing in it.
static void StepReplayOutcome() {
    StagePlay& p = stagePlay;
    if (p.playState == PLAY_CLEARED) clockPaused.store(1);
    else if (!p.firstKeyWaiting) TickGauge();
    if (!frameInput.PressSpace && !ReplayEmpty()) return;
    StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
    p.playState = PLAY_TYPING;
    clockPaused.store(1);
    EndPlay(0);
}

void StepOutcome() {
    StagePlay& p = stagePlay;
    if (p.pauseOpen > 0) return;
    if (replayPlaying) {
        StepReplayOutcome();
        return;
    }
    // C on the results does what Space does and then shows the kana map, which hands back
    // to where the play started. Only the frame C went down counts, or one press held would
    // also pass the PERFECT screen.
    bool toMap = frameInput.cWentDown != 0;
    bool onward = frameInput.PressSpace || toMap;
    bool ended = false;

    if (p.playState == PLAY_CLEARED) {
        clockPaused.store(1);
        if (onward) {
            StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
            ended = StoreClear() != 0;
        }
    } else if (p.playState == PLAY_PERFECT && onward) {
        StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
        p.playState = PLAY_TYPING;
        ended = true;
    }

    if (p.failed == 1) {
        clockPaused.store(1);
        if (onward) {
            StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
            p.failed = 0;
            ended = true;
        }
    } else if (p.playState == PLAY_TYPING && !p.firstKeyWaiting) {
        TickGauge();
    }
    if (ended) EndPlay(toMap ? 1 : 0);
}
