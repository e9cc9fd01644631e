// Where the engineering data live: the core-family names, the core library of a design,
// the bobbin table of a family and structure, and the fixed library and data file names.
#pragma once

#include <optional>
#include <string>

#include "shell/MessageIds.h"

namespace kolvar {

struct AppContext;

namespace engdata {

inline constexpr const char* kLineLibFile = "LineLib.mdb";
inline constexpr const char* kIsoLibFile = "IsoMLib.mdb";
inline constexpr const char* kDefaultLineTable = "GB6109_1_90-2";

// "EI", "EIF", "GEB" for core family 1, 2, 3; "" for any other value.
std::string familyCode(int coreFamily);

// "EIIronLib.Mdb", "EIFIronLib.Mdb", "GEBIronLib.Mdb" (the name the core-table load stores
// in DesignRecord::IronLib); "" for an unknown family.
std::string ironLibName(int coreFamily);

// Core reference file of a family: "EI.dat", "EIF.dat", "GEB.dat"; "" for an unknown family.
std::string coreRefFileName(int coreFamily);

// The family's bobbin table: family code + "G", "W" or "C" for structure 1, 2, 3. There is
// no table for GEB with structure 2 or 3, nor for an unknown family or structure: "".
std::string bobbinTableName(int coreFamily, int bobbinStruc);

// The library file name with ".mdb" appended when the name carries no extension (no "."
// after the first character of the name).
std::string withMdbExtension(const std::string& name);

// The core library of the design: LibDir + DesignRecord::IronLib (completed by
// withMdbExtension), found regardless of letter case. Nothing when the file is missing or
// when the name is empty or holds a path separator (a library lives in the Lib folder).
std::optional<std::string> ironLibPath(const AppContext& ctx);

// A library file of the Lib folder (LineLib.mdb, IsoMLib.mdb), found regardless of case.
std::optional<std::string> libFilePath(const AppContext& ctx, const std::string& fileName);

// Message codes of a missing core library (msg::EiLibMissing, msg::EifLibMissing,
// msg::GebLibMissing) and a missing core reference file (msg::EiRefMissing, msg::EifRefMissing,
// msg::GebRefMissing) by family; 0 for an unknown family.
int missingIronLibCode(int coreFamily);
int missingCoreRefCode(int coreFamily);

}  // namespace engdata
}  // namespace kolvar
