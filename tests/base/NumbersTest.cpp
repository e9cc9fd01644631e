#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

#include "base/Fault.h"
#include "base/Numbers.h"

using namespace kolvar;

namespace {

FaultKind faultOf(auto&& f) {
    try {
        f();
    } catch (const RuntimeFault& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no fault raised";
    return FaultKind::TypeMismatch;
}

TEST(Val, TakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12abc", 12},     {" -3.5e1x", -35}, {"abc", 0},        {".5", 0.5}, {"1e", 1},      {"1e+", 1},
        {"", 0},           {"-", 0},          {".", 0},          {"+7", 7},   {"  42  ", 42}, {"1.2.3", 1.2},
        {"-.25mm", -0.25}, {"2E3", 2000},     {"1.5e-2", 0.015}, {"007", 7},  {"\t8", 8},     {"1e-999", 0},
        {"0.1", 0.1},      {"3 4", 3},        {"1,5", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, HugeNumberOverflows) {
    EXPECT_EQ(faultOf([] { Val("1e999"); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { Val("-9e400x"); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { Val(".1e400"); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { Val("1e99999999999999999999"); }), FaultKind::Overflow);
    EXPECT_EQ(Val("1000e-400"), 0.0);
    EXPECT_EQ(Val(".0001e-320"), 0.0);
    EXPECT_FALSE(std::signbit(Val("-0")));
}

TEST(Val, IgnoresTheCLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
    EXPECT_EQ(Val("1.5"), 1.5);
    EXPECT_EQ(Str(1.5f), "1.5");
    EXPECT_EQ(Str(-0.25f), "-.25");
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Rounding, IntIsFloor) {
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.1), -3);
    EXPECT_EQ(Int(-2.0), -2);
}

TEST(Rounding, RoundToStepHalvesUp) {
    struct Case {
        double x;
        int n;
        double r;
    };
    const Case cases[] = {
        {1.005, 2, std::floor(1.005 * 100.0 + 0.5) / 100.0},
        {2.5, 0, 3},
        {-2.5, 0, -2},
        {1.234, 2, 1.23},
        {1.235001, 2, 1.24},
        {0.05, 1, 0.1},
        {-0.15, 1, std::floor(-0.15 * 10.0 + 0.5) / 10.0},
        {1234, -2, 1200},
        {1250, -2, 1300},
        {0.0, 3, 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTo(c.x, c.n), c.r) << c.x << " to " << c.n;
}

TEST(WholeNumbers, HalvesToEven) {
    struct Case {
        double x;
        int32_t r;
    };
    const Case cases[] = {
        {60.5, 60},     {61.5, 62},     {-0.5, 0},        {-1.5, -2},         {-2.5, -2},
        {0.4999999, 0}, {2.5000001, 3}, {32767.4, 32767}, {-32768.5, -32768}, {0.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.x), c.r) << c.x;
        EXPECT_EQ(CLng(c.x), c.r) << c.x;
    }
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
}

TEST(WholeNumbers, OutOfRangeRaisesOverflow) {
    const double intBad[] = {32767.5, 32768, -32768.6, -40000, 1e300, NAN, INFINITY, -INFINITY};
    for (double x : intBad) EXPECT_EQ(faultOf([x] { CInt(x); }), FaultKind::Overflow) << x;
    const double lngBad[] = {2147483647.5, -2147483648.6, 3e9, NAN, INFINITY};
    for (double x : lngBad) EXPECT_EQ(faultOf([x] { CLng(x); }), FaultKind::Overflow) << x;
}

TEST(Single, StoreChecks) {
    EXPECT_EQ(CSng(1.5), 1.5f);
    EXPECT_EQ(CSng(static_cast<double>(FLT_MAX)), FLT_MAX);
    EXPECT_EQ(CSng(1e-300), 0.0f);
    EXPECT_GT(CSng(1e-40), 0.0f);  // subnormal is fine
    EXPECT_EQ(faultOf([] { CSng(1e39); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { CSng(-1e39); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { CSng(NAN); }), FaultKind::InvalidValue);
    EXPECT_EQ(faultOf([] { CSng(-INFINITY); }), FaultKind::InvalidValue);
}

TEST(CheckedArithmetic, Faults) {
    EXPECT_EQ(Div(1, 4), 0.25);
    EXPECT_EQ(faultOf([] { Div(1, 0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { Div(0, 0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { Div(1, -0.0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { Div(1e300, 1e-300); }), FaultKind::Overflow);
    EXPECT_EQ(Sqrt(2.25), 1.5);
    EXPECT_EQ(Sqrt(0), 0);
    EXPECT_EQ(faultOf([] { Sqrt(-1e-9); }), FaultKind::InvalidValue);
    EXPECT_EQ(faultOf([] { Sqrt(NAN); }), FaultKind::InvalidValue);
    EXPECT_EQ(faultOf([] { Log(0); }), FaultKind::InvalidValue);
    EXPECT_EQ(faultOf([] { Log(-1); }), FaultKind::InvalidValue);
    EXPECT_EQ(Pow(-2, 3), -8);
    EXPECT_EQ(faultOf([] { Pow(-2, 0.5); }), FaultKind::InvalidValue);
    EXPECT_EQ(faultOf([] { Pow(10, 400); }), FaultKind::Overflow);
    EXPECT_THROW(Pow(0, -1), RuntimeFault);
}

TEST(TextForm, SingleGeneralForm) {
    struct Case {
        float x;
        const char* s;
    };
    const Case cases[] = {
        {0.35f, ".35"},
        {-0.5f, "-.5"},
        {1e-5f, "1E-05"},
        {1e9f, "1E+09"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.0001f, ".0001"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1.0f, "1"},
        {0.1f, ".1"},
        {220.0f, "220"},
        {3.14159265f, "3.141593"},
        {-12.5f, "-12.5"},
        {9999999.0f, "9999999"},
        {1.5e-7f, "1.5E-07"},
        {-2.5e10f, "-2.5E+10"},
        {1e-40f, "9.999946E-41"},
        {0.000123456789f, ".0001234568"},
        {100.0f, "100"},
        {FLT_MAX, "3.402823E+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(c.x), c.s) << c.s;
}

TEST(TextForm, DoubleGeneralForm) {
    EXPECT_EQ(StrD(0.1), ".1");
    EXPECT_EQ(StrD(1.0 / 3.0), ".333333333333333");
    EXPECT_EQ(StrD(-0.5), "-.5");
    EXPECT_EQ(StrD(123456789012345.0), "123456789012345");
    EXPECT_EQ(StrD(1e15), "1E+15");
    EXPECT_EQ(StrD(1e-5), "1E-05");
    EXPECT_EQ(StrD(1e100), "1E+100");
    EXPECT_EQ(StrD(0.0), "0");
}

TEST(TextForm, FormatFixed) {
    struct Case {
        double x;
        int d;
        const char* s;
    };
    const Case cases[] = {
        {0.5, 2, "0.50"},
        {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {9.995, 2, "10.00"},
        {-0.001, 2, "0.00"},
        {0, 0, "0"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1234567.891, 1, "1234567.9"},
        {0.005, 2, "0.01"},
        {0.0049, 2, "0.00"},
        {1e20, 2, "100000000000000000000.00"},
        {0.000123, 5, "0.00012"},
        {99.5, 0, "100"},
        {3, 3, "3.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.x, c.d), c.s) << c.x << " with " << c.d;
}

TEST(CurrencyValue, ScaledByTenThousandHalvesToEven) {
    EXPECT_EQ(Currency::fromDouble(1.5).scaled, 15000);
    EXPECT_EQ(Currency::fromDouble(-12.34567).scaled, -123457);
    // Halves of the last place go to even (x * 10^4 is exactly k + 0.5 for these).
    EXPECT_EQ(Currency::fromDouble(0.00025).scaled, 2);
    EXPECT_EQ(Currency::fromDouble(0.00035).scaled, 4);
    EXPECT_EQ(Currency::fromDouble(-0.00125).scaled, -12);
    EXPECT_EQ(Currency::fromDouble(2.5).toDouble(), 2.5);
    EXPECT_EQ(faultOf([] { Currency::fromDouble(1e15); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { Currency::fromDouble(NAN); }), FaultKind::Overflow);
}

TEST(Fault, CarriesKindAndText) {
    try {
        raiseFault(FaultKind::DivisionByZero, "here");
    } catch (const RuntimeFault& e) {
        EXPECT_EQ(e.kind(), FaultKind::DivisionByZero);
        EXPECT_STREQ(e.what(), "Division by zero (here)");
    }
}

}  // namespace

TEST(TextForm, PlainDecimalHasOneLeadingZeroAndNoExponent) {
    const std::pair<float, const char*> cases[] = {{0.35f, "0.35"},
                                                   {1.25f, "1.25"},
                                                   {1.2f, "1.2"},
                                                   {1.0f, "1"},
                                                   {0.3f, "0.3"},
                                                   {0.0f, "0"},
                                                   {0.00001f, "0.00001"},
                                                   {-0.5f, "-0.5"},
                                                   {12345678.0f, "12345680"},
                                                   {0.1234567f, "0.1234567"},
                                                   {250.0f, "250"},
                                                   {0.0001f, "0.0001"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(PlainDecimal(v), text) << text;
}
