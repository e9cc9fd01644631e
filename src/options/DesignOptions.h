// The design settings of the popup over the electrical schematic: regulation, flux-density and
// overload sources, cooling model, lamination kind, wire saving, coil positions, insulation
// data source and the two wire libraries. The popup shows the marks these rules give and
// calls them for its items; the choices change the records in memory (the wire libraries
// also write the settings file).
#pragma once

#include <string>
#include <vector>

#include "shell/MessageBoxSeam.h"
#include "shell/Problem.h"

namespace kolvar {

struct AppContext;

namespace DesignOptions {

// The item of each radio group that carries the mark (-1: none, the value is outside the group).
struct Marks {
    bool coilSwap = false;
    bool isoSys = false;
    int regul = -1;     // 0 系统设置, 1 用户设置, 2 文件设置
    int flux = -1;      // the same
    int overload = -1;  // 0 启用, 1 不启用, 2 文件设置
    int heat = -1;      // 0 理想模式, 1 实际工作模式
    int sheet = -1;     // 0 黑片, 1 白片
    int lineSave = -1;  // 0 开, 1 关
};
Marks marksOf(const AppContext& ctx);

// Radio items: the settings they set. Regulation 0/1 and overload 0/1 disable the group's
// "文件设置" item (the return value: true when the caller disables it).
bool setRegulSource(AppContext& ctx, int item);  // 0 system, 1 user, 2 file
void setFluxSource(AppContext& ctx, int item);
bool setOverload(AppContext& ctx, int item);  // 0 on, 1 off, 2 file
void setHeatModel(AppContext& ctx, bool ideal);
void setSheetKind(AppContext& ctx, int kind);  // 1 black, 2 white
void setLineSave(AppContext& ctx, bool on);
// "线包交换位置": inverts DesignRecord::CoilSwap; true when it is now set.
bool toggleCoilSwap(AppContext& ctx);
// "系统数据": the insulation configuration of the design's core family.
void useSystemIsoData(AppContext& ctx);
void useFileIsoData(AppContext& ctx);

// A wire library chosen from a popup list: the name becomes the primary (or secondary) table,
// both tables are reloaded and the settings file is written. A table that fails to load keeps
// the previous name (and the tables as they were) and returns the loader's pending code as the
// problem, which the caller tells.
Problem chooseWireLibrary(AppContext& ctx, MessageBoxSeam& box, bool primary, const std::string& name);

}  // namespace DesignOptions
}  // namespace kolvar
