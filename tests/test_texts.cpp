// The generated text tables as the game holds them: the courses, the scene scripts and the
// stage texts, held to the counts, forms and numbering the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "data/courses.h"
#include "data/scripts.h"
#include "data/stage_texts.h"
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "services/settings.h"
#include "tools/texts/encoding.h"
#include "tools/texts/romaji.h"

namespace {

// Checks the text tables in two ways: the courses, stage rows and raw script entries are read
// directly, while pages are checked through IndexScript, which turns a script into pageCount and
// pageTable. Small helpers find where a course or script ends, so the tests know which entries
// hold content and which must be blank. The page tables are shared and hold one event at a time,
// so each page test indexes its event and mode before reading them. The expected numbers are fixed
// per stage or event and must change together with the texts.
const int32_t MAX_ROW_BYTES = 76;
const int32_t linesByStage[STAGE_COUNT] = {40, 46, 33, 36, 33, 31, 34, 33};
// Pictures count from 0 within a stage, so a largest picture of 8 means nine pictures.
const int32_t largestPictureByStage[STAGE_COUNT] = {8, 8, 9, 6, 8, 10, 8, 6};
// Index of markerEND, which is also the number of entries before it.
const int32_t endEntryByEvent[EVENT_COUNT] = {337, 360, 272, 249, 272, 233, 272, 245, 5};
const int32_t pagesWithText[EVENT_COUNT] = {88, 94, 69, 63, 71, 59, 69, 65, 1};
// For the first eight events this is largestPictureByStage plus one, as pictures-only mode gives
// each picture one page; the last event has a single picture.
const int32_t pagesWithoutText[EVENT_COUNT] = {9, 9, 10, 7, 9, 11, 9, 7, 1};

// A picture of -1 marks the terminator. Without one the count stops at COURSE_ENTRIES, which the
// terminator test rejects before it reads that entry.
int32_t CourseLines(int32_t stage) {
    int32_t n = 0;
    while (n < COURSE_ENTRIES && courseTable[stage][n].picture != -1) n++;
    return n;
}

// Goes through UTF-8 to get one char32_t per character, so that kana can be compared singly. If
// either step fails the result is "?", not a partial text.
std::u32string Decoded(const char* cp932) {
    std::string utf8;
    std::u32string chars;
    if (!FromCp932(cp932, utf8) || !DecodeUtf8(utf8, chars)) return U"?";
    return chars;
}

// Compares pointers, not characters: a script has to hold the marker constants themselves, and a
// text that merely spells the same is an ordinary entry.
bool IsMarker(const char* entry) {
    return entry == markerSC || entry == markerC || entry == markerCG || entry == markerCGR ||
           entry == markerBK || entry == markerA || entry == markerEND;
}

// Gives the first markerEND, or -1 when the script has none; callers assert on the result before
// using it as an index.
int32_t EndEntry(int32_t event) {
    for (int32_t i = 0; i < SCRIPT_ENTRIES; i++) {
        if (sceneScripts[event][i] == markerEND) return i;
    }
    return -1;
}

// IndexScript is handed only the script, so the mode must be in settings before the call. Mode 0
// gives pages with text, mode 1 pictures only.
void IndexEvent(int32_t event, int32_t textMode) {
    settings.textMode = textMode;
    scenePlayer.currentEvent = event;
    IndexScript(sceneScripts[event]);
}

TEST(Courses, HoldTheirLineCountsAndPictures) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        SCOPED_TRACE("stage " + std::to_string(s));
        int32_t lines = CourseLines(s);
        EXPECT_EQ(lines, linesByStage[s]);
        int32_t largest = 0;
        for (int32_t i = 0; i < lines; i++) {
            EXPECT_GE(courseTable[s][i].picture, 0) << "line " << i;
            largest = std::max(largest, courseTable[s][i].picture);
        }
        EXPECT_EQ(largest, largestPictureByStage[s]);
        // In a course without lines, entry 0 would be the terminator with picture -1, hence the
        // guard.
        if (lines > 0) { EXPECT_EQ(courseTable[s][0].picture, 0); }
    }
}

TEST(Courses, PictureBlocksFollowEachOther) {
    const int32_t bases[STAGE_COUNT] = {3, 12, 21, 31, 38, 47, 58, 67};
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        EXPECT_EQ(stagePictureBase[s], bases[s]);
        // The last stage has no successor; its block must end just before 74, the picture of the
        // ending.
        int32_t next = s + 1 < STAGE_COUNT ? stagePictureBase[s + 1] : 74;
        // Blocks leave no gap and do not overlap: stage 0 gives 3 + 8 + 1 = 12, the base of stage
        // 1, and stage 7 gives 67 + 6 + 1 = 74.
        EXPECT_EQ(stagePictureBase[s] + largestPictureByStage[s] + 1, next) << "stage " << s;
    }
}

