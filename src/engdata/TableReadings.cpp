#include "engdata/TableReadings.h"

#include <algorithm>
#include <utility>

namespace kolvar::engdata {

namespace {

// Whether the file a reading was read from still stands at its path as it was, and no connection
// committed a change to it since.
bool unchanged(const TableReadings::Reading& r, const std::string& path) {
    if (!r.stamp || r.database.fileMoved() || db::fileStampOf(path) != r.stamp) return false;
    try {
        return r.database.dataVersion() == r.version;
    } catch (const db::DbError&) {
        return false;  // the engine cannot say: read it anew, and let that read tell what is wrong
    }
}

// Whether `e` is the reading of that table.
auto sameTable(const std::string& path, const std::string& table, bool oneSection) {
    return [&path, &table, oneSection](const auto& e) {
        return e.path == path && e.table == table && e.oneSection == oneSection;
    };
}

}  // namespace

TableReadings& TableReadings::operator=(const TableReadings&) {
    kept_.clear();
    return *this;
}

TableReadings::~TableReadings() = default;

const std::vector<BobbinEntry>* TableReadings::bobbinTable(const std::string& path, const std::string& table,
                                                           bool oneSection) {
    const auto k = std::find_if(kept_.begin(), kept_.end(), sameTable(path, table, oneSection));
    if (k == kept_.end()) return nullptr;
    if (unchanged(k->reading, path)) return &k->entries;
    kept_.erase(k);
    return nullptr;
}

TableReadings::Reading TableReadings::begin(const std::string& path, db::Database database) {
    ++reads_;
    Reading r{std::move(database), db::fileStampOf(path), 0};
    r.version = r.database.dataVersion();
    return r;
}

const std::vector<BobbinEntry>& TableReadings::keepBobbinTable(const std::string& path,
                                                               const std::string& table, bool oneSection,
                                                               Reading reading,
                                                               std::vector<BobbinEntry> entries) {
    std::erase_if(kept_, sameTable(path, table, oneSection));
    kept_.push_back({path, table, oneSection, std::move(reading), std::move(entries)});
    return kept_.back().entries;
}

}  // namespace kolvar::engdata
