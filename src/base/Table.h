// Bounds-checked arrays with the old run time's declared bounds (lower..upper, inclusive).
// The engineering tables count rows from 1 and keep their row count in an element of row 0.
// An index outside the bounds raises IndexOutOfRange.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/Fault.h"

namespace kolvar {

template <typename T>
class Array1 {
public:
    Array1() = default;
    Array1(int lower, int upper) { redim(lower, upper); }
    void redim(int lower, int upper) {
        lo_ = lower;
        hi_ = upper;
        v_.assign(upper >= lower ? static_cast<size_t>(upper - lower + 1) : 0, T{});
    }
    T& operator()(int i) { return v_[index(i)]; }
    const T& operator()(int i) const { return v_[index(i)]; }
    int lower() const { return lo_; }
    int upper() const { return hi_; }
    bool empty() const { return v_.empty(); }
    void fill(const T& x) { std::fill(v_.begin(), v_.end(), x); }
    friend bool operator==(const Array1&, const Array1&) = default;

private:
    size_t index(int i) const {
        if (i < lo_ || i > hi_) raiseFault(FaultKind::IndexOutOfRange, "Array1");
        return static_cast<size_t>(i - lo_);
    }
    int lo_ = 0, hi_ = -1;
    std::vector<T> v_;
};

// Two dimensions; the first index runs fastest in memory, as in the record files.
template <typename T>
class Array2 {
public:
    Array2() = default;
    Array2(int lo1, int hi1, int lo2, int hi2) { redim(lo1, hi1, lo2, hi2); }
    void redim(int lo1, int hi1, int lo2, int hi2) {
        lo1_ = lo1;
        hi1_ = hi1;
        lo2_ = lo2;
        hi2_ = hi2;
        size_t n1 = hi1 >= lo1 ? static_cast<size_t>(hi1 - lo1 + 1) : 0;
        size_t n2 = hi2 >= lo2 ? static_cast<size_t>(hi2 - lo2 + 1) : 0;
        v_.assign(n1 * n2, T{});
    }
    T& operator()(int i, int j) { return v_[index(i, j)]; }
    const T& operator()(int i, int j) const { return v_[index(i, j)]; }
    int lower1() const { return lo1_; }
    int upper1() const { return hi1_; }
    int lower2() const { return lo2_; }
    int upper2() const { return hi2_; }
    bool empty() const { return v_.empty(); }
    void fill(const T& x) { std::fill(v_.begin(), v_.end(), x); }
    // The elements (i0, j) .. (i1, j), which lie next to each other in memory: both ends are
    // checked once, for loops that read or write a run of rows.
    T* run(int i0, int i1, int j) {
        index(i1, j);
        return &v_[index(i0, j)];
    }
    const T* run(int i0, int i1, int j) const {
        index(i1, j);
        return &v_[index(i0, j)];
    }
    // Elements in memory order (first index fastest).
    std::vector<T>& raw() { return v_; }
    const std::vector<T>& raw() const { return v_; }
    friend bool operator==(const Array2&, const Array2&) = default;

private:
    size_t index(int i, int j) const {
        if (i < lo1_ || i > hi1_ || j < lo2_ || j > hi2_) raiseFault(FaultKind::IndexOutOfRange, "Array2");
        return static_cast<size_t>(i - lo1_) +
               static_cast<size_t>(j - lo2_) * static_cast<size_t>(hi1_ - lo1_ + 1);
    }
    int lo1_ = 0, hi1_ = -1, lo2_ = 0, hi2_ = -1;
    std::vector<T> v_;
};

}  // namespace kolvar
