// The menu tables. Rectangles left at zero here are written once by LayOutMenus;
// only the yes/no dialog carries its own. Each table ends with a terminator whose labels
// are valid too, and LayOutMenus points the labels of the zero slots behind it at
// emptyLabel, so a label read from any slot is a string.
#include "data/button_tables.h"
#include "data/stage_texts.h"

// A visible button with one label, its rectangle left to the layout pass.
static constexpr Button Entry(int32_t id, uint8_t state, uint8_t kind, int32_t column,
                              int32_t row, const char* label) {
    return Button{id, 1, state, 0, kind, 0, 0, 0, 0, column, row, 0,
                  {label, emptyLabel, emptyLabel, emptyLabel, emptyLabel}, {0, 0, 0, 0, 0}};
}

static constexpr Button Placed(int32_t id, uint8_t state, uint8_t kind, int32_t column,
                               int32_t row, const char* label, int32_t x1, int32_t y1,
                               int32_t x2, int32_t y2) {
    Button button = Entry(id, state, kind, column, row, label);
    button.x1 = x1;
    button.y1 = y1;
    button.x2 = x2;
    button.y2 = y2;
    return button;
}

static constexpr Button End() {
    return Button{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  {emptyLabel, emptyLabel, emptyLabel, emptyLabel, emptyLabel}, {0, 0, 0, 0, 0}};
}

enum : uint8_t { I = BUTTON_INACTIVE, A = BUTTON_ACTIVE, C = BUTTON_CAPTION };
enum : uint8_t { K1 = KIND_SINGLE_CENTRED, K2 = KIND_TWO_LABELS };

constinit ButtonTable titleButtons = {
    Entry(0, A, K1, 0, 0, "ＮＥＷ ＧＡＭＥ"),
    Entry(1, A, K1, 0, 1, "ＣＯＮＴＩＮＵＥ"),
    Entry(2, A, K1, 0, 2, "ＧＡＬＬＥＲＹ"),
    Entry(3, A, K1, 0, 3, "ＯＰＴＩＯＮ"),
    // After the entries players know by position, which keep their rows; quitting stays last.
    Entry(5, A, K1, 0, 4, "苦手練習"),
    Entry(4, A, K1, 0, 5, "ＱＵＩＴ"),
    End(),
};

constinit ButtonTable stageButtons = {
    Entry(0, A, K2, 0, 0, heroineLabels[0]),
    Entry(1, A, K2, 0, 1, heroineLabels[1]),
    Entry(2, A, K2, 0, 2, heroineLabels[2]),
    Entry(3, A, K2, 0, 3, heroineLabels[3]),
    Entry(4, A, K2, 0, 4, heroineLabels[4]),
    Entry(5, A, K2, 0, 5, heroineLabels[5]),
    Entry(6, A, K2, 0, 6, heroineLabels[6]),
    Entry(7, A, K2, 0, 7, heroineLabels[7]),
    End(),
};

constinit ButtonTable difficultyButtons = {
    Entry(0, A, K2, 0, 0, "ＥＡＳＹ"),
    Entry(1, A, K2, 0, 1, "ＮＯＲＭＡＬ"),
    Entry(2, A, K2, 0, 2, "ＨＡＲＤ"),
    Entry(3, A, K2, 0, 3, "ＬＵＮＡＴＩＣ"),
    End(),
};

