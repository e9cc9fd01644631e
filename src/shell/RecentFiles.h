// The recent-file ring: the paths of the last four design files opened, newest first, kept as
// text values of the per-user settings store ("FirstFile" = slot 0..3 of the newest entry,
// "File0".."File3" = the paths). The entries run from slot FirstFile upwards, slot 3 followed
// by slot 0, up to the first empty slot or four entries.
#pragma once

#include <string>
#include <vector>

namespace kolvar {

// The store the ring lives in (the window plugs in the registry substitute).
class RecentStore {
public:
    virtual ~RecentStore() = default;
    // "" when the value is absent.
    virtual std::string get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
};

// Slot of the newest entry: FirstFile read as a number and rounded, "0" when absent, clamped
// into 0..3 (a damaged value never points outside the ring).
int recentFirstSlot(const RecentStore& store);

// The entries in ring order, newest first (at most four).
std::vector<std::string> recentFiles(const RecentStore& store);

// Puts a path at the front (frmTech.AddReFiles); when the ring is full the oldest entry is
// overwritten. A path that is empty after trimming blanks is ignored.
void addRecentFile(RecentStore& store, const std::string& path);

// Moves the entry at menu position 0..3 to the front (frmTech.UpdateReFiles); the entries
// before it move down by one.
void moveRecentToFront(RecentStore& store, int position);

}  // namespace kolvar
