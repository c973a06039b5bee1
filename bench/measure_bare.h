// A bare SDL program's start-up, to set the game's start-up beside.
#pragma once

// Opens the window and presents one frame; false when SDL could not.
bool OpenBareWindowAndPresent();
