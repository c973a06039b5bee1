// Start and stop of the text renderer, called by PlatformStart and PlatformStop.
#pragma once

// Begins finding the font asked for so far, on a thread; StartText takes the answer.
void BeginFindingFont();
void StartText();
void StopText();
// Back to the default font request (for a fresh start in the same process).
void ResetTextSettings();
