// The rows of a library table held in memory by an editor: rows 1 to count() in the order the
// table returned them (slot 0 exists and stays empty), and the current row (0: none) that the
// edit boxes show. Insert and delete follow one rule for every editor; rows are matched to
// records by position when saved.
#pragma once

#include <vector>

namespace kolvar::tabulo {

template <class Row>
class RowTable {
public:
    int count() const { return static_cast<int>(rows_.size()) - 1; }
    bool empty() const { return count() == 0; }
    int current() const { return current_; }
    // A row number outside 1..count() makes no row current.
    void setCurrent(int row) { current_ = row >= 1 && row <= count() ? row : 0; }

    Row& operator[](int row) { return rows_.at(static_cast<size_t>(row)); }
    const Row& operator[](int row) const { return rows_.at(static_cast<size_t>(row)); }

    // Replaces every row; no row is current.
    void assign(std::vector<Row> rows) {
        rows_.assign(1, Row{});
        for (auto& r : rows) rows_.push_back(std::move(r));
        current_ = 0;
    }
    void clear() { assign({}); }
    // Rows 1 to count(), in order.
    std::vector<Row> rows() const { return std::vector<Row>(rows_.begin() + 1, rows_.end()); }

    // Insert rule: when the current row is before the last, the new row takes its number and
    // the rows from it on move down by one; otherwise (the last row current, or none) the new
    // row goes after the last. Returns the new row's number; which row is current afterwards
    // is the editor's (the current number does not change here).
    int insert(const Row& defaults) {
        const int n = count();
        if (current_ >= 1 && current_ < n) {
            rows_.insert(rows_.begin() + current_, defaults);
            return current_;
        }
        rows_.push_back(defaults);
        return n + 1;
    }

    // Delete rule: with one row or none, or no row current, nothing happens (false). Otherwise
    // the current row goes, the later rows move up, and a current number beyond the new count
    // becomes the count.
    bool remove() {
        const int n = count();
        if (n <= 1 || current_ < 1) return false;
        rows_.erase(rows_.begin() + current_);
        if (current_ > count()) current_ = count();
        return true;
    }

private:
    std::vector<Row> rows_ = std::vector<Row>(1);
    int current_ = 0;
};

}  // namespace kolvar::tabulo
