#include "base/DateText.h"

#include <cmath>

namespace kolvar {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (civil-from-days inverse).
long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    CivilDate c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    return c;
}

const long kSerialEpoch = daysFromCivil(1899, 12, 30);

// "y<sep>m<sep>d" with 1 to 4 digit year and 1 or 2 digit month and day.
std::optional<CivilDate> readNumeric(std::string_view t, char sep) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int k = 0;
    for (char ch : t) {
        if (ch == sep) {
            if (++k > 2) return std::nullopt;
        } else if (ch >= '0' && ch <= '9') {
            if (++digits[k] > 4) return std::nullopt;
            parts[k] = parts[k] * 10 + (ch - '0');
        } else {
            return std::nullopt;
        }
    }
    if (k != 2 || digits[0] < 1 || digits[1] < 1 || digits[1] > 2 || digits[2] < 1 || digits[2] > 2)
        return std::nullopt;
    CivilDate d{parts[0], parts[1], parts[2]};
    if (!isValidDate(d)) return std::nullopt;
    return d;
}

std::string_view trimBlanks(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

}  // namespace

bool isValidDate(const CivilDate& d) {
    if (d.year < 100 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int last = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    return d.day <= last;
}

double serialFromDate(const CivilDate& d) {
    return static_cast<double>(daysFromCivil(d.year, d.month, d.day) - kSerialEpoch);
}

std::optional<CivilDate> dateFromSerial(double serial) {
    if (!std::isfinite(serial)) return std::nullopt;
    const double whole = std::floor(serial);
    if (whole < serialFromDate({100, 1, 1}) || whole > serialFromDate({9999, 12, 31})) return std::nullopt;
    return civilFromDays(static_cast<long>(whole) + kSerialEpoch);
}

std::optional<CivilDate> readDateText(std::string_view text, const DateLocale& locale) {
    std::string_view t = trimBlanks(text);
    if (t.empty()) return std::nullopt;
    if (auto d = readNumeric(t, '-')) return d;
    if (auto d = readNumeric(t, '/')) return d;
    if (auto d = locale.readShort(t); d && isValidDate(*d)) return d;
    if (auto d = locale.readLong(t); d && isValidDate(*d)) return d;
    return std::nullopt;
}

std::optional<double> readDateSerial(std::string_view text, const DateLocale& locale) {
    if (auto d = readDateText(text, locale)) return serialFromDate(*d);
    return std::nullopt;
}

std::string shortDateText(double serial, const DateLocale& locale) {
    if (serial == 0) return {};
    auto d = dateFromSerial(serial);
    return d ? locale.shortText(*d) : std::string();
}

}  // namespace kolvar
