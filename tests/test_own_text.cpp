// A player's own text from bytes to lines: the encodings and their errors, Aozora Bunko's
// notation, the splitting into lines that fit the typing screen, and the safe file reader.
// The game's literals are CP932, so the UTF-8 of these tests is written "".
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/text_file.h"
#include "typing/own_text_aozora.h"
#include "typing/own_text_chars.h"
#include "typing/own_text_encoding.h"
#include "typing/own_text_lines.h"
#include "typing/own_text_mecab.h"
#include "typing/own_text_reading.h"

namespace {

struct Decoded {
    int32_t error;
    int32_t encoding;
    std::string text;
    TextProblem problem;
};

Decoded Decode(const std::string& bytes) {
    static char out[OWN_TEXT_DECODED_BYTES];
    Decoded d;
    int64_t n = 0;
    d.error = DecodeTextBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out, &n,
                              &d.encoding, &d.problem);
    d.text.assign(out, n);
    return d;
}

TEST(OwnTextEncoding, EachEncodingIsFoundAndDecoded) {
    const std::string rain = "雨の中ソ表";
    struct Case { std::string bytes; int32_t encoding; };
    const Case cases[] = {
        {rain, ENCODING_UTF8},
        {"\xEF\xBB\xBF" + rain, ENCODING_UTF8_BOM},
        // 雨 U+96E8, の U+306E, 中 U+4E2D, ソ U+30BD, 表 U+8868
        {std::string("\xFF\xFE\xE8\x96\x6E\x30\x2D\x4E\xBD\x30\x68\x88", 12), ENCODING_UTF16LE},
        {std::string("\xFE\xFF\x96\xE8\x30\x6E\x4E\x2D\x30\xBD\x88\x68", 12), ENCODING_UTF16BE},
        // CP932, with the two kana and kanji whose second byte is 0x5C.
        {"\x89\x4A\x82\xCC\x92\x86\x83\x5C\x95\x5C", ENCODING_CP932},
    };
    for (const Case& c : cases) {
        Decoded d = Decode(c.bytes);
        EXPECT_EQ(d.error, TEXT_OK);
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.text, rain) << "encoding " << c.encoding;
    }
    // A character outside the BMP, as a UTF-16 surrogate pair: U+1F600.
    Decoded emoji = Decode(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6));
    EXPECT_EQ(emoji.text, "😀");
}

TEST(OwnTextEncoding, LineEndsBecomeLineFeedsAndControlsAreDroppedAndTold) {
    Decoded d = Decode(std::string("a\r\nb\rc\x1B[0md\x7F") + "e\n");
    EXPECT_EQ(d.error, TEXT_OK);
    EXPECT_EQ(d.text, "a\nb\nc[0mde\n");
    EXPECT_EQ(d.problem.controls, 2);
    EXPECT_EQ(d.problem.firstControl, 6);
}

TEST(OwnTextEncoding, WhatIsNotTextIsAnErrorAtItsByte) {
    struct Case { std::string bytes; int32_t error; int64_t offset; int32_t line; };
    const Case cases[] = {
        {std::string("PNG\n\x89\x00\x01", 7), TEXT_NOT_TEXT, 5, 2},
        {std::string("\xFF\xFE" "a\x00\x00\x00", 6), TEXT_NOT_TEXT, 4, 1},
        {std::string("\xFF\xFE\x00\xDC", 4), TEXT_NOT_TEXT, 2, 1},          // a lone low surrogate
        {std::string("\xFF\xFE" "a", 3), TEXT_NOT_TEXT, 2, 1},              // half a UTF-16 unit
        {"ok\nok\n\x82\xA0\xFF\xFF", TEXT_UNKNOWN_ENCODING, 8, 3},        // not CP932 either
        {"\xEF\xBB\xBF" "a\xC3", TEXT_UNKNOWN_ENCODING, 4, 1},            // a BOM, then broken UTF-8
    };
    for (const Case& c : cases) {
        Decoded d = Decode(c.bytes);
        EXPECT_EQ(d.error, c.error) << c.offset;
        EXPECT_EQ(d.problem.offset, c.offset);
        EXPECT_EQ(d.problem.line, c.line);
        char message[200];
        DescribeTextProblem(&d.problem, message, sizeof message);
        EXPECT_NE(std::strstr(message, (std::to_string(c.offset) + " ").c_str()), nullptr) << message;
    }
}

