// Playing a player's own text. A section's lines become a course whose entries point into
// the play lines (play_lines.h), and the stage play runs it as it runs a stage; only the
// clear goes elsewhere: into the text's records, with no mark, time or unlock.
#include "typing/text_play.h"
#include <cmath>
#include <cstring>
#include "data/courses.h"
#include "scenes/unlock_flags.h"
#include "services/handover.h"
#include "typing/own_text_lines.h"
#include "typing/play_counts.h"
#include "typing/play_lines.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "typing/text_records.h"
#include "typing/typing_prefs.h"

int32_t ownTextPlaying = 0;

// A new picture every few lines: often enough to be seen changing, seldom enough that each
// one is looked at.
enum { PICTURE_LINES = 5, TEXT_PICTURES = 80, NAME_BYTES = 256 };

static Course course;
static char playingName[NAME_BYTES];
static int32_t playingSection = 0, playingSections = 0;
// The play borrows the stage select's difficulty; the stage select gets its own back.
static int32_t keptLevel = 0;

int32_t OwnTextSectionCount() {
    if (!ownText.lines || ownText.lineCount <= 0) return 0;
    return (ownText.lineCount + OWN_SECTION_LINES - 1) / OWN_SECTION_LINES;
}

int32_t OwnTextPictures(int32_t* numbers, int32_t max) {
    int32_t count = 0;
    auto add = [numbers, max, &count](int32_t number) {
        for (int32_t k = 0; k < count; k++)
            if (numbers[k] == number) return;
        if (count < max) numbers[count++] = number;
    };
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        if (UnlockFlags[s] != 1) continue;
        add(stagePictureBase[s]);
        for (int32_t i = 1; i < COURSE_ENTRIES && courseTable[s][i].picture != -1; i++)
            if (courseTable[s][i].picture > 0) add(stagePictureBase[s] + courseTable[s][i].picture);
    }
    if (count == 0 && max > 0) numbers[count++] = stagePictureBase[0];
    return count;
}

// The section's lines as a course. Each section starts further along the pictures, so a
// long text does not open every section on the same one.
static int32_t BuildTextCourse(int32_t section, int32_t* opening) {
    int32_t pictures[TEXT_PICTURES];
    int32_t pictureCount = OwnTextPictures(pictures, TEXT_PICTURES);
    int32_t turn = section * (int32_t{OWN_SECTION_LINES} / int32_t{PICTURE_LINES});
    *opening = pictures[turn % pictureCount];
    int32_t shown = *opening;
    std::memset(course, 0, sizeof course);
    ClearPlayLines();
    int32_t count = 0;
    int32_t first = section * OWN_SECTION_LINES;
    for (int32_t i = first; i < ownText.lineCount && i < first + OWN_SECTION_LINES; i++) {
        int32_t slot = AddPlayLine(ownText.lines[i]);
        if (slot < 0) continue;     // nothing in it the matchers can type
        int32_t number = pictures[(turn + count / PICTURE_LINES) % pictureCount];
        // Counted from 0, so every picture number is a switch of its own.
        int32_t picture = count > 0 && number != shown ? number : 0;
        if (picture > 0) shown = number;
        course[count] = {playLines[slot].prompt, playLines[slot].reading, {"", "", "", ""}, picture};
        count++;
    }
    course[count] = {"", "", {"", "", "", "1"}, -1};
    return count;
}

void BeginOwnTextPlay(const char* fileName, int32_t section, int32_t level) {
    int32_t sections = OwnTextSectionCount();
    if (sections == 0 || !fileName) return;
    if (section < 0 || section >= sections) section = 0;
    int32_t opening = 0;
    if (BuildTextCourse(section, &opening) == 0) return;
    size_t length = strnlen(fileName, sizeof playingName - 1);
    std::memcpy(playingName, fileName, length);
    playingName[length] = 0;
    playingSection = section;
    playingSections = sections;
    if (!ownTextPlaying) keptLevel = difficulty;
    difficulty = level >= 0 && level < 4 ? level : 0;
    ownTextPlaying = 1;
    EnterPlay(PLAY_TO_OWN_TEXTS);
    stagePlay.retries = 3;
    // The play holds and zeroes its clock itself.
    StartStageOn(course, 0, opening);
}

int32_t OwnTextResumeSection(const char* fileName) {
    const TextRecord* record = fileName ? FindTextRecord(fileName) : nullptr;
    return record ? record->resumeSection : 0;
}

int32_t OwnTextBestSpeed(const char* fileName, int32_t kanaInput) {
    const TextRecord* record = fileName ? FindTextRecord(fileName) : nullptr;
    const StageScore* score = record ? &record->scores[kanaInput ? INPUT_KANA : INPUT_ROMAJI] : nullptr;
    if (!score || score->playCount <= 0) return 0;
    return static_cast<int32_t>(std::lround(score->bestKeysPerSecond * 60.0));
}

bool OwnTextBestBefore(int32_t method, double* keysPerSecond) {
    const TextRecord* record = FindTextRecord(playingName);
    if (!record || method < 0 || method >= INPUT_METHODS || record->scores[method].playCount <= 0) return false;
    *keysPerSecond = record->scores[method].bestKeysPerSecond;
    return true;
}

void StoreOwnTextClear() {
    RecordTextClear(playingName, playCounts.method, PlayKeysPerSecond(), PlayAccuracy(), playingSection,
                    playingSections);
}

void EndOwnTextPlay() {
    if (!ownTextPlaying) return;
    ownTextPlaying = 0;
    difficulty = keptLevel;
    // The spellings the player used are kept, as after any play.
    SaveTypingPrefs();
}
