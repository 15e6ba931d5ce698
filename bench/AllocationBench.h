// The allocation benches' common run on SQLite: the generated estate copied in with the program's
// own connection, then best of five rounds of a screen's "确定" and "生成应收" against the same work
// sent bare through the engine's client library, with their statement counts. Exits 1 when the
// allocation exceeds a ratio of 6, the billing 3, or either sends one statement per 100 lines; 2
// when it cannot run.
#pragma once
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Clock.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <stdexcept>

inline constexpr int kBenchRounds = 5;
inline constexpr double kBenchAllocationLimit = 6.0;
inline constexpr double kBenchBillingLimit = 3.0;

// One statement sent bare through the engine, its rows stepped through.
inline void BareExec(BareStatements& bare, const QString& sql, const QVariantList& params = {}) { bare.query(sql, params); }

// The rows inserted in one statement: SQLite reads them as one JSON array.
inline void BareInsertJson(BareStatements& bare, const QString& table, const QStringList& columns, const QJsonArray& rows)
{
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) values << QStringLiteral("value->>%1").arg(i);
    BareExec(bare, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM json_each(?)").arg(table, columns.join(", "), values.join(", ")),
             {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
}

// A record's line as its reload reads it back.
struct BareAllocationLine {
    qint64 id = 0, room = 0, household = 0, receivable = 0;
    QString label, name, kind, item, account;
    double area = 0, share = 0, price = 0, amount = 0;
};

// One office of 1,000 buildings of 30 rooms (30,000 households, every 50th room without one),
// 300,000 receivable rows of five other items, the kind's daily item and an open row of it for half
// the households; `own` adds the kind's settings in the same transaction.
inline void PrepareAllocationBenchEstate(Db& db, const QString& item, const QString& itemName,
                                         const std::function<void(Db&)>& own)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 1000;
    shape.householdsPerBuilding = 30;
    shape.items = 5;
    shape.receivableMonths = 2;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '物业管理费收入') ON CONFLICT DO NOTHING");
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES (?, ?, '日常收费', '5101')", {item, itemName});
    own(db);
    db.exec("DELETE FROM 业主表 WHERE S_ID % 50 = 0");
    db.exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX) SELECT ZH_ID, ?, ?, 10, '壹拾圆整' FROM 业主表 "
            "WHERE ZH_ID % 2 = 0",
            {item, Today().toString("yyyyMM")});
    t.commit();
}

// (2) bare: a record's receivable writes sent as set statements (claim, UPDATE … FROM of the open
// rows, INSERT … SELECT of the others with `nature` as FWXZ_DH, the links) in one transaction.
inline void BareAllocationBilling(BareStatements& bare, const QString& header, const QString& detail, const QString& item,
                                  const QString& word, const QString& nature, const QString& number, const QString& month)
{
    bare.begin();
    BareExec(bare, QStringLiteral("UPDATE %1 SET 应收生成 = 1 WHERE 编号 = ? AND (应收生成 IS NULL OR 应收生成 = 0)").arg(header), {number});
    BareExec(bare, QStringLiteral("UPDATE WYZJ SET ZJ_JE = ZJ_JE + d.je, 费用说明 = COALESCE(费用说明, '') || ' [%2分摊：金额' || d.je || ']' "
                                  "FROM (SELECT ZH_ID, SUM(分摊金额) AS je FROM %1 WHERE 记录编号 = ? AND ZH_ID IS NOT NULL "
                                  "GROUP BY ZH_ID) AS d WHERE WYZJ.ZH_ID = d.ZH_ID AND WYZJ.ZJ_LX = ? AND WYZJ.ZJ_CNY = ? "
                                  "AND WYZJ.ZJ_SKRQ IS NULL AND WYZJ.发票号码 IS NULL")
                       .arg(detail, word),
               {number, item, month});
    BareExec(bare, QStringLiteral("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, FWXZ_DH, ZJ_JE, 费用说明) SELECT D.ZH_ID, ?, ?, %3, "
                                  "D.分摊金额, '[%2分摊：金额' || D.分摊金额 || ']' FROM %1 D WHERE D.记录编号 = ? "
                                  "AND D.ZH_ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM WYZJ W WHERE W.ZH_ID = D.ZH_ID AND W.ZJ_LX = ? "
                                  "AND W.ZJ_CNY = ? AND W.ZJ_SKRQ IS NULL AND W.发票号码 IS NULL)")
                       .arg(detail, word, nature),
               {item, month, number, item, month});
    BareExec(bare, QStringLiteral("UPDATE %1 SET ZJ_ID = w.id FROM (SELECT ZH_ID, MIN(ZJ_ID) AS id FROM WYZJ "
                                  "WHERE ZJ_LX = ? AND ZJ_CNY = ? AND ZJ_SKRQ IS NULL GROUP BY ZH_ID) AS w "
                                  "WHERE %1.ZH_ID = w.ZH_ID AND %1.记录编号 = ?")
                       .arg(detail),
               {item, month, number});
    bare.commit();
}

