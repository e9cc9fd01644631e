// Chinese captions of the tables and fields of the three general libraries, as the general
// table editor shows them: the frame names the open table, the labels name its fields.
#pragma once

#include <string>

namespace kolvar::tabulo {

// The caption of a table or field name. libraryKind is the file name of the chosen library
// as the folder lists it ("TechLib.mdb", "WorkLib.mdb", "IsoMLib.mdb"; empty when no such
// file exists), currentTable the open table. Every comparison is exact; a name without a
// caption, another file or an empty kind or table gives the name back.
std::string GetCaption(const std::string& libraryKind, const std::string& currentTable,
                       const std::string& name);

}  // namespace kolvar::tabulo
