/*
 * Looks up one field in a library table by scanning it record by record; any std::exception thrown
 * while opening or scanning is folded into the text "0".
 */
#include "engdata/LibraryQueries.h"

#include <exception>

#include "db/Database.h"

namespace kolvar::engdata {

std::string LookupRelateTab(const std::string& dbPath, const std::string& table,
                            const std::string& itemName) {
    try {
        db::Database database = db::Database::open(dbPath);
        db::Recordset rs = database.openTable(table);
        rs.MoveLast();
        rs.MoveFirst();
        long count = rs.RecordCount();
        for (long i = 1; i <= count; ++i) {
            db::Value name = rs.get("Name");
            if (name.isText() && name.toText() == itemName) {
                std::string relate = rs.get("RelateTab").toText();  // Null fails
                // A match whose RelateTab is empty does not end the scan; a later match may still
                // give one.
                if (!relate.empty()) return relate;
            }
            rs.MoveNext();
        }
        return "";
    } catch (const std::exception&) {
        return "0";
    }
}

}  // namespace kolvar::engdata
