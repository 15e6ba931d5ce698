-- The receivable adjustment screens: the allocation mark of readings, the invoice date the parking
-- panel keeps, the parking columns its trees and listings read, and the closed-period lookups.

ALTER TABLE 单元抄表信息 ADD COLUMN 分摊 INTEGER DEFAULT 0;
ALTER TABLE WYZJ ADD COLUMN 开票日期 VARCHAR(19);
ALTER TABLE 车位说明表 ADD COLUMN ZH_ID INTEGER;
ALTER TABLE 车位申请登记表 ADD COLUMN 停车证编号 VARCHAR(50);
ALTER TABLE 车位申请登记表 ADD COLUMN 注销日期 VARCHAR(19);
ALTER TABLE 车库名 ADD COLUMN 车位编号字 VARCHAR(20);
ALTER TABLE 车位产权 ADD COLUMN 收费项目 VARCHAR(20);

CREATE INDEX IF NOT EXISTS 封帐_管理处_年月 ON 封帐 (管理处, 封帐年月);
CREATE INDEX IF NOT EXISTS 封帐_部门_年月 ON 封帐 (职能部门代号, 封帐年月);
