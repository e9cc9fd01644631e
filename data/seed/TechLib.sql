-- Seed rows of TechLib.mdb: the pick lists of the requirement inputs, in the order offered.
-- The three transformer types select the core family; their texts must stay exactly as they are.

-- Transformer types (core family 1 EI, 2 EIF, 3 GEB).
INSERT INTO "TransformerType" ("ID", "Name") VALUES
  (1, 'EI型单相变压器(国标YEI1)'),
  (2, 'EI型单相变压器(常用)'),
  (3, 'EI型单相变压器(GEB)');

-- Certification standards.
INSERT INTO "SafeStd" ("ID", "Name") VALUES
  (1, 'UL'),
  (2, 'CSA'),
  (3, 'CE'),
  (4, 'VDE'),
  (5, 'TUV'),
  (6, 'CCC'),
  (7, 'GS'),
  (8, 'BS'),
  (9, 'SAA'),
  (10, 'PSE'),
  (11, 'KC'),
  (12, '无');

-- Flux densities, T.
INSERT INTO "MagInducIntensity" ("ID", "Value") VALUES
  (1, '1.0'),
  (2, '1.1'),
  (3, '1.2'),
  (4, '1.25'),
  (5, '1.3'),
  (6, '1.35'),
  (7, '1.4'),
  (8, '1.45'),
  (9, '1.5'),
  (10, '1.55'),
  (11, '1.6');

-- Regulations, %.
INSERT INTO "Regulation" ("ID", "Value") VALUES
  (1, '3'),
  (2, '5'),
  (3, '8'),
  (4, '10'),
  (5, '12'),
  (6, '15'),
  (7, '18'),
  (8, '20'),
  (9, '25'),
  (10, '30');

-- No-load currents, mA.
INSERT INTO "NoLoadCurrent" ("ID", "Value") VALUES
  (1, '5'),
  (2, '10'),
  (3, '15'),
  (4, '20'),
  (5, '30'),
  (6, '50'),
  (7, '80'),
  (8, '100'),
  (9, '150'),
  (10, '200'),
  (11, '300');

-- Working frequencies, Hz.
INSERT INTO "Frequency" ("ID", "Value") VALUES
  (1, '50'),
  (2, '60');

-- Primary rated voltages, V.
INSERT INTO "InputVoltage" ("ID", "Value") VALUES
  (1, '100'),
  (2, '110'),
  (3, '115'),
  (4, '120'),
  (5, '127'),
  (6, '200'),
  (7, '220'),
  (8, '230'),
  (9, '240'),
  (10, '380');

-- Secondary rated voltages, V.
INSERT INTO "OutputVoltage" ("ID", "Value") VALUES
  (1, '3'),
  (2, '5'),
  (3, '6'),
  (4, '6.3'),
  (5, '7.5'),
  (6, '9'),
  (7, '12'),
  (8, '15'),
  (9, '18'),
  (10, '24'),
  (11, '28'),
  (12, '30'),
  (13, '36'),
  (14, '48'),
  (15, '110'),
  (16, '220');

-- Secondary rated currents, A.
INSERT INTO "OutputCurrent" ("ID", "Value") VALUES
  (1, '0.05'),
  (2, '0.1'),
  (3, '0.2'),
  (4, '0.3'),
  (5, '0.5'),
  (6, '0.8'),
  (7, '1'),
  (8, '1.5'),
  (9, '2'),
  (10, '3'),
  (11, '5'),
  (12, '8'),
  (13, '10'),
  (14, '15'),
  (15, '20');

-- Current densities, A/mm2.
INSERT INTO "CurrentDensity" ("ID", "Value") VALUES
  (1, '1.5'),
  (2, '2'),
  (3, '2.2'),
  (4, '2.5'),
  (5, '2.8'),
  (6, '3'),
  (7, '3.2'),
  (8, '3.5'),
  (9, '4');

-- Lead lengths, mm.
INSERT INTO "LineLength" ("ID", "Value") VALUES
  (1, '50'),
  (2, '80'),
  (3, '100'),
  (4, '120'),
  (5, '150'),
  (6, '200'),
  (7, '250'),
  (8, '300'),
  (9, '500');

-- Length limits, mm.
INSERT INTO "TrLength" ("ID", "Value") VALUES
  (1, '40'),
  (2, '50'),
  (3, '60'),
  (4, '70'),
  (5, '80'),
  (6, '100'),
  (7, '120'),
  (8, '150'),
  (9, '200');

-- Width limits, mm.
INSERT INTO "TrWidth" ("ID", "Value") VALUES
  (1, '30'),
  (2, '40'),
  (3, '50'),
  (4, '60'),
  (5, '70'),
  (6, '80'),
  (7, '100'),
  (8, '120'),
  (9, '150');

-- Height limits, mm.
INSERT INTO "TrHeight" ("ID", "Value") VALUES
  (1, '30'),
  (2, '40'),
  (3, '50'),
  (4, '60'),
  (5, '70'),
  (6, '80'),
  (7, '100'),
  (8, '120'),
  (9, '150');

