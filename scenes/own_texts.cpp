// The own-texts screen. Everything slow (the folder, a 2 MB text, MeCab) runs on the worker
// through own_text_shelf; a frame only starts a job, draws its progress and takes its result
// once it is done, so a frame never waits on the disk or the dictionary.
#include "scenes/own_texts.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "data/button_tables.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/outside_text.h"
#include "platform/text.h"
#include "scenes/own_text_review.h"
#include "scenes/own_text_shelf.h"
#include "services/picture_pool.h"
#include "services/sound_bank.h"
#include "services/handover.h"
#include "services/input.h"
#include "services/palette.h"
#include "typing/own_text_encoding.h"
#include "typing/own_text_lines.h"
#include "typing/play_results.h"
#include "typing/text_play.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

int32_t ownTextsState = OWN_TEXTS_DONE;

enum { ROWS_SHOWN = 10, ROW_TOP = 96, ROW_PITCH = 54, ROW_LEFT = 40, ROW_RIGHT = 984,
       CHOICE_FROM_START = 0, CHOICE_RESUME = 1, CHOICE_REVIEW = 2, CHOICE_BACK = 99, CHOICE_PASTE = 1 };

static int32_t chosen = 0;           // the text the marker is on
static int32_t firstShown = 0;
static int32_t readIndex = -1;       // the text ownText holds
static char readName[TEXT_NAME_BYTES];
static int32_t startSection = 0;
static HeldMove held;             // the list's arrows: a step every fourth frame once held

int32_t ChosenText() { return chosen; }

const char* ReadTextName() { return readIndex >= 0 ? readName : ""; }

void DrawOwnTextsBackdrop() {
    SetBlend(BLEND_NONE, 0);
    FillBox(0, 0, 1024, 768, MakeColour(18, 28, 48), 1);
    DrawPanelBox(stageInfoPanel, 1);
}

static void KeepChosenShown(int32_t count) {
    if (chosen >= count) chosen = count - 1;
    if (chosen < 0) chosen = 0;
    if (chosen < firstShown) firstShown = chosen;
    if (chosen >= firstShown + ROWS_SHOWN) firstShown = chosen - ROWS_SHOWN + 1;
}

// A best asked for as its row first shows, one a frame: the play's records are its own files.
static void AskOneBest() {
    for (int32_t k = firstShown; k < firstShown + ROWS_SHOWN && k < ownTextShelf.count; k++) {
        ShelfText& text = ownTextShelf.texts[k];
        if (text.problem != TEXT_OK && text.problem != TEXT_EMPTY) continue;
        for (int32_t method = 0; method < 2; method++) {
            if (text.best[method] >= 0) continue;
            text.best[method] = OwnTextBestSpeed(text.name, method);
            return;
        }
    }
}

static void DrawRow(int32_t k, int32_t y) {
    const ShelfText& text = ownTextShelf.texts[k];
    if (k == chosen) {
        SetBlend(BLEND_ALPHA, 96);
        FillBox(ROW_LEFT - 8, y - 4, ROW_RIGHT + 8, y + ROW_PITCH - 6, palette.blue, 1);
        SetBlend(BLEND_NONE, 0);
        FillTriangle(ROW_LEFT - 4, y + 4, ROW_LEFT - 4, y + 20, ROW_LEFT + 6, y + 12, palette.white, 1);
    }
    if (text.title[0]) PutTextUtf8(ROW_LEFT + 16, y, text.title, palette.white, 0);
    else PutTextUtf8(ROW_LEFT + 16, y, text.shownName, palette.white, 0);
    char figures[96];
    if (text.problem == TEXT_OK) {
        std::snprintf(figures, sizeof figures, "%d字", text.characters);
        PutFigureText(ROW_LEFT + 500, y, figures, palette.white);
        // A best per input method, or a dash for one never cleared.
        static const char* const methodNames[2] = {"ローマ字", "かな"};
        for (int32_t method = 0; method < 2; method++) {
            if (text.best[method] > 0) std::snprintf(figures, sizeof figures, "%s %d打/分", methodNames[method], text.best[method]);
            else std::snprintf(figures, sizeof figures, "%s ―", methodNames[method]);
            PutFigureText(ROW_LEFT + 620 + 180 * method, y, figures, palette.white);
        }
    }
    // The file's name, or what is wrong with it, under the title.
    if (text.note[0]) PutTextUtf8(ROW_LEFT + 16, y + 26, text.note, text.problem == TEXT_OK ? palette.white : palette.red, 0);
    else PutTextUtf8(ROW_LEFT + 16, y + 26, text.shownName, MakeColour(170, 180, 200), 0);
}

