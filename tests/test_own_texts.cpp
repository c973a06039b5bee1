// じぶんの文章's screens: the title entry, the list of Texts/ with its bad files named, a
// paste and a drop copied in, a text read on the worker, a reading corrected in romaji and
// kept beside the text, and the romaji turned into kana as it is typed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/files.h"
#include "platform/test_hooks.h"
#include "scenes/own_text_fixes.h"
#include "scenes/own_text_review.h"
#include "scenes/own_text_shelf.h"
#include "scenes/own_texts.h"
#include "typing/own_text_encoding.h"
#include "typing/own_text_lines.h"
#include "typing/own_text_mecab.h"
#include "typing/stage_select.h"
#include "widgets/focus.h"
#include "widgets/title.h"

namespace {

// The tests' own texts are UTF-8, as the player's files and the clipboard are.
#define J(s) reinterpret_cast<const char*>(u8##s)


enum { KEY_CTRL = 29, KEY_V = 47, KEY_BACKSPACE = 14 };

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The worker's job done and its result taken by a frame.
void Settle() {
    for (int32_t k = 0; k < 4; k++) {
        FinishBackgroundWork();
        Frame();
    }
}

void OpenOwnTexts() {
    for (int32_t i = menuFocus.focusRow; i != 4; i = (i + 1) % 7) Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 6);
    Tap(KEY_Z);
    Settle();
    ASSERT_EQ(titleState, TITLE_DONE);
    ASSERT_EQ(ownTextsState, OWN_TEXTS_LIST);
}

int32_t FindShelf(const char* name) {
    for (int32_t k = 0; k < ownTextShelf.count; k++)
        if (std::strcmp(ownTextShelf.texts[k].name, name) == 0) return k;
    return -1;
}

void Paste(const char* utf8) {
    PutClipboardTextForTest(utf8);
    KeyDown(KEY_CTRL);
    Tap(KEY_V);
    KeyUp(KEY_CTRL);
    Settle();
}

// Down to the text, Z, and its reading waited for.
void ReadText(const char* name) {
    int32_t index = FindShelf(name);
    ASSERT_GE(index, 0) << name;
    while (ChosenText() != index) Tap(KEY_DOWN);
    Tap(KEY_Z);
    Settle();
}

TEST(OwnTextsScreens, TheTitleEntryAboveThePracticeOpensTheListAndXComesBack) {
    StartGame();
    // Ctrl+V on the title pastes nothing then or later.
    PutClipboardTextForTest(J("タイトルで貼った。"));
    KeyDown(KEY_CTRL);
    Tap(KEY_V);
    KeyUp(KEY_CTRL);
    OpenOwnTexts();
    EXPECT_EQ(selectState, SELECT_DONE);
    struct stat info;
    ASSERT_EQ(stat((WorkFolder() + "/Texts").c_str(), &info), 0);   // made on the way in
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(std::string(ownTextShelf.folderPath), WorkFolder() + "/Texts");
    EXPECT_EQ(ownTextShelf.count, 0);
    Tap(KEY_X);
    Frames(2);
    EXPECT_EQ(ownTextsState, OWN_TEXTS_DONE);
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(selectedId, 6);
    StopGame();
}

