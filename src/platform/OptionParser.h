#pragma once
// The command line of the game and of every tool, on CLI11, so that all of them answer alike:
// - `--help` lists every option with what it does and its default, and exits 0;
// - `--version` prints "<program> <version> (commit <commit>)" and exits 0;
// - a mistake (an unknown option, a missing or bad value) is one line on stderr that names
//   the option, followed by a pointer to --help, and the program exits 2.
//
// Numbers are read as written, in decimal digits only (no sign, spaces, hex or exponent), and
// range-checked without a conversion that could wrap: take them as text with Count() or
// Size() as the check, then read them with ReadCount() / ReadSize() once the parse passed.
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace platform {

class OptionParser {
public:
    static constexpr int kMistake = 2;  // the exit code of a command line that cannot be used

    OptionParser(const std::string& program, const std::string& description);
    CLI::App& app() { return app_; }

    // What a parse found.
    enum class Outcome { Run, Help, Version, Mistake };
    // `text` gets the help, the version line, or the mistake (without a newline at its end).
    Outcome Parse(int argc, char** argv, std::string& text);
    // For tools: parses, prints what there is to print, and gives the exit code to end with
    // (0 after --help or --version, kMistake after a mistake), or nothing to go on.
    std::optional<int> ParseOrExit(int argc, char** argv);

    std::string Help() const { return app_.help(); }

    // Checks of a value given as text, for CLI::Option::check.
    static CLI::Validator Count(unsigned long long most, const std::string& what);  // 0..most
    static CLI::Validator Size(unsigned long long largestSide);                     // WxH, each 1..largestSide
    // The value a passed check let through.
    static unsigned long long ReadCount(const std::string& text);
    static std::pair<int, int> ReadSize(const std::string& text);

private:
    std::string program_;
    CLI::App app_;
};

}  // namespace platform