TEST(OwnTextEncoding, TheLimitsOfSizeAndLines) {
    EXPECT_EQ(Decode(std::string(OWN_TEXT_MOST_BYTES, 'a')).error, TEXT_OK);
    EXPECT_EQ(Decode(std::string(OWN_TEXT_MOST_BYTES + 1, 'a')).error, TEXT_TOO_LARGE);
    std::string lines;
    for (int k = 0; k < OWN_TEXT_MOST_LINES; k++) lines += "a\n";
    EXPECT_EQ(Decode(lines).error, TEXT_OK);
    Decoded over = Decode(lines + "a");
    EXPECT_EQ(over.error, TEXT_TOO_MANY_LINES);
    EXPECT_EQ(over.problem.line, OWN_TEXT_MOST_LINES + 1);
}

struct Parsed {
    std::string text;
    std::vector<std::string> paragraphs;
    std::vector<std::string> rubies;   // "base=reading"
    std::string title;
};

Parsed Parse(const char* utf8) {
    static char text[1 << 16], readings[1 << 16];
    static SourceParagraph paragraphs[OWN_TEXT_MOST_LINES + 1];
    static YomiRuby rubies[AOZORA_MOST_RUBIES];
    SourceText source{};
    source.text = text;
    source.readings = readings;
    source.paragraphs = paragraphs;
    source.rubies = rubies;
    source.rubyRoom = AOZORA_MOST_RUBIES;
    ParseSourceText(utf8, static_cast<int32_t>(std::strlen(utf8)), &source);
    Parsed p;
    p.title = source.title;
    for (int32_t k = 0; k < source.paragraphCount; k++) {
        const SourceParagraph& para = paragraphs[k];
        p.paragraphs.emplace_back(text + para.start, para.bytes);
        for (int32_t r = para.firstRuby; r < para.firstRuby + para.rubyCount; r++)
            p.rubies.push_back(std::string(text + para.start + rubies[r].start, rubies[r].length) + "=" +
                               std::string(rubies[r].reading, rubies[r].readingBytes));
    }
    return p;
}

TEST(OwnTextAozora, HeaderNotesAndFooterGoAndRubyGivesTheReading) {
    Parsed p = Parse(
        "灯台守の夜\n小町ゆう\n\n-------------------------------------------------------\n"
        "【テキスト中に現れる記号について】\n《》：ルビ\n（例）灯台《とうだい》\n"
        "-------------------------------------------------------\n"
        "［＃３字下げ］一［＃「一」は中見出し］\n"
        "岬の灯台《とうだい》に、｜古い鐘《かね》が鳴る。\n"
        "ひかり《光》と、カモメ《鴎》\n"
        "\n"
        "底本：「灯台守の夜」架空書房\n　　1999年\n");
    EXPECT_EQ(p.title, "灯台守の夜");
    ASSERT_EQ(p.paragraphs.size(), 3u);
    EXPECT_EQ(p.paragraphs[0], "一");
    EXPECT_EQ(p.paragraphs[1], "岬の灯台に、古い鐘が鳴る。");
    EXPECT_EQ(p.paragraphs[2], "ひかりと、カモメ");
    std::vector<std::string> want = {"灯台=とうだい", "古い鐘=かね", "ひかり=光", "カモメ=鴎"};
    EXPECT_EQ(p.rubies, want);
}

TEST(OwnTextAozora, RulesWithoutTheNotationHeadingAreText) {
    Parsed p = Parse("はじめに\n----------\n本文\n----------\nおわり\n底本：なし\n");
    ASSERT_EQ(p.paragraphs.size(), 6u);
    EXPECT_EQ(p.paragraphs[2], "本文");
    EXPECT_EQ(p.paragraphs[5], "底本：なし");
}

TEST(OwnTextAozora, ATabReadingCoversItsLineAndAPlainTextKeepsItsFirstLine) {
    Parsed p = Parse("題名の行\n東雲\tしののめ\n未完の《ルビ\n");
    EXPECT_EQ(p.title, "題名の行");
    ASSERT_EQ(p.paragraphs.size(), 3u);
    EXPECT_EQ(p.paragraphs[1], "東雲");
    EXPECT_EQ(p.paragraphs[2], "未完の《ルビ");      // no closing 》: left as text
    ASSERT_EQ(p.rubies.size(), 1u);
    EXPECT_EQ(p.rubies[0], "東雲=しののめ");
}

