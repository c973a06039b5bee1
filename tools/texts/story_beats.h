// An event tells what its course did not show. A six-character run shared with the course
// catches a copied phrase; this rule catches a page that walks one of the course's beats in
// other words, since it still names the things that beat is about.
#pragma once
#include <string>

#include "tools/texts/content.h"

// Adds an error, naming the page's first line and the course lines it leans on, for every
// page of events 0-7 (the title page aside) whose content words mostly stand in the few
// course lines of its stage that hold them. The summary shows each event's count.
void CheckRetoldBeats(const CourseFile (&courses)[STAGES], const ScriptFile (&scripts)[EVENTS],
                      Report& report, std::string& summary);
