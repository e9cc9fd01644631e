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

namespace {

// The caches one loader fills: 0 the core-size list, 1 the core table, 2 the bobbin cache.
void takeCaches(EngCaches& c, const EngCaches& s, int loader) {
    switch (loader) {
        case 0:
            c.CoreRefCount = s.CoreRefCount;
            c.CoreRefID = s.CoreRefID;
            c.CoreRefSpec = s.CoreRefSpec;
            c.CoreRefData = s.CoreRefData;
            break;
        case 1:
            c.IronSpecID = s.IronSpecID;
            c.IronData = s.IronData;
            break;
        default:
            c.BobbinID = s.BobbinID;
            c.BobbinSpecID = s.BobbinSpecID;
            c.BobbinData = s.BobbinData;
            c.BobbinSelected = s.BobbinSelected;
            c.BobbinSPSelect = s.BobbinSPSelect;
            break;
    }
}

}  // namespace

FamilySwitch txtType_Change(AppContext& ctx, const std::string& typeText, const FamilyLoaders& loaders) {
    FamilySwitch result;
    const CoreFamilyType* f = familyOfType(typeText);
    if (!f) return result;
    result.typeText = true;
    AppContext scratch = ctx;
    // The tables the loaders read and judge are kept for the designs that read them next, whether
    // the family goes over or not.
    scratch.Readings = std::move(ctx.Readings);
    scratch.LastMessageCode = 0;
    scratch.Design.CoreFamily = f->family;
    scratch.Design.IronLib = std::string(f->ironLib) + ".mdb";
    const std::function<void(AppContext&)>* steps[] = {&loaders.loadSizeDat, &loaders.loadSysIron,
                                                       &loaders.loadBobbinLib};
    int loaded = 0;
    for (; loaded < 3; ++loaded) {
        (*steps[loaded])(scratch);
        if (scratch.LastMessageCode > 0) {
            result.problem = takePending(scratch.LastMessageCode, scratch.LastMessageDetail);
            break;
        }
    }
    ctx.Readings = std::move(scratch.Readings);
    if (result.problem && f->family != ctx.Design.CoreFamily) return result;
    // The family goes over whole, or, when the design itself is of that family (a design just
    // read), it stands: what its loaders gave comes in and what they could not give is left
    // empty, so that no data of another family stay behind it.
    ctx.Design.CoreFamily = scratch.Design.CoreFamily;
    ctx.Design.IronLib = scratch.Design.IronLib;
    const EngCaches none;
    for (int k = 0; k < 3; ++k) takeCaches(ctx.Caches, k < loaded ? scratch.Caches : none, k);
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
