// Where the game draws over its pictures, so that no figure in a picture stands where a
// panel, a counter or a menu would hide it. The generator refuses a picture that breaks this,
// and the media test checks these areas against what the game really draws.
#pragma once
#include <vector>

struct FigureBox {
    float x0, y0, x1, y1;
};

inline bool Overlaps(const FigureBox& a, const FigureBox& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The text panels of the typing screen and the scene player cover everything from y 575.
constexpr FigureBox kTextPanels = {0, 575, 1024, 768};
// Over every stage picture: the difficulty badge, the line counter, the clock, the retries
// and the gauge, at the upper and lower left.
constexpr FigureBox kTypingBadge = {0, 0, 110, 40};
constexpr FigureBox kTypingCounters = {0, 448, 392, 575};
// Over a stage's first picture, which the stage select shows: its translucent stage menu.
constexpr FigureBox kStageMenu = {26, 346, 488, 633};
// The title menu's and the gallery's corners.
constexpr FigureBox kTitleMenu = {718, 544, 980, 726};
constexpr FigureBox kGalleryEvents = {50, 115, 410, 425};
constexpr FigureBox kGalleryOptions = {600, 500, 1005, 705};

// First picture of each stage's block, and one past the last block.
constexpr int kBlockStart[9] = {3, 12, 21, 31, 38, 47, 58, 67, 74};

// The areas the game may draw over picture n.
inline std::vector<FigureBox> HiddenAreas(int n)
{
    std::vector<FigureBox> hidden = {kTextPanels};
    if (n >= kBlockStart[0] && n < kBlockStart[8]) {
        hidden.push_back(kTypingBadge);
        hidden.push_back(kTypingCounters);
    }
    for (int s = 0; s < 8; ++s)
        if (n == kBlockStart[s]) hidden.push_back(kStageMenu);
    if (n == 1) hidden.push_back(kTitleMenu);
    if (n == 2) {
        hidden.push_back(kGalleryEvents);
        hidden.push_back(kGalleryOptions);
    }
    return hidden;
}