TEST(OwnTextsScreens, APasteIsCopiedInAtOnceReadReviewedCorrectedAndTheCorrectionKept) {
    StartGame();
    OpenOwnTexts();
    Paste(J("今日は雨です。\n東京の空を見た。\n"));
    ASSERT_EQ(ownTextShelf.count, 1);
    EXPECT_EQ(std::string(ownTextShelf.texts[0].name), "paste.txt");
    EXPECT_EQ(ReadWorkFile("Texts/paste.txt"), Bytes(J("今日は雨です。\n東京の空を見た。\n")));
    EXPECT_EQ(std::string(ownTextShelf.texts[0].title), J("今日は雨です。"));
    EXPECT_EQ(ownTextShelf.texts[0].characters, 15);
    EXPECT_EQ(ownTextShelf.noticeIsProblem, 0);
    // A second paste, by the 「貼り付け」 button, gets a name of its own; the first is kept.
    PutClipboardTextForTest(J("二つ目の文章。"));
    ClickAt(949, 15);
    Settle();
    ASSERT_EQ(ownTextShelf.count, 2);
    EXPECT_GE(FindShelf("paste-2.txt"), 0);

    ReadText("paste.txt");
    ASSERT_EQ(ownTextsState, OWN_TEXTS_MENU);
    ASSERT_EQ(ownText.lineCount, 2);
    EXPECT_STREQ(ReadTextName(), "paste.txt");
    // 読みを確認・修正, then the second line, read another way: "とうけいのそらをみた" in romaji.
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    Tap(KEY_Z);
    Frame();
    ASSERT_EQ(ownTextsState, OWN_TEXTS_REVIEW);
    Tap(KEY_DOWN);
    Tap(KEY_Z);
    Frame();
    ASSERT_EQ(ReviewEditing(), 1);
    TypeText("toukeinosorawomitaz");
    Frames(20);
    EXPECT_STREQ(ReviewInputKana(), J("とうけいのそらをみたz"));
    Tap(KEY_BACKSPACE);
    EXPECT_STREQ(ReviewInputKana(), J("とうけいのそらをみた"));
    Tap(KEY_RETURN);
    EXPECT_EQ(ReviewEditing(), 0);
    EXPECT_STREQ(ownText.lines[1].typed, J("とうけいのそらをみた"));
    FinishSaveWrites();
    EXPECT_EQ(ReadWorkFile("Texts/paste.yomi"), Bytes(J("東京の空を見た。\tとうけいのそらをみた\n")));

    // Read again from the list, the correction is laid over MeCab's reading.
    Tap(KEY_X);
    Frame();
    ASSERT_EQ(ownTextsState, OWN_TEXTS_MENU);
    Tap(KEY_UP);
    Tap(KEY_Z);
    Frame();
    ASSERT_EQ(ownTextsState, OWN_TEXTS_LIST);
    std::strcpy(ownText.lines[1].typed, "");
    Tap(KEY_Z);
    Settle();
    ASSERT_EQ(ownTextsState, OWN_TEXTS_MENU);
    EXPECT_STREQ(ownText.lines[1].typed, J("とうけいのそらをみた"));
    EXPECT_EQ(ownTextShelf.fixedLines, 1);
    StopGame();
}

TEST(OwnTextsScreens, ADroppedFileIsCopiedAndTheCopyIsWhatIsRead) {
    HarnessOptions options;
    options.files = {{J("outside/話.txt"), Bytes(J("外の文章です。\n"))}};
    StartGame(options);
    OpenOwnTexts();
    PushDroppedFile((WorkFolder() + J("/outside/話.txt")).c_str());
    Settle();
    ASSERT_EQ(ownTextShelf.count, 1);
    EXPECT_EQ(std::string(ownTextShelf.texts[0].name), J("話.txt"));
    EXPECT_EQ(ReadWorkFile(J("Texts/話.txt")), Bytes(J("外の文章です。\n")));
    // The source going away loses nothing.
    ASSERT_EQ(unlink((WorkFolder() + J("/outside/話.txt")).c_str()), 0);
    Tap(KEY_Z);
    Settle();
    EXPECT_EQ(ownTextsState, OWN_TEXTS_MENU);
    EXPECT_EQ(ownText.lineCount, 1);
    StopGame();
}

// The reading runs on the worker: frames go on meanwhile with the bar drawn from
// ownTextProgress, and MeCab's dictionary is open neither at start-up nor after.
TEST(OwnTextsScreens, ATextIsReadOnTheWorkerBehindAProgressBar) {
    std::string text;
    for (int32_t k = 0; k < 300; k++) text += J("雨の日の図書館は静かだ。\n");
    HarnessOptions options;
    options.files = {{"Texts/long.txt", Bytes(text)}};
    StartGame(options);
    EXPECT_EQ(ReadingDictionaryOpen(), 0);
    OpenOwnTexts();
    // As on a machine that gives the worker no time: the job waits, the frames do not.
    HoldPictureDecodes(true);
    Tap(KEY_Z);
    ASSERT_EQ(ownTextsState, OWN_TEXTS_READING);
    ownTextProgress.store(500);
    Frame();
    const uint32_t filled = Pixel(42 + 150, 362), empty = Pixel(42 + 450, 362);
    EXPECT_NE(filled, empty);
    ownTextProgress.store(1000);
    Frame();
    EXPECT_EQ(Pixel(42 + 450, 362), filled);
    EXPECT_EQ(ownTextsState, OWN_TEXTS_READING);
    HoldPictureDecodes(false);
    Settle();
    EXPECT_EQ(ownTextsState, OWN_TEXTS_MENU);
    EXPECT_EQ(ownText.lineCount, 300);
    EXPECT_EQ(ReadingDictionaryOpen(), 0);
    StopGame();
}

