-- Small core library of the EI family for the engineering-data tests.
CREATE TABLE "SysIron" (
  "SpecID" TEXT(10), "a" SINGLE, "b" SINGLE, "c" SINGLE, "d" SINGLE, "e" SINGLE, "f" SINGLE,
  "Alph" SINGLE, "PriceI" CURRENCY, "OFixed" CURRENCY, "Other" CURRENCY
);
-- EI28 is also built in: the program's own dimensions win over these.
INSERT INTO "SysIron" VALUES ('EI28', 56, 42, 34, 16, 40, 8, 0.0029, 13.5, 0.03, 0.01);
INSERT INTO "SysIron" VALUES ('  EI48  ', 48, 32, 24, 16, 32, 8, 0.00128, 11.4, 0.09, 0.03);
INSERT INTO "SysIron" VALUES ('EI57', 57, 43.5, 34, 19, 38, 9.5, 0.00125, 11.25, 0.1, 0.04);
INSERT INTO "SysIron" VALUES ('EI66', 66, 51, 40, 22, 44, 11, 0.00117, 10.6, 0.15, 0.05);
INSERT INTO "SysIron" VALUES ('EI75', 75, 57.5, 45, 25, 50, 12.5, 0.00112, 10.4, 0.2, 0.06);

-- One-section bobbins. The EI28 run carries its mark on the first record; EI57 stack 20 has no
-- chosen bobbin.
CREATE TABLE "EIG" (
  "ID" COUNTER, "SpecID" TEXT(10), "IronThick" SINGLE, "PackWidthy" SINGLE, "PackWidthf" SINGLE,
  "PackThick" SINGLE, "Ld" SINGLE, "Price" CURRENCY, "Selected" YESNO, "SPSelect" YESNO
);
INSERT INTO "EIG" ("ID", "SpecID", "IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", "Selected", "SPSelect") VALUES
  (1, 'EI28', 10, 16.5, 0, 6, 45, 0.35, -1, -1),
  (2, 'EI28', 10, 17, 0, 5, 44, 0.30, -1, 0),
  (3, 'EI57', 20, 30, 0, 9, 120, 1.2, -1, 0),
  (4, 'EI66', 22, 34, 0, 10, 140, 1.6, -1, -1);

-- Two-section bobbins: the swap record (EI57), a run of three with the mark on the second
-- (EI66), and three EI75 runs of one record, the last marked.
CREATE TABLE "EIW" (
  "ID" COUNTER, "SpecID" TEXT(10), "IronThick" SINGLE, "PackWidthy" SINGLE, "PackWidthf" SINGLE,
  "PackThick" SINGLE, "Ld" SINGLE, "Price" CURRENCY, "Selected" YESNO, "SPSelect" YESNO
);
INSERT INTO "EIW" ("ID", "SpecID", "IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", "Selected", "SPSelect") VALUES
  (1, 'EI57', 10, 20, 12, 8, 110, 0.9, -1, -1),
  (2, 'EI66', 15, 21, 13, 9, 130, 1.1, 0, 0),
  (3, 'EI66', 15, 22, 14, 9, 131, 1.2, -1, -1),
  (4, 'EI66', 15, 23, 15, 9, 132, 1.3, 0, 0),
  (5, 'EI75', 20, 24, 16, 10, 150, 1.5, -1, 0),
  (6, 'EI75', 25, 25, 17, 10, 160, 1.6, -1, 0),
  (7, 'EI75', 30, 26, 18, 10, 170, 1.7, 0, -1);

-- Drawer bobbins: the run-rule case (size, stack, SPSelect):
-- (EI28, 10, no), (EI28, 10, yes), (EI28, 12, no), (EI30, 10, yes), (EI30, 15, no).
CREATE TABLE "EIC" (
  "ID" COUNTER, "SpecID" TEXT(10), "IronThick" SINGLE, "PackWidthy" SINGLE, "PackWidthf" SINGLE,
  "PackThick" SINGLE, "Ld" SINGLE, "Price" CURRENCY, "Selected" YESNO, "SPSelect" YESNO
);
INSERT INTO "EIC" ("ID", "SpecID", "IronThick", "PackWidthy", "PackWidthf", "PackThick", "Ld", "Price", "Selected", "SPSelect") VALUES
  (1, 'EI28', 10, 8, 7, 5, 41, 0.31, -1, 0),
  (2, 'EI28', 10, 9, 6, 5, 42, 0.32, 0, -1),
  (3, 'EI28', 12, 10, 5, 5, 43, 0.33, -1, 0),
  (4, 'EI30', 10, 11, 4, 4.5, 50, 0.34, -1, -1),
  (5, 'EI30', 15, 12, 3, 4.5, 55, 0.35, -1, 0);
