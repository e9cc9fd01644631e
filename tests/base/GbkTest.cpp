#include <gtest/gtest.h>

#include "base/Gbk.h"

using namespace kolvar;

namespace {

TEST(Gbk, EncodeDecodeKnownBytes) {
    EXPECT_EQ(toGbk("一"), "\xD2\xBB");
    EXPECT_EQ(toGbk("变压器"), "\xB1\xE4\xD1\xB9\xC6\xF7");
    EXPECT_EQ(toGbk("EI-48"), "EI-48");
    EXPECT_EQ(toGbk("€"), "\x80");  // the code page's euro sign
    EXPECT_EQ(toGbk("，"), "\xA3\xAC");
    EXPECT_EQ(fromGbk("\xB1\xE4\xD1\xB9\xC6\xF7"), "变压器");
    EXPECT_EQ(fromGbk("\x80"), "€");
    const std::string mixed = "初─次(V)/1min 绝缘等级 ℃ 龥";
    EXPECT_EQ(fromGbk(toGbk(mixed)), mixed);
}

TEST(Gbk, UnencodableCharacterBecomesOneQuestionMark) {
    struct Case {
        const char* utf8;
        const char* gbk;
    };
    const Case cases[] = {
        {"a\xE4\xB6\xB5"
         "b",
         "a?b"},                    // U+4DB5, outside the code page
        {"\xF0\xA0\x80\x80", "?"},  // U+20000, four bytes of UTF-8, one "?"
        {"x\xF0\x9F\x98\x80\xF0\x9F\x98\x80y", "x??y"},
        {"\xEF\xBF\xBD", "?"},  // U+FFFD itself
        {"\xFF"
         "A",
         "?A"},  // an invalid UTF-8 byte
        {"变\xE4\xB6\xB5器", "\xB1\xE4?\xC6\xF7"},
    };
    for (const Case& c : cases) EXPECT_EQ(toGbk(c.utf8), c.gbk) << c.gbk;
    EXPECT_EQ(gbkLength("a\xE4\xB6\xB5"
                        "b"),
              3u);
}

TEST(Gbk, InvalidBytesDecodeToQuestionMarks) {
    EXPECT_EQ(fromGbk("A\xFF"
                      "B"),
              "A?B");
    EXPECT_EQ(fromGbk("AB\xB1"), "AB?");  // lead byte cut off at the end
    EXPECT_EQ(fromGbk(std::string("\x00z", 2)), std::string("\x00z", 2));
    EXPECT_EQ(fromGbk(""), "");
}

TEST(Gbk, LengthAndCuts) {
    EXPECT_EQ(gbkLength("变压器EI"), 8u);
    EXPECT_EQ(cutToGbkBytes("一二三四五", 8), "一二三四");  // four fill 8 bytes, the fifth goes whole
    EXPECT_EQ(cutToGbkBytes("一二三四五", 9), "一二三四");  // never split a character
    EXPECT_EQ(cutToGbkBytes("A一二", 2), "A");
    EXPECT_EQ(cutToGbkBytes("A一二", 3), "A一");
    EXPECT_EQ(cutToGbkBytes("abc", 0), "");
    EXPECT_EQ(cutToGbkBytes("abc", 10), "abc");
}

TEST(Gbk, FixedFieldsArePaddedWithBlanks) {
    EXPECT_EQ(fixedGbkField("AB", 6), "AB    ");
    EXPECT_EQ(fixedText("AB", 6), "AB    ");
    EXPECT_EQ(fixedGbkField("一二三四五", 9), "\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4 ");
    EXPECT_EQ(fixedText("一二三四五", 9), "一二三四 ");
    EXPECT_EQ(fixedGbkField("一二", 3), "\xD2\xBB ");
    EXPECT_EQ(fixedGbkField("", 4), "    ");
    EXPECT_EQ(fixedGbkField("abcdef", 3), "abc");
    for (size_t n = 0; n < 12; ++n) {
        EXPECT_EQ(fixedGbkField("变A压器€x", n).size(), n);
        EXPECT_EQ(gbkLength(fixedText("变A压器€x", n)), n);
    }
}

TEST(Gbk, SingleByteClass) {
    EXPECT_TRUE(isSingleByte(U'a'));
    EXPECT_TRUE(isSingleByte(0x7F));
    EXPECT_FALSE(isSingleByte(0x80));
    EXPECT_FALSE(isSingleByte(U'变'));
}

}  // namespace