// What Texts/ may hold that is not a text to play: each is listed with a message naming the
// file and, where there is one, the line or byte; nothing is changed, nothing crashes.
struct BadInput {
    const char* what;
    const char* name;
    std::string bytes;
    int32_t problem;
    const char* noteHas;
};

void MakeOddFiles() {
    ASSERT_EQ(symlink("/etc/passwd", "Texts/link.txt"), 0);
    ASSERT_EQ(mkfifo("Texts/pipe.txt", 0600), 0);
}

TEST(OwnTextsBadInput, EachIsNamedWithItsLineOrByteAndLeftAsItWas) {
    std::string manyLines;
    for (int32_t k = 0; k < 5001; k++) manyLines += J("あ\n");
    const std::vector<BadInput> cases = {
        {"a NUL byte", "nul.txt", std::string(J("一行目\n二行\0目\n"), 21), TEXT_NOT_TEXT, J("2 行目")},
        {"no encoding", "bytes.txt", "abc\n\x80\x80\xff\xfe\n", TEXT_UNKNOWN_ENCODING, J("バイト目")},
        {"over 2 MB", "large.txt", std::string(2 * 1024 * 1024 + 1, 'a'), TEXT_TOO_LARGE, "2 MB"},
        {"over 5,000 lines", "lines.txt", manyLines, TEXT_TOO_MANY_LINES, J("5001 行")},
        {"nothing to type", "empty.txt", J("\n\n　\n"), TEXT_EMPTY, J("打つ文字")},
        {"a control character in the name", "bad\x01name.txt", J("よい文章。\n"), TEXT_BAD_NAME, "bad?name.txt"},
        {"control bytes inside are dropped, not fatal", "ctrl.txt", J("よい\x07文章。\n"), TEXT_OK, J("制御文字 1 個")},
    };
    HarnessOptions options;
    for (const BadInput& c : cases) options.files.push_back({std::string("Texts/") + c.name, Bytes(c.bytes)});
    options.prepare = MakeOddFiles;
    StartGame(options);
    OpenOwnTexts();
    for (const BadInput& c : cases) {
        int32_t k = FindShelf(c.name);
        ASSERT_GE(k, 0) << c.what;
        EXPECT_EQ(ownTextShelf.texts[k].problem, c.problem) << c.what;
        std::string note = ownTextShelf.texts[k].note;
        EXPECT_NE(note.find(c.noteHas), std::string::npos) << c.what << ": " << note;
        EXPECT_EQ(ReadWorkFile(std::string("Texts/") + c.name), Bytes(c.bytes)) << c.what;
    }
    int32_t link = FindShelf("link.txt"), pipe = FindShelf("pipe.txt");
    ASSERT_GE(link, 0);
    ASSERT_GE(pipe, 0);
    EXPECT_EQ(ownTextShelf.texts[link].problem, TEXT_FILE_SYMLINK);
    EXPECT_EQ(ownTextShelf.texts[pipe].problem, TEXT_FILE_SPECIAL);
    // Z on a bad text reads nothing and stays on the list; every row still draws.
    for (int32_t k = 0; k < ownTextShelf.count; k++) {
        Tap(KEY_Z);
        Settle();
        if (ownTextsState == OWN_TEXTS_MENU) {
            EXPECT_STREQ(ReadTextName(), "ctrl.txt");
            Tap(KEY_X);
            Frame();
        }
        ASSERT_EQ(ownTextsState, OWN_TEXTS_LIST);
        Tap(KEY_DOWN);
    }
    StopGame();
}

