-- The workstation that asked the device for an invoice: an issue whose answer was never recorded
-- is looked for there, not while another workstation is still waiting for its own answer.
ALTER TABLE 发票请求流水号 ADD COLUMN 开票机器硬盘ID VARCHAR(60);