-- Weight limits, kg.
INSERT INTO "TrWeight" ("ID", "Value") VALUES
  (1, '0.1'),
  (2, '0.2'),
  (3, '0.3'),
  (4, '0.5'),
  (5, '0.8'),
  (6, '1'),
  (7, '1.5'),
  (8, '2'),
  (9, '3'),
  (10, '5'),
  (11, '10');

-- Shield foil thicknesses or wire diameters, mm.
INSERT INTO "ShieldSize" ("ID", "Value") VALUES
  (1, '0.03'),
  (2, '0.05'),
  (3, '0.08'),
  (4, '0.1'),
  (5, '0.15'),
  (6, '0.2'),
  (7, '0.25'),
  (8, '0.3');

-- Insulation classes.
INSERT INTO "IsolationClass" ("ID", "Value") VALUES
  (1, 'A'),
  (2, 'E'),
  (3, 'B'),
  (4, 'F'),
  (5, 'H');

-- Ambient temperatures, degC.
INSERT INTO "Temperature" ("ID", "Value") VALUES
  (1, '10'),
  (2, '25'),
  (3, '40'),
  (4, '55'),
  (5, '70');

-- Lead-out styles.
INSERT INTO "LineMode" ("ID", "Name") VALUES
  (1, '焊针'),
  (2, '插针'),
  (3, '引线'),
  (4, '端子'),
  (5, '飞线'),
  (6, '插片');

-- Winding methods.
INSERT INTO "WindingMode" ("ID", "Name") VALUES
  (1, '顺绕'),
  (2, '密绕'),
  (3, '乱绕'),
  (4, '分段绕'),
  (5, '并绕'),
  (6, '三明治绕');

-- Shield materials.
INSERT INTO "ShieldMaterial" ("ID", "Name") VALUES
  (1, '铜箔'),
  (2, '铝箔'),
  (3, '漆包线');

-- Test voltages for 1 min, V.
INSERT INTO "IsoVoltage" ("ID", "Name") VALUES
  (1, '500'),
  (2, '1000'),
  (3, '1500'),
  (4, '2000'),
  (5, '2500'),
  (6, '3000'),
  (7, '3750'),
  (8, '4000');

-- Encapsulations.
INSERT INTO "Pack" ("ID", "Name") VALUES
  (1, '浸漆'),
  (2, '真空浸漆'),
  (3, '环氧灌封'),
  (4, '不浸漆'),
  (5, '外壳封装');

-- Bobbin materials: name, material code, insulation class.
INSERT INTO "CobMaterial" ("ID", "Name", "Spec", "Class") VALUES
  (1, 'ABS', 'ABS-94V0', 'A'),
  (2, '尼龙66', 'PA66-94V0', 'E'),
  (3, '酚醛', 'PF2A4', 'B'),
  (4, 'PBT', 'PBT-GF30', 'F'),
  (5, 'PET', 'PET-GF30', 'F'),
  (6, 'LCP', 'LCP-GF30', 'H');

-- Safety test subjects and the tables of their requirement values.
INSERT INTO "CheckSubject" ("ID", "Name", "RelateTab") VALUES
  (1, '绝缘电阻', 'IsoResistance'),
  (2, '泄漏电流', 'LeakageCurrent'),
  (3, '爬电距离', 'SpaceReq'),
  (4, '电气间隙', 'SpaceReq'),
  (5, '温升', 'SelfTab1'),
  (6, '空载损耗', 'SelfTab2'),
  (7, '外观', 'SelfTab3');

-- Insulation resistance at 500 V d.c.
INSERT INTO "IsoResistance" ("ID", "Value") VALUES
  (1, '≥10MΩ'),
  (2, '≥50MΩ'),
  (3, '≥100MΩ'),
  (4, '≥500MΩ');

-- Leakage currents.
INSERT INTO "LeakageCurrent" ("ID", "Value") VALUES
  (1, '≤0.25mA'),
  (2, '≤0.5mA'),
  (3, '≤0.75mA'),
  (4, '≤3.5mA');

-- Creepage and clearance distances.
INSERT INTO "SpaceReq" ("ID", "Value") VALUES
  (1, '≥2.5mm'),
  (2, '≥3.0mm'),
  (3, '≥4.0mm'),
  (4, '≥5.0mm'),
  (5, '≥6.0mm'),
  (6, '≥8.0mm');

-- Temperature rises (user list 1).
INSERT INTO "SelfTab1" ("ID", "Value") VALUES
  (1, '≤60K'),
  (2, '≤75K'),
  (3, '≤90K'),
  (4, '≤95K'),
  (5, '≤115K');

-- No-load losses (user list 2).
INSERT INTO "SelfTab2" ("ID", "Value") VALUES
  (1, '≤1W'),
  (2, '≤2W'),
  (3, '≤5W'),
  (4, '≤10W');

-- Appearance (user list 3).
INSERT INTO "SelfTab3" ("ID", "Value") VALUES
  (1, '合格'),
  (2, '无损伤');
