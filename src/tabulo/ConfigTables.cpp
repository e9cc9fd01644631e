#include "tabulo/ConfigTables.h"

#include <cctype>
#include <vector>

#include "base/Fault.h"
#include "base/Text.h"
#include "db/Database.h"
#include "tabulo/GeneralTable.h"
#include "tabulo/PositionalSave.h"

namespace kolvar::tabulo {

namespace {

constexpr const char* kSeedLayers[18] = {
    "底层1",     "底层2",     "初级层间1", "初级层间2", "初级组间1", "初级组间2",
    "初级外包1", "初级外包2", "屏蔽外包1", "屏蔽外包2", "屏蔽外包3", "屏蔽外包4",
    "次级层间1", "次级层间2", "次级组间1", "次级组间2", "次级外包1", "次级外包2",
};

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

bool configNameAcceptable(const std::string& name) {
    if (name.empty()) return false;
    const std::u32string cps = toCodePoints(name);
    if (cps.size() > 64) return false;
    for (char32_t c : cps) {
        if (c < 0x20 || c == 0x7F) return false;
        if (c == U'.' || c == U'!' || c == U'`' || c == U'[' || c == U']' || c == U'"') return false;
    }
    if (name.rfind("MSys", 0) == 0) return false;
    if (startsWithNoCase(name, "sqlite_")) return false;
    return true;
}

ConfigResult createConfigTable(const std::string& isoLibPath, const std::string& boxText) {
    if (!db::findFileCaseBlind(isoLibPath)) return {ConfigOutcome::Nothing, {}};
    const std::string name = Trim(boxText);
    if (name.empty()) return {ConfigOutcome::Nothing, {}};
    if (!configNameAcceptable(name)) return {ConfigOutcome::Refused, {}};
    try {
        db::Database database = db::Database::open(isoLibPath);
        db::inTransaction(database, [&] {
            database.createTable(name, {{"ID", db::FieldType::Long, 0},
                                        {"LayerName", db::FieldType::Text, 15},
                                        {"Material", db::FieldType::Text, 20},
                                        {"LayerNumb", db::FieldType::Long, 0},
                                        {"Thick", db::FieldType::Single, 0},
                                        {"Cost", db::FieldType::Currency, 0}});
            // The seed goes in through the one save of the libraries, judged by the rule of a
            // configuration table.
            const std::vector<std::string> fields{"ID", "LayerName", "LayerNumb", "Thick", "Cost"};
            db::saveRows(database, generalTable(name, fields), [](const std::vector<GeneralRecord>& stored) {
                std::vector<GeneralRecord> seed;
                for (int i = 0; i < 18; ++i)
                    seed.push_back({0,
                                    {db::Value(i + 1), db::Value(kSeedLayers[i]), db::Value(0),
                                     db::Value(0.0), db::Value(0.0)}});
                return db::byPlace(std::move(seed), stored.size());
            });
        });
        return {ConfigOutcome::Created, {}};
    } catch (const db::DbError& e) {
        if (e.number() == db::kDbErrTableExists) return {ConfigOutcome::Duplicate, e.description()};
        return {ConfigOutcome::Refused, {}};
    } catch (const RuntimeFault&) {
        return {ConfigOutcome::Refused, {}};
    }
}

ConfigResult deleteConfigTable(const std::string& isoLibPath, const std::string& boxText) {
    if (!db::findFileCaseBlind(isoLibPath)) return {ConfigOutcome::Nothing, {}};
    if (Trim(boxText).empty()) return {ConfigOutcome::Nothing, {}};
    try {
        db::Database database = db::Database::openExclusive(isoLibPath);
        // The database's own tables are not the user's to delete.
        if (boxText.rfind("MSys", 0) == 0 || !database.hasTable(boxText))
            return {ConfigOutcome::NotFound, {}};
        database.dropTable(boxText);
        return {ConfigOutcome::Deleted, {}};
    } catch (const db::DbError&) {
        return {ConfigOutcome::Refused, {}};  // e.g. the file in use elsewhere
    }
}

}  // namespace kolvar::tabulo