TEST(Courses, EndWithTheTerminatorAndZeros) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        SCOPED_TRACE("stage " + std::to_string(s));
        int32_t n = CourseLines(s);
        ASSERT_LT(n, COURSE_ENTRIES);
        const CourseEntry& end = courseTable[s][n];
        ASSERT_NE(end.prompt, nullptr);
        ASSERT_NE(end.reading, nullptr);
        EXPECT_STREQ(end.prompt, "");
        EXPECT_STREQ(end.reading, "");
        for (int32_t r = 0; r < 3; r++) {
            ASSERT_NE(end.responseLines[r], nullptr);
            EXPECT_STREQ(end.responseLines[r], "");
        }
        ASSERT_NE(end.responseLines[3], nullptr);
        // The terminator's fourth response line holds "1", unlike its other texts, which are empty
        // strings.
        EXPECT_STREQ(end.responseLines[3], "1");
        for (int32_t i = n + 1; i < COURSE_ENTRIES; i++) {
            const CourseEntry& e = courseTable[s][i];
            // Past the terminator the texts are null pointers rather than empty strings, and the
            // picture is 0, not -1.
            bool zero = !e.prompt && !e.reading && !e.responseLines[0] && !e.responseLines[1] &&
                        !e.responseLines[2] && !e.responseLines[3] && e.picture == 0;
            EXPECT_TRUE(zero) << "entry " << i;
        }
    }
}

TEST(Courses, ReadingsAreLettersThenOneSpace) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; i < CourseLines(s); i++) {
            const char* reading = courseTable[s][i].reading;
            ASSERT_NE(reading, nullptr);
            size_t letters = 0;
            while (reading[letters] >= 'A' && reading[letters] <= 'Z') letters++;
            // Six letters and the space make a string of seven bytes, the shortest accepted. The
            // byte after the space is read only once the space has been found, so a reading that
            // ends early is not overrun.
            EXPECT_TRUE(letters >= 6 && letters <= 70 && reading[letters] == ' ' &&
                        reading[letters + 1] == 0)
                << "stage " << s << " line " << i << ": \"" << reading << "\"";
        }
    }
}

TEST(Courses, TextsFitTheirRows) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; i < CourseLines(s); i++) {
            SCOPED_TRACE("stage " + std::to_string(s) + " line " + std::to_string(i));
            const CourseEntry& e = courseTable[s][i];
            const char* texts[] = {e.prompt, e.responseLines[0], e.responseLines[1],
                                   e.responseLines[2], e.responseLines[3]};
            for (const char* text : texts) {
                ASSERT_NE(text, nullptr);
                // strlen counts bytes, and kana and kanji take two each in CP932, so 76 bytes hold
                // 38 of them. Response lines may be empty; the prompt may not.
                EXPECT_LE(std::strlen(text), size_t(MAX_ROW_BYTES));
            }
            EXPECT_GT(std::strlen(e.prompt), 0u);
        }
    }
}

// The reading is made from the kana line, so the kana of the prompt must be found in it,
// in order (katakana compared as hiragana).
TEST(Courses, PromptKanaAppearInTheReading) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        for (int32_t i = 0; i < CourseLines(s); i++) {
            const CourseEntry& e = courseTable[s][i];
            std::string letters = e.reading;
            // The closing space is cut off so that only letters go to the kana conversion.
            letters = letters.substr(0, letters.find(' '));
            std::u32string kana;
            ASSERT_TRUE(RomajiToKana(letters, kana)) << letters;
            // The position only moves forward. For 風がふく against かぜがふく, が passes over か and ぜ and
            // matches at 2, then ふ matches at 3 and く at 4.
            size_t at = 0;
            bool found = true;
            for (char32_t c : Decoded(e.prompt)) {
                char32_t k = FoldKatakana(c);
                // Kanji and punctuation have no single kana to look for, so they are skipped.
                if (k < U'ぁ' || k > U'ゖ') continue;
                while (at < kana.size() && kana[at] != k) at++;
                if (at == kana.size()) {
                    found = false;
                    break;
                }
                // Stepping past the match makes a kana that occurs twice in the prompt need two
                // places in the reading.
                at++;
            }
            EXPECT_TRUE(found) << "stage " << s << " line " << i << ": " << letters;
        }
    }
}

