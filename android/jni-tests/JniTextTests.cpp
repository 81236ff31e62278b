// Text between the game's UTF-8 and Java's UTF-16, without the JVM: every plane both ways,
// and malformed input as U+FFFD instead of a failure or a misread neighbour.
#include <gtest/gtest.h>

#include <string>

#include "platform/android/JniText.h"

namespace {

using platform::jni::Utf16ToUtf8;
using platform::jni::Utf8ToUtf16;

// Both strings spell the same text, so one row serves both directions. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct RoundTrip {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class TextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Each direction is compared with the table, not with the other one, so two errors that cancel out
// still show.
TEST_P(TextRoundTrip, ConvertsBothWays) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// The Nul row gives the length 3, since a string built from the bare literal would end after the
// "a". Emoji is U+1F485: four bytes in UTF-8, and the surrogate pair D83D DC85 in UTF-16.
INSTANTIATE_TEST_SUITE_P(Table, TextRoundTrip,
                         ::testing::Values(RoundTrip{"Empty", "", u""},
                                           RoundTrip{"Ascii", "SHARE IMAGE USING:", u"SHARE IMAGE USING:"},
                                           RoundTrip{"Nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                                           RoundTrip{"TwoBytes", "Zo\xC3\xAB", u"Zo\u00EB"},
                                           RoundTrip{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                                           RoundTrip{"LastOfTheBasicPlane", "\xEF\xBF\xBF", u"\uFFFF"},
                                           RoundTrip{"Emoji", "\xF0\x9F\x92\x85", u"\U0001F485"},
                                           RoundTrip{"LastCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checked in one direction only, as U+FFFD cannot lead back to the bytes it replaced.
struct Malformed {
    const char* name;
    std::string utf8;
    std::u16string utf16;  // what it reads as
};

class MalformedUtf8 : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedUtf8, BecomesReplacementCharacters) { EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// One U+FFFD stands for each bad byte, not for each bad sequence: E2 82 without its third byte
// gives two, and F4 90 80 80, which would be U+110000, gives four. Valid neighbours such as "z"
// stay as they are.
INSTANTIATE_TEST_SUITE_P(Table, MalformedUtf8,
                         ::testing::Values(Malformed{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
                                           Malformed{"CutShortAtTheEnd", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                                           Malformed{"CutShortBeforeAscii", "\xE2\x82z", u"\uFFFD\uFFFDz"},
                                           Malformed{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                                           Malformed{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                           Malformed{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           Malformed{"InvalidLead", "\xFF!", u"\uFFFD!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// D83D and DC85 are the two halves of U+1F485, here each without its partner: a high one before a
// letter, a low one at the end, then both in reverse order. Each becomes EF BF BD, which is U+FFFD
// in UTF-8.
TEST(MalformedUtf16, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD83D), u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', char16_t(0xDC85)}), "x\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC85), char16_t(0xD83D)}), "\xEF\xBF\xBD\xEF\xBF\xBD")
        << "a low surrogate before a high one is no pair";
}

}  // namespace
