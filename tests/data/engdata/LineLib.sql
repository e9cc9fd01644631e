-- Small enamelled-wire library for the engineering-data tests.
CREATE TABLE "TitleFormat" ("Name" TEXT(50));
CREATE TABLE "GB6109_1_90-2" (
  "LineDia" SINGLE, "LineDiaMax" SINGLE, "Resistance" SINGLE, "Mass" SINGLE, "Price" SINGLE
);
INSERT INTO "GB6109_1_90-2" VALUES
  (0.10, 0.125, 2195, 0.0699, 80),
  (0.20, 0.239, 549, 0.28, 75),
  (0.30, 0.352, 243.9, 0.629, 70),
  (0.32, 0.373, 214.4, 0.716, 70),
  (0.50, 0.566, 87.8, 1.75, 68),
  (1.00, 1.094, 22.0, 6.99, 66),
  (2.50, 2.618, 3.51, 43.7, 65);
CREATE TABLE "Al" (
  "LineDia" SINGLE, "LineDiaMax" SINGLE, "Resistance" SINGLE, "Mass" SINGLE, "Price" SINGLE
);
INSERT INTO "Al" VALUES (0.50, 0.566, 142.3, 0.55, 30), (1.00, 1.094, 35.6, 2.18, 30);
CREATE TABLE "CCA10" (
  "LineDia" SINGLE, "LineDiaMax" SINGLE, "Resistance" SINGLE, "Mass" SINGLE, "Price" SINGLE
);
INSERT INTO "CCA10" VALUES (1.00, 1.094, 34.6, 2.69, 40);
-- Damaged tables: no records; a record without a resistance.
CREATE TABLE "Empty" (
  "LineDia" SINGLE, "LineDiaMax" SINGLE, "Resistance" SINGLE, "Mass" SINGLE, "Price" SINGLE
);
CREATE TABLE "BadRow" (
  "LineDia" SINGLE, "LineDiaMax" SINGLE, "Resistance" SINGLE, "Mass" SINGLE, "Price" SINGLE
);
INSERT INTO "BadRow" VALUES (0.10, 0.125, 2195, 0.0699, 80), (0.20, 0.239, NULL, 0.28, 75);
