-- Seed rows of OrderLib.mdb: one sample customer and one sample order (the order book needs
-- at least one record in each), the query categories and the pick lists of the order boxes.

INSERT INTO "Customer" ("CustCode", "Customer", "Addr", "Linker", "Phone", "Fax", "EURL", "PostCode", "mPhone") VALUES
  ('C0001', '示例电子有限公司', '广东省深圳市宝安区示例路1号', '张工', '0755-00000000', '0755-00000001', 'sales@example.com', '518000', '13800000000');

INSERT INTO "Order" ("CusID", "OrderNum", "Customer", "Number", "OrderDate", "OverDate", "OverAddr", "UnitPrice", "PackType", "PackCost", "PickUpType", "Carriage", "SubTotal", "Total", "PayType", "Advance", "Arrearage", "RepayDate") VALUES
  (1, '20240101001', '示例电子有限公司', '100', '2024-01-01', '2024-01-20', '客户仓库', '25', '纸箱', '50', '送货', '80', '2500', '2630', '月结', '0', '2630', '2024-02-28');

-- Query categories: the label shown and the Order field searched.
INSERT INTO "OrderTitle" ("SubText", "Title") VALUES
  ('订单号', 'OrderNum'),
  ('客户', 'Customer'),
  ('订货日期', 'OrderDate'),
  ('交货日期', 'OverDate'),
  ('交货地点', 'OverAddr'),
  ('付款方式', 'PayType'),
  ('订货数量', 'Number'),
  ('产品总价', 'SubTotal');

INSERT INTO "OverAddr" ("OverAddr") VALUES
  ('客户仓库'),
  ('客户工厂'),
  ('本厂'),
  ('物流中心');

INSERT INTO "PackType" ("PackType") VALUES
  ('纸箱'),
  ('木箱'),
  ('托盘'),
  ('吸塑盘');

INSERT INTO "PayType" ("PayType") VALUES
  ('现金'),
  ('月结'),
  ('货到付款'),
  ('预付款'),
  ('银行转账');

INSERT INTO "PickUpType" ("PickUpType") VALUES
  ('送货'),
  ('自提'),
  ('快递'),
  ('物流托运');
