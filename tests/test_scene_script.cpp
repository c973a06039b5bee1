// IndexScript: cutting a scene script into pages, with text and pictures only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/scripts.h"
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "services/settings.h"

namespace {

// Left in a record's field by an earlier indexing; a page that does not set a field keeps it.
const int32_t UNSET = -77;

// The fields follow the order of the expected rows below. UNSET in a field asserts that the
// indexing never wrote it, not merely that its value is unimportant.
struct Page {
    int32_t background, picture, firstLine, lineCount, cue;
};

// textMode 0 cuts pages with text, 1 by pictures only. The length of pages is also the page count
// the case expects.
struct IndexCase {
    const char* name;
    std::vector<const char*> script;
    int32_t textMode;
    std::vector<Page> pages;
};

// Runs IndexScript on a 1000-entry script whose unlisted entries are null, over a page table
// filled with UNSET, from event 0 (first picture 3).
void Index(const std::vector<const char*>& entries, int32_t textMode, int32_t event = 0) {
    // Every entry is rewritten on each call, so no line of a longer earlier case remains behind a
    // shorter one.
    static SceneScript script;
    for (int32_t i = 0; i < SCRIPT_ENTRIES; i++) {
        script[i] = i < int32_t(entries.size()) ? entries[i] : nullptr;
    }
    // The table, the mode and the event are all globals that the indexing works with, so they must
    // be set before the call.
    for (PageEntry& page : pageTable) page = {UNSET, UNSET, UNSET, UNSET, UNSET};
    settings.textMode = textMode;
    scenePlayer.currentEvent = event;
    IndexScript(script);
}

void ExpectPages(const std::vector<Page>& pages) {
    // A fatal check leaves only this helper, not the calling test. It keeps the loop from
    // comparing records that the indexing did not make.
    ASSERT_EQ(pageCount, int32_t(pages.size()));
    for (size_t k = 0; k < pages.size(); k++) {
        SCOPED_TRACE("page " + std::to_string(k));
        EXPECT_EQ(pageTable[k].background, pages[k].background);
        EXPECT_EQ(pageTable[k].picture, pages[k].picture);
        EXPECT_EQ(pageTable[k].firstLine, pages[k].firstLine);
        EXPECT_EQ(pageTable[k].lineCount, pages[k].lineCount);
        EXPECT_EQ(pageTable[k].cue, pages[k].cue);
    }
}

const char T[] = "T", L1[] = "L1", L2[] = "L2", L3[] = "L3";

TEST(IndexScript, FollowsTheTable) {
    // An entry that is no marker in the current mode counts as a line, and so does its cue. With
    // pictures only, the worked example's second page therefore runs from 3 to 7, five lines
    // including C and its "-1". Likewise A at 7 with text is swallowed by the CGR page, which has
    // four lines from 6 to 9.
    const IndexCase cases[] = {
        {"worked example, with text",
         {T, markerSC, "-1", L1, L2, markerC, "-1", L3, markerCG, "5", markerEND}, 0,
         {{0, 3, 0, 1, -1}, {0, 3, 3, 2, -1}, {0, 4, 7, 1, 5}}},
        {"worked example, pictures only",
         {T, markerSC, "-1", L1, L2, markerC, "-1", L3, markerCG, "5", markerEND}, 1,
         {{0, 3, 0, 1, -1}, {0, 4, 3, 5, 5}}},
        {"C on the first page starts the scene",
         {L1, markerC, "7", L2, markerCG, "-1", markerEND}, 0,
         {{0, 3, 0, 1, 7}, {0, 4, 3, 1, -1}}},
        {"a page right after a cue has no lines",
         {markerSC, "-1", markerC, "2", L1, markerCG, "3", markerEND}, 0,
         {{0, 3, 0, 0, -1}, {0, 3, 2, 0, 2}, {0, 4, 4, 1, 3}}},
        {"C after BK stays black; BK leaves the picture alone",
         {T, markerSC, "-1", L1, markerBK, "3", L2, markerC, "4", L3, markerCG, "-1", markerEND}, 0,
         {{0, 3, 0, 1, -1}, {-1, UNSET, 3, 1, 3}, {-1, UNSET, 6, 1, 4}, {0, 4, 9, 1, -1}}},
        {"BK and C are lines without text",
         {T, markerSC, "-1", L1, markerBK, "3", L2, markerCG, "0", markerEND}, 1,
         {{0, 3, 0, 1, -1}, {0, 4, 3, 4, 0}}},
        {"CGR steps back; A is a line with text",
         {T, markerSC, "-1", L1, markerCG, "0", L2, markerA, "5", L3, markerCGR, "2", markerEND}, 0,
         {{0, 3, 0, 1, -1}, {0, 4, 3, 1, 0}, {0, 3, 6, 4, 2}}},
        {"A breaks the pictures-only pages and sets no picture",
         {T, markerSC, "-1", L1, markerCG, "0", L2, markerA, "5", L3, markerCGR, "2", markerEND}, 1,
         {{0, 3, 0, 1, -1}, {0, 4, 3, 1, 0}, {UNSET, UNSET, 6, 1, 5}, {0, 3, 9, 1, 2}}},
        {"lines after the last marker belong to no page",
         {markerSC, "-1", L1, L2, markerEND}, 0,
         {{0, 3, 0, 0, -1}}},
        {"END in a cue slot still ends the script",
         {T, markerSC, markerEND, L1, markerCG, "2", markerEND}, 0,
         {{0, 3, 0, 1, 0}}},
        {"a script that begins with END has no page",
         {markerEND, markerSC, "-1"}, 0,
         {}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        Index(c.script, c.textMode);
        ExpectPages(c.pages);
    }
}

TEST(IndexScript, ReadsCuesAsSignedDecimals) {
    // Reading stops at the first character that is no digit, so "12abc" gives 12. Leading blanks
    // are not skipped, unlike with strtol, so " 7" gives 0. A value too large is held at
    // 2147483647 instead of wrapping.
    const struct {
        const char* text;
        int32_t cue;
    } cues[] = {
        {"-1", -1}, {"0", 0}, {"9", 9}, {"+5", 5}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"-", 0}, {" 7", 0}, {"-0", 0}, {"2147483647", 2147483647}, {"99999999999", 2147483647},
    };
    for (const auto& c : cues) {
        SCOPED_TRACE(c.text);
        Index({markerSC, c.text, markerEND}, 0);
        ASSERT_EQ(pageCount, 1);
        EXPECT_EQ(pageTable[0].cue, c.cue);
    }
}

TEST(IndexScript, StartsFromTheCurrentEventsFirstPicture) {
    for (int32_t event = 0; event < EVENT_COUNT; event++) {
        SCOPED_TRACE(event);
        // SC takes the event's first picture and CG the one after it, so the two pages show both
        // the start and the step.
        Index({L1, markerSC, "-1", L2, markerCG, "-1", markerEND}, 0, event);
        ASSERT_EQ(pageCount, 2);
        EXPECT_EQ(pageTable[0].picture, eventFirstPicture[event]);
        EXPECT_EQ(pageTable[1].picture, eventFirstPicture[event] + 1);
    }
}

TEST(IndexScript, ScriptWithoutEndStopsAtItsLastEntry) {
    std::vector<const char*> script(SCRIPT_ENTRIES, L1);
    script[0] = markerSC;
    script[1] = "-1";
    script[996] = markerCG;
    script[997] = "4";
    Index(script, 0);
    // The second page holds entries 2 to 995, which is 994 lines. The lines at 998 and 999 follow
    // the last marker and add no page.
    ExpectPages({{0, 3, 0, 0, -1}, {0, 4, 2, 994, 4}});

    // A marker in the very last slot has no cue entry after it: the cue reads as 0 instead
    // of reading past the script.
    script[998] = L2;
    script[999] = markerC;
    Index(script, 0);
    ExpectPages({{0, 3, 0, 0, -1}, {0, 4, 2, 994, 4}, {0, 4, 998, 1, 0}});
}

TEST(IndexScript, NullEntriesAreNeverMarkers) {
    // Past END the entries are null; a script that lost its END must not stop on them or
    // read them as cues.
    Index({L1, markerSC, "-1", L2, markerC, nullptr}, 0);
    // The null in the cue slot reads as 0, and the 994 nulls after it add neither a page nor a
    // line.
    ExpectPages({{0, 3, 0, 1, -1}, {0, 3, 3, 1, 0}});
}

TEST(IndexScript, EachCallRebuildsTheTableFromTheStart) {
    Index({markerSC, "-1", L1, markerCG, "2", L2, markerCG, "3", markerEND}, 0);
    ASSERT_EQ(pageCount, 3);
    settings.textMode = 0;
    // This script goes to IndexScript directly because Index would refill the table with UNSET and
    // wipe the earlier records that the last check looks for.
    static SceneScript shorter = {T, markerSC, "-1", markerEND};
    IndexScript(shorter);
    ExpectPages({{0, 3, 0, 1, -1}});
    // Records past pageCount keep what the earlier call left.
    EXPECT_EQ(pageTable[2].picture, 5);
}

}  // namespace
