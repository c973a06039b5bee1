// The label list is made on the first call: the tables are laid out by then. Labels that
// change as the game goes (a volume figure, a gallery entry unlocked) are drawn through
// the cache as any other string.
#include "services/menu_text.h"
#include <initializer_list>
#include "data/button_tables.h"
#include "data/stage_texts.h"
#include "platform/text.h"

enum { MAX_LABELS = 400 };

static const char* labels[MAX_LABELS];
static int32_t labelCount = -1;
static int32_t pinned = 0;

static void Add(const char* text) {
    if (text && text[0] != '\0' && labelCount < MAX_LABELS) labels[labelCount++] = text;
}

// The first stage's rows too, which the stage menu opens on; the others' are long lines
// the stage menu renders ahead itself as the focus moves.
static void CollectLabels() {
    labelCount = 0;
    for (const char* row : stageInfo[0].rows) Add(row);
    for (const Button* table : {titleButtons, stageButtons, difficultyButtons, settingsButtons, galleryButtons,
                                scenePlayerButtons, confirmButtons})
        for (int32_t i = 0; i < BUTTON_TABLE_SLOTS && table[i].id != -1; i++)
            for (const char* label : table[i].labels) Add(label);
    for (const char* line : settingsNotices) Add(line);
    for (const char* line : galleryHelpLines) Add(line);
}

void StartMenuText() {
    labelCount = -1;
    pinned = 0;
}

void PinMenuText(int32_t count) {
    if (labelCount < 0) CollectLabels();
    for (; count > 0 && pinned < labelCount; count--) PinText(labels[pinned++]);
}
