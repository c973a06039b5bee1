// The review. While a reading is typed every letter key is a letter (Z and X among them), so
// the edit is ended by Enter alone: with letters it keeps them, empty it keeps the reading
// as it was.
#include "scenes/own_text_review.h"
#include <cstdio>
#include <cstring>
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/text.h"
#include "scenes/own_text_fixes.h"
#include "scenes/own_texts.h"
#include "services/input.h"
#include "services/palette.h"
#include "typing/own_text_lines.h"
#include "typing/play_results.h"

enum { LINES_SHOWN = 8, LINE_TOP = 80, LINE_PITCH = 66, LINE_LEFT = 56, KEY_BACKSPACE = 14, KEY_ENTER = 28,
       INPUT_LETTERS = 200 };

static int32_t line = 0, firstShown = 0;
static HeldMove held;
static char letters[INPUT_LETTERS + 1];
static int32_t letterCount = 0;
static char inputKana[int32_t{OWN_LINE_TYPED_BYTES} + int32_t{INPUT_LETTERS}];
static int32_t inputWhole = 0;
static int32_t backspaceWasDown = 0, enterWasDown = 0;
static int32_t refused = 0;
static int32_t editing = 0;          // the last Enter gave a reading the play cannot take

const char* ReviewInputKana() { return inputKana; }

void OpenReview() {
    line = firstShown = 0;
    held = HeldMove{};
    editing = 0;
}

int32_t ReviewEditing() { return editing; }

static void DrawLine(int32_t k, int32_t y) {
    const OwnTextLine& text = ownText.lines[k];
    if (k == line) {
        SetBlend(BLEND_ALPHA, 96);
        FillBox(LINE_LEFT - 16, y - 4, 1000, y + LINE_PITCH - 8, palette.blue, 1);
        SetBlend(BLEND_NONE, 0);
        FillTriangle(LINE_LEFT - 12, y + 4, LINE_LEFT - 12, y + 20, LINE_LEFT - 2, y + 12, palette.white, 1);
    }
    PutTextUtf8(LINE_LEFT, y, text.shown, palette.white, 0);
    if (k == line && editing) {
        PutText(LINE_LEFT, y + 28, "→", MakeColour(255, 230, 120), 0);
        if (inputKana[0]) PutTextUtf8(LINE_LEFT + 30, y + 28, inputKana, MakeColour(255, 230, 120), 0);
        return;
    }
    PutTextUtf8(LINE_LEFT, y + 28, text.typed, MakeColour(170, 200, 255), 0);
    if (text.guessed) PutText(930, y + 28, "推測", palette.red, 0);
}

static void DrawReview() {
    DrawOwnTextsBackdrop();
    char row[160];
    std::snprintf(row, sizeof row, "読みの確認　%d行のうち推測 %d行　（%d／%d）", ownText.lineCount, ownText.guessedLines,
                  line + 1, ownText.lineCount);
    PutFigureText(56, 20, row, palette.white);
    for (int32_t k = firstShown; k < firstShown + LINES_SHOWN && k < ownText.lineCount; k++)
        DrawLine(k, LINE_TOP + LINE_PITCH * (k - firstShown));
    if (editing) {
        PutText(50, 656, "読みをローマ字で打ってください（NN で「ん」、- で「ー」）", palette.white, 0);
        if (refused) PutText(50, 686, "この読みでは遊べません：かなにならない文字があるか、長すぎます", palette.red, 0);
        PutText(50, 716, "Enter：決める（何も打たずに押すと元のまま）　BackSpace：一字消す", palette.white, 0);
    } else {
        PutText(50, 656, "「推測」の行は辞書にない言葉を一字ずつ読んでいます", palette.white, 0);
        PutText(50, 716, "↑↓：選ぶ　Ｚ：読みを直す　Ｘ：戻る", palette.white, 0);
    }
}

static void StartEdit() {
    letters[0] = 0;
    letterCount = 0;
    inputKana[0] = 0;
    inputWhole = 0;
    refused = 0;
    // Keys already down (the Z that chose the line) must not start the reading.
    while (TakeTypedChar() != 0) {
    }
    backspaceWasDown = IsKeyDown(KEY_BACKSPACE);
    enterWasDown = IsKeyDown(KEY_ENTER);
    editing = 1;
}

static void StepEdit() {
    int32_t changed = 0;
    for (char c; (c = TakeTypedChar()) != 0;) {
        int32_t letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (letter && letterCount < INPUT_LETTERS) {
            letters[letterCount++] = c;
            letters[letterCount] = 0;
            changed = 1;
        }
    }
    int32_t backspace = IsKeyDown(KEY_BACKSPACE), enter = IsKeyDown(KEY_ENTER);
    if (backspace && !backspaceWasDown && letterCount > 0) {
        letters[--letterCount] = 0;
        changed = 1;
    }
    if (changed) {
        inputWhole = RomajiToKana(letters, inputKana, sizeof inputKana);
        refused = 0;
    }
    if (enter && !enterWasDown) {
        if (letterCount == 0) {
            editing = 0;
        } else if (inputWhole && FixReading(line, inputKana, ReadTextName())) {
            editing = 0;
        } else {
            refused = 1;
        }
    }
    backspaceWasDown = backspace;
    enterWasDown = enter;
    // Enter is also the skip key of a play: its flag must not reach anything after this.
    frameInput.PressEnter = 0;
}

int32_t StepOwnTextReview() {
    if (editing) {
        StepEdit();
        DrawReview();
        return 0;
    }
    int32_t move = TakeHeldMove(&held, 3);
    if (move != 0 && ownText.lineCount > 0) {
        line = (line + move + ownText.lineCount) % ownText.lineCount;
        if (line < firstShown) firstShown = line;
        if (line >= firstShown + LINES_SHOWN) firstShown = line - LINES_SHOWN + 1;
    }
    int32_t leave = 0;
    if (TakePress(0) && ownText.lineCount > 0) StartEdit();
    else leave = TakePress(1);
    DrawReview();
    return leave;
}