static void DrawList() {
    DrawOwnTextsBackdrop();
    PutText(170, 3, "じぶんの文章", palette.white, 0);
    PutTextUtf8(ROW_LEFT, 40, ownTextShelf.folderPath, MakeColour(170, 180, 200), 0);
    DrawButtonTable(ownTextsButtons);
    if (!ownTextShelf.folderOpen) {
        PutText(ROW_LEFT, ROW_TOP, "Texts フォルダーを作れないか、開けません", palette.red, 0);
    } else if (ownTextShelf.count == 0) {
        PutText(ROW_LEFT, ROW_TOP, "文章がまだありません。", palette.white, 0);
        PutText(ROW_LEFT, ROW_TOP + 32, "Ctrl+V か「貼り付け」で貼り付けるか、ファイルをこの窓に落とすか、", palette.white, 0);
        PutText(ROW_LEFT, ROW_TOP + 64, "上のフォルダーに .txt を置いてください。", palette.white, 0);
    }
    for (int32_t k = firstShown; k < firstShown + ROWS_SHOWN && k < ownTextShelf.count; k++)
        DrawRow(k, ROW_TOP + ROW_PITCH * (k - firstShown));
    if (ownTextShelf.notice[0])
        PutTextUtf8(50, 656, ownTextShelf.notice, ownTextShelf.noticeIsProblem ? palette.red : palette.white, 0);
    if (ownTextShelf.total > SHELF_TEXTS) {
        char row[128];
        std::snprintf(row, sizeof row, "Texts に %d 個あります。名前の順に %d 個までを出しています", ownTextShelf.total, SHELF_TEXTS);
        PutFigureText(50, 686, row, palette.red);
    }
    PutText(50, 716, "↑↓：選ぶ　Ｚ：読む　Ctrl+V：貼り付け　Ｘ：戻る", palette.white, 0);
}

static void DrawWaiting(const char* what) {
    DrawOwnTextsBackdrop();
    PutText(170, 3, "じぶんの文章", palette.white, 0);
    PutText(ROW_LEFT, 300, what, palette.white, 0);
}

static void Leave() {
    LatchFocus(0);
    // The pictures a play of a text stood on go with the screen, as the practice's do.
    ForgetPictures();
    ownTextsState = OWN_TEXTS_DONE;
    EnterTitle(TITLE_RETURN);
}

static void TakeOutsideText() {
    char path[TEXT_PATH_BYTES];
    if (TakeDroppedFile(path, sizeof path)) {
        if (StartDropImport(path)) ownTextsState = OWN_TEXTS_WAIT;
        return;
    }
    int32_t paste = TakePasteKey();
    if (!paste) paste = hoverFound && frameInput.leftClick && hoverId == CHOICE_PASTE;
    if (!paste) return;
    char* text = nullptr;
    int64_t bytes = ReadClipboardText(&text, OWN_TEXT_MOST_BYTES);
    if (bytes > 0) {
        if (StartPasteImport(text, bytes)) ownTextsState = OWN_TEXTS_WAIT;
        return;
    }
    std::free(text);
    ownTextShelf.noticeIsProblem = 1;
    if (bytes < 0) std::snprintf(ownTextShelf.notice, sizeof ownTextShelf.notice, "%s", reinterpret_cast<const char*>(u8"貼り付けた文章：2 MB を超える文章は読めません"));
    else std::snprintf(ownTextShelf.notice, sizeof ownTextShelf.notice, "%s", reinterpret_cast<const char*>(u8"クリップボードに文章がありません"));
}

