// The settings file Data/Kolvar.dat: one SettingsRecord image from byte 0, members in order,
// no header. Longs and Singles take 4 bytes, Integers 2, texts a 2-byte byte count and their
// code-page-936 bytes; with every text empty the image is kSettingsImageBytes long.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Record.h"
#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"

namespace kolvar {

inline constexpr size_t kSettingsImageBytes = 358;
inline constexpr const char* kSettingsFileName = "Kolvar.dat";
// The bobbin structure (1 one section, 2 two sections, 3 drawer) that a setting outside
// 1..3 is repaired to, as the shipped settings hold it.
inline constexpr int32_t kDefaultBobbinStruc = 2;

// The file image of a record.
std::string encodeSettings(const SettingsRecord& settings);

// Decodes as much of an image as there is into a fresh record: a file that ends early or
// holds a damaged count leaves the members after that point zero or empty. False when the
// image did not hold the whole record.
bool decodeSettings(std::string_view bytes, SettingsRecord& settings);

// The repairs applied after reading: zero, empty or out-of-range members get their working
// values (sequence numbers and positions from 1, ambient 40 degC, pressure 101.3 kPa,
// overload range 100..115 %, core family and bobbin structure 1..3, turns display 1..2,
// reference primary 1..4, lamination kind 1..2, lead-out figure geometry, the library and
// material names...).
// Each looks at its own member only. The user folder is repaired by repairUserDir.
void repairSettings(SettingsRecord& settings);

// An empty user folder, or one in which a listing finds no ordinary file, becomes the
// program's folder followed by "User/". (A folder that holds no design yet counts as
// missing, as it always has.)
void repairUserDir(SettingsRecord& settings, const std::string& programDir);

// The working copies that the design record keeps of twelve settings.
// At load: all twelve into the design record.
void copySettingsToDesign(const SettingsRecord& settings, DesignRecord& design);
// A design file's record before it becomes the design: each of those working copies, and the
// lamination kind (DesignRecord::SheetKind, which Open takes into SettingsRecord::SheetSel),
// that lies outside the range the settings load repairs to takes the setting's value, so that
// no saving of the settings stores it. The same for the flags among them and the flags Open takes
// into the settings or a new design takes from them (CoilSwap, StaticShield, MagneticShield,
// PriCombined from PriCombSel, CustomerByName from CustDisp): a flag is -1 or 0, and any other
// value takes the setting (0 when the setting is no flag either). True when any was out of range.
bool takeSettingsForOutOfRange(DesignRecord& design, const SettingsRecord& settings);
// At save: ten of them back, an empty insulation class stored as "A", and the primary wire
// library remembered as LastLineLib when it is not empty.
void copyDesignToSettings(const DesignRecord& design, SettingsRecord& settings);

namespace KolvarModule {

// Reads dataDir + "Kolvar.dat" once at start, repairs and fills the design record's working
// copies. False, with lastMessageCode set, when the program cannot run on the file: it is
// missing (or no regular file, 2014), or it is there but cannot be read (no read permission, a
// read error, 2016); the caller shows the message and ends the program, so that no settings it
// did not read are ever written over the user's file. A file that ends early or holds a
// damaged count loads as far as it goes (members not read stay empty, then the repairs apply)
// and sets lastMessageCode to 2017 for the caller to tell; the load is true.
bool LoadSettings(const std::string& dataDir, const std::string& programDir, SettingsRecord& settings,
                  DesignRecord& design, int& lastMessageCode);

// Copies the working members back and replaces dataDir + "Kolvar.dat" with the whole record
// (saveFile: anything but Written leaves what stood there as it was). The record in memory is
// updated either way.
FileSave SaveSettings(const std::string& dataDir, SettingsRecord& settings, const DesignRecord& design);

}  // namespace KolvarModule

}  // namespace kolvar
