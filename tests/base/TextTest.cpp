/*
 * Checks the UTF-8 text helpers, which measure and index in UTF-16 units. Trim strips only plain
 * spaces, and Left, Mid and Right cut by units without splitting a two-unit character. InStr gives
 * 1-based unit positions, with 0 for no match, and the code point conversions turn invalid input
 * into replacement characters.
 */
#include <gtest/gtest.h>

#include "base/Text.h"

using namespace kolvar;

namespace {

// U+1D11E (musical G clef) takes two UTF-16 units.
const std::string kClef = "\xF0\x9D\x84\x9E";

TEST(Trim, BlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    // Tabs are kept; only the space character is stripped.
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("\xE3\x80\x80"
                   "x"),
              "\xE3\x80\x80"
              "x");  // ideographic space stays
    EXPECT_EQ(Trim("    "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(LTrim("  a  "), "a  ");
    EXPECT_EQ(RTrim("  a  "), "  a");
    EXPECT_EQ(RTrim("   "), "");
}

TEST(Length, CountsUtf16Units) {
    EXPECT_EQ(Len(""), 0u);
    EXPECT_EQ(Len("abc"), 3u);
    EXPECT_EQ(Len("变压器"), 3u);
    EXPECT_EQ(Len("a" + kClef), 3u);
    EXPECT_EQ(Len("\xFF\xFE"), 2u);  // each invalid byte counts as one replacement character
}

TEST(Slices, LeftMidRightInUnits) {
    const std::string s = "EI型变压器";
    EXPECT_EQ(Left(s, 3), "EI型");
    EXPECT_EQ(Left(s, 0), "");
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 2), "压器");
    EXPECT_EQ(Right(s, 99), s);
    EXPECT_EQ(Right(s, 0), "");
    // Mid is 1-based: unit 3 of E, I, 型, 变, 压, 器 is 型, and start 7 is one past the six units.
    EXPECT_EQ(Mid(s, 3, 2), "型变");
    EXPECT_EQ(Mid(s, 3), "型变压器");
    EXPECT_EQ(Mid(s, 7), "");
    EXPECT_EQ(Mid(s, 99, 2), "");
    // A two-unit character is never split: it is left out when an edge cuts it.
    const std::string t = "a" + kClef + "b";
    EXPECT_EQ(Left(t, 2), "a");
    EXPECT_EQ(Left(t, 3), "a" + kClef);
    // Unit 3 is the clef's second half, so the clef is dropped and the slice starts at b.
    EXPECT_EQ(Mid(t, 3), "b");
    EXPECT_EQ(Right(t, 3), kClef + "b");
    EXPECT_EQ(Right(t, 2), "b");
}

TEST(Search, InStrPositionsInUnits) {
    EXPECT_EQ(InStr("变压器变压器", "压器"), 2u);
    // Searching from unit 3 skips the match at 2 and finds the second one at 5.
    EXPECT_EQ(InStr("变压器变压器", "压器", 3), 5u);
    EXPECT_EQ(InStr("abc", "d"), 0u);
    EXPECT_EQ(InStr("abc", "B"), 0u);  // exact, case-sensitive
    EXPECT_EQ(InStr(kClef + "x", "x"), 3u);
    // An empty pattern matches at the start position.
    EXPECT_EQ(InStr("abc", "", 2), 2u);
    EXPECT_EQ(InStr("abc", "c", 9), 0u);
}

TEST(CodePoints, RoundTripAndInvalidBytes) {
    const std::string s = "A变" + kClef;
    const std::u32string cps = toCodePoints(s);
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[1], U'变');
    EXPECT_EQ(cps[2], U'\U0001D11E');
    EXPECT_EQ(fromCodePoints(cps), s);
    // Truncated sequence, overlong form, encoded surrogate, stray continuation byte.
    EXPECT_EQ(toCodePoints("\xE5\x8F"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(toCodePoints("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(toCodePoints("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    // A stray continuation byte yields one U+FFFD, and decoding resumes at the next byte.
    EXPECT_EQ(toCodePoints("\x80z"), (std::u32string{0xFFFD, U'z'}));
    // Encoding maps a surrogate and a value past U+10FFFF each to one replacement character.
    EXPECT_EQ(fromCodePoints(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
