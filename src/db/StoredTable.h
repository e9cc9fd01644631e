// The check of a save that pairs what it holds with stored records: the libraries are written by
// Kolvar and by Tabulo, and both move record contents from one ID to another (Kolvar's bobbin
// dialog inserts a bobbin by moving the later ones down a record, Tabulo's editors write their
// rows by position). Before a save writes over the records it read earlier, it reads them again
// inside its transaction and makes sure they are still the records it holds, by what identifies
// one in that table; when they are not, it writes nothing and the user is offered a fresh read.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kolvar::db {

// A save found the table no longer holding the records it read: another program has added,
// deleted or moved records since. Nothing was written.
class StoredTableChanged : public std::runtime_error {
public:
    explicit StoredTableChanged(const std::string& table)
        : std::runtime_error("table " + table + " changed since it was loaded") {}

protected:
    StoredTableChanged(const std::string& table, const std::string& what)
        : std::runtime_error("table " + table + ": " + what) {}
};

// One value of a record as a writer that holds the record lays it over the record stored now:
// `mine` as the writer left it, `was` as it loaded it, `now` as stored (`same`: whether two read
// the same). A value the writer left as loaded takes what is stored now, so that another program's
// change since the load is kept; one the writer changed stays its own, unless another program
// changed it too since the load, to something else: neither change may undo the other unseen, so
// nothing is written (StoredTableChanged: the writer offers to read the table again). Returns
// whether `mine` stays the writer's own (false: it took what is stored now).
template <class T, class Same = std::equal_to<>>
bool mergeValue(const std::string& table, T& mine, const T& was, const T& now, Same same = {}) {
    if (same(mine, was)) {
        mine = now;
        return false;
    }
    if (!same(now, was) && !same(mine, now)) throw StoredTableChanged(table);
    return true;
}

// A writer that sets values by record found more than one record that is the record it read
// (LibraryTable::find): it cannot tell which it read, and writes nothing. Not a change of the
// table: reading it again finds them again.
class RecordNotOne : public std::runtime_error {
public:
    RecordNotOne(const std::string& table, size_t count)
        : std::runtime_error("table " + table + ": " + std::to_string(count) + " records are the one wanted"),
          table_(table),
          count_(count) {}
    const std::string& table() const { return table_; }
    size_t count() const { return count_; }

private:
    std::string table_;
    size_t count_;
};

// Throws StoredTableChanged unless the records read now (`stored`, in stored order) are as many
// as those read before (`loaded`) and record k is still the same record (sameRecord(loaded[k],
// stored[k]): what identifies a record in that table, such as a bobbin's size and stack).
// Values that do not identify a record may differ.
template <class Row, class Same>
void requireLoadedRecords(const std::string& table, const std::vector<Row>& loaded,
                          const std::vector<Row>& stored, Same sameRecord) {
    bool same = loaded.size() == stored.size();
    for (size_t k = 0; same && k < loaded.size(); ++k) same = sameRecord(loaded[k], stored[k]);
    if (!same) throw StoredTableChanged(table);
}

// Pairs each record read before (`loaded`) with the stored record (`stored`, read now) that is the
// same one by what identifies it (sameRecord), wherever it stands now; records nothing tells apart
// pair in the order they are given, and stored records no loaded one pairs with (added since, or
// beyond what was read) are left over. Returns, for each loaded record, the index of its stored
// record. Throws StoredTableChanged when a loaded record pairs with none: another program deleted
// or changed what identifies it.
template <class Loaded, class Stored, class Same>
std::vector<size_t> pairRecords(const std::string& table, const std::vector<Loaded>& loaded,
                                const std::vector<Stored>& stored, Same sameRecord) {
    std::vector<size_t> at(loaded.size());
    std::vector<bool> taken(stored.size(), false);
    for (size_t k = 0; k < loaded.size(); ++k) {
        size_t j = 0;
        while (j < stored.size() && (taken[j] || !sameRecord(loaded[k], stored[j]))) ++j;
        if (j == stored.size()) throw StoredTableChanged(table);
        taken[j] = true;
        at[k] = j;
    }
    return at;
}

// The same for a save that holds every record of the table: every loaded record pairs with a
// stored record and no stored record is left over, or StoredTableChanged (another program has
// added, deleted or changed one of them since).
template <class Row, class Same>
std::vector<size_t> pairLoadedRecords(const std::string& table, const std::vector<Row>& loaded,
                                      const std::vector<Row>& stored, Same sameRecord) {
    if (loaded.size() != stored.size()) throw StoredTableChanged(table);
    return pairRecords(table, loaded, stored, sameRecord);
}

}  // namespace kolvar::db
