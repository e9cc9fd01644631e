// The command tokens by which Kolvar starts the library editor Tabulo on one of its six
// editors: "/" and seven printable, non-blank characters, each distinct. Both programs hold
// these same six; Tabulo compares the last 8 characters of its command line with them,
// case-sensitively, in this order.
#pragma once

#include <array>
#include <string_view>

namespace kolvar {

enum class EditorKind { Wire, CorePrice, Colour, General, OtherCost, Bobbin };

struct EditorToken {
    EditorKind kind;
    std::string_view token;
};

inline constexpr std::array<EditorToken, 6> kEditorTokens{{
    {EditorKind::Wire, "/LnWire7"},
    {EditorKind::CorePrice, "/IrPrc42"},
    {EditorKind::Colour, "/LdClr55"},
    {EditorKind::General, "/GnTbl31"},
    {EditorKind::OtherCost, "/OtCst68"},
    {EditorKind::Bobbin, "/BbnEd93"},
}};

constexpr std::string_view editorToken(EditorKind kind) {
    for (const auto& t : kEditorTokens)
        if (t.kind == kind) return t.token;
    return {};
}

}  // namespace kolvar
