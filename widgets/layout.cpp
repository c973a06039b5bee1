// The start-up layout pass: writes the menu rectangles once and derives the panels drawn
// behind the title menu, the stage list and the difficulty menu.
#include "widgets/layout.h"
#include "data/button_tables.h"

PanelRect titlePanel, stagePanel, difficultyPanel, ownTextMenuPanel;

enum { LAYOUT_WALK_LIMIT = 255, BUTTON_HEIGHT = 30, BUTTON_PITCH = 35 };

static void SetRect(Button& button, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    button.x1 = x1;
    button.y1 = y1;
    button.x2 = x2;
    button.y2 = y2;
}

// One button under another, 35 pixels apart, from left edge to right edge.
static void LayOutColumn(Button* table, int32_t left, int32_t right, int32_t top) {
    for (int32_t k = 0; k < LAYOUT_WALK_LIMIT && table[k].id != -1; k++) {
        SetRect(table[k], left, top + BUTTON_PITCH * k, right,
                top + BUTTON_PITCH * k + BUTTON_HEIGHT);
    }
}

// Index of the record before the terminator; 0 for a table of one button.
static int32_t LastButton(const Button* table) {
    int32_t k = 0;
    while (k + 1 < LAYOUT_WALK_LIMIT && table[k + 1].id != -1) k++;
    return k;
}

void FitPanel(const Button* table, PanelRect* panel) {
    const Button& first = table[0];
    const Button& last = table[LastButton(table)];
    panel->x = first.x1 - 6;
    panel->y = first.y1 - 6;
    panel->width = last.x2 - first.x1 + 12;
    panel->height = last.y2 - first.y1 + 12;
}

// Consumers read all five labels of a record without checking for null, including
// records beyond the terminator that a careless walk might reach.
static void FillEmptyLabels(Button* table) {
    for (int32_t k = 0; k < BUTTON_TABLE_SLOTS; k++) {
        for (const char*& label : table[k].labels) {
            if (label == nullptr) label = emptyLabel;
        }
    }
}

// Buttons are placed by id, so the tables' order decides only the focus walk.
static void Place(Button* table, int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Button* button = FindButton(table, id);
    if (button) SetRect(*button, x1, y1, x2, y2);
}

enum { ID_BACK = 99, ID_FIRST_GALLERY_OPTION = 100 };

static void LayOutGallery() {
    Place(galleryButtons, ID_BACK, 0, 0, 150, 30);
    for (int32_t event = 0; event < 9; event++) {
        int32_t top = 115 + BUTTON_PITCH * event;
        Place(galleryButtons, event, 50, top, 410, top + BUTTON_HEIGHT);
    }
    for (int32_t pair = 0; pair < 6; pair++) {
        int32_t top = 500 + BUTTON_PITCH * pair;
        int32_t left = ID_FIRST_GALLERY_OPTION + 2 * pair;
        Place(galleryButtons, left, 600, top, 800, top + BUTTON_HEIGHT);
        Place(galleryButtons, left + 1, 805, top, 1005, top + BUTTON_HEIGHT);
    }
}

static void LayOutSettings() {
    static const int32_t columnLeft[4] = {0, 205, 410, 615};
    // By id: size caption and value, four sizes, volume caption and value, louder, quieter,
    // then the input method's caption and value and its three choices, one row pitch of 70
    // further down, the pace marker's caption, value and two choices the same way under them,
    // and the key sounds' caption, value and three choices under those.
    static const struct { int32_t id, column, top; } cells[24] = {
        {0, 0, 100}, {1, 1, 100}, {2, 0, 135}, {3, 1, 135}, {4, 2, 135},
        {5, 3, 135}, {6, 0, 205}, {7, 1, 205}, {10, 0, 240}, {11, 1, 240},
        {12, 0, 310}, {13, 1, 310}, {14, 0, 345}, {15, 1, 345}, {16, 2, 345},
        {20, 0, 415}, {21, 1, 415}, {22, 0, 450}, {23, 1, 450},
        {24, 0, 520}, {25, 1, 520}, {26, 0, 555}, {27, 1, 555}, {28, 2, 555},
    };
    Place(settingsButtons, ID_BACK, 0, 0, 150, 30);
    for (const auto& cell : cells) {
        int32_t left = columnLeft[cell.column];
        Place(settingsButtons, cell.id, left, cell.top, left + 200, cell.top + BUTTON_HEIGHT);
    }
}

void LayOutMenus() {
    // Seven entries end 8 pixels above the screen's foot.
    LayOutColumn(titleButtons, 724, 974, 515);
    FitPanel(titleButtons, &titlePanel);

    LayOutGallery();

    Place(scenePlayerButtons, 0, 0, 0, 150, 30);        // "戻る"
    Place(scenePlayerButtons, 100, 924, 0, 1024, 30);   // the "自動再生" caption

    LayOutSettings();

    // The stage panel reaches 50 pixels past the buttons to hold the clear times.
    LayOutColumn(stageButtons, 32, 432, 352);
    const Button& lastStage = stageButtons[LastButton(stageButtons)];
    stagePanel = {32 - 6, 352 - 6, lastStage.x2 - 32 + 62, lastStage.y2 - 352 + 12};

    LayOutColumn(difficultyButtons, 32, 282, 352);
    FitPanel(difficultyButtons, &difficultyPanel);

    LayOutColumn(ownTextMenuButtons, 32, 332, 352);
    FitPanel(ownTextMenuButtons, &ownTextMenuPanel);

    Button* tables[10] = {titleButtons,    stageButtons,       difficultyButtons, settingsButtons,
                          galleryButtons, scenePlayerButtons, confirmButtons,    kanaMapButtons,
                          ownTextsButtons, ownTextMenuButtons};
    for (Button* table : tables) FillEmptyLabels(table);
}
