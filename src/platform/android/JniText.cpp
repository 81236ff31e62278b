/*
 * Converts text between standard UTF-8 and the UTF-16 of Java strings, one code point at a time.
 * The JNI functions for UTF use a modified form that encodes zero and characters above U+FFFF
 * differently, so strings cross as UTF-16 units instead. Malformed input never stops a conversion:
 * the bad byte or lone surrogate becomes a replacement character and the rest is still read.
 */
#include "platform/android/JniText.h"

#include <cstdint>

#include "platform/android/JniFailure.h"

namespace platform::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i] and moves i past it; a malformed sequence gives
// U+FFFD and moves past its first byte only.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's top bits give the length: 0xC3 starts two bytes, 0xE2 three, 0xF0 four. A
    // stray continuation byte such as 0x80 gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    if (length == 1) return text[i++];
    // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. For E2
    // 82 AC the code grows from 0x2 to 0x82 to 0x20AC, the euro sign.
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = code < kSmallest[length];
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) {
        ++i;
        return kReplacement;
    }
    i += length;
    return code;
}

// Does not check its input: the caller must pass no surrogate and nothing above 0x10FFFF, as
// Utf16ToUtf8 ensures.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes: four bytes give
    // two units, a malformed byte one.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = DecodeUtf8(text, i);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // Splits the code into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D
            // give D83D and lower ten bits 0x200 give DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a starting size: one unit can need up to three bytes, and the string then grows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The pair used two units; without this step its low half would be read again as a
            // lone surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

jstring NewJavaString(JNIEnv* env, std::string_view text) {
    std::u16string units = Utf8ToUtf16(text);
    static_assert(sizeof(char16_t) == sizeof(jchar));
    // The length is passed in units, so a zero character inside the text does not cut it short.
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (JniFailed(env, "making a Java string")) return nullptr;
    return string;
}

// A null string reads as empty text, so callers cannot tell the two apart. The units are copied
// into a buffer of our own, which leaves nothing to release to the JVM.
std::string JavaStringText(JNIEnv* env, jstring string) {
    if (!string) return {};
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(string)), u'\0');
    env->GetStringRegion(string, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    if (JniFailed(env, "reading a Java string")) return {};
    return Utf16ToUtf8(units);
}

}  // namespace platform::jni
