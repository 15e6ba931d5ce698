// A department's books, accounts, item natures and receipts for income voucher gatherings.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "collection/income_vouchers/IncomeGathering.h"
#include "platform/Clock.h"

#include <map>

// Common ground for the gathering, saving and screen tests. The defaults of `receipt` match those
// of `cash`: department D1, method 现金, dated before the cut-off. A test therefore names just the
// columns in which its receipt departs from one that is gathered whole.
class IncomeGatheringFixture : public DbFixture {
protected:
    void SetUp() override
    {
        // The inserts below go through the base fixture's database, so its set-up has to come
        // first.
        DbFixture::SetUp();
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('FP', '普通发票', 0, '发票')");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('DE', '定额收据', 1, '收据')");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 起始编号, 终止编号) VALUES ('B1', 'FP', '0001', '0500')");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 起始编号, 终止编号) VALUES ('B2', 'DE', '001', '200')");
        // Book BX names type ZZ, which has no row in 票据类型, so its receipts have no class to be
        // found.
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 起始编号, 终止编号) VALUES ('BX', 'ZZ', '1', '9')");
        for (const auto& [code, name] : std::map<QString, QString>{{"A1", "收当年物业费"}, {"A2", "收历年物业费"}, {"A3", "预收当年物业费"},
                                                                    {"A4", "预收明年物业费"}, {"T1", "应交增值税"}, {"O1", "其他收入"},
                                                                    {"F1", "手续费"}})
            exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)", {code, name});
        // Item 01 has four accounts, one for each nature. Which one is credited depends on the
        // receivable's month against the cut-off.
        const char* natures[][2] = {{"收当年", "A1"}, {"收历年", "A2"}, {"预收当年", "A3"}, {"预收明年", "A4"}};
        for (const auto& n : natures)
            exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '物业费', ?, ?)",
                 {QString::fromUtf8(n[0]), QString::fromUtf8(n[1])});
    }

    // A receipt of department D1 paid in cash; `set` overrides or adds columns.
    qint64 receipt(const QString& book, const QString& number, const QString& amount, const QString& tax,
                   const std::map<QString, QVariant>& set = {})
    {
        std::map<QString, QVariant> c{{"入库单编号", book}, {"票据编号", number}, {"开票部门编号", "D1"}, {"收款方式", "现金"},
                                      {"开票日期", "2016-06-10 09:00:00"}, {"收款日期", "2016-06-10 09:00:00"},
                                      {"金额", amount}, {"税额", tax}, {"付款人", "甲"}, {"地址", "1-101"}};
        // Assignment by key replaces a default column or adds a new one, so no column can appear
        // twice in the insert.
        for (const auto& [k, v] : set) c[k] = v;
        QStringList names, marks;
        QVariantList values;
        // Names, marks and values grow in one pass over the map, which keeps the nth placeholder
        // on the nth column.
        for (const auto& [k, v] : c) {
            names << k;
            marks << "?";
            values << v;
        }
        return db().insert("INSERT INTO 票据 (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
    }
    // A line of another item (非日常 1) on account O1 with its VAT on T1.
    void otherLine(qint64 receiptId, const QString& amount, const QString& tax, const QString& item = "车位费")
    {
        // The line repeats its receipt's book and number, so they are read back and not passed in
        // again.
        const auto r = db().queryOne("SELECT 入库单编号, 票据编号 FROM 票据 WHERE ID = ?", {receiptId});
        // The amount includes the tax: 106 with tax 6 is later credited as 100 on O1 and 6 on T1.
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 金额, 税额, 科目代号, 应税科目, 收费项目代号, 非日常)"
             " VALUES (?, ?, ?, ?, ?, ?, 'O1', 'T1', '09', 1)",
             {r->value(0), r->value(1), receiptId, item, amount, tax});
    }
    // A receipt as `receipt` makes it, with one line of another item carrying its amount and tax.
    qint64 receiptWithLine(const QString& book, const QString& number, const QString& amount, const QString& tax,
                           const std::map<QString, QVariant>& set = {})
    {
        const qint64 id = receipt(book, number, amount, tax, set);
        otherLine(id, amount, tax);
        return id;
    }
    // A daily line of item 01 and the receivable it paid, under the receipt's method.
    void dailyLine(qint64 receiptId, const QString& month, const QString& due, const QVariant& income, const QString& tax = "0")
    {
        const auto r = db().queryOne("SELECT 入库单编号, 票据编号, 收款方式 FROM 票据 WHERE ID = ?", {receiptId});
        // The same `due` becomes the line's amount here and the receivable's ZJ_JE below, so the
        // two tables agree.
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 金额, 税额, 科目代号, 应税科目, 收费项目代号, 非日常)"
             " VALUES (?, ?, ?, '物业费', ?, ?, 'A1', 'T1', '01', 0)",
             {r->value(0), r->value(1), receiptId, due, tax});
        // The receivable is tied to the receipt by book and number, not by ID. `income` goes to
        // 收入, where 0 or null makes the gathering fall back on the amount due.
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 票据入库单编号, 发票号码, 收款方式)"
             " VALUES (1, '01', ?, ?, ?, '2016-06-10', ?, ?, ?)",
             {month, due, income, r->value(0), r->value(1), r->value(2)});
    }

    static IncomeGatheringRequest cash(const QDate& cutOff = QDate(2016, 6, 15))
    {
        // No fee is set here; tests that need one fill in the fee account, its kind and its value.
        IncomeGatheringRequest r;
        r.deptCode = "D1";
        r.cutOff = cutOff;
        r.methods = QStringList{"现金"};
        r.methodName = "现金";
        r.userId = "0101";
        return r;
    }
    IncomeGathering gather(const IncomeGatheringRequest& r) { return GatherIncomeVoucher(db(), r); }

    // The gathered lines as "summary|code|amount".
    static QStringList lineTexts(const IncomeGathering& g)
    {
        QStringList out;
        for (const VoucherPage& p : g.pages)
            for (const auto& l : p.lines)
                if (l) out << l->summary + '|' + l->accountCode + '|' + l->credit->toString();
        return out;
    }
    // Temporary tables left on the connection.
    int tempTables(Db& on)
    {
        // SQLite lists temporary tables in a catalogue of the connection itself, while PostgreSQL
        // keeps them in schemas whose names start with pg_temp.
        if (on.engine() == Db::Engine::SQLite) return on.scalar("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'").toInt();
        return on.scalar("SELECT COUNT(*) FROM pg_tables WHERE schemaname LIKE 'pg_temp%'").toInt();
    }

    // Today is 2016-06-15, the same day as the default cut-off; the screen tests expect it as the
    // submission date.
    FixedClock clock_{QDateTime(QDate(2016, 6, 15), QTime(10, 0, 0))};
};
