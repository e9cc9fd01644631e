#include "shell/SettingsText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "record/SettingsFields.h"

namespace kolvar {

namespace {

struct Line {
    int number = 0;
    std::string value;  // raw text after "="
};

// The line without a "#" comment that stands outside double quotes.
std::string_view stripComment(std::string_view s) {
    bool inQuotes = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (inQuotes && s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == '"') inQuotes = !inQuotes;
        if (s[i] == '#' && !inQuotes) return s.substr(0, i);
    }
    return s;
}

std::string_view trimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits a value list at commas outside quotes.
bool splitValues(std::string_view raw, std::vector<std::string>& out, std::string& error) {
    std::string cur;
    bool inQuotes = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (inQuotes && c == '\\' && i + 1 < raw.size()) {
            cur += c;
            cur += raw[++i];
            continue;
        }
        if (c == '"') inQuotes = !inQuotes;
        if (c == ',' && !inQuotes) {
            out.emplace_back(trimView(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (inQuotes) {
        error = "unterminated text";
        return false;
    }
    out.emplace_back(trimView(cur));
    return true;
}

bool parseText(std::string_view v, std::string& out, std::string& error) {
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') {
        error = "a text must stand in double quotes";
        return false;
    }
    std::string s;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        char c = v[i];
        if (c == '\\') {
            if (i + 2 >= v.size() || (v[i + 1] != '"' && v[i + 1] != '\\')) {
                error = "only \\\" and \\\\ may follow a backslash";
                return false;
            }
            s += v[++i];
        } else if (c == '"') {
            error = "a double quote inside a text must be written \\\"";
            return false;
        } else {
            s += c;
        }
    }
    out = std::move(s);
    return true;
}

template <class Int>
bool parseWhole(std::string_view v, Int& out, std::string& error) {
    long long x = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    if (ec != std::errc() || p != v.data() + v.size() || v.empty()) {
        error = "not a whole number: " + std::string(v);
        return false;
    }
    if (x < std::numeric_limits<Int>::min() || x > std::numeric_limits<Int>::max()) {
        error = "out of range: " + std::string(v);
        return false;
    }
    out = static_cast<Int>(x);
    return true;
}

bool parseSingle(std::string_view v, float& out, std::string& error) {
    double x = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    if (ec != std::errc() || p != v.data() + v.size() || v.empty() || !std::isfinite(x) ||
        std::fabs(x) > std::numeric_limits<float>::max()) {
        error = "not a number: " + std::string(v);
        return false;
    }
    out = static_cast<float>(x);
    return true;
}

// Assigns parsed values to the members, in the visitor's order.
struct Assigner {
    const std::map<std::string, Line>& lines;
    std::set<std::string> seen;
    std::string error;

    bool scalar(std::string_view v, int16_t& m, std::string& e) { return parseWhole(v, m, e); }
    bool scalar(std::string_view v, int32_t& m, std::string& e) { return parseWhole(v, m, e); }
    bool scalar(std::string_view v, float& m, std::string& e) { return parseSingle(v, m, e); }
    bool scalar(std::string_view v, std::string& m, std::string& e) { return parseText(v, m, e); }
    bool scalar(std::string_view v, std::array<uint8_t, 4>& m, std::string& e) {
        int32_t x = 0;
        if (!parseWhole(v, x, e)) return false;
        uint32_t u = static_cast<uint32_t>(x);
        for (int i = 0; i < 4; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
        return true;
    }

    const Line* find(const char* name) {
        seen.insert(name);
        auto it = lines.find(name);
        if (it == lines.end()) {
            if (error.empty()) error = std::string("member missing: ") + name;
            return nullptr;
        }
        return &it->second;
    }

    void fail(const Line& line, const char* name, const std::string& why) {
        if (error.empty()) error = "line " + std::to_string(line.number) + " (" + name + "): " + why;
    }

    template <class T>
    void field(const char* name, T& member) {
        const Line* line = find(name);
        if (!line) return;
        std::string e;
        if (!scalar(trimView(line->value), member, e)) fail(*line, name, e);
    }

    template <class T>
    void field(const char* name, Array1<T>& member) {
        const Line* line = find(name);
        if (!line) return;
        std::vector<std::string> values;
        std::string e;
        if (!splitValues(line->value, values, e)) return fail(*line, name, e);
        const size_t n = static_cast<size_t>(member.upper() - member.lower() + 1);
        if (values.size() != n)
            return fail(*line, name,
                        "expected " + std::to_string(n) + " values, found " + std::to_string(values.size()));
        for (int i = member.lower(); i <= member.upper(); ++i)
            if (!scalar(values[static_cast<size_t>(i - member.lower())], member(i), e))
                return fail(*line, name, e);
    }
};

}  // namespace

bool parseSettingsText(std::string_view source, SettingsRecord& settings, std::string& error) {
    std::map<std::string, Line> lines;
    int number = 0;
    size_t pos = 0;
    while (pos <= source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view raw = source.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        std::string_view line = trimView(stripComment(raw));
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            error = "line " + std::to_string(number) + ": expected Member = value";
            return false;
        }
        std::string key(trimView(line.substr(0, eq)));
        if (lines.count(key)) {
            error = "line " + std::to_string(number) + ": " + key + " given twice";
            return false;
        }
        lines[key] = Line{number, std::string(trimView(line.substr(eq + 1)))};
    }

    SettingsRecord parsed;
    Assigner a{lines, {}, {}};
    visitSettingsFields(parsed, a);
    if (!a.error.empty()) {
        error = a.error;
        return false;
    }
    for (const auto& [key, line] : lines) {
        if (!a.seen.count(key)) {
            error = "line " + std::to_string(line.number) + ": unknown member " + key;
            return false;
        }
    }
    settings = std::move(parsed);
    return true;
}

}  // namespace kolvar
