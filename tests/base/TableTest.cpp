/*
 * Checks the bounded tables: Array1 and Array2 take inclusive lower and upper bounds, read unset
 * cells as zero, and raise an IndexOutOfRange fault for any index outside them. Array2 stores its
 * first index fastest and hands out in-place runs down one column.
 */
#include <gtest/gtest.h>

#include "base/Fault.h"
#include "base/Table.h"

using namespace kolvar;

namespace {

// True only when f throws a RuntimeFault of kind IndexOutOfRange; a fault of another kind, or no
// throw, gives false.
template <typename F>
bool raisesIndexFault(F&& f) {
    try {
        f();
    } catch (const RuntimeFault& e) {
        return e.kind() == FaultKind::IndexOutOfRange;
    }
    return false;
}

TEST(Array1, BoundsAreInclusiveAndChecked) {
    Array1<float> a(1, 5);
    a(1) = 1.5f;
    a(5) = 5.5f;
    EXPECT_EQ(a(1), 1.5f);
    EXPECT_EQ(a(5), 5.5f);
    EXPECT_EQ(a(3), 0.0f);
    EXPECT_TRUE(raisesIndexFault([&] { a(0); }));
    EXPECT_TRUE(raisesIndexFault([&] { a(6); }));
    const Array1<int> empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(raisesIndexFault([&] { empty(0); }));
    Array1<int> neg(-2, 0);
    neg(-2) = 7;
    EXPECT_EQ(neg(-2), 7);
    EXPECT_TRUE(raisesIndexFault([&] { neg(1); }));
}

TEST(Array2, BoundsAndMemoryOrder) {
    Array2<int> t(0, 2, 1, 3);
    t(0, 1) = 1;
    t(1, 1) = 2;
    t(0, 2) = 3;
    t(2, 3) = 9;
    EXPECT_EQ(t.raw()[0], 1);
    EXPECT_EQ(t.raw()[1], 2);  // first index runs fastest
    // With rows 0..2 and columns 1..3 the offset is (i-0)+(j-1)*3, so t(0,2) lands at 3 and t(2,3)
    // at 2+2*3=8.
    EXPECT_EQ(t.raw()[3], 3);
    EXPECT_EQ(t.raw()[8], 9);
    const int bad[][2] = {{-1, 1}, {3, 1}, {0, 0}, {0, 4}};
    for (const auto& b : bad) EXPECT_TRUE(raisesIndexFault([&] { t(b[0], b[1]); })) << b[0] << "," << b[1];
}

TEST(Array2, ARunOfRowsIsTheColumnInPlaceAndBothEndsAreChecked) {
    Array2<int> t(0, 3, 1, 2);
    for (int i = 0; i <= 3; ++i) t(i, 2) = 10 + i;
    // Points at t(1,2), with t(2,2) and t(3,2) next, because a column is contiguous.
    int* r = t.run(1, 3, 2);
    EXPECT_EQ(r[0], 11);
    EXPECT_EQ(r[2], 13);
    r[1] = 99;
    EXPECT_EQ(t(2, 2), 99);
    const Array2<int>& c = t;
    EXPECT_EQ(c.run(0, 3, 2)[3], 13);
    const int bad[][3] = {{0, 4, 2}, {-1, 3, 2}, {0, 3, 3}, {0, 3, 0}};
    for (const auto& b : bad)
        EXPECT_TRUE(raisesIndexFault([&] { t.run(b[0], b[1], b[2]); }))
            << b[0] << ".." << b[1] << "," << b[2];
}

}  // namespace
