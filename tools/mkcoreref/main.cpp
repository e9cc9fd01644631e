// mkcoreref: turns a readable core reference table into a core reference file.
//
//   mkcoreref INPUT.txt OUTPUT.dat
//
// INPUT holds one record per line: RefID RefSpec RefThick RefInduc RefSpare1 RefSpare2
// RefPower RefRegulation RefWidthy RefWidthf RefPackThick RefLd, separated by blanks; blank
// lines and lines starting with '#' are skipped. OUTPUT gets one 52-byte slot per record.
//
// The tool refuses a table the program could not use: a malformed line, a size name longer
// than six bytes of code page 936, a number that is not finite, sizes out of size order (a
// longer name is the larger size, names of equal length go by byte order) or stack
// thicknesses not ascending within a size. The file is replaced only when every line passed.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Gbk.h"
#include "base/Record.h"
#include "engdata/CoreRefRecord.h"

namespace {

size_t charCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Size order of two names: -1, 0 or 1 (longer is larger, then binary order).
int compareSize(const std::string& a, const std::string& b) {
    const size_t la = charCount(a), lb = charCount(b);
    if (la != lb) return la > lb ? 1 : -1;
    const int c = a.compare(b);
    return c == 0 ? 0 : (c > 0 ? 1 : -1);
}

bool parseFloat(const std::string& s, float& out) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return std::isfinite(out);
}

bool parseInt(const std::string& s, int32_t& out) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using kolvar::CoreRefRecord;
    if (argc != 3) {
        std::cerr << "usage: mkcoreref INPUT.txt OUTPUT.dat\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "mkcoreref: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<CoreRefRecord> recs;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        std::cerr << argv[1] << ":" << lineNo << ": " << why << "\n";
        return 1;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ss(line);
        std::vector<std::string> tok;
        for (std::string t; ss >> t;) tok.push_back(t);
        if (tok.empty() || tok[0][0] == '#') continue;
        if (tok.size() != 12) return fail("expected 12 fields");
        CoreRefRecord r;
        if (!parseInt(tok[0], r.RefID)) return fail("bad RefID");
        r.RefSpec = tok[1];
        if (kolvar::gbkLength(r.RefSpec) > CoreRefRecord::MaxSpecBytes)
            return fail("size name longer than 6 bytes");
        float* nums[] = {&r.RefThick,      &r.RefInduc,  &r.RefSpare1, &r.RefSpare2,    &r.RefPower,
                         &r.RefRegulation, &r.RefWidthy, &r.RefWidthf, &r.RefPackThick, &r.RefLd};
        for (size_t i = 0; i < 10; ++i)
            if (!parseFloat(tok[2 + i], *nums[i])) return fail("bad number '" + tok[2 + i] + "'");
        if (!recs.empty()) {
            const CoreRefRecord& p = recs.back();
            const int c = compareSize(p.RefSpec, r.RefSpec);
            if (c > 0) return fail("size " + r.RefSpec + " out of size order");
            if (c == 0 && !(p.RefThick < r.RefThick))
                return fail("stack thickness not ascending within " + r.RefSpec);
        }
        recs.push_back(r);
    }
    if (recs.size() > 2000) {
        std::cerr << "mkcoreref: more than 2000 records\n";
        return 1;
    }
    const kolvar::FileSave saved = kolvar::saveFile(argv[2], kolvar::encodeCoreRefFile(recs));
    if (saved != kolvar::FileSave::Written) {
        std::cerr << "mkcoreref: cannot write " << argv[2] << ": " << kolvar::fileSaveCause(saved) << "\n";
        return 1;
    }
    return 0;
}
