#pragma once
// Reading the game's data files (catalogue, layout, colours, services, settings, remote
// answers) as JSON without ever throwing or converting out of range.
//
//   std::string why;
//   auto doc = JsonData::Parse(text, &why);               // nullopt: damaged, `why` says how
//   auto ms = JsonData::Clamped<long>(doc->at("t"), 1, 60000);   // nullopt: not a number
//
// Rules:
// - Parse takes one whole document and nothing after it. The parser would stop at a NUL
//   byte and take what came before, so any NUL byte makes the text damaged; so does
//   nesting deeper than kMaxDepth (later walks over the tree recurse).
// - Numbers too large for a double (1e400) make the text damaged; nothing escapes as an
//   exception.
// - Clamped and InRange convert a JSON number to T only after bringing it into [lo, hi], so
//   no cast overflows. Clamped's lo and hi must be exactly representable as double (every
//   bound the game uses is); InRange and Whole check whole numbers without a double.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace platform {

class JsonData {
public:
    static constexpr int kMaxDepth = 64;

    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* why = nullptr);

    // The number as a double; nullopt when `value` is not a number.
    static std::optional<double> Number(const nlohmann::json& value);

    // A number for a log line: whole numbers without an exponent, up to 15 digits.
    static std::string Format(double value);

    // The number brought into [lo, hi], then converted; nullopt when it is not a number.
    // `clamped` (optional) tells whether it had to be brought in.
    template <class T>
    static std::optional<T> Clamped(const nlohmann::json& value, T lo, T hi, bool* clamped = nullptr) {
        const std::optional<double> n = Number(value);
        if (!n || std::isnan(*n)) return std::nullopt;
        const double low = static_cast<double>(lo), high = static_cast<double>(hi);
        const bool outside = !(*n >= low && *n <= high);
        if (clamped) *clamped = outside;
        if (*n < low) return lo;
        if (*n > high) return hi;
        return static_cast<T>(*n);
    }

    // A whole number that T holds exactly, read without going through a double when the
    // file wrote it as an integer (so 2^64 - 1 stays itself); else nullopt.
    template <class T>
    static std::optional<T> Whole(const nlohmann::json& value) {
        static_assert(std::is_integral_v<T>);
        if (value.is_number_unsigned()) {
            const std::uint64_t u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        if (value.is_number_integer()) {
            const std::int64_t i = value.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            }
            return static_cast<T>(i);
        }
        if (value.is_number_float()) {
            // 2^63 is the first double an int64 cannot hold; below it every whole double fits.
            const double d = value.get<double>();
            if (!std::isfinite(d) || std::floor(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
                return std::nullopt;
            return Whole<T>(nlohmann::json(static_cast<std::int64_t>(d)));
        }
        return std::nullopt;
    }

    // The number when it lies in [lo, hi] (an integer T: also a whole number); else nullopt.
    template <class T>
    static std::optional<T> InRange(const nlohmann::json& value, T lo, T hi) {
        if constexpr (std::is_integral_v<T>) {
            const std::optional<T> n = Whole<T>(value);
            if (!n || *n < lo || *n > hi) return std::nullopt;
            return n;
        } else {
            const std::optional<double> n = Number(value);
            if (!n || !(*n >= static_cast<double>(lo) && *n <= static_cast<double>(hi))) return std::nullopt;
            return static_cast<T>(*n);
        }
    }
};

}  // namespace platform
