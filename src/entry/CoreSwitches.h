// The two switches behind the transformer-type and bobbin-structure boxes, and the lists the
// core-material, core-size and stack-thickness boxes offer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/Problem.h"

namespace kolvar {
struct AppContext;
struct EngCaches;

namespace entry {

// The three loaders of a family's data (core-size list, core table, bobbin cache); each reports
// through LastMessageCode. Tests give their own.
struct FamilyLoaders {
    std::function<void(AppContext&)> loadSizeDat, loadSysIron, loadBobbinLib;
    static FamilyLoaders standard();
};

// What a change of the transformer-type text came to.
struct FamilySwitch {
    bool typeText = false;   // the text is one of the three type texts
    Problem problem;         // the first loader's failure, none when all three succeeded
    std::string statusText;  // "设计" + the type text, when the family is the one in force
};

// The family switch. For a type text the three loaders run, in order, on a scratch copy of the
// context that carries the new family; when all three succeed the family, the core library
// name and the core-size list, core table and bobbin cache pass to ctx together. The first
// failure stops the loaders and its code is returned as the problem (the caller tells it once).
// A refused switch never changes the design's family: to another family nothing of ctx
// changes; to the design's own family (a design just read names it) the family stands with
// the data its loaders gave, and the caches of the failed loader and those after it empty.
// Any other text changes nothing.
FamilySwitch txtType_Change(AppContext& ctx, const std::string& typeText,
                            const FamilyLoaders& loaders = FamilyLoaders::standard());

// The structure switch: "工字型" 1, "王字型" 2, "抽屉式" 3 into the settings' default structure
// (any other text leaves it); the design's structure then follows the settings.
void txtStrucE_Change(AppContext& ctx, const std::string& strucText);

// The bobbin structures in list order.
std::vector<std::string> bobbinStructureList();
// The built-in core-material grades in order.
std::vector<std::string> coreMaterialList(const EngCaches& caches);
// The core library the core-size list reads (LibDir + the design's core library name, ".mdb"
// completed, found regardless of case); "" when it is missing; nothing while the family is none
// of 1..3 (the list is then left as it is).
std::optional<std::string> coreSizeLibrary(const AppContext& ctx);
// The stack thicknesses of a core size: every bobbin of the cache that is selected, marked
// SPSelect and of exactly that size (the text trimmed), in cache order, each in its shortest
// form ("8", "12.5"). An empty size gives an empty list.
std::vector<std::string> LoadIronThickList(const EngCaches& caches, const std::string& coreSpecText);

}  // namespace entry
}  // namespace kolvar
