#pragma once
// The permission bits the game gave a file or folder, and an open umask for a test's span:
// a private file must be private by the mode it is made with, never thanks to the umask.
#include <sys/stat.h>

#include <string>

namespace testsupport {

// The mode bits of `path` (no file type), 01000 when there is nothing there.
inline unsigned ModeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 01000;
    return st.st_mode & 07777;
}

struct OpenUmask {
    mode_t old = ::umask(0);
    OpenUmask() = default;
    OpenUmask(const OpenUmask&) = delete;
    OpenUmask& operator=(const OpenUmask&) = delete;
    ~OpenUmask() { ::umask(old); }
};

}  // namespace testsupport
