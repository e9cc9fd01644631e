#include "shell/RemarkFile.h"

#include <fstream>
#include <sstream>

#include "base/Gbk.h"
#include "base/Record.h"

namespace kolvar {

std::optional<std::string> readRemarkFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return fromGbk(bytes.str());
}

bool writeRemarkFile(const std::string& path, const std::string& text) {
    return writeFileAtomic(path, toGbk(text));
}

}  // namespace kolvar
