/*
 * Maps the typed input ids to the window's control names and back, using one table per kind of
 * input (boxes, check boxes, grids). Each table is kept in enum order, and compile-time checks
 * prove that order, so turning an id into its name is a plain index. Turning a name into an id is
 * a linear scan that yields nothing for an unknown name. Check boxes can only be turned from id to
 * name; there is no reverse lookup for them.
 */
#include "entry/InputSurface.h"

#include <cstddef>

namespace kolvar::entry {

namespace {

// One table row, an id with its control name; the names are string literals, so the views stay
// valid for the whole run.
template <class Id>
struct Named {
    Id id;
    std::string_view name;
};

// The one table of control names. Each row stands at its id's value (checked below), so a
// name is found by index.
constexpr Named<InputBox> kBoxNames[] = {
    {InputBox::Customer, "txtCtm"},
    {InputBox::Type, "txtType"},
    {InputBox::SafetyStandard, "txtSafe"},
    {InputBox::OrderNo, "txtNumber"},
    {InputBox::Power, "txtPower"},
    {InputBox::Regulation, "txtBio"},
    {InputBox::Frequency, "txtFrq"},
    {InputBox::NoLoadCurrent, "txtCurNo"},
    {InputBox::CoreMaterial, "txtIrLib"},
    {InputBox::FluxDensity, "txtB"},
    {InputBox::PriDensity, "txtJY"},
    {InputBox::SecDensity, "txtJF"},
    {InputBox::CoreSize, "txtIrSpecE"},
    {InputBox::StackThickness, "txtIrWidthE"},
    {InputBox::Structure, "txtStrucE"},
    {InputBox::BobbinMaterial, "txtMatelE"},
    {InputBox::LeadMode, "txtLeadMode"},
    {InputBox::LeadLength, "txtLineLength"},
    {InputBox::WeightLimit, "txtWeitE"},
    {InputBox::LengthLimit, "txtLenE"},
    {InputBox::WidthLimit, "txtWidE"},
    {InputBox::HeightLimit, "txtHeiE"},
    {InputBox::Quantity, "Text2"},
    {InputBox::FinishDate, "Text3"},
    {InputBox::Team, "Text4"},
    {InputBox::WindMethod, "txtMakeModule"},
    {InputBox::DesignNote, "txtDsc"},
    {InputBox::MakeNote, "txtMake"},
};
constexpr Named<InputCheck> kCheckNames[] = {
    {InputCheck::StaticShield, "Check1_1"},
    {InputCheck::MagneticShield, "Check1_2"},
    {InputCheck::OtherLimits, "Check2E"},
};
constexpr Named<InputGrid> kGridNames[] = {
    {InputGrid::Primary, "MSFlexGrid1"},
    {InputGrid::Shield, "MSFlexGrid2"},
    {InputGrid::Secondary, "MSFlexGrid3"},
    {InputGrid::Safety, "MSFlexGrid4"},
};

// True only when the table and the id list have the same length and row i holds ids[i], whose
// value is i. A row that is missing, doubled or swapped therefore stops the build instead of
// misnaming a control.
template <class Id, size_t N, size_t M>
constexpr bool inIdOrder(const Named<Id> (&table)[N], const Id (&ids)[M]) {
    if (N != M) return false;
    for (size_t i = 0; i < N; ++i)
        if (table[i].id != ids[i] || static_cast<size_t>(ids[i]) != i) return false;
    return true;
}
static_assert(inIdOrder(kBoxNames, kInputBoxes));
static_assert(inIdOrder(kCheckNames, kInputChecks));
static_assert(inIdOrder(kGridNames, kInputGrids));

// Compares whole names byte for byte, so case matters, and returns the first matching row's id;
// nothing for any other name.
template <class Id, size_t N>
std::optional<Id> idNamed(const Named<Id> (&table)[N], std::string_view name) {
    for (const Named<Id>& row : table)
        if (row.name == name) return row.id;
    return std::nullopt;
}

}  // namespace

// Indexing is sound because the static_asserts prove that row i holds id i. For example,
// InputBox::Power has value 4 and gives row 4, "txtPower".
std::string_view inputBoxName(InputBox box) {
    return kBoxNames[static_cast<size_t>(box)].name;
}

std::string_view inputCheckName(InputCheck check) {
    return kCheckNames[static_cast<size_t>(check)].name;
}

std::string_view inputGridName(InputGrid grid) {
    return kGridNames[static_cast<size_t>(grid)].name;
}

std::optional<InputBox> inputBoxNamed(std::string_view name) {
    return idNamed(kBoxNames, name);
}

std::optional<InputGrid> inputGridNamed(std::string_view name) {
    return idNamed(kGridNames, name);
}

}  // namespace kolvar::entry
