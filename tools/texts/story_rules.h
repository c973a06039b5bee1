// The rules that keep the story and the typing curve in shape across all courses and scripts:
// events that add to their course instead of retelling it, events that do not open their beats
// alike, clock times that agree with the pictures, a gentle first stage and lines that grow
// longer stage by stage. Checked on the whole data folder, since they compare files.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/texts/content.h"

// The clock times each picture shows, in minutes past twelve (0-719), by picture number.
using PictureClocks = std::map<int, std::vector<int>>;

// Reads the rows "| picture | H:MM | ... |" of data/PICTURES.md; an error when it has none,
// since then no page could be held to the pictures.
void ReadPictureClocks(const std::string& path, PictureClocks& clocks, Report& report);

// Adds an error, naming file and line, for every rule broken. The summary shows each stage's
// mean and longest line and each event's overlap, so writers see how much room is left.
void CheckStoryRules(const CourseFile (&courses)[STAGES], const ScriptFile (&scripts)[EVENTS],
                     const PictureClocks& clocks, Report& report, std::string& summary);
