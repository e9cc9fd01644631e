// Typed dates: the two numeric forms, the locale's forms through a stand-in, impossible days,
// and the serial day numbers of the old run time.

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "base/DateText.h"

using namespace kolvar;

namespace {

// A locale whose short form is "d.m.yyyy" and long form "d 月 m 年 yyyy" (enough to tell the
// forms apart from the two built-in ones).
struct DottedLocale : DateLocale {
    static std::optional<CivilDate> parse(std::string_view t, const char* fmt) {
        CivilDate d;
        char tail = 0;
        std::string s(t);
        if (std::sscanf(s.c_str(), fmt, &d.day, &d.month, &d.year, &tail) != 3) return std::nullopt;
        return d;
    }
    std::optional<CivilDate> readShort(std::string_view t) const override { return parse(t, "%d.%d.%d%c"); }
    std::optional<CivilDate> readLong(std::string_view t) const override {
        return parse(t, "%d 月 %d 年 %d%c");
    }
    std::string shortText(const CivilDate& d) const override {
        return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
    }
};

}  // namespace

TEST(DateText, ReadsTheFourFormsAndNothingElse) {
    DottedLocale loc;
    struct Case {
        const char* text;
        std::optional<CivilDate> want;
    } cases[] = {
        {"2026-12-14", CivilDate{2026, 12, 14}},
        {" 2026/1/5 ", CivilDate{2026, 1, 5}},
        {"14.12.2026", CivilDate{2026, 12, 14}},
        {"14 月 12 年 2026", CivilDate{2026, 12, 14}},
        {"2024-02-29", CivilDate{2024, 2, 29}},
        {"2023-02-29", std::nullopt},  // no such day
        {"2026-13-01", std::nullopt},
        {"31.4.2026", std::nullopt},   // the locale form is checked too
        {"12/14/2026", std::nullopt},  // month/day/year is not one of the forms
        {"2026.12.14x", std::nullopt},
        {"20261214", std::nullopt},
        {"2026-1-", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"99-1-1", std::nullopt},  // before year 100
    };
    for (const auto& c : cases) EXPECT_EQ(readDateText(c.text, loc), c.want) << c.text;
}

TEST(DateText, SerialDayNumbersMatchTheOldRunTime) {
    DottedLocale loc;
    EXPECT_EQ(serialFromDate({1899, 12, 30}), 0);
    EXPECT_EQ(serialFromDate({1900, 1, 1}), 2);
    EXPECT_EQ(serialFromDate({2000, 1, 1}), 36526);
    EXPECT_EQ(serialFromDate({1800, 1, 1}), -36522);
    EXPECT_EQ(dateFromSerial(36526.75), (CivilDate{2000, 1, 1}));  // the time of day is dropped
    EXPECT_EQ(dateFromSerial(-0.5), (CivilDate{1899, 12, 29}));
    EXPECT_FALSE(dateFromSerial(1e9));
    EXPECT_FALSE(dateFromSerial(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(readDateSerial("2000-01-01", loc), 36526);
    EXPECT_EQ(shortDateText(36526, loc), "1.1.2000");
    EXPECT_EQ(shortDateText(0, loc), "");     // no date
    EXPECT_EQ(shortDateText(1e12, loc), "");  // out of range
    for (double s : {-657434.0, 0.0, 45640.0, 2958465.0}) EXPECT_EQ(serialFromDate(*dateFromSerial(s)), s);
}
