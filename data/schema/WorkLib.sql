-- Work lists: lead colours, the four lead-number lists and the production teams.

-- Lead colours: background colour Red/Green/Blue and readable text colour mRed/mGreen/mBlue,
-- components 0..255. A colour value of 0 means "default colour" in the grids, so black is
-- stored as 1, 0, 0.
CREATE TABLE "Color" (
  "ID"     COUNTER,
  "Name"   TEXT(20),
  "Red"    LONG,
  "Green"  LONG,
  "Blue"   LONG,
  "mRed"   LONG,
  "mGreen" LONG,
  "mBlue"  LONG
);

CREATE TABLE "NumbTabSN" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "NumbTabEN" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "NumbTabMix" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "NumbTabSelf" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);

CREATE TABLE "Group" (
  "ID"   COUNTER,
  "Name" TEXT(20)
);
