// Receivables with notices: open rows are added per household, item and month.
#pragma once
#include "ReceivablesFixture.h"

#include "platform/Money.h"
#include "receivables/NoticeData.h"

// Adds charge rows to WYZJ and reads back what a notice run left behind, so that tests can compare
// plain strings and ids. A test keeps the id returned for a row, builds a selection, runs the code
// under test, then reads HBDD for the notices and HBDJHM for the link from row to notice. The
// database is the state shared by these steps, so rows must be added before the run.
class NoticeFixture : public ReceivablesFixture {
protected:
    qint64 addRow(qint64 household, const QString& item, const QString& month, const QString& amount,
                  const QVariant& remark = QVariant(), const QVariant& paidAt = QVariant())
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?, ?)",
                           {household, item, month, amount, remark, paidAt}, "ZJ_ID");
    }

    static NoticeSelection selectionOf(std::vector<qint64> households, QStringList items = {"001"},
                                       bool differenceOnly = false)
    {
        NoticeSelection s;
        s.items = std::move(items);
        s.households = std::move(households);
        s.differenceOnly = differenceOnly;
        return s;
    }

    // Every notice as "household first-last amount capitals items", in number order.
    QStringList notices()
    {
        QStringList out;
        // HB_ID order makes the list comparable as a whole. An amount that does not convert to
        // Money is shown as a default Money, so it does not stop the listing.
        for (const Row& r : db().query("SELECT ZH_ID, ZJ_CNY, ZJ_CNY1, JinE, DaXie, LXTJ FROM HBDD ORDER BY HB_ID"))
            out << QStringLiteral("%1 %2-%3 %4 %5 %6")
                       .arg(r.text("ZH_ID"), r.text("ZJ_CNY"), r.text("ZJ_CNY1"),
                            Money::fromVariant(r.value("JinE")).value_or(Money()).toString(), r.text("DaXie"),
                            r.text("LXTJ"));
        return out;
    }

    // Takes the ZJ_ID that addRow returned.
    QVariant noticeOf(qint64 rowId) { return db().scalar("SELECT HBDJHM FROM WYZJ WHERE ZJ_ID = ?", {rowId}); }
};