// Ids 1, 7, 13 and 21 show the current window size, volume, input method and pace marker; the
// settings screen
// points their labels at its own texts every frame.
constinit ButtonTable settingsButtons = {
    Entry(99, A, K1, 0, 0, "戻る"),
    Entry(0, C, K1, -1, -1, "ウインドウ"),
    Entry(1, C, K1, -1, -1, emptyLabel),
    Entry(2, A, K1, 0, 1, "768×576"),
    Entry(3, A, K1, 1, 1, "1024×768"),
    Entry(4, A, K1, 2, 1, "1280×960 "),
    Entry(5, A, K1, 3, 1, "フルスクリーン"),
    Entry(6, C, K1, -1, -1, "音ボリューム"),
    Entry(7, C, K1, -1, -1, emptyLabel),
    Entry(10, A, K1, 0, 2, "大"),
    Entry(11, A, K1, 1, 2, "小"),
    // The input row: romaji in any spelling, romaji as printed, or kana by key position.
    // Id 13 shows the current choice.
    Entry(12, C, K1, -1, -1, "入力方法"),
    Entry(13, C, K1, -1, -1, emptyLabel),
    Entry(14, A, K1, 0, 3, "ローマ字 自由"),
    Entry(15, A, K1, 1, 3, "表示どおり"),
    Entry(16, A, K1, 2, 3, "かな入力"),
    // The pace marker row: whether the play shows the best's pace. Id 21 shows the choice.
    Entry(20, C, K1, -1, -1, "ペース表示"),
    Entry(21, C, K1, -1, -1, emptyLabel),
    Entry(22, A, K1, 0, 4, "表示する"),
    Entry(23, A, K1, 1, 4, "表示しない"),
    // The key sounds row (打鍵音): none, a miss only, or every key. Id 25 shows the choice.
    Entry(24, C, K1, -1, -1, "打鍵音"),
    Entry(25, C, K1, -1, -1, emptyLabel),
    Entry(26, A, K1, 0, 5, "なし"),
    Entry(27, A, K1, 1, 5, "ミスのみ"),
    Entry(28, A, K1, 2, 5, "すべて"),
    End(),
};

// The event entries 0-8 get their labels and states from the unlock flags when the gallery
// opens. The two speed captions share cell (0, 0) with "戻る", which comes first and so
// always takes the marker there.
constinit ButtonTable galleryButtons = {
    Entry(99, A, K1, 0, 0, "戻る"),
    Entry(0, A, K2, 0, 1, emptyLabel),
    Entry(1, A, K2, 0, 2, emptyLabel),
    Entry(2, A, K2, 0, 3, emptyLabel),
    Entry(3, A, K2, 0, 4, emptyLabel),
    Entry(4, A, K2, 0, 5, emptyLabel),
    Entry(5, A, K2, 0, 6, emptyLabel),
    Entry(6, A, K2, 0, 7, emptyLabel),
    Entry(7, A, K2, 0, 8, emptyLabel),
    Entry(8, A, K2, 0, 9, "エンディング"),
    Entry(100, A, K1, 0, 10, "ﾃｷｽﾄ有り"),
    Entry(101, A, K1, 1, 10, "ﾃｷｽﾄ無し"),
    Entry(102, A, K1, 0, 11, "音楽有り"),
    Entry(103, A, K1, 1, 11, "音楽無し"),
    Entry(104, A, K1, 0, 12, "効果音有り"),
    Entry(105, A, K1, 1, 12, "効果音無し"),
    Entry(106, A, K1, 0, 13, "手動再生"),
    Entry(107, A, K1, 1, 13, "自動再生"),
    Entry(108, C, K1, 0, 0, "自動再生速度"),
    Entry(109, C, K1, 0, 0, emptyLabel),
    Entry(110, A, K1, 0, 14, "早い"),
    Entry(111, A, K1, 1, 14, "遅い"),
    End(),
};

// The kana map has only its way back; its chart is drawn, not a menu.
constinit ButtonTable kanaMapButtons = {
    Placed(99, A, K1, 0, 0, "戻る", 0, 0, 150, 30),
    End(),
};

constinit ButtonTable scenePlayerButtons = {
    Entry(0, A, K1, 0, 0, "戻る"),
    Entry(100, C, K1, 0, 1, "自動再生"),
    End(),
};

// Labels, visibility and state are set each time the dialog opens.
constinit ButtonTable confirmButtons = {
    Placed(0, A, K1, 0, 0, emptyLabel, 352, 400, 502, 430),
    Placed(1, A, K1, 1, 0, emptyLabel, 522, 400, 672, 430),
    End(),
};

const PanelRect stageInfoPanel = {0, 650, 1024, 118};

const char* const settingsNotices[2] = {
    "ウインドウの変更は一旦プログラムを終了させます。再度立ち上げて下さい。",
    "ウインドウは手動でもサイズ変更出来ます",
};

// The ideographic spaces keep the second column in line.
const char* const galleryHelpLines[5] = {
    "Ｚキー　決定。　　　　　文章を送る。",
    "Ｘキー　タイトルに戻る。文章の枠を消す。",
    "Ｃキー　　　　　　　　　文章を早送りする。",
    "Ａキー　　　　　　　　　イベントを終了する。",
    "マウスも使用出来ます。",
};
