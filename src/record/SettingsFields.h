// The members of SettingsRecord in file order, for code that walks the whole record: the
// settings-file image writer and reader, the reader of the readable settings source, and
// tests of the layout. visitSettingsFields(record, v) calls v.field(name, member) for each
// member in order (see RecordImage.h for the member kinds); `record` may be const.
#pragma once

#include "record/SettingsRecord.h"

namespace kolvar {

// Rec is SettingsRecord or const SettingsRecord, so the writer and ImageBound walk a const record
// while the reader fills one in place. V needs a field overload for every member type used here.
// Adding, removing or moving a member here changes the file image and the layout that every reader
// of existing files expects.
template <class Rec, class V>
void visitSettingsFields(Rec& r, V& v) {
    // Each Long and each Single takes 4 bytes: FileSeqNo fills bytes 0 to 3, OCustDisp bytes 4 to
    // 7, and so on to OptionsTab.
    v.field("FileSeqNo", r.FileSeqNo);
    v.field("OCustDisp", r.OCustDisp);
    v.field("SpareLong1", r.SpareLong1);
    v.field("MarkMode", r.MarkMode);
    v.field("DefAmbient", r.DefAmbient);
    v.field("DefPressure", r.DefPressure);
    v.field("WindSkill", r.WindSkill);
    v.field("DefBobbinStruc", r.DefBobbinStruc);
    v.field("SpareLong2", r.SpareLong2);
    v.field("DefRefPrimary", r.DefRefPrimary);
    v.field("DefTurnsDisplay", r.DefTurnsDisplay);
    v.field("DefCoreFamily", r.DefCoreFamily);
    v.field("NumberMode", r.NumberMode);
    v.field("SketchSel", r.SketchSel);
    v.field("OverVolt", r.OverVolt);
    v.field("RegulSel", r.RegulSel);
    v.field("FluxSel", r.FluxSel);
    v.field("OverloadSel", r.OverloadSel);
    v.field("OptionsTab", r.OptionsTab);
    // All eight elements are written, the unused element 0 first, so this table takes 32 bytes.
    v.field("LineFig", r.LineFig);
    v.field("MarkLabelSel", r.MarkLabelSel);
    v.field("MarkSizeSel", r.MarkSizeSel);
    // From here to SpareInt3 the members are 2-byte Integers. Nineteen 4-byte members, LineFig's
    // 32 bytes and two more Longs put CustDisp at byte 116 and DefIsoClass at byte 138.
    v.field("CustDisp", r.CustDisp);
    v.field("PrintAll", r.PrintAll);
    v.field("DefCoilSwap", r.DefCoilSwap);
    v.field("SpareInt1", r.SpareInt1);
    v.field("DefStaticShield", r.DefStaticShield);
    v.field("DefMagneticShield", r.DefMagneticShield);
    v.field("LineDiaLock", r.LineDiaLock);
    v.field("SpareInt2", r.SpareInt2);
    v.field("HeatModel", r.HeatModel);
    v.field("AutoTrans", r.AutoTrans);
    v.field("SpareInt3", r.SpareInt3);
    // Every text is a counted text, so from here on each member's byte position depends on the
    // lengths of the texts before it.
    v.field("DefIsoClass", r.DefIsoClass);
    v.field("CompanyName", r.CompanyName);
    v.field("UserDir", r.UserDir);
    v.field("SpareText", r.SpareText);
    v.field("OrderNoFormat", r.OrderNoFormat);
    v.field("OrderNoHead", r.OrderNoHead);
    v.field("OrderNoLink", r.OrderNoLink);
    v.field("CoreMatEI", r.CoreMatEI);
    v.field("CoreMatEIF", r.CoreMatEIF);
    v.field("CoreMatGEB", r.CoreMatGEB);
    v.field("FileNameHead", r.FileNameHead);
    v.field("FileNameLink", r.FileNameLink);
    v.field("DefMarkFigFile", r.DefMarkFigFile);
    v.field("IsoCfgEI", r.IsoCfgEI);
    v.field("IsoCfgEIF", r.IsoCfgEIF);
    v.field("IsoCfgGEB", r.IsoCfgGEB);
    v.field("LastLineLib", r.LastLineLib);
    // RiseMargin and RegulMargin are Singles, each written as 4 bytes between the runs of texts.
    v.field("RiseMargin", r.RiseMargin);
    v.field("RegulMargin", r.RegulMargin);
    v.field("SpareInt4", r.SpareInt4);
    v.field("PriCombSel", r.PriCombSel);
    v.field("LastBobbinStruc", r.LastBobbinStruc);
    v.field("SheetSel", r.SheetSel);
    // SpareLong3 through SpareLong6 are 4-byte raw arrays copied byte for byte, unlike the numeric
    // SpareLong1 and SpareLong2.
    v.field("SpareLong3", r.SpareLong3);
    v.field("UserFlux", r.UserFlux);
    v.field("SpareLong4", r.SpareLong4);
    v.field("SpareLong5", r.SpareLong5);
    v.field("SpareLong6", r.SpareLong6);
    v.field("UserPs", r.UserPs);
    v.field("UserPsRef", r.UserPsRef);
    v.field("UserDensity", r.UserDensity);
    v.field("UserStackFactor", r.UserStackFactor);
    v.field("PsClass", r.PsClass);
    v.field("CustomerPos", r.CustomerPos);
    v.field("OrderPos", r.OrderPos);
    v.field("CurOrderNo", r.CurOrderNo);
    v.field("OrderSeqNo", r.OrderSeqNo);
    v.field("OrderNoMode", r.OrderNoMode);
    v.field("FileNameFormat", r.FileNameFormat);
    v.field("FileNameMode", r.FileNameMode);
    v.field("LastRegul", r.LastRegul);
    v.field("LastFrequency", r.LastFrequency);
    v.field("LastNoLoadCur", r.LastNoLoadCur);
    v.field("LastCoreMat", r.LastCoreMat);
    v.field("LastFlux", r.LastFlux);
    v.field("LastPriDensity", r.LastPriDensity);
    v.field("LastSecDensity", r.LastSecDensity);
    v.field("LastCoreSpec", r.LastCoreSpec);
    v.field("LastStackThick", r.LastStackThick);
    v.field("LastBobbinMat", r.LastBobbinMat);
    v.field("LastLeadMode", r.LastLeadMode);
    v.field("LastLeadLength", r.LastLeadLength);
    v.field("LastWeight", r.LastWeight);
    v.field("LastLength", r.LastLength);
    v.field("LastWidth", r.LastWidth);
    v.field("LastHeight", r.LastHeight);
    v.field("LastSafetyStd", r.LastSafetyStd);
    v.field("LastOrderNo", r.LastOrderNo);
    // Fifteen counted texts, written in order from element 0 to element 14.
    v.field("LastSafety", r.LastSafety);
    v.field("PrintCopies", r.PrintCopies);
    v.field("PrintTech", r.PrintTech);
    v.field("PrintMake", r.PrintMake);
    v.field("PrintEmul", r.PrintEmul);
    v.field("PrintTest", r.PrintTest);
    v.field("PrintMarkShape", r.PrintMarkShape);
    v.field("MatDataSel", r.MatDataSel);
    v.field("CostMargin", r.CostMargin);
    v.field("CostTax", r.CostTax);
    v.field("DefPriLineLib", r.DefPriLineLib);
    v.field("DefSecLineLib", r.DefSecLineLib);
    // This is the last member. If a file ends early, this member and every member after the
    // reader's first failure keep the values they held before the read.
    v.field("LineSaveOff", r.LineSaveOff);
}

}  // namespace kolvar
