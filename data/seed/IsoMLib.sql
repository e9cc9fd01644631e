-- Seed rows of IsoMLib.mdb.
-- Configurations: records 1..18 are the layers in build-up order (thickness of a layer =
-- LayerNumb x Thick, mm); record 19 carries in Cost the insulation cost of the whole
-- configuration per transformer, yuan. Layer thicknesses are common catalogue sizes of
-- polyester film and tape, kraft (青壳纸) and capacitor paper; the layer plans are our
-- choice of a typical mains-transformer build and must be checked against the safety
-- standard the product is certified to.

-- EI family: polyester film and tape, three tape layers between primary and secondary.
INSERT INTO "EI1" ("ID", "LayerName", "Material", "LayerNumb", "Thick", "Cost") VALUES
  (1, '底层1', '聚酯薄膜', 1, 0.05, 0),
  (2, '底层2', NULL, 0, 0, 0),
  (3, '初级层间1', '聚酯薄膜', 1, 0.025, 0),
  (4, '初级层间2', NULL, 0, 0, 0),
  (5, '初级组间1', '聚酯胶带', 1, 0.06, 0),
  (6, '初级组间2', NULL, 0, 0, 0),
  (7, '初级外包1', '聚酯胶带', 3, 0.06, 0),
  (8, '初级外包2', NULL, 0, 0, 0),
  (9, '屏蔽外包1', '聚酯胶带', 1, 0.06, 0),
  (10, '屏蔽外包2', '聚酯胶带', 1, 0.06, 0),
  (11, '屏蔽外包3', '聚酯胶带', 1, 0.06, 0),
  (12, '屏蔽外包4', NULL, 0, 0, 0),
  (13, '次级层间1', '聚酯薄膜', 1, 0.025, 0),
  (14, '次级层间2', NULL, 0, 0, 0),
  (15, '次级组间1', '聚酯胶带', 1, 0.06, 0),
  (16, '次级组间2', NULL, 0, 0, 0),
  (17, '次级外包1', '聚酯胶带', 2, 0.06, 0),
  (18, '次级外包2', NULL, 0, 0, 0),
  (19, '合计', NULL, 0, 0, 0.35);

-- EIF family: as EI1 with 0.036 mm interlayer film and a kraft outer wrap.
INSERT INTO "CfgDef" ("ID", "LayerName", "Material", "LayerNumb", "Thick", "Cost") VALUES
  (1, '底层1', '聚酯薄膜', 1, 0.05, 0),
  (2, '底层2', NULL, 0, 0, 0),
  (3, '初级层间1', '聚酯薄膜', 1, 0.036, 0),
  (4, '初级层间2', NULL, 0, 0, 0),
  (5, '初级组间1', '聚酯胶带', 1, 0.06, 0),
  (6, '初级组间2', NULL, 0, 0, 0),
  (7, '初级外包1', '聚酯胶带', 3, 0.06, 0),
  (8, '初级外包2', NULL, 0, 0, 0),
  (9, '屏蔽外包1', '聚酯胶带', 1, 0.06, 0),
  (10, '屏蔽外包2', '聚酯胶带', 1, 0.06, 0),
  (11, '屏蔽外包3', '聚酯胶带', 1, 0.06, 0),
  (12, '屏蔽外包4', NULL, 0, 0, 0),
  (13, '次级层间1', '聚酯薄膜', 1, 0.036, 0),
  (14, '次级层间2', NULL, 0, 0, 0),
  (15, '次级组间1', '聚酯胶带', 1, 0.06, 0),
  (16, '次级组间2', NULL, 0, 0, 0),
  (17, '次级外包1', '聚酯胶带', 2, 0.06, 0),
  (18, '次级外包2', '青壳纸', 1, 0.1, 0),
  (19, '合计', NULL, 0, 0, 0.4);

