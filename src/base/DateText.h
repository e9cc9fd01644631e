// Dates as the designer types and reads them. A date is stored as the old run time's serial
// day number (days since 1899-12-30, 0 for "no date"). A typed date is read in the ISO form
// (2026-12-14), as year/month/day (2026/12/14) and in the locale's short and long forms, and
// nothing else; dates are shown in the locale's short form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// A real calendar day with a year in 100..9999 (the old run time's date range).
bool isValidDate(const CivilDate& d);
// The serial day number of a valid date.
double serialFromDate(const CivilDate& d);
// The calendar day of a serial day number (its time of day dropped); nothing outside the
// date range or for a non-finite number.
std::optional<CivilDate> dateFromSerial(double serial);

// The locale's two written forms of a date; the window layer supplies the system locale's.
class DateLocale {
public:
    virtual ~DateLocale() = default;
    virtual std::optional<CivilDate> readShort(std::string_view text) const = 0;
    virtual std::optional<CivilDate> readLong(std::string_view text) const = 0;
    virtual std::string shortText(const CivilDate& d) const = 0;
};

// Reads a typed date (surrounding blanks ignored): ISO, year/month/day, then the locale's
// short and long forms. Nothing for any other text or an impossible day.
std::optional<CivilDate> readDateText(std::string_view text, const DateLocale& locale);
// The serial number of a typed date; nothing when it does not read.
std::optional<double> readDateSerial(std::string_view text, const DateLocale& locale);
// The locale's short form of a serial date; "" for 0 (no date) or a number out of range.
std::string shortDateText(double serial, const DateLocale& locale);

}  // namespace kolvar
