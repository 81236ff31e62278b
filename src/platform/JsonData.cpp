/*
 * Parses text into JSON behind two checks made on the raw characters, and turns numbers into
 * doubles or log text. Parse reports each failure through one helper that fills in the reason, if
 * wanted, and returns nullopt.
 */
#include "platform/JsonData.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// How deep arrays and objects nest, strings skipped; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
        // One level past the limit is enough for the caller to refuse the text, so the rest need
        // not be read.
        if (deepest > limit) break;
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> JsonData::Parse(std::string_view text, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<nlohmann::json> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return fail("a NUL byte at offset " + std::to_string(nul));
    // Checked before parsing, so that no overly deep tree is ever built.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth)
        return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The parser's message names the byte where the text went wrong.
        return fail(e.what());
    }
}

std::optional<double> JsonData::Number(const nlohmann::json& value) {
    // Must come first: is_number_integer is also true for unsigned values, and reading 2^64 - 1 as
    // int64 would give -1.
    if (value.is_number_unsigned()) return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return static_cast<double>(value.get<std::int64_t>());
    if (value.is_number_float()) return value.get<double>();
    return std::nullopt;
}

std::string JsonData::Format(double value) {
    // The longest result, with sign, point, 15 digits and an exponent such as e-308, is 22
    // characters, so 32 is enough.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace platform
