-- Small core library of the GEB family: no two-section or drawer bobbins.
CREATE TABLE "SysIron" (
  "SpecID" TEXT(10), "a" SINGLE, "b" SINGLE, "c" SINGLE, "d" SINGLE, "e" SINGLE, "f" SINGLE,
  "Alph" SINGLE, "PriceI" CURRENCY
);
INSERT INTO "SysIron" VALUES ('GEB22', 66, 44, 33, 22, 44, 11, 0.0012, 10.5);
CREATE TABLE "GEBG" (
  "ID" COUNTER, "SpecID" TEXT(10), "IronThick" SINGLE, "PackWidthy" SINGLE, "PackWidthf" SINGLE,
  "PackThick" SINGLE, "Ld" SINGLE, "Price" CURRENCY, "Selected" YESNO, "SPSelect" YESNO
);
INSERT INTO "GEBG" ("ID", "SpecID", "IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", "Selected", "SPSelect") VALUES
  (1, 'GEB22', 22, 30, 0, 9, 130, 1.0, -1, -1);