static void StepList() {
    HitTestButtons(ownTextsButtons);
    TakeOutsideText();
    // The job now running rewrites the list: it is not drawn until the job is done.
    if (ownTextsState != OWN_TEXTS_LIST) {
        DrawWaiting("文章を Texts に入れています");
        return;
    }
    int32_t move = TakeHeldMove(&held, 4);
    if (move != 0 && ownTextShelf.count > 0) {
        chosen = (chosen + move + ownTextShelf.count) % ownTextShelf.count;
        KeepChosenShown(ownTextShelf.count);
    }
    int32_t back = hoverFound && frameInput.leftClick && hoverId == CHOICE_BACK;
    if (TakePress(0) && ownTextShelf.count > 0) {
        const ShelfText& text = ownTextShelf.texts[chosen];
        // A text the look through the folder found wrong stays as it is, with its message.
        if ((text.problem == TEXT_OK) && StartTextReading(chosen)) ownTextsState = OWN_TEXTS_READING;
    } else if (TakePress(1)) {
        back = 1;
    }
    AskOneBest();
    DrawList();
    if (back) Leave();
}

static void TakeScan() {
    ownTextsState = OWN_TEXTS_LIST;
    if (ownTextShelf.newText >= 0) chosen = ownTextShelf.newText;
    ownTextShelf.newText = -1;
    KeepChosenShown(ownTextShelf.count);
}

static void DrawProgress() {
    DrawWaiting("読みを調べています");
    const ShelfText& text = ownTextShelf.texts[chosen];
    PutTextUtf8(ROW_LEFT, 250, text.title[0] ? text.title : text.shownName, palette.white, 0);
    int32_t done = ownTextProgress.load();
    if (done < 0) done = 0;
    if (done > 1000) done = 1000;
    FillBox(ROW_LEFT, 350, ROW_LEFT + 604, 374, palette.white, 0);
    FillBox(ROW_LEFT + 2, 352, ROW_LEFT + 2 + 600 * done / 1000, 372, palette.blue, 1);
    char figures[16];
    std::snprintf(figures, sizeof figures, "%d％", done / 10);
    PutFigureText(ROW_LEFT + 620, 350, figures, palette.white);
}

static void OpenOwnTextMenu() {
    LatchFocus(1);
    BuildFocusGrid(ownTextMenuButtons);
    startSection = OwnTextResumeSection(readName);
    ownTextsState = OWN_TEXTS_MENU;
}

static void TakeReading() {
    if (ownTextShelf.readError != TEXT_OK) {
        readIndex = -1;
        ownTextsState = OWN_TEXTS_LIST;
        return;
    }
    readIndex = chosen;
    std::memcpy(readName, ownTextShelf.texts[chosen].name, sizeof readName);
    OpenOwnTextMenu();
}

static void DrawTextFacts(int32_t y) {
    // A play begun other than from the list (the tests begin one directly) comes back with no
    // row of the list read: the text's own title stands for it.
    const char* title = ownText.title;
    if (readIndex >= 0) {
        const ShelfText& text = ownTextShelf.texts[readIndex];
        title = text.title[0] ? text.title : text.shownName;
    }
    PutTextUtf8(ROW_LEFT, y, title, palette.white, 0);
    char row[160];
    std::snprintf(row, sizeof row, "%d行　%d区切り（1区切り約%d行）　読みを推測した行 %d", ownText.lineCount,
                  OwnTextSectionCount(), OWN_SECTION_LINES, ownText.guessedLines);
    PutFigureText(ROW_LEFT, y + 32, row, palette.white);
    std::snprintf(row, sizeof row, "続きから：%d区切り目から", startSection + 1);
    PutFigureText(ROW_LEFT, y + 64, row, palette.white);
    if (ownTextShelf.notice[0]) PutTextUtf8(50, 656, ownTextShelf.notice, palette.white, 0);
}

