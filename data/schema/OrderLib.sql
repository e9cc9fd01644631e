-- Customer and order book. Every value is stored as the text of its window box; CusID is
-- the number the database gives a new order.

CREATE TABLE "Customer" (
  "CustCode" TEXT(36),
  "Customer" TEXT(36),
  "Addr"     TEXT(50),
  "Linker"   TEXT(20),
  "Phone"    TEXT(16),
  "Fax"      TEXT(16),
  "EURL"     TEXT(50),
  "PostCode" TEXT(6),
  "mPhone"   TEXT(16)
);

CREATE TABLE "Order" (
  "CusID"      COUNTER,
  "OrderNum"   TEXT(20),
  "Customer"   TEXT(36),
  "Number"     TEXT(20),
  "OrderDate"  TEXT(20),
  "OverDate"   TEXT(20),
  "OverAddr"   TEXT(50),
  "UnitPrice"  TEXT(20),
  "PackType"   TEXT(20),
  "PackCost"   TEXT(20),
  "PickUpType" TEXT(20),
  "Carriage"   TEXT(20),
  "SubTotal"   TEXT(20),
  "Total"      TEXT(20),
  "PayType"    TEXT(20),
  "Advance"    TEXT(20),
  "Arrearage"  TEXT(20),
  "RepayDate"  TEXT(20)
);

-- Query categories: label shown in the query list and the Order field it searches.
CREATE TABLE "OrderTitle" (
  "SubText" TEXT(20),
  "Title"   TEXT(20)
);

-- Pick lists of the order boxes; each table has one field of its own name.
CREATE TABLE "OverAddr" (
  "OverAddr" TEXT(50)
);

CREATE TABLE "PackType" (
  "PackType" TEXT(20)
);

CREATE TABLE "PayType" (
  "PayType" TEXT(20)
);

CREATE TABLE "PickUpType" (
  "PickUpType" TEXT(20)
);
