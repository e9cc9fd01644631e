-- Core library EIIronLib.mdb: the core table of the family and one bobbin table per bobbin structure.
-- Lengths in mm, money in yuan.

-- One record per core size: lamination dimensions a..f, heat-dissipation coefficient,
-- core price per kg and the ten other costs per transformer.
CREATE TABLE "SysIron" (
  "SpecID"       TEXT(10),
  "a"            SINGLE,
  "b"            SINGLE,
  "c"            SINGLE,
  "d"            SINGLE,
  "e"            SINGLE,
  "f"            SINGLE,
  "Alph"         SINGLE,
  "PriceI"       CURRENCY,
  "OFixed"       CURRENCY,
  "Adhesivetape" CURRENCY,
  "IsoLacquer"   CURRENCY,
  "OShield"      CURRENCY,
  "Other"        CURRENCY,
  "OManHour"     CURRENCY,
  "OPower"       CURRENCY,
  "OEquipment"   CURRENCY,
  "OField"       CURRENCY,
  "OManag"       CURRENCY
);

-- Bobbins, grouped by size in ascending size order, stack thickness ascending within a size.
CREATE TABLE "EIG" (
  "ID"         COUNTER,
  "SpecID"     TEXT(10),
  "IronThick"  SINGLE,
  "PackWidthy" SINGLE,
  "PackWidthf" SINGLE,
  "PackThick"  SINGLE,
  "Ld"         SINGLE,
  "Price"      CURRENCY,
  "Selected"   YESNO,
  "SPSelect"   YESNO
);

-- Bobbins, grouped by size in ascending size order, stack thickness ascending within a size.
CREATE TABLE "EIW" (
  "ID"         COUNTER,
  "SpecID"     TEXT(10),
  "IronThick"  SINGLE,
  "PackWidthy" SINGLE,
  "PackWidthf" SINGLE,
  "PackThick"  SINGLE,
  "Ld"         SINGLE,
  "Price"      CURRENCY,
  "Selected"   YESNO,
  "SPSelect"   YESNO
);

-- Bobbins, grouped by size in ascending size order, stack thickness ascending within a size.
CREATE TABLE "EIC" (
  "ID"         COUNTER,
  "SpecID"     TEXT(10),
  "IronThick"  SINGLE,
  "PackWidthy" SINGLE,
  "PackWidthf" SINGLE,
  "PackThick"  SINGLE,
  "Ld"         SINGLE,
  "Price"      CURRENCY,
  "Selected"   YESNO,
  "SPSelect"   YESNO
);
