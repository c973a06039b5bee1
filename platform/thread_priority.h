// Background work that must not take a core from the frame.
#pragma once

// For the calling thread only: from now on it runs only on a core nothing else wants.
// Decoding that takes a core from the game's own thread or from the window system shows
// as a late frame; the same decoding a few milliseconds later shows as nothing, since it
// runs ahead of need.
void LowerThisThreadsPriority();
