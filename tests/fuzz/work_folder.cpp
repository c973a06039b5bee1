// The fuzz targets' private working folder and their small file helpers.
#include "work_folder.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "platform/files.h"
#include "platform/test_hooks.h"

static std::string folder;

static void RemoveWorkFolder() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

void EnterFuzzWorkFolder() {
    if (!folder.empty()) return;
    // Every write is flushed to the disk; in memory that costs nothing, so the runs stay fast.
    const char* base = std::getenv("VELMORA_FUZZ_TMPDIR");
    if (!base || !*base) base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/velmora-fuzz-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    Require(mkdtemp(buffer.data()) != nullptr, "cannot make a working folder");
    folder = buffer.data();
    Require(chdir(folder.c_str()) == 0, "cannot enter the working folder");
    Require(mkdir("Save", 0777) == 0, "cannot make the Save folder");
    std::atexit(RemoveWorkFolder);
}

// The game writes its saves on a thread of its own: these wait for what it queued.
void PutFile(const char* path, const uint8_t* data, size_t size) {
    FinishSaveWrites();
    FILE* file = std::fopen(path, "wb");
    Require(file != nullptr, "cannot write a test file");
    if (size > 0) Require(std::fwrite(data, 1, size, file) == size, "short test file");
    std::fclose(file);
}

std::vector<uint8_t> GetFile(const char* path) {
    FinishSaveWrites();
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path, "rb");
    if (!file) return bytes;
    uint8_t chunk[1024];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

void RemoveFile(const char* path) {
    FinishSaveWrites();
    unlink(path);
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

enum { PIPE = 0xF0, FOLDER = 0xF1, DEVICE = 0xF2 };

bool PutStandIn(const char* path, const uint8_t* data, size_t size) {
    if (size != 1 || data[0] < PIPE || data[0] > DEVICE) return false;
    RemoveFile(path);
    ForgetUnreadableSaves();
    bool made = data[0] == PIPE     ? mkfifo(path, 0666) == 0
                : data[0] == FOLDER ? mkdir(path, 0755) == 0
                                    : symlink("/dev/zero", path) == 0;
    Require(made, "cannot put a stand-in in the save file's place");
    return true;
}

void RequireStandInLeftAlone(const char* path, const uint8_t* data) {
    FinishSaveWrites();
    struct stat status;
    Require(lstat(path, &status) == 0, "the stand-in is gone");
    bool same = data[0] == PIPE     ? S_ISFIFO(status.st_mode)
                : data[0] == FOLDER ? S_ISDIR(status.st_mode)
                                    : S_ISLNK(status.st_mode);
    Require(same, "the stand-in was replaced");
    std::string name = std::filesystem::path(path).filename();
    RequireOnlyInSaveFolder(name.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    ForgetUnreadableSaves();
}

void RequireOnlyInSaveFolder(const char* name) {
    FinishSaveWrites();
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Save")) {
        Require(entry.path().filename() == name, "something besides the save file is in Save");
        entries++;
    }
    Require(entries == 1, "the save file is missing");
}