TEST(Scripts, EndAtTheirEntries) {
    for (int32_t e = 0; e < EVENT_COUNT; e++) {
        SCOPED_TRACE("event " + std::to_string(e));
        int32_t end = EndEntry(e);
        EXPECT_EQ(end, endEntryByEvent[e]);
        ASSERT_GE(end, 0);
        for (int32_t i = 0; i < end; i++) {
            ASSERT_NE(sceneScripts[e][i], nullptr) << "entry " << i;
        }
        // The null tail also rules out a second markerEND further on.
        for (int32_t i = end + 1; i < SCRIPT_ENTRIES; i++) {
            ASSERT_EQ(sceneScripts[e][i], nullptr) << "entry " << i;
        }
    }
}

TEST(Scripts, HaveTheirPageCountsInBothModes) {
    for (int32_t e = 0; e < EVENT_COUNT; e++) {
        SCOPED_TRACE("event " + std::to_string(e));
        IndexEvent(e, 0);
        EXPECT_EQ(pageCount, pagesWithText[e]);
        // Indexing again must replace the earlier pages, not add to them: event 0 goes from 88 to
        // 9.
        IndexEvent(e, 1);
        EXPECT_EQ(pageCount, pagesWithoutText[e]);
    }
}

TEST(Scripts, PagesWithTextHoldOneToThreeLines) {
    for (int32_t e = 0; e < EVENT_COUNT; e++) {
        IndexEvent(e, 0);
        for (int32_t p = 0; p < pageCount; p++) {
            EXPECT_GE(pageTable[p].lineCount, 1) << "event " << e << " page " << p;
            EXPECT_LE(pageTable[p].lineCount, 3) << "event " << e << " page " << p;
        }
    }
}

TEST(Scripts, StoriesOpenOnTheirTitle) {
    for (int32_t e = 0; e < 8; e++) {
        SCOPED_TRACE("event " + std::to_string(e));
        IndexEvent(e, 0);
        ASSERT_GE(pageCount, 1);
        ASSERT_EQ(pageTable[0].lineCount, 1);
        const char* title = sceneScripts[e][pageTable[0].firstLine];
        size_t length = std::strlen(title);
        // The length test comes first, so an empty title is never indexed at length - 1; it also
        // demands at least one byte between the brackets.
        EXPECT_TRUE(length > 2 && title[0] == '[' && title[length - 1] == ']') << title;
    }
}

TEST(Scripts, TheEndingIsOnePageOfThreeLines) {
    for (int32_t mode = 0; mode < 2; mode++) {
        SCOPED_TRACE("textMode " + std::to_string(mode));
        // The three lines, one marker and its cue make up the five entries before the end. Both
        // modes must give the same page, text included.
        IndexEvent(8, mode);
        ASSERT_EQ(pageCount, 1);
        EXPECT_EQ(pageTable[0].background, 0);
        EXPECT_EQ(pageTable[0].picture, 74);
        EXPECT_EQ(pageTable[0].firstLine, 0);
        EXPECT_EQ(pageTable[0].lineCount, 3);
        EXPECT_EQ(pageTable[0].cue, -1);
    }
}

TEST(Scripts, EventSevenHasTwoBlackPages) {
    IndexEvent(7, 0);
    int32_t black = 0;
    for (int32_t p = 0; p < pageCount; p++) {
        // A background of -1 marks a black page.
        if (pageTable[p].background != -1) continue;
        black++;
        EXPECT_EQ(pageTable[p].lineCount, 1) << "page " << p;
        // Black pages are drawn between pictures: the next picture page moves on to 69.
        int32_t next = p + 1;
        while (next < pageCount && pageTable[next].background == -1) next++;
        if (next < pageCount) { EXPECT_EQ(pageTable[next].picture, 69) << "after page " << p; }
    }
    EXPECT_EQ(black, 2);
}

