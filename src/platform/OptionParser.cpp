/*
 * Wraps a CLI11 parser: its own help layout, its exceptions turned into an Outcome, and numbers
 * checked and read as text. The checks (Count, Size) and the readers (ReadCount, ReadSize) go
 * through the same ParseCount and ParseSize, so a reader understands whatever its check let
 * through. ParseOrExit adds the printing to Parse: help and version go to stdout, mistakes to
 * stderr.
 */
#include "platform/OptionParser.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/BuildInfo.h"

namespace platform {
namespace {

constexpr std::size_t kHelpWidth = 100;  // columns of a --help line

// "--size WxH   the window's size (default: 1080x1920)": the value's name, then the default
// at the end of the description, where a reader looks for it, wrapped to kHelpWidth.
class Formatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* option, bool positional) const override {
        std::string line = "  " + make_option_name(option, positional) + make_option_opts(option);
        const std::size_t indent = column_width_ + 2;
        // With a column width of 26 the descriptions start after 28 characters: a head of 27 is
        // padded by one space, and one of 28 or more puts its description on the next line.
        line += line.size() < indent ? std::string(indent - line.size(), ' ') : "\n" + std::string(indent, ' ');
        std::size_t used = indent;
        // Reading word by word turns line breaks and runs of spaces in a description into single
        // spaces.
        std::istringstream words(make_option_desc(option));
        bool first = true;
        for (std::string word; words >> word; first = false) {
            // The 1 is the space before the word: at 95 used columns a word of 4 still fits (100)
            // and one of 5 wraps. The first word never wraps, which would leave an empty line, and
            // a word too long for a line is not split.
            if (!first && used + 1 + word.size() > kHelpWidth) {
                line += "\n" + std::string(indent, ' ');
                used = indent;
            } else if (!first) {
                line += ' ';
                ++used;
            }
            line += word;
            used += word.size();
        }
        return line + "\n";
    }
    std::string make_option_opts(const CLI::Option* option) const override {
        // The value's name only: a range check says itself in the description.
        if (option->get_type_size() == 0 || option->get_type_name().empty()) return "";
        const std::string name = option->get_type_name();
        // Keeps what stands before the first colon, so "TEXT:CHECK" shows as "TEXT"; without a
        // colon the whole name stays.
        return " " + name.substr(0, name.find(':'));
    }
    std::string make_option_desc(const CLI::Option* option) const override {
        std::string text = option->get_description();
        if (!option->get_default_str().empty()) text += " (default: " + option->get_default_str() + ")";
        return text;
    }
};

// Decimal digits only, no larger than `most`; false for anything else.
bool ParseCount(const std::string& text, unsigned long long most, unsigned long long& out) {
    // The largest 64-bit number has 20 digits, so longer text is refused at once.
    if (text.empty() || text.size() > 20) return false;
    unsigned long long v = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars takes no sign or leading space for an unsigned type and reports overflow as an
    // error. It stops quietly at the first character that is no digit, so the end is compared too:
    // "12px" fails there. On failure `out` keeps its old value.
    if (problem != std::errc() || end != text.data() + text.size() || v > most) return false;
    out = v;
    return true;
}

bool ParseSize(const std::string& text, unsigned long long largest, unsigned long long& w, unsigned long long& h) {
    // Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is not
    // all digits. A good width is already stored in `w` when the height turns out bad.
    const auto x = text.find('x');
    return x != std::string::npos && ParseCount(text.substr(0, x), largest, w) &&
           ParseCount(text.substr(x + 1), largest, h) && w > 0 && h > 0;
}

}  // namespace

OptionParser::OptionParser(const std::string& program, const std::string& description)
    : program_(program), app_(description, program) {
    app_.formatter(std::make_shared<Formatter>());
    // The width belongs to the formatter in use, so it is set after ours has been installed.
    app_.get_formatter()->column_width(26);
    app_.set_version_flag("--version", BuildInfo::VersionLine(program), "print the version and the commit, and exit");
    app_.set_help_flag("-h,--help", "print this help, and exit");
}

OptionParser::Outcome OptionParser::Parse(int argc, char** argv, std::string& text) {
    // CLI11 reports --help and --version by throwing types derived from ParseError, so their
    // handlers must come before the one for ParseError, or both would end as mistakes.
    try {
        app_.parse(argc, argv);
        return Outcome::Run;
    } catch (const CLI::CallForHelp&) {
        text = app_.help();
        return Outcome::Help;
    } catch (const CLI::CallForVersion& version) {
        text = version.what();
        return Outcome::Version;
    } catch (const CLI::ParseError& mistake) {
        text = mistake.what();
        return Outcome::Mistake;
    }
}

std::optional<int> OptionParser::ParseOrExit(int argc, char** argv) {
    std::string text;
    switch (Parse(argc, argv, text)) {
        case Outcome::Run: return std::nullopt;
        case Outcome::Help: std::fputs(text.c_str(), stdout); return 0;
        case Outcome::Version: std::printf("%s\n", text.c_str()); return 0;
        case Outcome::Mistake: break;
    }
    std::fprintf(stderr, "%s: %s\nRun %s --help to see every option.\n", program_.c_str(), text.c_str(),
                 program_.c_str());
    return kMistake;
}

CLI::Validator OptionParser::Count(unsigned long long most, const std::string& what) {
    // CLI11 takes an empty string from a check as a pass and any other text as the error to
    // report. The limits are captured by value because the check runs long after this call has
    // returned.
    return CLI::Validator(
        [most, what](std::string& text) -> std::string {
            unsigned long long n = 0;
            if (ParseCount(text, most, n)) return "";
            return "needs " + what + " from 0 to " + std::to_string(most) + ", not '" + text + "'";
        },
        "");
}

CLI::Validator OptionParser::Size(unsigned long long largestSide) {
    return CLI::Validator(
        [largestSide](std::string& text) -> std::string {
            unsigned long long w = 0, h = 0;
            if (ParseSize(text, largestSide, w, h)) return "";
            return "needs WxH, each from 1 to " + std::to_string(largestSide) + ", for example 540x960, not '" + text +
                   "'";
        },
        "");
}

// Applies no limit of its own beyond the type's, since the range was the check's business. Text
// that does not parse reads as 0.
unsigned long long OptionParser::ReadCount(const std::string& text) {
    unsigned long long n = 0;
    ParseCount(text, ~0ULL, n);
    return n;
}

std::pair<int, int> OptionParser::ReadSize(const std::string& text) {
    unsigned long long w = 0, h = 0;
    // The sides are narrowed to int below, so the limit given to Size() has to fit in one.
    ParseSize(text, ~0ULL >> 1, w, h);
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace platform
