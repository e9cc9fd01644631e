-- A small bobbin library for the bobbin dialog: EI35 with stacks 10, 15, 20, then EI41; the
-- same rows in the two-section table. Every row fits its core's window (EI35, built in: 19.5 mm
-- high, 7.7 mm wide round a 9.6 mm tongue; EI41, of the core table: 20.5 mm high, 7 mm wide
-- round a 13 mm tongue).
CREATE TABLE "SysIron" (
  "SpecID" TEXT(10), "a" SINGLE, "b" SINGLE, "c" SINGLE, "d" SINGLE, "e" SINGLE, "f" SINGLE,
  "Alph" SINGLE, "PriceI" CURRENCY, "OFixed" CURRENCY, "Other" CURRENCY
);
INSERT INTO "SysIron" VALUES ('EI41', 41, 27.5, 20.5, 13, 27, 7, 0.00132, 11.9, 0.06, 0.02);
CREATE TABLE "EIG" (
  "ID" COUNTER, "SpecID" TEXT(10), "IronThick" SINGLE, "PackWidthy" SINGLE, "PackWidthf" SINGLE,
  "PackThick" SINGLE, "Ld" SINGLE, "Price" CURRENCY, "Selected" YESNO, "SPSelect" YESNO
);
INSERT INTO "EIG" ("ID", "SpecID", "IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", "Selected", "SPSelect") VALUES
  (11, 'EI35', 10, 19, 19, 5, 60, 0.3, -1, -1),
  (12, 'EI35', 15, 19, 18, 5, 70, 0.35, -1, -1),
  (13, 'EI35', 20, 19, 19, 5, 80, 0.4, 0, -1),
  (14, 'EI41', 15, 19, 19, 6, 80, 1, -1, -1);
CREATE TABLE "EIW" (
  "ID" COUNTER, "SpecID" TEXT(10), "IronThick" SINGLE, "PackWidthy" SINGLE, "PackWidthf" SINGLE,
  "PackThick" SINGLE, "Ld" SINGLE, "Price" CURRENCY, "Selected" YESNO, "SPSelect" YESNO
);
INSERT INTO "EIW" ("ID", "SpecID", "IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", "Selected", "SPSelect") VALUES
  (21, 'EI35', 15, 9, 8, 5, 70, 0.5, -1, -1),
  (22, 'EI35', 15, 10, 7, 5, 71, 0.6, -1, 0),
  (23, 'EI35', 15, 11, 6, 5, 72, 0.7, -1, 0),
  (24, 'EI41', 15, 11, 9, 6, 80, 1, -1, -1);
