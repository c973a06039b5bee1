// The title scene: the title menu, and the hand-overs to the settings screen, the gallery
// (states 100-120), the stage select and the practice.
#pragma once
#include <cstdint>

enum TitleState {
    TITLE_DONE = 0,
    TITLE_START = 1,         // from the opening
    TITLE_RETURN = 5,        // back from the stage select, the settings or the gallery
    TITLE_ARRIVE = 9,        // its picture loaded: the music starts, the menu runs
    TITLE_MENU = 10,
    TITLE_ASK_NEW_GAME = 20, // the yes/no dialog over the menu: erase the clears?
    GALLERY_START = 100,
    GALLERY_RETURN = 105,    // back from a scene
    GALLERY_MENU = 110,
    GALLERY_SCENE = 120,
    SETTINGS_START = 200,
    SETTINGS_MENU = 210,
    TITLE_LEAVE = 300,       // to the stage select, or to quit
    TITLE_TO_PRACTICE = 310, // to the weak-kana practice, which comes back through 5
};
extern int32_t titleState;

void StepTitleScene();
// The title's own parts, the settings screen and the gallery, move between the title's
// states with this, at once: they are the title screen, not screens it hands over to.
void SetTitleState(int32_t state);
// The opening asks for the title's picture ahead, so the title's first frame only shows it.
void PreloadTitlePicture();