// Lines from a whole file, through the real reader (and the dictionary when it is there).
class OwnTextLinesTest : public ::testing::Test {
protected:
    void TearDown() override { FreeOwnText(); }
    int32_t Read(const std::string& bytes) {
        return ReadOwnText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
};

TEST_F(OwnTextLinesTest, SentencesEndLinesAndOnlyWhatCanBeTypedIsTyped) {
    if (!BeginReading()) GTEST_SKIP() << "no MeCab dictionary";
    EndReading();
    ASSERT_EQ(Read("くもり。はれ！あめ？「ゆき」\nABC 123 ケーキ😀\n★☆♪\n"), TEXT_OK);
    ASSERT_EQ(ownText.lineCount, 5);
    const char* shown[] = {"くもり。", "はれ！", "あめ？", "「ゆき」", "ABC 123 ケーキ😀"};
    const char* typed[] = {"くもり", "はれ", "あめ", "ゆき", "ABC123け-き"};
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_STREQ(ownText.lines[k].shown, shown[k]);
        EXPECT_STREQ(ownText.lines[k].typed, typed[k]);
    }
    EXPECT_EQ(ownText.lines[4].sourceLine, 2);     // the line of symbols had nothing to type
    EXPECT_EQ(ReadingDictionaryOpen(), 0);         // open only while the text was read
}

TEST_F(OwnTextLinesTest, HalfWidthDecomposedAndOldKanaAreTypedAsTheySound) {
    if (!BeginReading()) GTEST_SKIP() << "no MeCab dictionary";
    EndReading();
    // ｶﾞｲﾄﾞ in half-width katakana, and が ぱ written as か ha with combining marks.
    ASSERT_EQ(Read("\uFF76\uFF9E\uFF72\uFF84\uFF9E\n\u304B\u3099\u306F\u309A\nヰヱヮヴ\n"), TEXT_OK);
    ASSERT_EQ(ownText.lineCount, 3);
    EXPECT_STREQ(ownText.lines[0].typed, "がいど");
    EXPECT_STREQ(ownText.lines[1].typed, "がぱ");
    // Kana that kana input has no key for are typed as they sound today.
    EXPECT_STREQ(ownText.lines[2].typed, "いえわゔ");
}

TEST_F(OwnTextLinesTest, ALongSentenceIsCutAfterACommaAndEveryLineFits) {
    if (!BeginReading()) GTEST_SKIP() << "no MeCab dictionary";
    EndReading();
    std::string sentence;
    for (int k = 0; k < 12; k++) sentence += "あさのうみを、";
    sentence += "みた。";
    ASSERT_EQ(Read(sentence), TEXT_OK);
    ASSERT_GT(ownText.lineCount, 1);
    for (int32_t k = 0; k < ownText.lineCount; k++) {
        std::string shown = ownText.lines[k].shown;
        EXPECT_LE(shown.size() / 3 * 24, static_cast<size_t>(OWN_LINE_PIXELS));
        if (k + 1 < ownText.lineCount) {
            EXPECT_EQ(shown.substr(shown.size() - 3), "、") << shown;
        }
    }
    // The last 、 wins over a later 」 as the place to cut.
    std::string quoted;
    for (int k = 0; k < 4; k++) quoted += "あさのうみを、";
    ASSERT_EQ(Read(quoted + "「ゆき」ゆきがふるまちをあるいた。"), TEXT_OK);
    ASSERT_EQ(ownText.lineCount, 2);
    EXPECT_EQ(std::string(ownText.lines[0].shown), quoted.substr(0, quoted.size() - 3) + "、");
    // A paragraph with no sentence end at all, of more words than a sentence holds, loses
    // none of them.
    std::string endless;
    for (int k = 0; k < 3000; k++) endless += "ab ";
    ASSERT_EQ(Read(endless), TEXT_OK);
    size_t typedBytes = 0;
    for (int32_t k = 0; k < ownText.lineCount; k++) typedBytes += std::strlen(ownText.lines[k].typed);
    EXPECT_EQ(typedBytes, 6000u);
    // A long run of kana with no comma is cut between words instead.
    std::string run;
    for (int k = 0; k < 30; k++) run += "ぱんをたべる";
    ASSERT_EQ(Read(run), TEXT_OK);
    ASSERT_GT(ownText.lineCount, 1);
    for (int32_t k = 0; k < ownText.lineCount; k++) {
        EXPECT_LE(ReadingRowLetters(ownText.lines[k].typed), OWN_LINE_LETTERS);
        EXPECT_LE(ReadingRowStrokes(ownText.lines[k].typed), OWN_LINE_STROKES);
    }
    // Voiced kana take two strokes each: a row of them is cut at 19 kana, not 38.
    std::string voiced;
    for (int k = 0; k < 40; k++) voiced += "が ";
    ASSERT_EQ(Read(voiced), TEXT_OK);
    ASSERT_GE(ownText.lineCount, 3);
    EXPECT_EQ(ReadingRowStrokes(ownText.lines[0].typed), OWN_LINE_STROKES);
}