static void StepMenu() {
    StepFocus();
    int32_t choice = TakePress(0) ? selectedId : TakePress(1) ? CHOICE_BACK : -1;
    DrawOwnTextsBackdrop();
    PutText(170, 3, "じぶんの文章", palette.white, 0);
    DrawTextFacts(120);
    PutText(50, 716, "↑↓：選ぶ　Ｚ：決める　Ｘ：戻る", palette.white, 0);
    DrawPanelBox(ownTextMenuPanel, 0);
    DrawButtonTable(ownTextMenuButtons);
    DrawFocusCursor(ownTextMenuButtons);
    switch (choice) {
    case CHOICE_FROM_START:
    case CHOICE_RESUME:
        startSection = choice == CHOICE_RESUME ? OwnTextResumeSection(readName) : 0;
        BuildFocusGrid(difficultyButtons);
        selectedId = 0;
        ownTextsState = OWN_TEXTS_DIFFICULTY;
        break;
    case CHOICE_REVIEW:
        OpenReview();
        ownTextsState = OWN_TEXTS_REVIEW;
        break;
    case CHOICE_BACK:
        LatchFocus(1);
        ownTextsState = OWN_TEXTS_LIST;
        break;
    default:
        break;
    }
}

static void StepDifficulty() {
    StepFocus();
    int32_t start = TakePress(0);
    int32_t back = !start && TakePress(1);
    DrawOwnTextsBackdrop();
    PutText(170, 3, "じぶんの文章", palette.white, 0);
    DrawTextFacts(120);
    PutText(50, 716, "難易度を選んで　Ｚ：開始　Ｘ：戻る", palette.white, 0);
    DrawPanelBox(difficultyPanel, 0);
    DrawButtonTable(difficultyButtons);
    DrawFocusCursor(difficultyButtons);
    if (start) {
        int32_t level = selectedId >= 0 && selectedId < 4 ? selectedId : 0;
        LatchFocus(0);
        // The play takes the screen away through EnterPlay as this frame ends; a text it
        // cannot play stays here, and the next frame says so.
        ownTextsState = OWN_TEXTS_PLAYING;
        BeginOwnTextPlay(readName, startSection, level);
    } else if (back) {
        OpenOwnTextMenu();
    }
}

// A paste or a drop counts only on the list: one asked for on another screen (Ctrl+V in a
// play, a file dropped on the title) is not made later behind the player's back.
static void ForgetOutsideText() {
    char path[TEXT_PATH_BYTES];
    while (TakePasteKey()) {
    }
    TakeDroppedFile(path, sizeof path);
}

void StepOwnTexts() {
    if (ownTextsState != OWN_TEXTS_LIST && ownTextsState != OWN_TEXTS_WAIT) ForgetOutsideText();
    switch (ownTextsState) {
    case OWN_TEXTS_START:
        chosen = firstShown = 0;
        readIndex = -1;
        ownTextShelf.notice[0] = 0;
        LatchFocus(1);
        SwitchMusic(1);
        StartShelfScan();
        ownTextsState = OWN_TEXTS_WAIT;
        [[fallthrough]];
    case OWN_TEXTS_WAIT:
        if (ShelfBusy()) {
            DrawWaiting("Texts を見ています");
            break;
        }
        TakeScan();
        [[fallthrough]];
    case OWN_TEXTS_LIST:
        StepList();
        break;
    case OWN_TEXTS_READING:
        if (ShelfBusy()) {
            DrawProgress();
            break;
        }
        TakeReading();
        if (ownTextsState == OWN_TEXTS_LIST) StepList();
        else StepMenu();
        break;
    case OWN_TEXTS_RETURN:
        // The play may have set a new best.
        if (readIndex >= 0) ownTextShelf.texts[readIndex].best[0] = ownTextShelf.texts[readIndex].best[1] = -1;
        ownTextShelf.notice[0] = 0;
        SwitchMusic(1);
        OpenOwnTextMenu();
        [[fallthrough]];
    case OWN_TEXTS_MENU:
        StepMenu();
        break;
    case OWN_TEXTS_DIFFICULTY:
        StepDifficulty();
        break;
    case OWN_TEXTS_REVIEW:
        if (StepOwnTextReview()) OpenOwnTextMenu();
        break;
    case OWN_TEXTS_PLAYING:
        std::snprintf(ownTextShelf.notice, sizeof ownTextShelf.notice, "%s",
                      reinterpret_cast<const char*>(u8"この文章は遊べませんでした"));
        OpenOwnTextMenu();
        StepMenu();
        break;
    default:
        break;
    }
}
