// Reading data files as JSON that may be anything: one whole document or nothing, and numbers
// converted only after they are brought into range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/JsonData.h"

namespace platform {
namespace {

using nlohmann::json;

TEST(JsonDataParse, DamagedTextGivesNothingAndSaysWhy) {
    // The text is a std::string so that it can hold a NUL byte. That row passes the length 11:
    // eight bytes of good JSON, the NUL at offset 8 and two bytes of garbage. Without the length
    // the string would end at the NUL and be a good document.
    const struct {
        const char* what;
        std::string text;
        const char* why;  // part of the reason
    } cases[] = {
        {"a number beyond a double", R"({"x": 1e400})", "number overflow"},
        {"a negative number beyond a double", R"([-1e400])", "number overflow"},
        {"a NUL byte and garbage after a good document", std::string("{\"x\": 1}\0\xff\xfe", 11), "NUL byte at offset 8"},
        {"a second document", R"({"x": 1} {"y": 2})", "parse error"},
        {"text after the document", R"({"x": 1} garbage)", "parse error"},
        {"truncated", R"({"x": [1, 2)", "parse error"},
        {"empty", "", "parse error"},
        {"nested too deep", std::string(JsonData::kMaxDepth + 1, '[') + std::string(JsonData::kMaxDepth + 1, ']'),
         "nested deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(JsonData::Parse(c.text, &why).has_value());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(JsonDataParse, AWholeDocumentIsReadAsWritten) {
    // The depth limit is inclusive: exactly kMaxDepth nested arrays are read here, while one level
    // more is refused in the test above.
    const std::string deepest = std::string(JsonData::kMaxDepth, '[') + std::string(JsonData::kMaxDepth, ']');
    // Brackets inside a string are plain text and open no level, and a bare number with white
    // space around it is a whole document.
    for (const std::string& text :
         {std::string(R"({"x": 1.5e300, "s": "[[[{{{", "a": [1, 2]})"), deepest, std::string("  7  \n")}) {
        SCOPED_TRACE(text);
        std::string why;
        const auto document = JsonData::Parse(text, &why);
        ASSERT_TRUE(document.has_value()) << why;
        EXPECT_EQ(*document, json::parse(text));
    }
}

TEST(JsonDataNumbers, ClampedBringsEveryNumberIntoRangeBeforeConverting) {
    // All rows are clamped to 10 to 1000. A fraction inside the range is cut, not rounded, and
    // does not count as clamped: 999.9 gives 999 and false. A negative number rises to 10 although
    // the target type is unsigned, so the comparison has to come before the conversion.
    const struct {
        const char* text;
        std::size_t want;
        bool clamped;
    } sizes[] = {
        {"1e30", 1000, true},
        {"1e300", 1000, true},
        {"-5", 10, true},
        {"-1e300", 10, true},
        {"18446744073709551615", 1000, true},
        {"500", 500, false},
        {"10", 10, false},
        {"999.9", 999, false},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the test.
        bool clamped = !c.clamped;
        const auto n = JsonData::Clamped<std::size_t>(json::parse(c.text), 10, 1000, &clamped);
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, c.want);
        EXPECT_EQ(clamped, c.clamped);
    }
    // The flag may be left out, and the same clamping holds for signed and floating types.
    EXPECT_EQ(JsonData::Clamped<long>(json::parse("1e300"), 0, 60000), 60000L);
    EXPECT_EQ(JsonData::Clamped<float>(json::parse("-1e300"), -5.0f, 5.0f), -5.0f);
    // Clamping is for numbers alone: a string of digits, a boolean, null, an array or an object
    // gives no value instead of a bound.
    for (const char* notANumber : {R"("12")", "true", "null", "[1]", R"({"v": 1})"})
        EXPECT_FALSE(JsonData::Clamped<int>(json::parse(notANumber), 0, 9).has_value()) << notANumber;
}

TEST(JsonDataNumbers, InRangeAndWholeTakeOnlyWhatTheTypeHoldsExactly) {
    // The value decides, not the spelling: 2.0 is taken as 2, while 2.5 is refused instead of cut.
    // The rows around 2147483647 and -2147483648 step just past the ends of a 32-bit int, and 256
    // and -1 fit an int but not the range of a byte.
    const struct {
        const char* text;
        bool fitsInt;
        bool fitsByte;  // a whole number from 0 to 255
    } cases[] = {
        {"0", true, true},
        {"255", true, true},
        {"256", true, false},
        {"-1", true, false},
        {"2.0", true, true},
        {"2.5", false, false},
        {"1e300", false, false},
        {"-1e300", false, false},
        {"2147483647", true, false},
        {"2147483648", false, false},
        {"-2147483649", false, false},
        {"9223372036854775807", false, false},
        {"18446744073709551615", false, false},
        {R"("7")", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const json value = json::parse(c.text);
        EXPECT_EQ(JsonData::Whole<int>(value).has_value(), c.fitsInt);
        EXPECT_EQ(JsonData::InRange(value, 0, 255).has_value(), c.fitsByte);
    }
    // The largest 64-bit value has no exact double: it would round up to 2^64, which the type
    // cannot hold.
    EXPECT_EQ(JsonData::Whole<std::uint64_t>(json::parse("18446744073709551615")), std::numeric_limits<std::uint64_t>::max())
        << "read as the integer it was written as, not through a double";
    // A negative number is refused for an unsigned type; it must not wrap round to 4294967295.
    EXPECT_FALSE(JsonData::Whole<std::uint32_t>(json::parse("-1")).has_value());
    // 9.3e18 is a whole number but lies past the largest signed 64-bit value, about 9.22e18.
    EXPECT_FALSE(JsonData::Whole<std::int64_t>(json::parse("9.3e18")).has_value());
    EXPECT_EQ(JsonData::Whole<std::int64_t>(json::parse("-9223372036854775808")),
              std::numeric_limits<std::int64_t>::min());
    // 1e39 is an ordinary double, but the largest float is about 3.4e38, so the range must be
    // checked before narrowing.
    EXPECT_FALSE(
        JsonData::InRange(json::parse("1e39"), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max())
            .has_value())
        << "beyond any float";
    // With float bounds a fraction is a valid value; the whole-number rule comes from the integer
    // bounds used above.
    EXPECT_EQ(JsonData::InRange(json::parse("0.5"), -1.0f, 1.0f), 0.5f);
}

}  // namespace
}  // namespace platform