struct AllocationBenchCase {
    QString headerTable, detailTable;
    QString item;                                  // the kind's charge item, open at 10.00 for half the households
    const char* confirmWhat;                       // the allocation's report line
    std::function<void()> openPanel;               // untimed: "新分摊" and the typed boxes
    std::function<QString()> confirm;              // "确定"; the record number shown
    std::function<void()> bill;                    // "生成应收"
    // The same work sent bare through the engine, for a record number and month.
    std::function<void(BareStatements&, const QString&, const QString&)> bareAllocation, bareBilling;
    std::shared_ptr<void> screen;                  // kept while the rounds run
};

inline int RunAllocationBench(int argc, char** argv, const char* name, const std::function<void(Db&)>& prepare,
                              const std::function<AllocationBenchCase()>& open)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setUserSettingsFile(dir.filePath("user.ini"));
    setProgramFolders(dir.path(), dir.path());
    MessageScript answers;
    Session session;
    try {
        const QString file = QDir(dir.path()).filePath("program.db");
        {
            auto generated = OpenBenchDatabase(dir.path());
            prepare(*generated);
            generated->exec("VACUUM INTO '" + file + "'");
        }
        gConnectionString = "Provider=SQLite;Data Source=" + file;
        if (!OpenConnection()) return 2;
        currentUser().gProjectAuditRight = true;
        const QString month = Today().toString("yyyyMM");
        const qint64 highest = db().scalar("SELECT MAX(ZJ_ID) FROM WYZJ").toLongLong();
        const AllocationBenchCase c = open();
        BareStatements bare(db());
        // The receivables as generated: the kind's rows open at 10.00 without a remark.
        const auto resetReceivables = [&] {
            BareExec(bare, "DELETE FROM WYZJ WHERE ZJ_ID > ?", {highest});
            BareExec(bare, "UPDATE WYZJ SET ZJ_JE = 10, ZJ_DX = '壹拾圆整', 费用说明 = NULL WHERE ZJ_LX = ?", {c.item});
        };
        const auto removeRecord = [&](const QString& number) {
            BareExec(bare, "DELETE FROM " + c.detailTable + " WHERE 记录编号 = ?", {number});
            BareExec(bare, "DELETE FROM " + c.headerTable + " WHERE 编号 = ?", {number});
        };
        const auto unbill = [&](const QString& number) {
            resetReceivables();
            BareExec(bare, "UPDATE " + c.headerTable + " SET 应收生成 = NULL WHERE 编号 = ?", {number});
            BareExec(bare, "UPDATE " + c.detailTable + " SET ZJ_ID = NULL WHERE 记录编号 = ?", {number});
        };

        QString number;
        qint64 allocationStatements = 0, billingStatements = 0;
        const double allocationMs = BestMillisecondsAfter(
            kBenchRounds,
            [&] {
                if (!number.isEmpty()) removeRecord(number);
                c.openPanel();
                answers.clear();
            },
            [&] { allocationStatements = StatementsOf(db(), [&] { number = c.confirm(); }); });
        const QStringList allocationMessages = answers.texts();
        const int lines = db().scalar("SELECT count(*) FROM " + c.detailTable + " WHERE 记录编号 = ?", {number}).toInt();

        QStringList billMessages;
        const double billingMs = BestMillisecondsAfter(
            kBenchRounds,
            [&] {
                unbill(number);
                answers.clear();
            },
            [&] {
                billingStatements = StatementsOf(db(), c.bill);
                billMessages = answers.texts();
            });
        const int linked =
            db().scalar("SELECT count(*) FROM " + c.detailTable + " WHERE 记录编号 = ? AND ZJ_ID IS NOT NULL", {number}).toInt();

        const QString bareNumber = QStringLiteral("BARE-1");
        const double bareAllocationMs = BestMillisecondsAfter(
            kBenchRounds, [&] { removeRecord(bareNumber); }, [&] { c.bareAllocation(bare, bareNumber, month); });
        const double bareBillingMs = BestMillisecondsAfter(
            kBenchRounds, [&] { unbill(bareNumber); }, [&] { c.bareBilling(bare, bareNumber, month); });

        const int bareLines = db().scalar("SELECT count(*) FROM " + c.detailTable + " WHERE 记录编号 = ?", {bareNumber}).toInt();
        const int bareLinked =
            db().scalar("SELECT count(*) FROM " + c.detailTable + " WHERE 记录编号 = ? AND ZJ_ID IS NOT NULL", {bareNumber}).toInt();

        std::printf("lines: %d, linked: %d\n", lines, linked);
        bool ok = allocationMessages.isEmpty() && billMessages.value(billMessages.size() - 1) == "应收生成完成"
                  && lines > 29000 && linked > 28000;
        if (bareLines != lines || bareLinked != linked) {
            std::printf("bare lines: %d, linked: %d, not the screen's\n", bareLines, bareLinked);
            ok = false;
        }
        if (!ok)
            std::printf("not allocated and billed in full: %s | %s\n", qPrintable(allocationMessages.join(" / ")),
                        qPrintable(billMessages.join(" / ")));
        ok = ReportRatio(c.confirmWhat, allocationMs, bareAllocationMs, kBenchAllocationLimit) && ok;
        ok = ReportRatio("(2) 生成应收", billingMs, bareBillingMs, kBenchBillingLimit) && ok;
        ok = ReportStatements("(1) statements", allocationStatements, lines / 100) && ok;
        ok = ReportStatements("(2) statements", billingStatements, lines / 100) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s %s\n", name, e.what(), qPrintable(ErrorDescription(e)));
        return 2;
    }
}
