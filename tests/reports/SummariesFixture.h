// The collection summaries' fixture on top of the daily reports' one: house natures, a neighbour
// in room 102 and a helper writing receivables with their settlement, adjustment, refund and
// back-generation dates.
#pragma once
#include "DailyReportFixture.h"

struct Wyzj {
    QVariant household;
    QString item = "01";
    QString month;
    QString amount = "10";
    QVariant paidAt = {}, settled = {}, adjusted = {}, refunded = {}, backGenerated = {};
    QString nature = "1";
    QVariant invoice = {}, lease = {}, rented = {};
};

class SummariesFixture : public DailyReportFixture {
protected:
    void SetUp() override
    {
        DailyReportFixture::SetUp();
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '住宅'), ('2', '商铺')");
        exec("UPDATE 室表 SET 建筑面积 = 88.5 WHERE S_ID = ?", {room101});
        neighbour = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '李雷')", {room102}, "ZH_ID");
    }
    void wyzj(const Wyzj& w)
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ, FWXZ_DH, "
             "发票号码, ZL_ID, DJ_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {w.household, w.item, w.month, w.amount, w.paidAt, w.settled, w.adjusted, w.refunded, w.backGenerated,
              w.nature, w.invoice, w.lease, w.rented});
    }
    qint64 neighbour = 0;
};
