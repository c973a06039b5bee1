// Retold beats: see story_beats.h. Content words are runs of kanji (時計塔, 記録係) and of
// katakana (ココア), which carry what a Japanese line is about; the kana between them are
// grammar and okurigana.
#include "tools/texts/story_beats.h"

#include <map>
#include <set>
#include <vector>

#include "tools/texts/encoding.h"

namespace {

// A shorter run is a single kanji (鐘, 霧), too common to tell one beat from another.
enum { MIN_WORD_CHARS = 2 };
// A word found in this many of the eight courses belongs to the whole town (電信, 時計塔, 約束).
enum { TOWN_WORD_COURSES = 4 };
// A word in more lines of a course than this is its day's setting (灯台, 噴水, ガラス), named on
// any page the picture shows; in this many or fewer it belongs to the beats that name it.
enum { MAX_BEAT_LINES = 3 };
// A page is judged on at least this many words, and fails when at least three quarters of them
// are beat words of its course.
enum { MIN_PAGE_WORDS = 3, BEAT_SHARE_NUM = 3, BEAT_SHARE_DEN = 4 };

bool IsKanji(char32_t c) {
    return (c >= U'\u4E00' && c <= U'\u9FFF') || c == U'々';
}

bool IsKatakana(char32_t c) {
    return (c >= U'ァ' && c <= U'ヺ') || c == U'ー';
}

std::string Utf8(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) out += EncodeUtf8(c);
    return out;
}

// The content words of a text: maximal runs of kanji, and of katakana that are more than
// long-vowel marks.
void AddWords(const std::string& utf8, std::set<std::u32string>& words) {
    std::u32string chars;
    if (!DecodeUtf8(utf8, chars)) return;
    for (size_t i = 0; i < chars.size();) {
        bool kanji = IsKanji(chars[i]);
        if (!kanji && !IsKatakana(chars[i])) {
            i++;
            continue;
        }
        size_t end = i;
        while (end < chars.size() && (kanji ? IsKanji(chars[end]) : IsKatakana(chars[end]))) {
            end++;
        }
        std::u32string word = chars.substr(i, end - i);
        if (word.size() >= MIN_WORD_CHARS && word.find_first_not_of(U'ー') != std::u32string::npos) {
            words.insert(word);
        }
        i = end;
    }
}

// For each content word of a course, the source lines of the entries (prompt and rows)
// that hold it.
using WordLines = std::map<std::u32string, std::vector<int>>;

void CourseWords(const CourseFile& course, WordLines& lines) {
    for (const CourseLine& line : course.lines) {
        std::set<std::u32string> words;
        AddWords(line.prompt.utf8, words);
        for (int r = 0; r < line.rowCount; r++) AddWords(line.rows[r].utf8, words);
        for (const std::u32string& word : words) lines[word].push_back(line.sourceLine);
    }
}

struct Page {
    int firstLine = 0;
    std::set<std::u32string> words;
};

// The pages the game shows with text: every marker but "A" closes one.
std::vector<Page> TextPages(const ScriptFile& script) {
    std::vector<Page> pages;
    Page page;
    for (const ScriptEntry& entry : script.entries) {
        if (entry.kind == ENTRY_TEXT) {
            if (page.firstLine == 0) page.firstLine = entry.sourceLine;
            AddWords(entry.text.utf8, page.words);
        } else if (entry.kind == ENTRY_MARKER && entry.marker != "A") {
            pages.push_back(page);
            page = Page();
        }
    }
    return pages;
}

}  // namespace

void CheckRetoldBeats(const CourseFile (&courses)[STAGES], const ScriptFile (&scripts)[EVENTS],
                      Report& report, std::string& summary) {
    WordLines lines[STAGES];
    std::map<std::u32string, int> courseCount;
    for (int s = 0; s < STAGES; s++) {
        CourseWords(courses[s], lines[s]);
        for (const auto& word : lines[s]) courseCount[word.first]++;
    }
    for (int s = 0; s < STAGES; s++) {
        const ScriptFile& script = scripts[s];
        if (script.missing || courses[s].missing) continue;
        std::vector<Page> pages = TextPages(script);
        int leaning = 0;
        // Page 0 is the title, which names the day on purpose.
        for (size_t p = 1; p < pages.size(); p++) {
            int counted = 0, beat = 0;
            std::string beatWords;
            std::set<int> beatLines;
            for (const std::u32string& word : pages[p].words) {
                if (courseCount[word] >= TOWN_WORD_COURSES) continue;
                counted++;
                auto found = lines[s].find(word);
                if (found == lines[s].end() || found->second.size() > MAX_BEAT_LINES) continue;
                beat++;
                beatWords += (beatWords.empty() ? "" : ", ") + Utf8(word);
                beatLines.insert(found->second.begin(), found->second.end());
            }
            if (counted < MIN_PAGE_WORDS || beat * BEAT_SHARE_DEN < counted * BEAT_SHARE_NUM) continue;
            leaning++;
            std::string where;
            for (int line : beatLines) where += (where.empty() ? "" : ", ") + std::to_string(line);
            AddError(report, script.path, pages[p].firstLine,
                     "the page retells a beat of " + courses[s].path + ": " + std::to_string(beat) +
                         " of its " + std::to_string(counted) + " content words (" + beatWords +
                         ") stand in its lines " + where + "; an event tells what the course did not");
        }
        summary += script.path + ": " + std::to_string(leaning) + " of " +
                   std::to_string(pages.size() > 0 ? pages.size() - 1 : 0) +
                   " pages lean on the words of their course's beats\n";
    }
}
