// The results of a finished or failed play, drawn in the typing screen's two text panels.
#pragma once

// Over the panels as the typing screen draws them; reads the play and its counts.
void DrawPlayResults();
