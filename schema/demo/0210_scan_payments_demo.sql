-- The demo's scan payments go to the stand-in service its installation starts; each start points
-- this row at the stand-in's port, and until then it reaches no service.
INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', 'http://127.0.0.1:0/scanpay');
