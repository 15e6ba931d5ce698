// Receipts with lines, receivables and collections for the void and reopen tests.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "data/receipts/ReceiptVoiding.h"

#include <QDate>

class ReceiptVoidingFixture : public DbFixture {
protected:
    // A receipt of book B1 issued by D1 on 2024-03-05 to 王五 for 30.00; paid that day unless
    // preIssued. It has two lines, two receivables and one 实际收款表 row.
    qint64 issuedReceipt(const QString& number, bool preIssued = false)
    {
        const qint64 id = db().insert(
            "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 开票人, 付款人, 金额, 税额, 管理处, 收款日期, 收款人,"
            " 收款方式, 预开, 备注) VALUES ('B1', ?, 'D1', '2024-03-05 10:00:00', '张敏', '王五', 30, 1.5, 'G1', ?, ?, ?, ?, '留')",
            {number, preIssued ? QVariant(QMetaType(QMetaType::QString)) : QVariant("2024-03-05 10:00:00"),
             preIssued ? QVariant(QMetaType(QMetaType::QString)) : QVariant("张敏"),
             preIssued ? QVariant(QMetaType(QMetaType::QString)) : QVariant("现金"), preIssued ? 1 : 0});
        for (const char* item : {"物业费", "水费"})
            exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额) VALUES (?, 'B1', ?, ?, 15)", {id, number, item});
        for (const char* month : {"202402", "202403"})
            exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号)"
                 " VALUES (1, '01', ?, 15, ?, '现金', '张敏', ?, 'B1')",
                 {month, preIssued ? QVariant(QMetaType(QMetaType::QString)) : QVariant("2024-03-05 10:00:00"), number});
        exec("INSERT INTO 实际收款表 (入库单编号, 票据编号) VALUES ('B1', ?)", {number});
        return id;
    }

    data::receipts::ShownReceipt shownNow(qint64 id)
    {
        return data::receipts::ShownReceiptOf(
            *db().queryOne(QStringLiteral("SELECT %1 FROM 票据 WHERE ID = ?").arg(data::receipts::ShownReceiptSelectList()), {id}));
    }

    data::receipts::ReceiptVoidRequest voidOf(const QString& number, const data::receipts::ShownReceipt& shown)
    {
        return {QStringLiteral("B1"), number, shown, QDate(2024, 6, 1), QStringLiteral("数据错误"), QStringLiteral("李四")};
    }

    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    // Receivables of the book and number still pointing to the receipt.
    int pointing(const QString& number)
    {
        return count("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = 'B1' AND 发票号码 = ?", {number});
    }
    // Everything of the fixture's tables, to compare before and after a refused change.
    QString snapshot()
    {
        QString all;
        for (const char* sql : {"SELECT * FROM 票据 ORDER BY ID", "SELECT * FROM 票据开票数据 ORDER BY ID", "SELECT * FROM WYZJ ORDER BY ZJ_ID",
                                "SELECT * FROM 实际收款表 ORDER BY ID"})
            for (const Row& r : db().query(QString::fromUtf8(sql))) {
                for (int c = 0; c < r.count(); ++c) all += r.text(c) + QLatin1Char('|');
                all += QLatin1Char('\n');
            }
        return all;
    }

    static bool alwaysOpen(const QDate&) { return true; }
};