TEST(OwnTextsBadInput, APasteOfWhatIsNotTextOrPastTheLimitIsRefusedWithAMessage) {
    HarnessOptions options;
    for (int32_t k = 0; k < SHELF_TEXTS; k++) options.files.push_back({"Texts/t" + std::to_string(1000 + k) + ".txt", Bytes(J("文。\n"))});
    options.files.push_back({"Texts/z-extra.txt", Bytes(J("文。\n"))});
    StartGame(options);
    OpenOwnTexts();
    EXPECT_EQ(ownTextShelf.total, SHELF_TEXTS + 1);
    EXPECT_EQ(ownTextShelf.count, SHELF_TEXTS);
    Paste(J("新しい文章。"));
    EXPECT_EQ(ownTextShelf.noticeIsProblem, 1);
    EXPECT_NE(std::string(ownTextShelf.notice).find("200"), std::string::npos) << ownTextShelf.notice;
    EXPECT_FALSE(WorkFileExists("Texts/paste.txt"));
    // A drop of a symlink or a missing file: named, nothing copied.
    PushDroppedFile((WorkFolder() + "/nowhere.txt").c_str());
    Settle();
    EXPECT_NE(std::string(ownTextShelf.notice).find("nowhere.txt"), std::string::npos) << ownTextShelf.notice;
    StopGame();
}

TEST(OwnTextFixes, RomajiBecomesKanaWithTheGamesSpellings) {
    struct Case { const char* letters; const char* kana; int32_t whole; };
    const Case cases[] = {
        {"toukyou", J("とうきょう"), 1},
        {"shinbun", J("しんぶん"), 1},        // N before a consonant, and at the end
        {"kippu", J("きっぷ"), 1},            // a doubled consonant
        {"konnnichiha", J("こんにちは"), 1},
        {"kon'", J("こん'"), 0},
        {"ky", "ky", 0},                   // not yet a kana
        {"ra-men", J("ら-めん"), 1},           // - is ー as the play types it
        {"SYA", J("しゃ"), 1},
        {"2kai", J("2かい"), 1},
        {"q", "q", 0},
    };
    for (const Case& c : cases) {
        char out[256];
        EXPECT_EQ(RomajiToKana(c.letters, out, sizeof out), c.whole) << c.letters;
        EXPECT_STREQ(out, c.kana) << c.letters;
    }
}

TEST(OwnTextFixes, AFileOfCorrectionsTakesOnlyPlayableReadingsForLinesThatAreThere) {
    EnterFreshWorkFolder();     // a correction queues Texts/t.yomi, which has no folder here
    OwnTextLine lines[3] = {};
    std::strcpy(lines[0].shown, J("東京へ行く。"));
    std::strcpy(lines[0].typed, J("ひがしきょうへいく"));
    lines[0].guessed = 1;
    std::strcpy(lines[1].shown, J("東京へ行く。"));
    std::strcpy(lines[1].typed, J("ひがしきょうへいく"));
    std::strcpy(lines[2].shown, J("雨。"));
    std::strcpy(lines[2].typed, J("あめ"));
    ownText.lines = lines;
    ownText.lineCount = 3;
    ownText.guessedLines = 1;
    const std::string file = std::string(J("東京へ行く。\tとうきょうへいく\n")) +
                             J("雨。\ta\x01b\n") +         // not typed characters: left out
                             J("ない行。\tないぎょう\n") +  // no such line: kept, changes nothing
                             J("壊れた行\n");
    EXPECT_EQ(TakeReadingFixes(file.data(), static_cast<int64_t>(file.size())), 2);
    EXPECT_STREQ(lines[0].typed, J("とうきょうへいく"));
    EXPECT_STREQ(lines[1].typed, J("とうきょうへいく"));
    EXPECT_EQ(lines[0].guessed, 0);
    EXPECT_EQ(ownText.guessedLines, 0);
    EXPECT_STREQ(lines[2].typed, J("あめ"));
    EXPECT_EQ(readingFixes.count, 2);
    // A reading the row cannot hold is refused and changes nothing.
    std::string tooLong;
    for (int32_t k = 0; k < 40; k++) tooLong += J("あ");
    EXPECT_EQ(FixReading(2, tooLong.c_str(), "t.txt"), 0);
    EXPECT_EQ(FixReading(2, "", "t.txt"), 0);
    EXPECT_EQ(FixReading(2, J("あ\tめ"), "t.txt"), 0);
    EXPECT_STREQ(lines[2].typed, J("あめ"));
    // ー is typed as -, as the lines MeCab reads have it.
    EXPECT_EQ(FixReading(2, J("ら-めん"), "t.txt"), 1);
    EXPECT_STREQ(lines[2].typed, J("ら-めん"));
    char name[64];
    FixFileName("my.text.txt", name, sizeof name);
    EXPECT_STREQ(name, "my.text.yomi");
    ownText.lines = nullptr;
    ownText.lineCount = 0;
}

}  // namespace
