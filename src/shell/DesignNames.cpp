#include "shell/DesignNames.h"

#include <algorithm>
#include <cctype>

namespace kolvar {

namespace {

std::string connector(const std::string& link) {
    return link == "(无)" ? std::string() : link;
}

}  // namespace

std::optional<std::string> nextOrderNumber(SettingsRecord& s, const std::string& todayShortDate) {
    if (s.OrderNoMode == 1) ++s.OrderSeqNo;
    if (s.OrderNoMode == 2) return std::string();
    if (s.OrderNoMode > 2) return std::nullopt;
    const std::string counter = s.OrderSeqNo > 0 ? std::to_string(s.OrderSeqNo) : std::string();
    const std::string link = connector(s.OrderNoLink);
    const std::string& f = s.OrderNoFormat;
    if (f == "(无)") return std::string();
    if (f == "序号") return counter;
    if (f == "自定义头/序号") return s.OrderNoHead + link + counter;
    if (f == "日期") return todayShortDate;
    if (f == "日期/序号") return todayShortDate + link + counter;
    return std::nullopt;
}

std::string nextFileName(SettingsRecord& s, const DesignRecord& d, const std::string& current) {
    if (s.FileNameMode == 1) ++s.FileSeqNo;
    if (s.FileNameMode == 2) return std::string();
    if (s.FileNameMode > 2) return current;
    const std::string counter = std::to_string(s.FileSeqNo);
    const std::string link = connector(s.FileNameLink);
    switch (s.FileNameFormat) {
        case 0:
            return counter;
        case 1:
            return s.CurOrderNo;
        case 2:
            return s.CurOrderNo + link + counter;
        case 3:
            return d.CustomerCode;
        case 4:
            return d.CustomerCode + link + counter;
        case 5:
            return d.CustomerName;
        case 6:
            return d.CustomerName + link + counter;
        case 7:
            return s.FileNameHead + link + counter;
        default:
            return current;
    }
}

std::string safeFileName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '-';
    }
    if (out.empty() || out == "." || out == "..") return std::string();
    return out;
}

bool hasExtension(const std::string& name, const std::string& ext) {
    if (name.size() < ext.size()) return false;
    return std::equal(ext.begin(), ext.end(), name.end() - static_cast<std::ptrdiff_t>(ext.size()),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string withDesignExtension(const std::string& name) {
    return hasExtension(name, kDesignExtension) ? name : name + kDesignExtension;
}

}  // namespace kolvar
