// The collection summary's company on top of the collection fixture: house natures 1 住宅 and
// 2 商铺, a second household in office 9, receivables with nature, payment and refund, and
// opening balances with their receipts. The start year of the usual range is 2023.
#pragma once
#include "CollectionFixture.h"

#include "reports/summaries/CollectionSummaryRows.h"

// Prepares receivables and opening balances for the collection summary and the selection that
// reads them. A receivable left at its defaults falls inside the range, natures, items and methods
// of `october()`, so a test needs to change only the field it is about.
class SummaryFixture : public CollectionFixture {
protected:
    void SetUp() override
    {
        CollectionFixture::SetUp();
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '住宅')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('2', '商铺')");
        const qint64 b9 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('9', '9', '号楼')", {}, "L_ID");
        const qint64 r9 = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '901')", {b9}, "S_ID");
        // Building, room and household are inserted in this order because each needs the id
        // returned by the one before.
        household9 = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '周九')", {r9}, "ZH_ID");
    }

    struct Receivable {
        qint64 zh = 0;          // 0: the office-10 household
        QString item = "01";
        QString nature = "1";
        QString month = "202310";
        QString amount = "100";
        QVariant paid = "2023-10-05 09:00:00";
        QVariant refunded = {};
        QString method = "现金";
        QString collector = "张三";
    };
    void receivable(const Receivable& r)
    {
        // An unset QVariant is bound as NULL, so by default the receivable has a payment date but
        // no refund date.
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, FWXZ_DH, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, 收款方式, 收款人) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {r.zh ? r.zh : household, r.item, r.nature, r.month, r.amount, r.paid, r.refunded, r.method, r.collector});
    }
    // The balance row itself is written with 0; the amount goes into a WYSZ row tied to it by
    // QC_ID, so the balance must be inserted first. Unlike `receivable()`, a `zh` of 0 is not
    // replaced here.
    void opening(qint64 zh, const QString& item, const QString& nature, const QString& amount, const QString& day)
    {
        const qint64 id = db().insert("INSERT INTO WYZQ (ZH_ID, QC_LX, FWXZ_DH, QC_yszj) VALUES (?, ?, ?, 0)",
                                      {zh, item, nature}, "QC_ID");
        exec("INSERT INTO WYSZ (QC_ID, SZ_szrq, SZ_Je) VALUES (?, ?, ?)", {id, day, amount});
    }

    reports::CollectionSummarySelection october() const
    {
        reports::CollectionSummarySelection s;
        s.from = QDate(2023, 10, 1);
        s.to = QDate(2023, 10, 31);
        s.startYear = "2023";
        s.natureCodes = {"1", "2"};
        s.itemCodes = {"01", "02", "03"};
        s.methods = {"现金", "微信"};
        return s;
    }
    static reports::CollectionSummaryMatrix matrixOf3x2()
    {
        return reports::CollectionSummaryMatrix({{"01", "物业费"}, {"02", "停车费"}, {"03", "水费"}}, {"1 住宅", "2 商铺"});
    }

    // Valid only after `SetUp()`; while still 0, `receivable()` would take it for the office-10
    // household.
    qint64 household9 = 0;
};
