// What a library file and its rows must be before the program uses them.
//
// A file: a library of the Lib folder is a regular file the user may read that holds a database;
// a file that is there but is none of these is told by its cause (1380 cannot be read, 1381 no
// database, 1382 no regular file: a folder, a named pipe, a device), never as missing or as
// damaged, and nothing of it is read.
//
// A row: a wire row or a bobbin row whose figures cannot be the wire or the bobbin it names is
// damaged. Kolvar's loaders refuse the whole table for it (1315, with the table and the row) and
// keep their caches; Tabulo's editors and Kolvar's bobbin dialog refuse to store such a row. One
// rule serves them all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

struct AppContext;

namespace engdata {

// ---- Files ----

enum class LibraryState { Missing, Usable, NotAFile, Unreadable, NotADatabase };

struct LibraryFile {
    LibraryState state = LibraryState::Missing;
    std::string path;  // the file found (its name as the folder spells it); empty when missing
};

// The file `fileName` of `folder` (ending with "/"), found regardless of letter case whatever
// kind of entry it is, and what it is. A link counts as what it names. Nothing of the file is
// read beyond its first bytes, and a named pipe is never opened for reading.
LibraryFile inspectLibraryFile(const std::string& folder, const std::string& fileName);

// The message of a file that is there but cannot be used (1380, 1381, 1382); 0 for a usable or
// a missing one.
int unusableFileCode(LibraryState state);

// The pending code with what it is about (AppContext::LastMessageDetail).
void setPending(AppContext& ctx, int code, std::string detail);

// The texts that name a file of the Lib or Data folder, and a table and row in a library:
// "Lib 文件夹中的 LineLib.mdb", "…，数据表 GB6109_1_90-2，第 5 行".
std::string fileDetail(const std::string& folderName, const std::string& path);
std::string tableDetail(const std::string& path, const std::string& table);
std::string rowDetail(const std::string& path, const std::string& table, int row);

// The Lib folder's library `fileName`, usable: its path. Otherwise nothing, with the pending
// code set: `missingCode` for a missing file (left as it was when `missingCode` is 0), the
// file's cause (unusableFileCode) with the file named in the detail for one that cannot be used.
std::optional<std::string> usableLibrary(AppContext& ctx, const std::string& fileName, int missingCode);
// The same for the core library of the design (DesignRecord::IronLib, as ironLibPath finds it).
std::optional<std::string> usableIronLibrary(AppContext& ctx, int missingCode);

// ---- Rows ----

// A wire row of LineLib.mdb: bare and maximum overall diameter (mm), resistance (ohm/km), mass
// (kg/km).
struct WireFigures {
    float dia = 0;
    float diaMax = 0;
    float resistance = 0;
    float mass = 0;
};
// A wire can be what the row says: bare diameter above 0 and at most the overall one, resistance
// and mass above 0; and it stands in its table's order: bare diameter above, and overall
// diameter not below, those of the row before it (`previous`, none for the first row). The
// price is not bounded (0 is no price).
bool soundWireRow(const WireFigures& row, const WireFigures* previous);

// The window of a lamination: width (e - d) / 2 beside the tongue, height c (mm).
struct CoreWindow {
    float width = 0;
    float height = 0;
};
CoreWindow windowOf(float c, float d, float e);

// A bobbin row of a bobbin table: stack thickness, primary and secondary winding width, build
// (pack thickness) and outer perimeter (mm).
struct BobbinFigures {
    float stack = 0;
    float widthy = 0;
    float widthf = 0;
    float thick = 0;
    float ld = 0;
};
// A bobbin can be what the row says: every figure it is read for above 0 (the secondary width
// only on a bobbin of two sections), and, when its core's window is known, the winding widths
// (side by side on two sections) within the window's height and the build within its width.
bool soundBobbinRow(const BobbinFigures& row, bool oneSection, const std::optional<CoreWindow>& window);

// The window of one of the built-in core sizes (the dimensions a design takes for it before any
// core table's); nothing for another size.
std::optional<CoreWindow> builtinWindow(std::string_view sizeName);

// The window of a core size as a design takes it: the built-in dimensions of a built-in size,
// else those of the core table the program holds (the family's SysIron); nothing when neither
// has the size.
std::optional<CoreWindow> coreWindowOf(const AppContext& ctx, std::string_view sizeName);

}  // namespace engdata
}  // namespace kolvar
