// The names a new design gets: the current order number and the default design-file name, by
// the numbering settings (mode, format, head, connector, counter), and the file name rules of
// the design-file commands. The window supplies today's date in the locale's short form.
#pragma once

#include <optional>
#include <string>

#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"

namespace kolvar {

inline constexpr const char* kDesignExtension = ".Vqd";

// The order number by OrderNoMode / OrderNoFormat (frmTech.GetCurOrder, steps 1 to 3). Mode 1
// first adds 1 to OrderSeqNo. Returns the new number for CurOrderNo and the order-number box
// (empty in mode 2), or nothing when the number stays as it is (mode above 2, an unknown
// format).
std::optional<std::string> nextOrderNumber(SettingsRecord& s, const std::string& todayShortDate);

// The default design-file name by FileNameMode / FileNameFormat (frmTech.GetCurFileName,
// steps 2 and 3), from the current order number and the design's customer. Mode 1 first adds
// 1 to FileSeqNo; mode 2 gives ""; a mode above 2 or an unknown format gives `current`.
std::string nextFileName(SettingsRecord& s, const DesignRecord& d, const std::string& current);

// A generated name made fit to be a file name: "/", "\" and control characters become "-";
// a name that is then empty, "." or ".." counts as none ("").
std::string safeFileName(const std::string& name);

// Whether the file name ends with the extension `ext` (".Vqd"), letter case ignored.
bool hasExtension(const std::string& name, const std::string& ext);

// The name with ".Vqd" appended unless it already ends so (letter case ignored).
std::string withDesignExtension(const std::string& name);

}  // namespace kolvar
