#include "shell/RemarkFile.h"

#include "base/Gbk.h"
#include "base/Record.h"

namespace kolvar {

std::optional<std::string> readRemarkFile(const std::string& path, FileRead* why) {
    std::string bytes;
    const FileRead read = readFileWithin(path, bytes, kMaxRemarkBytes);
    if (why) *why = read;
    if (read != FileRead::Ok) return std::nullopt;
    return fromGbk(bytes);
}

FileSave writeRemarkFile(const std::string& path, const std::string& text) {
    return saveFile(path, toGbk(text));
}

}  // namespace kolvar
