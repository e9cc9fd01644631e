-- Insulation library: the insulation configurations (18 layer records in build-up order and
-- a 19th record whose Cost is the cost of the whole configuration), the insulation materials
-- and the connectors. Thicknesses in mm, costs and prices in yuan.

CREATE TABLE "EI1" (
  "ID"        LONG,
  "LayerName" TEXT(15),
  "Material"  TEXT(20),
  "LayerNumb" LONG,
  "Thick"     SINGLE,
  "Cost"      CURRENCY
);

CREATE TABLE "CfgDef" (
  "ID"        LONG,
  "LayerName" TEXT(15),
  "Material"  TEXT(20),
  "LayerNumb" LONG,
  "Thick"     SINGLE,
  "Cost"      CURRENCY
);

CREATE TABLE "GEB1" (
  "ID"        LONG,
  "LayerName" TEXT(15),
  "Material"  TEXT(20),
  "LayerNumb" LONG,
  "Thick"     SINGLE,
  "Cost"      CURRENCY
);

-- Insulation materials: thickness mm, breakdown voltage V, withstand voltage V for 1 min,
-- dielectric strength V per micrometre, price yuan per kg.
CREATE TABLE "IsoMaterial" (
  "ID"            COUNTER,
  "Name"          TEXT(20),
  "Model"         TEXT(20),
  "Spec"          TEXT(20),
  "Thickness"     SINGLE,
  "BreakVol"      SINGLE,
  "EndureVol"     SINGLE,
  "UnitEndureVol" SINGLE,
  "Price"         CURRENCY
);

-- Connectors: sizes in mm, rated current in A, price in yuan.
CREATE TABLE "Plug" (
  "ID"        COUNTER,
  "Name"      TEXT(20),
  "Model"     TEXT(20),
  "Length"    SINGLE,
  "Width"     SINGLE,
  "Thickness" SINGLE,
  "Current"   SINGLE,
  "Price"     CURRENCY
);
