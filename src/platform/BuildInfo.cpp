#include "platform/BuildInfo.h"

// Written by the build into its own folder at every build (cmake/BuildInfo.cmake), and only
// touched when a value changes, so a new commit recompiles this file alone.
#if __has_include("LacquerlyBuildInfo.h")
#include "LacquerlyBuildInfo.h"
#endif
#ifndef LACQUERLY_VERSION
#define LACQUERLY_VERSION "unknown"
#endif
#ifndef LACQUERLY_COMMIT
#define LACQUERLY_COMMIT "unknown"
#endif

namespace platform {

std::string BuildInfo::Version() { return LACQUERLY_VERSION; }
std::string BuildInfo::Commit() { return LACQUERLY_COMMIT; }
std::string BuildInfo::VersionLine(const std::string& program) {
    return program + " " + Version() + " (commit " + Commit() + ")";
}

}  // namespace platform
