// The fields of DesignRecord in file order, for code that walks the whole record: the
// design-file image writer and reader, and tests of the layout.
//
// visitDesignFields(record, v) calls, for each field in order,
//   v.field(name, member)          whole numbers, Single, Currency, Date (double), counted texts,
//                                  reserved raw bytes, and tables of those (first index fastest)
//   v.fixed(name, member, bytes)   fixed texts of `bytes` code-page-936 bytes, or tables of them
//   v.rawText(name, member)        reserved counted texts, held as the file's bytes
//   v.rawFixed(name, member, bytes)
//                                  reserved fixed texts of `bytes` bytes, held likewise
// `record` may be const. The ReservedStr1..8 fields are visited one by one.
#pragma once

#include "record/DesignRecord.h"

namespace kolvar {

// Rec is DesignRecord for the reader, which fills the members, or const DesignRecord for the
// writer, which only reads them. The call order is the file's byte order: moving, adding or
// dropping a call shifts every later field, and the writer and reader no longer agree with files
// already written.
template <class Rec, class V>
void visitDesignFields(Rec& r, V& v) {
    // StaticShield, MagneticShield and OtherLimits are int16_t flags (-1 true, 0 false), and
    // RefPrimary is the first int32_t, so the overload that each member's type picks sets that
    // field's width in the file.
    v.field("StaticShield", r.StaticShield);
    v.field("MagneticShield", r.MagneticShield);
    v.field("OtherLimits", r.OtherLimits);
    v.field("RefPrimary", r.RefPrimary);
    v.field("CoreFamily", r.CoreFamily);
    v.field("BobbinStruc", r.BobbinStruc);
    v.field("TurnsDisplay", r.TurnsDisplay);
    v.field("CoilSwap", r.CoilSwap);
    // Reserved1 is eight raw bytes kept as the file brought them, so a loaded file is written back
    // unchanged.
    v.field("Reserved1", r.Reserved1);
    // PrimaryTable is 4 rows by 29 columns, 116 floats; with the first index fastest, the file
    // holds (0,0), (1,0), (2,0), (3,0), then (0,1), and so on.
    v.field("PrimaryTable", r.PrimaryTable);
    // PriLeadColor is 4 rows by 5 columns, 20 int32_t, also row fastest.
    v.field("PriLeadColor", r.PriLeadColor);
    v.field("ShieldLeadColor", r.ShieldLeadColor);
    // SecondaryTable is 12 rows by 34 columns, 408 floats; the SecLeadColor after it is 12 by 5,
    // 60 int32_t.
    v.field("SecondaryTable", r.SecondaryTable);
    v.field("SecLeadColor", r.SecLeadColor);
    v.field("IsoThick", r.IsoThick);
    v.field("PriIsoBuild", r.PriIsoBuild);
    v.field("SecIsoBuild", r.SecIsoBuild);
    v.field("PriStepBuild", r.PriStepBuild);
    v.field("SecStepBuild", r.SecStepBuild);
    // CalcTable is 3 by 11, 33 floats, and ShieldData holds 7 floats.
    v.field("CalcTable", r.CalcTable);
    v.field("ShieldData", r.ShieldData);
    // IronLib is a counted text: UTF-8 in memory, code page 936 in the file.
    v.field("IronLib", r.IronLib);
    // Reserved2 goes through rawText, not field, because it holds the file's bytes unconverted;
    // field would treat them as UTF-8 and rewrite bytes that may not be code-page-936 text.
    v.rawText("Reserved2", r.Reserved2);
    v.field("IsoTable", r.IsoTable);
    v.field("OutPower", r.OutPower);
    v.field("RegulTarget", r.RegulTarget);
    v.field("RegulKv", r.RegulKv);
    v.field("RegulMax", r.RegulMax);
    v.field("WorkFreq", r.WorkFreq);
    v.field("NoLoadCurReq", r.NoLoadCurReq);
    v.field("FluxDensity", r.FluxDensity);
    v.field("PriDensity", r.PriDensity);
    v.field("SecDensity", r.SecDensity);
    v.field("Efficiency", r.Efficiency);
    v.field("PowerFactor", r.PowerFactor);
    v.field("Ambient", r.Ambient);
    v.field("RiseLimit", r.RiseLimit);
    v.field("RegulSrc", r.RegulSrc);
    v.field("FluxSrc", r.FluxSrc);
    v.field("Pressure", r.Pressure);
    v.field("TestVoltPS", r.TestVoltPS);
    v.field("TestVoltPC", r.TestVoltPC);
    v.field("Reserved3", r.Reserved3);
    v.field("LeadLength", r.LeadLength);
    v.field("WeightLimit", r.WeightLimit);
    v.field("LengthLimit", r.LengthLimit);
    v.field("WidthLimit", r.WidthLimit);
    v.field("HeightLimit", r.HeightLimit);
    v.field("OverloadSrc", r.OverloadSrc);
    v.field("OverloadPct", r.OverloadPct);
    v.field("Packing", r.Packing);
    v.field("Reserved4", r.Reserved4);
    v.field("ThroughPower", r.ThroughPower);
    v.field("Reserved5", r.Reserved5);
    v.field("CoilCoolArea", r.CoilCoolArea);
    v.field("BobbinPerim", r.BobbinPerim);
    v.field("Reserved6", r.Reserved6);
    v.field("CoreCoolArea", r.CoreCoolArea);
    v.field("SpecLoss", r.SpecLoss);
    v.field("PathLength", r.PathLength);
    v.field("Reserved7", r.Reserved7);
    v.field("NoLoadIronLoss", r.NoLoadIronLoss);
    v.field("Reserved8", r.Reserved8);
    v.field("NoLoadField", r.NoLoadField);
    v.field("IronLoss", r.IronLoss);
    v.field("LoadField", r.LoadField);
    v.field("CoreWeight", r.CoreWeight);
    v.field("Density", r.Density);
    v.field("NoLoadCurCalc", r.NoLoadCurCalc);
    v.field("InputCurrent", r.InputCurrent);
    v.field("DimA", r.DimA);
    v.field("DimB", r.DimB);
    v.field("DimC", r.DimC);
    v.field("DimD", r.DimD);
    v.field("DimE", r.DimE);
    v.field("DimF", r.DimF);
    v.field("StackThick", r.StackThick);
    v.field("HeatCoef", r.HeatCoef);
    v.field("StackFactor", r.StackFactor);
    v.field("PriDensityCalc", r.PriDensityCalc);
    v.field("SecDensityCalc", r.SecDensityCalc);
    v.field("PriTurnsPerVolt", r.PriTurnsPerVolt);
    v.field("SecTurnsPerVolt", r.SecTurnsPerVolt);
    v.field("PriWidth", r.PriWidth);
    v.field("SecWidth", r.SecWidth);
    v.field("BuildLimit", r.BuildLimit);
    v.field("PriBuild", r.PriBuild);
    v.field("SecBuild", r.SecBuild);
    v.field("PriCopperWeight", r.PriCopperWeight);
    v.field("SecCopperWeight", r.SecCopperWeight);
    v.field("PriCopperArea", r.PriCopperArea);
    v.field("SecCopperArea", r.SecCopperArea);
    v.field("WindowFill", r.WindowFill);
    v.field("WindAreaRatio", r.WindAreaRatio);
    v.field("BuildRatio", r.BuildRatio);
    v.field("SecBuildRatio", r.SecBuildRatio);
    v.field("PriCopperLoss", r.PriCopperLoss);
    v.field("NoLoadCopperLoss", r.NoLoadCopperLoss);
    v.field("SecCopperLoss", r.SecCopperLoss);
    v.field("CoilRise", r.CoilRise);
    v.field("CoreRise", r.CoreRise);
    v.field("RiseRatio", r.RiseRatio);
    v.field("HotFactor", r.HotFactor);
    // Fourteen Currency members follow in a row, from CorePrice to OtherCost, each through the
    // Currency overload of field.
    v.field("CorePrice", r.CorePrice);
    v.field("BobbinPrice", r.BobbinPrice);
    v.field("FixedCost", r.FixedCost);
    v.field("Reserved9", r.Reserved9);
    v.field("IsoCost", r.IsoCost);
    v.field("ShieldCost", r.ShieldCost);
    v.field("TapeCost", r.TapeCost);
    v.field("LacquerCost", r.LacquerCost);
    v.field("ManHourCost", r.ManHourCost);
    v.field("PowerCost", r.PowerCost);
    v.field("ManageCost", r.ManageCost);
    v.field("EquipCost", r.EquipCost);
    v.field("FieldCost", r.FieldCost);
    v.field("OtherCost", r.OtherCost);
    v.field("SheetKind", r.SheetKind);
    // Reserved10 is eight raw bytes and Reserved11 a reserved int32_t; both pass through
    // unchanged.
    v.field("Reserved10", r.Reserved10);
    v.field("Reserved11", r.Reserved11);
    v.field("MarkLabelMode", r.MarkLabelMode);
    v.field("MarkSize", r.MarkSize);
    v.field("SketchSource", r.SketchSource);
    v.field("MarkView", r.MarkView);
    v.field("SketchFile", r.SketchFile);
    v.field("MarkFigFile", r.MarkFigFile);
    v.field("IsoClass", r.IsoClass);
    v.field("PriLineLib", r.PriLineLib);
    v.field("CoreSpec", r.CoreSpec);
    v.field("CoreMaterial", r.CoreMaterial);
    v.field("BobbinMaterial", r.BobbinMaterial);
    v.field("LeadMode", r.LeadMode);
    v.field("WindMethod", r.WindMethod);
    v.field("ProdTeam", r.ProdTeam);
    v.field("PriStrucCode", r.PriStrucCode);
    v.field("SecStrucCode", r.SecStrucCode);
    // MarkText and the five int32_t tables after it run from 0 to 34, 35 entries each, one for
    // each lead position of the figure.
    v.field("MarkText", r.MarkText);
    v.field("MarkTextX", r.MarkTextX);
    v.field("MarkTextY", r.MarkTextY);
    v.field("MarkDotX", r.MarkDotX);
    v.field("MarkDotY", r.MarkDotY);
    v.field("MarkDotColor", r.MarkDotColor);
    // PriLeadNo is 4 rows by 2 (start, end), 8 texts of 6 bytes, 48 bytes in the file, visited
    // (0,0), (1,0), (2,0), (3,0) and then the ends. The record's constructor fills each with six
    // blanks, so a fresh record already has its width.
    v.fixed("PriLeadNo", r.PriLeadNo, kLeadNoBytes);
    v.fixed("PriLeadMark", r.PriLeadMark, kLeadMarkBytes);
    v.fixed("ShieldLeadNo", r.ShieldLeadNo, kLeadNoBytes);
    v.fixed("ShieldLeadMark", r.ShieldLeadMark, kLeadMarkBytes);
    // ShieldMatl holds two 20-byte texts, 40 bytes.
    v.fixed("ShieldMatl", r.ShieldMatl, kShieldMatlBytes);
    // SecLeadNo is 12 by 2, 24 texts of 6 bytes, 144 bytes; SecLeadMark is 24 texts of 8 bytes,
    // 192.
    v.fixed("SecLeadNo", r.SecLeadNo, kLeadNoBytes);
    v.fixed("SecLeadMark", r.SecLeadMark, kLeadMarkBytes);
    // SafetyNote is 5 by 2 counted texts, so it goes through field, not fixed.
    v.field("SafetyNote", r.SafetyNote);
    v.field("Quantity", r.Quantity);
    v.field("ReservedDate1", r.ReservedDate1);
    v.field("FinishDate", r.FinishDate);
    v.field("ReservedDate2", r.ReservedDate2);
    v.field("OfferPrice", r.OfferPrice);
    // ReservedOrder is 20 raw bytes, kept as read.
    v.field("ReservedOrder", r.ReservedOrder);
    v.field("OrderNo", r.OrderNo);
    // Each rawFixed width must equal the length the record's constructor gives the member (50, 10,
    // 10 and 10 blanks), so a fresh record writes exactly its span.
    v.rawFixed("ReservedText50", r.ReservedText50, 50);
    v.rawFixed("ReservedText10A", r.ReservedText10A, 10);
    v.rawFixed("ReservedText10B", r.ReservedText10B, 10);
    v.rawFixed("ReservedText10C", r.ReservedText10C, 10);
    v.field("CustomerName", r.CustomerName);
    v.field("CustomerCode", r.CustomerCode);
    // ReservedStr1..8 are counted texts, yet they hold the file's bytes unconverted, so a text
    // another installation left there comes back byte for byte.
    v.rawText("ReservedStr1", r.ReservedStr1);
    v.rawText("ReservedStr2", r.ReservedStr2);
    v.rawText("ReservedStr3", r.ReservedStr3);
    v.rawText("ReservedStr4", r.ReservedStr4);
    v.rawText("ReservedStr5", r.ReservedStr5);
    v.rawText("ReservedStr6", r.ReservedStr6);
    v.rawText("ReservedStr7", r.ReservedStr7);
    v.rawText("ReservedStr8", r.ReservedStr8);
    // CustomerByName is an int16_t flag and SketchBitmap an int32_t. The types alternate here, so
    // each member's type alone picks its width.
    v.field("CustomerByName", r.CustomerByName);
    v.field("SketchBitmap", r.SketchBitmap);
    v.field("DesignNote", r.DesignNote);
    v.field("MakeNote", r.MakeNote);
    v.field("SecLineLib", r.SecLineLib);
    // PriCombined is the last field: the record ends here, with no trailer after it.
    v.field("PriCombined", r.PriCombined);
}

}  // namespace kolvar
