#include "shell/RemarkFile.h"

#include <fstream>

#include "base/Gbk.h"
#include "base/Record.h"

namespace kolvar {

std::optional<std::string> readRemarkFile(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) return std::nullopt;
    return fromGbk(bytes);
}

bool writeRemarkFile(const std::string& path, const std::string& text) {
    const std::string bytes = toGbk(text);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace kolvar
