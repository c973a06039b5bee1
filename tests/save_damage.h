// What the tests of damaged and unreadable save files share: the seven files with their
// game's readers and writers, the things that can stand in a file's place, and a way to
// make root see file modes as an ordinary user does.
#pragma once
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Root opens any file whatever its mode. Taking CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH
// out of the effective set of this thread (threads started later inherit it) makes the
// modes count as they do for the player; Restore gives them back. An ordinary user has
// nothing to drop. Works() tells whether a write-only file is then really unreadable.
class OrdinaryUserFiles {
public:
    OrdinaryUserFiles() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        known_ = syscall(SYS_capget, &header_, saved_) == 0;
        Drop();
    }
    ~OrdinaryUserFiles() { Restore(); }
    void Drop() {
        if (!known_ || held_) return;
        __user_cap_data_struct dropped[2];
        std::memcpy(dropped, saved_, sizeof dropped);
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        held_ = syscall(SYS_capset, &header_, dropped) == 0;
    }
    void Restore() {
        if (held_) syscall(SYS_capset, &header_, saved_);
        held_ = false;
    }
    // Makes a write-only probe file in the working folder and tries to read it.
    bool Works() const {
        const char probe[] = "capability-probe";
        int made = open(probe, O_WRONLY | O_CREAT | O_TRUNC, 0200);
        if (made < 0) return false;
        close(made);
        chmod(probe, 0200);
        int read = open(probe, O_RDONLY);
        if (read >= 0) close(read);
        unlink(probe);
        return read < 0;
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool known_ = false;
    bool held_ = false;
};

// What stands in a save file's place.
enum StandIn { WRITE_ONLY, PIPE, DEVICE, SOCKET, FOLDER, STAND_INS };
inline const char* StandInName(int32_t kind) {
    static const char* const names[] = {"a write-only file", "a pipe", "a link to a device", "a socket", "a folder"};
    return names[kind];
}

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Puts the stand-in at path; a write-only file holds the given bytes.
inline bool MakeStandIn(int32_t kind, const std::string& path, const std::vector<uint8_t>& bytes) {
    switch (kind) {
    case WRITE_ONLY: {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return chmod(path.c_str(), 0200) == 0;
    }
    case PIPE:
        return mkfifo(path.c_str(), 0666) == 0;
    case DEVICE:
        return symlink("/dev/zero", path.c_str()) == 0;
    case SOCKET: {
        int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bool bound = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (s >= 0) close(s);   // the socket file stays
        return bound;
    }
    case FOLDER:
        return mkdir(path.c_str(), 0755) == 0;
    }
    return false;
}

// What is at a path, told without opening it: its type and mode, where a link points, and
// a plain file's bytes (read with the rights the test has then).
struct PathState {
    bool present = false;
    mode_t mode = 0;
    std::string linkTarget;
    std::vector<uint8_t> bytes;
    bool operator==(const PathState&) const = default;
};

inline PathState StateOf(const std::string& path) {
    PathState state;
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return state;
    state.present = true;
    state.mode = status.st_mode;
    if (S_ISLNK(status.st_mode)) {
        char target[256] = {};
        ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length > 0) state.linkTarget.assign(target, static_cast<size_t>(length));
    }
    if (S_ISREG(status.st_mode)) state.bytes = FileBytes(path);
    return state;
}