TEST(Scripts, MarkersAreFollowedByUsualCues) {
    for (int32_t e = 0; e < EVENT_COUNT; e++) {
        SCOPED_TRACE("event " + std::to_string(e));
        int32_t end = EndEntry(e);
        ASSERT_GE(end, 1);
        const char* const* script = sceneScripts[e];
        int32_t lastMarker = -1;
        bool first = true;
        for (int32_t i = 0; i < end; i++) {
            if (!IsMarker(script[i])) continue;
            if (first) { EXPECT_EQ(script[i], markerSC) << "the first marker, entry " << i; }
            first = false;
            // The cue is the entry after its marker, so a marker may not stand directly before the
            // end.
            ASSERT_LT(i + 1, end);
            const char* cue = script[i + 1];
            ASSERT_FALSE(IsMarker(cue)) << "entry " << i + 1;
            const char* const usual[] = {"-1", "0", "2", "3", "4", "5", "6", "7", "8", "9"};
            bool known = false;
            for (const char* u : usual) known = known || std::strcmp(cue, u) == 0;
            EXPECT_TRUE(known) << "cue \"" << cue << "\" at entry " << i + 1;
            if (script[i] == markerSC) { EXPECT_STREQ(cue, "-1") << "entry " << i + 1; }
            lastMarker = i;
            // Steps over the cue, which belongs to the marker just checked.
            i++;
        }
        ASSERT_GE(lastMarker, 0);
        EXPECT_STREQ(script[lastMarker + 1], "-1") << "the last marker's cue";
    }
}

TEST(Scripts, TextLinesFitThePanel) {
    for (int32_t e = 0; e < EVENT_COUNT; e++) {
        int32_t end = EndEntry(e);
        for (int32_t i = 0; i < end; i++) {
            const char* entry = sceneScripts[e][i];
            if (IsMarker(entry)) {
                // Skips the cue as well, so that a "-1" is not measured as a line of text.
                i++;
                continue;
            }
            EXPECT_GT(std::strlen(entry), 0u) << "event " << e << " entry " << i;
            EXPECT_LE(std::strlen(entry), size_t(MAX_ROW_BYTES)) << "event " << e << " entry " << i;
        }
    }
}

TEST(Scripts, PicturesStayInTheirEventsBlock) {
    for (int32_t e = 0; e < EVENT_COUNT; e++) {
        SCOPED_TRACE("event " + std::to_string(e));
        if (e < 8) { EXPECT_EQ(eventFirstPicture[e], stagePictureBase[e]); }
        IndexEvent(e, 0);
        for (int32_t p = 0; p < pageCount; p++) {
            // Black pages show no picture, so the block's limits do not apply to them.
            if (pageTable[p].background == -1) continue;
            EXPECT_GE(pageTable[p].picture, eventFirstPicture[e]) << "page " << p;
            EXPECT_LE(pageTable[p].picture, eventLastPicture[e]) << "page " << p;
        }
        // Pictures only, an event is its block of pictures in order, first to last.
        IndexEvent(e, 1);
        ASSERT_GT(pageCount, 0);
        for (int32_t p = 0; p < pageCount; p++) {
            // Event 0 starts at picture 3, so its nine pages must show 3 to 11 without a gap or
            // repeat.
            EXPECT_EQ(pageTable[p].picture, eventFirstPicture[e] + p) << "page " << p;
        }
        EXPECT_EQ(pageTable[pageCount - 1].picture, eventLastPicture[e]);
    }
    EXPECT_EQ(eventFirstPicture[8], 74);
    EXPECT_EQ(eventLastPicture[8], 74);
}

TEST(StageTexts, HaveFourRowsAndAnEnd) {
    for (int32_t s = 0; s < 8; s++) {
        SCOPED_TRACE("stage " + std::to_string(s));
        const StageInfoEntry& info = stageInfo[s];
        for (int32_t r = 0; r < 3; r++) {
            ASSERT_NE(info.rows[r], nullptr);
            EXPECT_GT(std::strlen(info.rows[r]), 0u);
            EXPECT_LE(std::strlen(info.rows[r]), size_t(MAX_ROW_BYTES));
        }
        ASSERT_NE(info.rows[3], nullptr);
        // The fourth row has to be an empty string, not null.
        EXPECT_STREQ(info.rows[3], "");
        EXPECT_EQ(info.end, -1);
    }
}

TEST(StageTexts, LabelsLineUp) {
    // The first label sets the length in bytes that the other labels must match.
    size_t length = std::strlen(heroineLabels[0]);
    EXPECT_GT(length, 0u);
    for (int32_t s = 0; s < 8; s++) {
        SCOPED_TRACE("stage " + std::to_string(s));
        EXPECT_EQ(std::strlen(heroineLabels[s]), length);
        // The name of the info row (before its reading) stands in the label.
        std::string name = stageInfo[s].rows[0];
        name = name.substr(0, name.find("（"));
        EXPECT_NE(std::string(heroineLabels[s]).find(name), std::string::npos);
    }
}

}  // namespace
