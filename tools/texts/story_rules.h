// The rules that keep the story and the typing curve in shape across all courses and scripts:
// events that add to their course instead of retelling it, a gentle first stage and lines that
// grow longer stage by stage. Checked on the whole data folder, since they compare files.
#pragma once
#include <string>

#include "tools/texts/content.h"

// Adds an error, naming file and line, for every rule broken. The summary shows each stage's
// mean and longest line and each event's overlap, so writers see how much room is left.
void CheckStoryRules(const CourseFile (&courses)[STAGES], const ScriptFile (&scripts)[EVENTS],
                     Report& report, std::string& summary);
