/*
 * Implements the text functions of Text.h over UTF-8 strings, measuring lengths and positions in
 * UTF-16 units. One private decoder reads a code point at a time, turning each malformed byte into
 * U+FFFD and stepping over that byte alone, so Len, the slicing functions, InStr and toCodePoints
 * all agree on where characters lie. Left, Right and Mid map a unit range back to bytes through
 * per-character spans and keep only characters wholly inside it. InStr searches in UTF-16 copies
 * of both texts. The trim functions strip only U+0020.
 */
#include "base/Text.h"

#include <vector>

namespace kolvar {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at s[i]; returns its code point (U+FFFD for an invalid byte, which
// then counts as one byte) and advances i past it.
char32_t decodeOne(std::string_view s, size_t& i) {
    // Bytes below 0x80 are whole characters.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t need = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // Stray continuation bytes, C0, C1 and lead bytes from F5 up never start a valid sequence, so
    // they fall to the final branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // The last continuation byte sits at i + need, which must lie before s.size(). A truncated
    // sequence gives U+FFFD for its lead byte only, and the bytes after it are decoded afresh.
    if (i + need >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k <= need; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The min check rejects overlong forms: E0 80 80 would yield 0, below 0x800. Surrogate values
    // and values past U+10FFFF are invalid too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += need + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Code points UTF-8 cannot carry are written as U+FFFD, so every branch below emits a
    // well-formed sequence.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points beyond the basic plane need a surrogate pair in UTF-16. U+FFFD from a bad byte
// counts as one unit.
size_t unitsOf(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

// One character of a text: its bytes and its UTF-16 units.
struct CharSpan {
    size_t byteBegin, byteEnd;
    size_t unitBegin, unitEnd;
};

std::vector<CharSpan> spans(std::string_view s) {
    std::vector<CharSpan> v;
    size_t i = 0, u = 0;
    while (i < s.size()) {
        const size_t b = i;
        const char32_t cp = decodeOne(s, i);
        // Each span starts where the previous one ended, in both bytes and units.
        v.push_back({b, i, u, u + unitsOf(cp)});
        u += unitsOf(cp);
    }
    return v;
}

// Bytes of the characters lying wholly inside units [u0, u1); a character of two units cut
// by either edge is left out.
std::string unitSlice(std::string_view s, size_t u0, size_t u1) {
    // The characters inside the range form one run, so the first and last found bound the byte
    // slice. For Mid("a😀b", 2, 1), the range is units [1, 2); the emoji covers units 1 to 3, so
    // the result is empty.
    size_t b0 = std::string::npos, b1 = 0;
    for (const CharSpan& c : spans(s)) {
        if (c.unitBegin >= u0 && c.unitEnd <= u1) {
            if (b0 == std::string::npos) b0 = c.byteBegin;
            b1 = c.byteEnd;
        }
    }
    // Reached when no character fits, as for an empty range or one past the end.
    if (b0 == std::string::npos) return {};
    return std::string(s.substr(b0, b1 - b0));
}

std::u16string toUnits(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        char32_t cp = decodeOne(s, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

}  // namespace

std::string LTrim(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    const size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    // An empty or all-blank text gives "". Otherwise e is at least b.
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

size_t Len(std::string_view utf8) {
    size_t i = 0, n = 0;
    while (i < utf8.size()) n += unitsOf(decodeOne(utf8, i));
    return n;
}

std::string Left(std::string_view utf8, size_t count) {
    return unitSlice(utf8, 0, count);
}

std::string Right(std::string_view utf8, size_t count) {
    const size_t len = Len(utf8);
    // Returning early here keeps len - count from wrapping below zero.
    if (count >= len) return std::string(utf8);
    return unitSlice(utf8, len - count, len);
}

std::string Mid(std::string_view utf8, size_t start1, size_t count) {
    // Start 0 is read as 1.
    const size_t u0 = start1 == 0 ? 0 : start1 - 1;
    // Clamping keeps u0 + count from wrapping, so the default count of npos reaches the end.
    const size_t u1 = count > static_cast<size_t>(-1) - u0 ? static_cast<size_t>(-1) : u0 + count;
    return unitSlice(utf8, u0, u1);
}

size_t InStr(std::string_view haystack, std::string_view needle, size_t start1) {
    const std::u16string h = toUnits(haystack);
    const std::u16string n = toUnits(needle);
    const size_t from = start1 == 0 ? 0 : start1 - 1;
    // A start just past the last unit is still allowed, which lets an empty needle report it.
    if (from > h.size()) return 0;
    if (n.empty()) return from + 1;
    const size_t pos = h.find(n, from);
    return pos == std::u16string::npos ? 0 : pos + 1;
}

std::u32string toCodePoints(std::string_view utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) out += decodeOne(utf8, i);
    return out;
}

std::string fromCodePoints(std::u32string_view cps) {
    std::string out;
    for (char32_t cp : cps) appendUtf8(out, cp);
    return out;
}

}  // namespace kolvar