TEST_F(OwnTextLinesTest, ACp932AozoraFileReadsWithItsRuby) {
    if (!BeginReading()) GTEST_SKIP() << "no MeCab dictionary";
    EndReading();
    // 東雲《しののめ》の空 in CP932: the ruby's reading, not the dictionary's.
    ASSERT_EQ(Read("\x93\x8C\x89\x5F\x81\x73\x82\xB5\x82\xCC\x82\xCC\x82\xDF\x81\x74\x82\xCC\x8B\xF3\n"), TEXT_OK);
    EXPECT_EQ(ownText.encoding, ENCODING_CP932);
    ASSERT_EQ(ownText.lineCount, 1);
    EXPECT_STREQ(ownText.lines[0].shown, "東雲の空");
    EXPECT_STREQ(ownText.lines[0].typed, "しののめのそら");
}

TEST_F(OwnTextLinesTest, NothingToTypeIsAnErrorAndErrorsLeaveNoLines) {
    EXPECT_EQ(Read("★\n\n・・・\n"), TEXT_EMPTY);
    EXPECT_EQ(ownText.lineCount, 0);
    EXPECT_EQ(Read(std::string("a\0b", 3)), TEXT_NOT_TEXT);
    EXPECT_EQ(ownText.problem.offset, 1);
    EXPECT_EQ(ownText.lines, nullptr);
}

class OwnTextFileTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        char pattern[] = "/tmp/velmora-own-text-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }
    int32_t ReadPath(const std::string& name, int64_t* size) {
        unsigned char* bytes = nullptr;
        int32_t error = ReadTextFile((folder + "/" + name).c_str(), &bytes, size);
        std::free(bytes);
        return error;
    }
};

TEST_F(OwnTextFileTest, OnlyARegularFileIsReadAndNoLinkIsFollowed) {
    FILE* f = std::fopen((folder + "/a.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("hello", f);
    std::fclose(f);
    ASSERT_EQ(symlink((folder + "/a.txt").c_str(), (folder + "/link.txt").c_str()), 0);
    ASSERT_EQ(mkfifo((folder + "/fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder + "/dir.txt").c_str(), 0700), 0);
    f = std::fopen((folder + "/big.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), OWN_TEXT_MOST_BYTES + 1), 0);
    std::fclose(f);

    int64_t size = -1;
    EXPECT_EQ(ReadPath("a.txt", &size), TEXT_OK);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(ReadPath("link.txt", &size), TEXT_FILE_SYMLINK);
    EXPECT_EQ(ReadPath("fifo.txt", &size), TEXT_FILE_SPECIAL);    // and it did not block
    EXPECT_EQ(ReadPath("dir.txt", &size), TEXT_FILE_SPECIAL);
    EXPECT_EQ(ReadPath("big.txt", &size), TEXT_TOO_LARGE);
    EXPECT_EQ(ReadPath("none.txt", &size), TEXT_FILE_MISSING);
    unsigned char* bytes = nullptr;
    EXPECT_EQ(ReadTextFile("/dev/zero", &bytes, &size), TEXT_FILE_SPECIAL);
    EXPECT_EQ(bytes, nullptr);
}

}  // namespace
