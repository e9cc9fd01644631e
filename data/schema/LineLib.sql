-- Enamelled-wire library: one table per wire standard or conductor, one record per wire size
-- in ascending bare diameter. LineDia and LineDiaMax in mm, Resistance in ohm per km at 20 °C,
-- Mass in kg per km, Price in yuan per kg. "AWG" and "SWG" also carry the gauge number.

-- Enamelled round copper wire, grade 2 (thicker enamel); the default table of both sides.
CREATE TABLE "GB6109_1_90-2" (
  "LineDia"    SINGLE,
  "LineDiaMax" SINGLE,
  "Resistance" SINGLE,
  "Mass"       SINGLE,
  "Price"      SINGLE
);

-- Enamelled round copper wire, grade 1 (thinner enamel).
CREATE TABLE "GB6109_1_90-1" (
  "LineDia"    SINGLE,
  "LineDiaMax" SINGLE,
  "Resistance" SINGLE,
  "Mass"       SINGLE,
  "Price"      SINGLE
);

-- American Wire Gauge, copper, heavy enamel.
CREATE TABLE "AWG" (
  "Number"     SINGLE,
  "LineDia"    SINGLE,
  "LineDiaMax" SINGLE,
  "Resistance" SINGLE,
  "Mass"       SINGLE,
  "Price"      SINGLE
);

-- British Standard Wire Gauge, copper, medium enamel.
CREATE TABLE "SWG" (
  "Number"     SINGLE,
  "LineDia"    SINGLE,
  "LineDiaMax" SINGLE,
  "Resistance" SINGLE,
  "Mass"       SINGLE,
  "Price"      SINGLE
);

-- Enamelled aluminium wire, grade 2 enamel.
CREATE TABLE "Al" (
  "LineDia"    SINGLE,
  "LineDiaMax" SINGLE,
  "Resistance" SINGLE,
  "Mass"       SINGLE,
  "Price"      SINGLE
);

-- Enamelled copper-clad aluminium wire, 10 % copper by volume.
CREATE TABLE "CCA10" (
  "LineDia"    SINGLE,
  "LineDiaMax" SINGLE,
  "Resistance" SINGLE,
  "Mass"       SINGLE,
  "Price"      SINGLE
);

-- Enamelled copper-clad aluminium wire, 15 % copper by volume.
CREATE TABLE "CCA15" (
  "LineDia"    SINGLE,
  "LineDiaMax" SINGLE,
  "Resistance" SINGLE,
  "Mass"       SINGLE,
  "Price"      SINGLE
);
