// The older settlement's tests: a household of 甲路5号 101 with receivable rows and opening
// balances added by each test, and the posting of its classification as the screen hands it over.
#pragma once
#include "../ReceivablesFixture.h"

#include "receivables/older_settlement/OlderSettlementData.h"

class OlderSettlementFixture : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        household = addHousehold("101", "王小明");
    }

    // A row of the household; paid and settled dates "" for none.
    qint64 addRow(const QString& item, const QString& month, const QString& amount, const QString& paidAt = "",
                  const QString& settledOn = "", const QString& invoice = "")
    {
        const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_HM, ZJ_SKRQ, ZJ_JZRQ, 发票号码) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {household, item, month, amount, month + item, orNull(paidAt), orNull(settledOn),
                            orNull(invoice)},
                           "ZJ_ID");
    }
    qint64 addOpening(const QString& item, const QVariant& amount)
    {
        return db().insert("INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH) VALUES (?, ?, ?, '01')",
                           {household, item, amount}, "QC_ID");
    }
    void addReceipt(qint64 balance, const QString& amount)
    {
        exec("INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je) VALUES (?, '202501', '2025-01-10', ?)", {balance, amount});
    }

    // The household listed and classified as "结帐" does, settlement and adjustment "yyyy-MM-dd".
    OlderSettlementPosting classified(const QString& settlement = "2026-03-31", const QString& adjustment = "2026-05-10",
                                      const std::optional<QString>& item = std::nullopt)
    {
        OlderSettlementPosting p;
        p.householdId = household;
        p.item = item;
        p.rows = OlderSettlementRowsOfHousehold(db(), household, item);
        p.openings = OpeningBalancesOfHousehold(db(), household, item);
        p.classification = ClassifyOlderSettlement(p.rows, p.openings, settlement.left(4) + settlement.mid(5, 2),
                                                   adjustment.left(4) + adjustment.mid(5, 2));
        p.settlementDate = settlement;
        p.adjustmentDate = adjustment;
        p.userId = "1001";
        p.today = "2026-03-15";
        return p;
    }

    // Every row of WYZJ and WYSZ, every column, to show that nothing was written.
    QStringList everything()
    {
        QStringList rows;
        for (const char* table : {"WYZJ ORDER BY ZJ_ID", "WYSZ ORDER BY SZ_ID"})
            for (const Row& r : db().query(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table))) {
                QStringList cells;
                for (int i = 0; i < r.count(); ++i) cells << r.text(i);
                rows << cells.join('|');
            }
        return rows;
    }

    // The columns the posting writes on a row, "|"-joined; "gone" when the row is deleted.
    QString written(qint64 id)
    {
        const auto r = db().queryOne("SELECT ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, 收款人ID, CZY_ID, interacted, updatedate "
                                     "FROM WYZJ WHERE ZJ_ID = ?",
                                     {id});
        if (!r) return "gone";
        QStringList cells;
        for (int i = 0; i < r->count(); ++i) cells << r->text(i);
        return cells.join('|');
    }

    // A statement on `table` that fails (a trigger), to force a failure part-way.
    void failInserts(const QString& table)
    {
        if (onPostgres()) {
            exec("CREATE FUNCTION old_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                 "LANGUAGE plpgsql");
            exec(QStringLiteral("CREATE TRIGGER old_refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION old_refuse()")
                     .arg(table));
        } else {
            exec(QStringLiteral("CREATE TRIGGER old_refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(table));
        }
    }

    static Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

    qint64 household = 0;
};
