#include "entry/CoreSwitches.h"

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/LibraryPaths.h"
#include "entry/PickListRules.h"

namespace kolvar::entry {

FamilyLoaders FamilyLoaders::standard() {
    return {&mdlData::LoadSizeDat, &mdlData::LoadSysIron, &mdlData::LoadBobbinLib};
}

FamilySwitch txtType_Change(AppContext& ctx, const std::string& typeText, const FamilyLoaders& loaders) {
    FamilySwitch result;
    const CoreFamilyType* f = familyOfType(typeText);
    if (!f) return result;
    result.typeText = true;
    AppContext scratch = ctx;
    scratch.LastMessageCode = 0;
    scratch.Design.CoreFamily = f->family;
    scratch.Design.IronLib = std::string(f->ironLib) + ".mdb";
    for (const auto* load : {&loaders.loadSizeDat, &loaders.loadSysIron, &loaders.loadBobbinLib}) {
        (*load)(scratch);
        if (scratch.LastMessageCode > 0) {
            result.problem = takePending(scratch.LastMessageCode);
            return result;
        }
    }
    ctx.Design.CoreFamily = scratch.Design.CoreFamily;
    ctx.Design.IronLib = scratch.Design.IronLib;
    EngCaches& c = ctx.Caches;
    const EngCaches& s = scratch.Caches;
    c.CoreRefCount = s.CoreRefCount;
    c.CoreRefID = s.CoreRefID;
    c.CoreRefSpec = s.CoreRefSpec;
    c.CoreRefData = s.CoreRefData;
    c.IronSpecID = s.IronSpecID;
    c.IronData = s.IronData;
    c.BobbinID = s.BobbinID;
    c.BobbinSpecID = s.BobbinSpecID;
    c.BobbinData = s.BobbinData;
    c.BobbinSelected = s.BobbinSelected;
    c.BobbinSPSelect = s.BobbinSPSelect;
    result.statusText = "设计" + typeText;
    return result;
}

void txtStrucE_Change(AppContext& ctx, const std::string& strucText) {
    const std::vector<std::string> names = bobbinStructureList();
    for (size_t i = 0; i < names.size(); ++i)
        if (strucText == names[i]) ctx.Settings.DefBobbinStruc = static_cast<int32_t>(i + 1);
    ctx.Design.BobbinStruc = ctx.Settings.DefBobbinStruc;
}

std::vector<std::string> bobbinStructureList() {
    return {"工字型", "王字型", "抽屉式"};
}

std::vector<std::string> coreMaterialList(const EngCaches& caches) {
    std::vector<std::string> names;
    const int n = CLng(caches.GradeData(0, 0));
    for (int i = 1; i <= n; ++i) names.push_back(caches.GradeName(i));
    return names;
}

std::optional<std::string> coreSizeLibrary(const AppContext& ctx) {
    const int family = ctx.Design.CoreFamily;
    if (family < 1 || family > 3) return std::nullopt;
    // A library that is not there (or a name that is no plain file name) gives an empty path:
    // the fill opens nothing and leaves the editor hidden.
    return engdata::ironLibPath(ctx).value_or(std::string());
}

std::vector<std::string> LoadIronThickList(const EngCaches& c, const std::string& coreSpecText) {
    std::vector<std::string> items;
    const std::string s = Trim(coreSpecText);
    if (s.empty()) return items;
    try {
        const int n = c.BobbinID(0);
        for (int i = 1; i <= n; ++i)
            if (c.BobbinSelected(i) != 0 && c.BobbinSpecID(i) == s && c.BobbinSPSelect(i) != 0)
                items.push_back(Str(c.BobbinData(i, 1)));
    } catch (const RuntimeFault&) {
        // A cache that does not hold what its count says: the items read so far stay.
    }
    return items;
}

}  // namespace kolvar::entry
