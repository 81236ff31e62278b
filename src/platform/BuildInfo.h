#pragma once
// What this build is: the version from the project's CMake version and the git commit it was
// built from, for `--version` and the log. A build without its generated values (a source
// set compiled by another build system) says "unknown" instead.
#include <string>

namespace platform {

struct BuildInfo {
    static std::string Version();  // "0.1"
    static std::string Commit();   // "8708d39c0a1b", "...-modified" with uncommitted changes, or "unknown"
    // One line: "<program> <version> (commit <commit>)".
    static std::string VersionLine(const std::string& program);
};

}  // namespace platform
