#pragma once
// A folder of its own for one test, named after the test and gone when the object is.
// Tests point the data folder, the gallery and asset copies at these, never at a player's.
//
// A test process that is killed (a timeout, a crash, a run stopped half way) cannot remove its
// folders: the first folder a later test process makes removes those of ended processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// The process a folder named "lq-<kind>-<pid>-<n>-<test>" was made by; 0 for another name.
inline pid_t MakerOfTempFolder(const std::string& name) {
    if (name.rfind("lq-", 0) != 0) return 0;
    std::vector<std::string> parts;
    std::stringstream rest(name.substr(3));
    for (std::string part; std::getline(rest, part, '-');) parts.push_back(part);
    const auto number = [](const std::string& s) {
        return !s.empty() && s.size() < 10 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The kind is one part or more; the process is the first number followed by the count.
    for (std::size_t i = 1; i + 1 < parts.size(); ++i)
        if (number(parts[i]) && number(parts[i + 1])) return static_cast<pid_t>(std::stol(parts[i]));
    return 0;
}

// Removes the test folders in `where` whose process no longer runs and that nothing changed
// for `untouchedFor` (a process of another run may have a number this machine shows as free).
inline void RemoveFoldersOfEndedProcesses(const std::filesystem::path& where,
                                          std::chrono::seconds untouchedFor = std::chrono::hours(1)) {
    std::error_code ec;
    const auto changedBefore = std::filesystem::file_time_type::clock::now() - untouchedFor;
    for (const auto& entry : std::filesystem::directory_iterator(where, ec)) {
        const pid_t maker = MakerOfTempFolder(entry.path().filename().string());
        if (maker <= 0 || maker == ::getpid() || !entry.is_directory(ec)) continue;
        if (::kill(maker, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to ask
        if (std::filesystem::last_write_time(entry.path(), ec) > changedBefore || ec) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}

class TempFolder {
public:
    explicit TempFolder(const std::string& kind = "test") {
        static std::once_flag swept;
        std::call_once(swept, [] { RemoveFoldersOfEndedProcesses(std::filesystem::temp_directory_path()); });
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "none";
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("lq-" + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
