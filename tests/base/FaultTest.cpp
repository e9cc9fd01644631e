// The trap that ends a command at a fault and lets the program go on, and what it tells the
// caller about the fault.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fault.h"
#include "base/Numbers.h"

namespace kolvar {
namespace {

TEST(RunTrapped, EndsTheWorkAtTheFaultAndHandsOnItsTextOnce) {
    std::vector<std::string> faults;
    int steps = 0;
    const bool ran = runTrapped(
        [&] {
            ++steps;
            Div(1, 0);
            ++steps;  // never reached
        },
        [&](const std::string& what) { faults.push_back(what); });
    EXPECT_FALSE(ran);
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], RuntimeFault(FaultKind::DivisionByZero, "Div").what());
}

TEST(RunTrapped, OtherStandardExceptionsAreTrappedAndWorkThatEndsWellTellsNothing) {
    std::vector<std::string> faults;
    auto record = [&](std::string_view what) { faults.emplace_back(what); };
    EXPECT_FALSE(runTrapped([] { throw std::runtime_error("table already exists: Color"); }, record));
    EXPECT_TRUE(runTrapped([] {}, record));
    EXPECT_EQ(faults, std::vector<std::string>{"table already exists: Color"});
}

TEST(RunTrapped, WithoutAHandlerTheFaultIsSwallowed) {
    EXPECT_FALSE(runTrapped([] { CInt(40000.0); }));
    EXPECT_TRUE(runTrapped([] { CInt(4.0); }));
}

}  // namespace
}  // namespace kolvar
