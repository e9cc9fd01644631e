// Code page 936 (GBK), the encoding of every text in the program's files and of the
// byte counts of fixed text fields. Conversion goes through glibc iconv.
#pragma once

#include <string>
#include <string_view>

namespace kolvar {

// UTF-8 -> GBK bytes. A character GBK cannot hold becomes "?".
std::string toGbk(std::string_view utf8);
// GBK bytes -> UTF-8. A byte sequence that is not GBK becomes "?".
std::string fromGbk(std::string_view gbk);
// Byte length of the GBK image of a UTF-8 text.
size_t gbkLength(std::string_view utf8);
// The longest leading part of a UTF-8 text whose GBK image fits in maxBytes; a character
// is never split (four Chinese characters fill 8 bytes, a fifth is dropped whole).
std::string cutToGbkBytes(std::string_view utf8, size_t maxBytes);
// The GBK image of a fixed text field of exactly n bytes: cut as above, padded with blanks.
std::string fixedGbkField(std::string_view utf8, size_t n);
// The in-memory (UTF-8) form of the same fixed field: the cut text padded with blanks so
// that its GBK image is exactly n bytes.
std::string fixedText(std::string_view utf8, size_t n);
// Width class of a character as the national code page sees it: true when its code is
// 0..127 (a single byte).
bool isSingleByte(char32_t cp);

}  // namespace kolvar
