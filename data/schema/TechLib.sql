-- Pick lists of the requirement inputs. Every table starts with the record number ID; the
-- value lists carry Value, the name lists Name. Entries are offered in stored order.

CREATE TABLE "TransformerType" (
  "ID"   COUNTER,
  "Name" TEXT(30)
);

CREATE TABLE "SafeStd" (
  "ID"   COUNTER,
  "Name" TEXT(30)
);

CREATE TABLE "MagInducIntensity" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "Regulation" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "NoLoadCurrent" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "Frequency" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "InputVoltage" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "OutputVoltage" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "OutputCurrent" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "CurrentDensity" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "LineLength" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "TrLength" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "TrWidth" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "TrHeight" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "TrWeight" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "ShieldSize" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "IsolationClass" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "Temperature" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "LineMode" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "WindingMode" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "ShieldMaterial" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "IsoVoltage" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "Pack" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

-- Bobbin materials: name, material code and insulation class letter.
CREATE TABLE "CobMaterial" (
  "ID"    COUNTER,
  "Name"  TEXT(20),
  "Spec"  TEXT(20),
  "Class" TEXT(2)
);

-- Safety test subjects; RelateTab names the table whose Value lists the subject's requirements.
CREATE TABLE "CheckSubject" (
  "ID"        COUNTER,
  "Name"      TEXT(20),
  "RelateTab" TEXT(30)
);

-- Requirement values of the safety test subjects, reached through CheckSubject.RelateTab.

CREATE TABLE "IsoResistance" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "LeakageCurrent" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "SpaceReq" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "SelfTab1" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "SelfTab2" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);

CREATE TABLE "SelfTab3" (
  "ID"    COUNTER,
  "Value" TEXT(20)
);
