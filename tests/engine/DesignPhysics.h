// The physical checks of a finished design (`support/PhysicsChecks.h`) as GoogleTest assertion
// results on the program's last design, saying what was measured when one fails.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/PhysicsChecks.h"

namespace kolvar::test::physics {

inline ::testing::AssertionResult asAssertion(const std::string& fault) {
    if (fault.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fault;
}

inline double noLoadVoltAmperes(const AppContext& ctx) {
    return noLoadVoltAmperes(ctx.Design, supplyOf(ctx));
}

inline ::testing::AssertionResult inputPowerBalances(const AppContext& ctx, double tol = 0.02) {
    return asAssertion(inputPowerFault(ctx.Design, supplyOf(ctx), tol));
}

inline ::testing::AssertionResult priLoadCurMatchesTurns(const AppContext& ctx, double tol = 0.02) {
    return asAssertion(primaryLoadCurrentFault(ctx.Design, supplyOf(ctx), tol));
}

inline ::testing::AssertionResult lineWindingCarriesTheInputCurrent(const AppContext& ctx,
                                                                    double tol = 0.05) {
    return asAssertion(lineWindingFault(ctx.Design, tol));
}

}  // namespace kolvar::test::physics
