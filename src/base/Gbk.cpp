#include "base/Gbk.h"

#include <iconv.h>

#include <cerrno>

#include "base/Text.h"

namespace kolvar {

namespace {

// One conversion descriptor for the length of one call; never shared between calls.
class Converter {
public:
    // toGbk: UTF-8 -> code page 936, else code page 936 -> UTF-8. glibc knows the code page
    // as "CP936" and as "GBK"; the first name it accepts is taken.
    explicit Converter(bool toGbk) {
        for (const char* name : {"CP936", "GBK"}) {
            cd_ = toGbk ? iconv_open(name, "UTF-8") : iconv_open("UTF-8", name);
            if (valid()) break;
        }
    }
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// The GBK image of one character given as UTF-8; empty when GBK cannot hold it.
std::string encodeChar(iconv_t cd, const std::string& ch) {
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    char out[16];
    char* in = const_cast<char*>(ch.data());
    size_t inLeft = ch.size();
    char* op = out;
    size_t outLeft = sizeof out;
    const size_t r = iconv(cd, &in, &inLeft, &op, &outLeft);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (r == static_cast<size_t>(-1) || inLeft != 0) return {};
    return std::string(out, static_cast<size_t>(op - out));
}

// Walks a UTF-8 text character by character, handing each character's UTF-8 bytes and its
// GBK image ("?" when it has none) to f; f returns false to stop.
template <typename F>
void forEachGbkChar(std::string_view utf8, F&& f) {
    const Converter conv(true);
    const iconv_t cd = conv.get();
    const std::u32string cps = toCodePoints(utf8);
    // Walk the original bytes alongside the code points so that f sees the text as it stands.
    size_t bytePos = 0;
    for (char32_t cp : cps) {
        std::string gbk;
        std::string ch;
        if (cp < 0x80) {
            gbk.assign(1, static_cast<char>(cp));
            ch = gbk;
        } else {
            ch = fromCodePoints(std::u32string_view(&cp, 1));
            gbk = cp == 0xFFFD ? std::string() : encodeChar(cd, ch);
            if (gbk.empty()) gbk = "?";
        }
        // Length of this character in the original bytes: the valid UTF-8 length, or one
        // byte for an invalid byte that decoded as U+FFFD.
        size_t n = ch.size();
        if (cp == 0xFFFD && utf8.substr(bytePos, 3) != "\xEF\xBF\xBD") n = 1;
        const std::string_view orig = utf8.substr(bytePos, n);
        bytePos += n;
        if (!f(orig, gbk)) return;
    }
}

}  // namespace

std::string toGbk(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    forEachGbkChar(utf8, [&](std::string_view, const std::string& gbk) {
        out += gbk;
        return true;
    });
    return out;
}

std::string fromGbk(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() * 3 / 2 + 4);
    const Converter conv(false);
    const iconv_t cd = conv.get();
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char c : gbk) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return out;
    }
    char* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    char buf[1024];
    while (inLeft > 0) {
        char* op = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(cd, &in, &inLeft, &op, &outLeft);
        out.append(buf, static_cast<size_t>(op - buf));
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ: a byte that starts no GBK character; EINVAL: a lead byte cut off at the end.
        out += '?';
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

size_t gbkLength(std::string_view utf8) {
    size_t n = 0;
    forEachGbkChar(utf8, [&](std::string_view, const std::string& gbk) {
        n += gbk.size();
        return true;
    });
    return n;
}

std::string cutToGbkBytes(std::string_view utf8, size_t maxBytes) {
    std::string out;
    size_t n = 0;
    forEachGbkChar(utf8, [&](std::string_view orig, const std::string& gbk) {
        if (n + gbk.size() > maxBytes) return false;
        n += gbk.size();
        out += orig;
        return true;
    });
    return out;
}

std::string fixedGbkField(std::string_view utf8, size_t n) {
    std::string out;
    forEachGbkChar(utf8, [&](std::string_view, const std::string& gbk) {
        if (out.size() + gbk.size() > n) return false;
        out += gbk;
        return true;
    });
    out.append(n - out.size(), ' ');
    return out;
}

std::string fixedText(std::string_view utf8, size_t n) {
    std::string out;
    size_t bytes = 0;
    forEachGbkChar(utf8, [&](std::string_view orig, const std::string& gbk) {
        if (bytes + gbk.size() > n) return false;
        bytes += gbk.size();
        out += orig;
        return true;
    });
    out.append(n - bytes, ' ');
    return out;
}

bool isSingleByte(char32_t cp) {
    return cp <= 127;
}

}  // namespace kolvar
