#pragma once
// Reading the captured log in tests.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace testsupport {

// How many captured log lines are exactly `line`.
inline int CountLines(const std::string& line) {
    const std::vector<std::string> lines = platform::Log::Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace testsupport
