// gen_texts: compiles the UTF-8 content files under data/ into the game's CP932 tables, and
// checks content files for their writers.
//   gen_texts --out DIR DATA      write DIR/texts_{courses,scripts,stages}.cpp from DATA
//   gen_texts --check FILE...     check course, script or stage files and show their counts
//   gen_texts --story DATA        check the story and difficulty rules across all of DATA
// Errors name file and line and fail the run; content counts are only shown, never enforced,
// so that half-written content still builds.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/texts/content.h"
#include "tools/texts/story_rules.h"

namespace {

// Runs one of three modes chosen by the first argument: generating the tables, checking single
// files, or checking the story across a data directory. Each mode reads content into structs,
// collects problems in a Report and turns that into an exit status of 0 or 1, with 2 kept for
// wrong usage. Generation writes nothing unless the reading left no errors.
int PrintReport(const Report& report) {
    for (const std::string& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return report.errors.empty() ? 0 : 1;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "stage3.txt" with prefix "stage" and limit 8 gives 3; -1 when the name does not fit.
int NumberedFile(const std::string& name, const char* prefix, int limit) {
    size_t length = std::strlen(prefix);
    // The size test comes first, so the digit and the four characters of ".txt" after the prefix
    // are known to exist.
    if (name.size() != length + 5 || name.compare(0, length, prefix) != 0 ||
        name.compare(length + 1, 4, ".txt") != 0) {
        return -1;
    }
    // "stages.txt" also passes the tests above for the prefix "stage", but 's' - '0' is 67, beyond
    // the limit, so it gives -1 and Check goes on to its own branch for that name.
    int n = name[length] - '0';
    return n >= 0 && n < limit ? n : -1;
}

int Generate(const std::string& outDir, const std::string& dataDir) {
    Report report;
    static CourseFile courses[STAGES];
    static ScriptFile scripts[EVENTS];
    static StageText stages[STAGES];
    for (int s = 0; s < STAGES; s++) {
        ReadCourse(dataDir + "/courses/stage" + std::to_string(s) + ".txt", courses[s], report);
    }
    for (int e = 0; e < EVENTS; e++) {
        ReadScript(dataDir + "/scripts/event" + std::to_string(e) + ".txt", scripts[e], report);
    }
    ReadStages(dataDir + "/stages.txt", stages, report);
    // Stopping before the first write leaves the tables of an earlier run as they are. A script
    // that cannot be opened does not stop the build: ReadScript only marks it missing.
    if (PrintReport(report)) return 1;
    bool written = WriteCourseTables(outDir + "/texts_courses.cpp", courses) &&
                   WriteScriptTables(outDir + "/texts_scripts.cpp", scripts) &&
                   WriteStageTables(outDir + "/texts_stages.cpp", stages);
    if (!written) std::fprintf(stderr, "gen_texts: cannot write into %s\n", outDir.c_str());
    return written ? 0 : 1;
}

int CheckStory(const std::string& dataDir) {
    Report report;
    static CourseFile courses[STAGES];
    static ScriptFile scripts[EVENTS];
    for (int s = 0; s < STAGES; s++) {
        ReadCourse(dataDir + "/courses/stage" + std::to_string(s) + ".txt", courses[s], report);
    }
    for (int e = 0; e < EVENTS; e++) {
        ReadScript(dataDir + "/scripts/event" + std::to_string(e) + ".txt", scripts[e], report);
    }
    PictureClocks clocks;
    ReadPictureClocks(dataDir + "/PICTURES.md", clocks, report);
    std::string summary;
    // The story rules run only on content that was read without errors; otherwise the summary
    // stays empty and the reading errors are shown alone. The rules get the report too, so the
    // status is worked out after them.
    if (report.errors.empty()) CheckStoryRules(courses, scripts, clocks, report, summary);
    std::printf("%s", summary.c_str());
    for (const std::string& w : report.warnings) std::printf("%s\n", w.c_str());
    for (const std::string& e : report.errors) std::printf("%s\n", e.c_str());
    return report.errors.empty() ? 0 : 1;
}

int Check(int count, char** paths) {
    int failed = 0;
    for (int i = 0; i < count; i++) {
        std::string path = paths[i];
        std::string name = BaseName(path);
        // A fresh report for each file keeps one file's errors out of the next one's summary. Only
        // failed carries over, so a bad file makes the status 1 without stopping the others.
        Report report;
        std::string summary;
        int n;
        if ((n = NumberedFile(name, "stage", STAGES)) >= 0) {
            CourseFile course;
            ReadCourse(path, course, report);
            if (course.missing) AddError(report, path, 0, "cannot open this file");
            CheckCourseContent(course, n, report);
            summary = DescribeCourse(course, n);
        } else if ((n = NumberedFile(name, "event", EVENTS)) >= 0) {
            ScriptFile script;
            ReadScript(path, script, report);
            // ReadScript adds no error for a missing file, which suits generation. A file named on
            // the command line must open, so the error is added here, with 0 because there is no
            // line to point at.
            if (script.missing) AddError(report, path, 0, "cannot open this file");
            CheckScriptContent(script, n, report);
            summary = DescribeScript(script, n);
        } else if (name == "stages.txt") {
            StageText stages[STAGES];
            ReadStages(path, stages, report);
            summary = path + ": eight stage blocks";
        } else {
            AddError(report, path, 0,
                     "not a content file name (stageN.txt, eventN.txt or stages.txt)");
        }
        for (const std::string& e : report.errors) std::printf("%s\n", e.c_str());
        for (const std::string& w : report.warnings) std::printf("%s\n", w.c_str());
        if (!summary.empty()) {
            std::printf("%s%s\n", summary.c_str(),
                        report.errors.empty() ? "" : " -- has errors, the build would fail");
        }
        failed |= !report.errors.empty();
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name and the mode as well, so argc - 2 files remain, at least one.
    if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) return Check(argc - 2, argv + 2);
    if (argc == 3 && std::strcmp(argv[1], "--story") == 0) return CheckStory(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--out") == 0) return Generate(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: gen_texts --out DIR DATA_DIR\n"
                 "       gen_texts --check FILE...\n"
                 "       gen_texts --story DATA_DIR\n");
    return 2;
}
