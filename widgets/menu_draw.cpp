// How every menu looks: button boxes and labels, the triangular focus marker (which also
// publishes the focused button's id), and the framed translucent panels.
#include "widgets/menu_draw.h"
#include <cstring>
#include "platform/draw.h"
#include "platform/text.h"
#include "services/palette.h"
#include "widgets/focus.h"

// Draws button tables, the focus marker and framed panels. DrawButtonTable puts the labels over
// their boxes, which appear only while buttonBoxesShown is 1. DrawFocusCursor also serves input:
// it publishes selectedId and selectedValue, which screens read on a key press, so a focus move
// reaches them only once the marker is drawn. The blend mode is shared state, and DrawButtonTable
// and both panel functions set it back to none at the end.
uint8_t buttonBoxesShown = 0;

enum { DRAW_WALK_LIMIT = 300, FONT_PIXELS = 24, BOX_ALPHA = 128, PANEL_ALPHA = 64 };

static void PutLabel(int32_t x, int32_t y, const char* label, uint32_t colour) {
    if (label[0] == '\0') return;
    PutText(x, y, label, colour, 0);
}

// The blend is deliberately left at 128 after a box that is not Active, so the labels of
// inactive buttons and captions come out translucent too.
static void DrawBox(const Button& b) {
    SetBlend(BLEND_ALPHA, BOX_ALPHA);
    switch (b.state) {
    case BUTTON_INACTIVE:
        FillBox(b.x1, b.y1, b.x2, b.y2, MakeColour(128, 128, 255), 1);
        break;
    case BUTTON_ACTIVE:
        FillBox(b.x1, b.y1, b.x2, b.y2, b.hover ? palette.red : palette.blue, 1);
        // Back to opaque before DrawLabels runs, so an active button's label is solid.
        SetBlend(BLEND_NONE, 0);
        break;
    case BUTTON_CAPTION:
        FillBox(b.x1, b.y1, b.x2, b.y2, MakeColour(0, 128, 0), 1);
        break;
    default:
        break;
    }
}

static void DrawLabels(const Button& b) {
    int32_t top = b.y1 + (b.y2 - b.y1 - FONT_PIXELS) / 2;
    uint32_t colour = (b.state == BUTTON_ACTIVE && b.hover) ? palette.black : palette.accent;
    switch (b.kind) {
    case KIND_SINGLE_CENTRED: {
        // Widths are estimated at 6.5 pixels per byte rather than measured.
        int32_t bytes = static_cast<int32_t>(std::strlen(b.labels[0]));
        // Half the estimated width comes off the centre, so each byte counts 13 pixels overall:
        // four bytes in a button from 0 to 150 start at 75 - 26 = 49.
        PutLabel(b.x1 + (b.x2 - b.x1) / 2 - (13 * bytes) / 2, top, b.labels[0], colour);
        break;
    }
    case KIND_TWO_LABELS:
        PutLabel(b.x1 + 24, top, b.labels[0], colour);
        PutLabel(b.x1 + 264, top, b.labels[1], colour);
        break;
    case KIND_FIVE_LABELS: {
        static const int32_t offsets[5] = {24, 144, 288, 456, 600};
        for (int32_t i = 0; i < 5; i++) PutLabel(b.x1 + offsets[i], top, b.labels[i], colour);
        break;
    }
    case KIND_PLACED_LABELS:
        // The first empty label ends the list, whereas the five fixed columns above simply leave a
        // gap for one.
        for (int32_t i = 0; i < 5 && b.labels[i][0] != '\0'; i++) {
            PutLabel(b.x1 + b.labelX[i], top, b.labels[i], colour);
        }
        break;
    default:
        break;
    }
}

void DrawButtonTable(const Button* table) {
    for (int32_t k = 0; k < DRAW_WALK_LIMIT && table[k].id != -1; k++) {
        const Button& b = table[k];
        if (!b.visible) continue;
        if (buttonBoxesShown == 1) DrawBox(b);
        DrawLabels(b);
    }
    // The last box drawn may have left the blend at 128.
    SetBlend(BLEND_NONE, 0);
}

void DrawFocusCursor(const Button* table) {
    // The first record's height sizes the marker for the whole table. At 30 pixels the tip lies 22
    // to the right, just short of labels placed at 24.
    int32_t h = table[0].y2 - table[0].y1;
    for (int32_t k = 0; k < DRAW_WALK_LIMIT && table[k].id != -1; k++) {
        const Button& b = table[k];
        // The match is by cell alone and the first record wins; with no match, the published
        // values stay as they were.
        if (b.column != menuFocus.focusColumn || b.row != menuFocus.focusRow) continue;
        FillTriangle(b.x1, b.y1, b.x1, b.y1 + h, b.x1 + h - 8, b.y1 + h / 2, palette.accent, 1);
        if (b.state == BUTTON_ACTIVE) {
            selectedId = b.id;
            selectedValue = b.value;
        } else {
            // A focused button that is not active publishes -1, so a key press on it picks no
            // entry.
            selectedId = -1;
            selectedValue = -1;
        }
        return;
    }
}

// A 3-pixel frame round a dark inside, its corners softened by single pixels.
static void DrawFrame(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t frame) {
    uint32_t black = palette.black;
    FillBox(x, y, x + width, y + height, frame, 1);
    FillBox(x + 3, y + 3, x + width - 3, y + height - 3, black, 1);
    PlotPixel(x, y, black);
    PlotPixel(x + width - 1, y, black);
    PlotPixel(x, y + height - 1, black);
    PlotPixel(x + width - 1, y + height - 1, black);
    // The inner box ends before x + width - 3, so its last column is x + width - 4: for x 718 and
    // width 262, that is 976.
    PlotPixel(x + 3, y + 3, frame);
    PlotPixel(x + width - 4, y + 3, frame);
    PlotPixel(x + 3, y + height - 4, frame);
    PlotPixel(x + width - 4, y + height - 4, frame);
}

void DrawPanel(int32_t x, int32_t y, int32_t width, int32_t height) {
    SetBlend(BLEND_ALPHA, PANEL_ALPHA);
    DrawFrame(x, y, width, height, palette.white);
    SetBlend(BLEND_NONE, 0);
}

void DrawPanelBox(const PanelRect& panel, uint8_t translucent) {
    SetBlend(translucent ? BLEND_ALPHA : BLEND_NONE, translucent ? PANEL_ALPHA : 0);
    DrawFrame(panel.x, panel.y, panel.width, panel.height, palette.accent);
    SetBlend(BLEND_NONE, 0);
}