-- GEB family: paper insulation, kraft and capacitor paper.
INSERT INTO "GEB1" ("ID", "LayerName", "Material", "LayerNumb", "Thick", "Cost") VALUES
  (1, '底层1', '青壳纸', 1, 0.13, 0),
  (2, '底层2', NULL, 0, 0, 0),
  (3, '初级层间1', '电容纸', 1, 0.03, 0),
  (4, '初级层间2', NULL, 0, 0, 0),
  (5, '初级组间1', '青壳纸', 1, 0.08, 0),
  (6, '初级组间2', NULL, 0, 0, 0),
  (7, '初级外包1', '青壳纸', 2, 0.1, 0),
  (8, '初级外包2', NULL, 0, 0, 0),
  (9, '屏蔽外包1', '青壳纸', 1, 0.08, 0),
  (10, '屏蔽外包2', '青壳纸', 1, 0.08, 0),
  (11, '屏蔽外包3', '青壳纸', 1, 0.08, 0),
  (12, '屏蔽外包4', NULL, 0, 0, 0),
  (13, '次级层间1', '电容纸', 1, 0.03, 0),
  (14, '次级层间2', NULL, 0, 0, 0),
  (15, '次级组间1', '青壳纸', 1, 0.08, 0),
  (16, '次级组间2', NULL, 0, 0, 0),
  (17, '次级外包1', '青壳纸', 2, 0.1, 0),
  (18, '次级外包2', NULL, 0, 0, 0),
  (19, '合计', NULL, 0, 0, 0.25);

-- Insulation materials: thickness mm, breakdown voltage V, withstand voltage V for 1 min,
-- dielectric strength V/um (typical catalogue figures), price yuan per kg (estimates).
INSERT INTO "IsoMaterial" ("ID", "Name", "Model", "Spec", "Thickness", "BreakVol", "EndureVol", "UnitEndureVol", "Price") VALUES
  (1, '聚酯薄膜', 'PET', '0.025mm', 0.025, 4000, 2500, 160, 30),
  (2, '聚酯薄膜', 'PET', '0.036mm', 0.036, 5500, 3000, 150, 30),
  (3, '聚酯薄膜', 'PET', '0.05mm', 0.05, 7000, 4000, 140, 28),
  (4, '聚酯薄膜', 'PET', '0.1mm', 0.1, 12000, 6000, 120, 28),
  (5, '聚酯胶带', 'PET-T', '0.06mm', 0.06, 5000, 3000, 83, 60),
  (6, '聚酰亚胺膜', 'PI', '0.025mm', 0.025, 6000, 3000, 240, 300),
  (7, '聚酰亚胺膜', 'PI', '0.05mm', 0.05, 10000, 5000, 200, 280),
  (8, '芳纶纸', 'NOMEX', '0.05mm', 0.05, 1000, 600, 20, 400),
  (9, '芳纶纸', 'NOMEX', '0.08mm', 0.08, 1600, 1000, 20, 380),
  (10, '芳纶纸', 'NOMEX', '0.13mm', 0.13, 2900, 1800, 22, 360),
  (11, '青壳纸', 'KRAFT', '0.08mm', 0.08, 700, 500, 9, 18),
  (12, '青壳纸', 'KRAFT', '0.1mm', 0.1, 900, 600, 9, 18),
  (13, '青壳纸', 'KRAFT', '0.13mm', 0.13, 1100, 700, 8.5, 18),
  (14, '电容纸', 'CAP', '0.03mm', 0.03, 450, 300, 15, 40),
  (15, 'DMD复合纸', 'DMD', '0.15mm', 0.15, 5000, 3500, 33, 50),
  (16, '黄蜡绸', '2210', '0.15mm', 0.15, 3000, 2000, 20, 45);

-- Connectors: sizes mm, rated current A, price yuan each (estimates).
INSERT INTO "Plug" ("ID", "Name", "Model", "Length", "Width", "Thickness", "Current", "Price") VALUES
  (1, '插片端子', '187', 20, 4.75, 0.5, 10, 0.05),
  (2, '插片端子', '250', 22, 6.35, 0.8, 16, 0.06),
  (3, '接线端子', 'XH2.54-2P', 5.8, 4.9, 7, 3, 0.1),
  (4, '接线端子', 'VH3.96-2P', 7.8, 7.6, 11, 7, 0.15),
  (5, '接线端子', 'VH3.96-4P', 15.7, 7.6, 11, 7, 0.25),
  (6, '焊针', 'PIN1.0', 12, 1, 1, 5, 0.02);
