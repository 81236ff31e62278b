/*
 * Reads a picture's declared width and height straight from its leading bytes, without decoding
 * pixels. Both readers check the format first, pull out two numbers as doubles, and pass them to
 * one shared bounds check that narrows them to int. A failure at any stage returns no size and
 * puts the reason in `why`, worded to follow the picture's name in a message. On success `why` is
 * left as the caller passed it.
 */
#include "platform/PictureHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

// Converting a double that long long cannot hold is undefined, so huge values, such as an SVG
// width of 1e30, become "too many" instead.
std::string SizeText(double width, double height) {
    auto side = [](double v) {
        return std::isfinite(v) && std::fabs(v) < 1e15 ? std::to_string(static_cast<long long>(v))
                                                       : std::string("too many");
    };
    return side(width) + " x " + side(height) + " pixels";
}

// Both sides within 1..kMaxSide, or why not.
std::optional<PictureSize> Bounded(double width, double height, std::string& why) {
    // Written as a negated test so that NaN, for which every comparison is false, is refused too.
    if (!(width >= 1.0 && height >= 1.0)) {
        why = "it declares an empty size (" + SizeText(width, height) + ")";
        return std::nullopt;
    }
    if (width > PictureHeader::kMaxSide || height > PictureHeader::kMaxSide) {
        why = "it is " + SizeText(width, height) + ", more than " + std::to_string(PictureHeader::kMaxSide) + " a side";
        return std::nullopt;
    }
    // The casts fit an int only because both limits were checked above.
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A length of the root element: a number, alone or with "px"; NaN when it is anything else
// (a percentage or another unit would need a viewer's context the game does not have).
double ParseLength(std::string_view text) {
    // from_chars does not skip leading spaces itself, so " 64px " has to be trimmed first.
    text = TrimSpace(text);
    double value = NAN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan" as numbers, hence the second test.
    if (error != std::errc() || !std::isfinite(value)) return NAN;
    // Whatever follows the number is the unit: "64px" leaves "px", while "50%" leaves "%" and "64
    // px" leaves " px", which are both refused.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (!unit.empty() && unit != "px") return NAN;
    return value;
}

// Moves `at` past the prolog (an XML declaration, comments, a document type) to the first
// element; false when the text ends first.
bool SkipProlog(std::string_view text, std::size_t& at) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;  // a byte-order mark
    for (;;) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size() || text[at] != '<') return false;
        std::string_view closing;
        // The comment test must come before the "<!" one: a comment may contain '>' and ends only
        // at "-->".
        if (text.substr(at, 4) == "<!--") closing = "-->";
        else if (text.substr(at, 2) == "<?") closing = "?>";
        else if (text.substr(at, 2) == "<!") closing = ">";
        else return true;
        const std::size_t end = text.find(closing, at + 2);
        if (end == std::string_view::npos) return false;
        at = end + closing.size();
    }
}

}  // namespace

std::optional<PictureSize> PictureHeader::ReadPng(std::span<const std::uint8_t> bytes, std::string& why) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        why = "it is not a PNG file";
        return std::nullopt;
    }
    // PNG stores numbers with the highest byte first: 0, 0, 4, 56 gives 4 * 256 + 56 = 1080. Each
    // byte is widened before its shift, so a high top byte cannot overflow a signed int.
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
    };
    // The signature, then the first chunk, which is always IHDR: its length (13), its type,
    // then width and height.
    static const std::uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 24 bytes reach to the end of the height (bytes 20 to 23), so this check must precede both
    // be32 calls.
    if (bytes.size() < 24 || !std::equal(kHeaderChunk, kHeaderChunk + 8, bytes.begin() + 8)) {
        why = "its header is damaged or cut short";
        return std::nullopt;
    }
    return Bounded(static_cast<double>(be32(16)), static_cast<double>(be32(20)), why);
}

std::optional<PictureSize> PictureHeader::ReadSvg(std::span<const std::uint8_t> bytes, std::string& why) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t at = 0;
    // The character after "<svg" must end the name, so an element such as "<svgfoo" is not taken
    // for the root.
    if (!SkipProlog(text, at) || text.substr(at, 4) != "<svg" || at + 4 >= text.size() ||
        !(IsSpace(text[at + 4]) || text[at + 4] == '>' || text[at + 4] == '/')) {
        why = "it is not an SVG file (no <svg> element first)";
        return std::nullopt;
    }
    at += 4;
    double width = NAN, height = NAN;
    bool widthSeen = false, heightSeen = false;
    // The root element's attributes, up to its '>'.
    for (;;) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size()) {
            why = "its <svg> element is cut short";
            return std::nullopt;
        }
        if (text[at] == '>' || text[at] == '/') break;
        // Stopping at '>' as well lets an attribute without a value, as in `<svg width>`, reach
        // the error below.
        const std::size_t nameEnd = text.find_first_of("= \t\r\n>", at);
        if (nameEnd == std::string_view::npos) break;
        const std::string_view name = text.substr(at, nameEnd - at);
        at = nameEnd;
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size() || text[at] != '=') {
            why = "its <svg> element is damaged (attribute '" + std::string(name) + "' has no value)";
            return std::nullopt;
        }
        ++at;
        while (at < text.size() && IsSpace(text[at])) ++at;
        const char quote = at < text.size() ? text[at] : '\0';
        // Only the same kind of quote closes a value, so the other kind, or a '>', may stand
        // inside it.
        const std::size_t valueEnd = quote == '"' || quote == '\'' ? text.find(quote, at + 1) : std::string_view::npos;
        if (valueEnd == std::string_view::npos) {
            why = "its <svg> element is damaged (attribute '" + std::string(name) + "' is not quoted)";
            return std::nullopt;
        }
        const std::string_view value = text.substr(at + 1, valueEnd - at - 1);
        at = valueEnd + 1;
        if (name == "width") {
            width = ParseLength(value);
            // Kept apart from the NaN result, so that a missing width and an unreadable one such
            // as "100%" get different reasons.
            widthSeen = true;
        } else if (name == "height") {
            height = ParseLength(value);
            heightSeen = true;
        }
    }
    if (!widthSeen || !heightSeen) {
        why = "its <svg> element gives no width and height";
        return std::nullopt;
    }
    if (!std::isfinite(width) || !std::isfinite(height)) {
        why = "its <svg> element's width or height is not a number of pixels";
        return std::nullopt;
    }
    // Rounding comes before the bounds check: 0.5 becomes 1 and passes, 8192.5 becomes 8193 and is
    // refused.
    return Bounded(std::ceil(width), std::ceil(height), why);
}

bool PictureHeader::Allowed(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace platform
