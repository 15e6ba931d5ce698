// The elevator allocation of a large apartment office on SQLite: 1,000 buildings of 30 rooms
// (30,000 households, every 50th room without one, two segments), 300,000 receivable rows of other
// items and an open elevator-item row for half the households. Best of five rounds from the same
// rows, indexes and durability, it times (1) "确定" of the elevator panel over all buildings through
// the screen (the queries, the grid, the header, 30,000 lines and their reload) against a bare
// transaction of the segment GROUP BY, the rooms read into structs, one multi-row insert of the same
// lines and their re-read; (2) "生成应收" of that record against the same writes sent bare
// (INSERT … SELECT, UPDATE … FROM, the links and the flag). Prints times, ratios and statements;
// exits 1 when (1) exceeds 6 or (2) 3, or either sends one statement per 100 lines.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "meters/allocation/frm公寓电费分摊处理.h"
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
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;
constexpr double kAllocationLimit = 6.0;
constexpr double kBillingLimit = 3.0;

void allocBenchExec(Db& db, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q(db.handle());
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    while (q.next()) {
    }
}

struct BareRoom {
    QString label, name, segment;
    double area = 0;
    qint64 room = 0;
    QVariant household;
};

void prepareEstate(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 1000;
    shape.householdsPerBuilding = 30;
    shape.items = 5;
    shape.receivableMonths = 2;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('04', '公寓') ON CONFLICT DO NOTHING");
    db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '物业管理费收入') ON CONFLICT DO NOTHING");
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('071', '公寓电梯电费', '日常收费', '5101')");
    db.exec("UPDATE 设置管理处 SET 商用物业 = 0, 公寓电梯电费项目 = '071', 公寓电梯电费房屋性质 = '04' WHERE GYD_DH = '01'");
    db.exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数, 说明) VALUES ('01', '1', 1, '低区'), ('01', '2', 1.5, '高区')");
    db.exec("UPDATE 室表 SET 房屋性质 = '04', 段 = CASE WHEN S_ID % 30 < 15 THEN '1' ELSE '2' END, 建筑面积 = 50 + S_ID % 40");
    db.exec("DELETE FROM 业主表 WHERE S_ID % 50 = 0");
    db.exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX) SELECT ZH_ID, '071', ?, 10, '壹拾圆整' FROM 业主表 "
            "WHERE ZH_ID % 2 = 0",
            {Today().toString("yyyyMM")});
    t.commit();
}

// (1) bare: the GROUP BY, the rooms into structs, one insert of the lines, their re-read.
void bareAllocation(Db& db, const QString& number, const QString& month)
{
    allocBenchExec(db, "BEGIN IMMEDIATE");
    allocBenchExec(db, "SELECT S.段, SUM(S.建筑面积) FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID WHERE L.管理处 = '01' "
                       "AND S.房屋性质 = '04' AND S.段 IS NOT NULL GROUP BY S.段");
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec("SELECT L.地址1, L.地址2, L.字2, S.建筑面积, S.段, S.S_ID, S.室, Y.ZH_ID, Y.姓名 FROM 楼表 L INNER JOIN 室表 S "
           "ON S.L_ID = L.L_ID LEFT JOIN 业主表 Y ON Y.S_ID = S.S_ID AND Y.说明 = '新进户' WHERE L.管理处 = '01' AND "
           "S.房屋性质 = '04' AND S.段 IS NOT NULL ORDER BY length(L.地址1), L.地址1, length(L.地址2), L.地址2, "
           "length(S.室), S.室");
    std::vector<BareRoom> rooms;
    while (q.next())
        rooms.push_back({q.value(0).toString() + q.value(1).toString() + q.value(2).toString() + " " + q.value(6).toString(),
                         q.value(8).toString(), q.value(4).toString(), q.value(3).toDouble(), q.value(5).toLongLong(),
                         q.value(7)});
    allocBenchExec(db, "INSERT INTO 公寓电梯电费分摊记录 (编号, 管理处, 流水号, 年月, 总金额, 总电量, 电价, 精度, 分摊面积) "
                       "VALUES (?, '01', 999999, ?, 6000, 10000, 0.6, '分', 1)",
                   {number, month});
    QJsonArray lines;
    for (const BareRoom& r : rooms)
        lines.append(QJsonArray{number, r.label, r.name, r.area, r.segment, 1, r.area * 0.1, 0.6, r.area * 0.06,
                                "071 公寓电梯电费", "5101 物业管理费收入", r.room, QJsonValue::fromVariant(r.household)});
    allocBenchExec(db, "INSERT INTO 公寓电梯电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 段号, 分摊系数, 分摊电量, 电价, 分摊金额, "
                       "项目, 科目, S_ID, ZH_ID) SELECT value->>0, value->>1, value->>2, value->>3, value->>4, value->>5, "
                       "value->>6, value->>7, value->>8, value->>9, value->>10, value->>11, value->>12 FROM json_each(?)",
                   {QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact))});
    allocBenchExec(db, "SELECT 记录编号, 室, 段号, 面积, 分摊金额, 住户姓名, 项目, 分摊系数, 分摊电量, 电价, S_ID, ZH_ID, 科目, ID, "
                       "ZJ_ID FROM 公寓电梯电费分摊记录明细 WHERE 记录编号 = ? ORDER BY length(室), 室",
                   {number});
    allocBenchExec(db, "COMMIT");
}

// (2) bare: the same receivable writes, links and flag.
void bareBilling(Db& db, const QString& number, const QString& month)
{
    allocBenchExec(db, "BEGIN IMMEDIATE");
    allocBenchExec(db, "UPDATE 公寓电梯电费分摊记录 SET 应收生成 = 1 WHERE 编号 = ? AND (应收生成 IS NULL OR 应收生成 = 0)", {number});
    allocBenchExec(db, "UPDATE WYZJ SET ZJ_JE = ZJ_JE + d.je, 费用说明 = COALESCE(费用说明, '') || ' [电梯电费分摊：金额' || d.je || ']' "
                       "FROM (SELECT ZH_ID, SUM(分摊金额) AS je FROM 公寓电梯电费分摊记录明细 WHERE 记录编号 = ? AND ZH_ID IS NOT NULL "
                       "GROUP BY ZH_ID) AS d WHERE WYZJ.ZH_ID = d.ZH_ID AND WYZJ.ZJ_LX = '071' AND WYZJ.ZJ_CNY = ? "
                       "AND WYZJ.ZJ_SKRQ IS NULL AND WYZJ.发票号码 IS NULL",
                   {number, month});
    allocBenchExec(db, "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, FWXZ_DH, ZJ_JE, 费用说明) SELECT D.ZH_ID, '071', ?, '04', "
                       "D.分摊金额, '[电梯电费分摊：金额' || D.分摊金额 || ']' FROM 公寓电梯电费分摊记录明细 D WHERE D.记录编号 = ? "
                       "AND D.ZH_ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM WYZJ W WHERE W.ZH_ID = D.ZH_ID AND W.ZJ_LX = '071' "
                       "AND W.ZJ_CNY = ? AND W.ZJ_SKRQ IS NULL AND W.发票号码 IS NULL)",
                   {month, number, month});
    allocBenchExec(db, "UPDATE 公寓电梯电费分摊记录明细 SET ZJ_ID = w.id FROM (SELECT ZH_ID, MIN(ZJ_ID) AS id FROM WYZJ "
                       "WHERE ZJ_LX = '071' AND ZJ_CNY = ? AND ZJ_SKRQ IS NULL GROUP BY ZH_ID) AS w "
                       "WHERE 公寓电梯电费分摊记录明细.ZH_ID = w.ZH_ID AND 公寓电梯电费分摊记录明细.记录编号 = ?",
                   {month, number});
    allocBenchExec(db, "COMMIT");
}

// Puts the receivables back as generated: the elevator rows open at 10.00 without a remark.
void resetReceivables(Db& db, qint64 highest)
{
    allocBenchExec(db, "DELETE FROM WYZJ WHERE ZJ_ID > ?", {highest});
    allocBenchExec(db, "UPDATE WYZJ SET ZJ_JE = 10, ZJ_DX = '壹拾圆整', 费用说明 = NULL WHERE ZJ_LX = '071'");
}

} // namespace

int main(int argc, char** argv)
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
            prepareEstate(*generated);
            generated->exec("VACUUM INTO '" + file + "'");
        }
        gConnectionString = "Provider=SQLite;Data Source=" + file;
        if (!OpenConnection()) return 2;
        currentUser().gProjectAuditRight = true;
        const QString month = Today().toString("yyyyMM");
        const qint64 highest = db().scalar("SELECT MAX(ZJ_ID) FROM WYZJ").toLongLong();

        frm公寓电费分摊处理 screen;
        screen.Combo1->setListIndex(0);
        QString number;
        qint64 allocationStatements = 0, billingStatements = 0;
        int lines = 0;
        QStringList billMessages;
        const double allocationMs = BestMillisecondsAfter(
            kRounds,
            [&] {
                if (!number.isEmpty()) {
                    allocBenchExec(db(), "DELETE FROM 公寓电梯电费分摊记录明细 WHERE 记录编号 = ?", {number});
                    allocBenchExec(db(), "DELETE FROM 公寓电梯电费分摊记录 WHERE 编号 = ?", {number});
                }
                screen.Command1_Click();
                for (int i = 0; i < screen.List1->count(); ++i) screen.List1->item(i)->setSelected(true);
                screen.chooseClick(0);
                screen.Text3->setText(month);
                screen.Text4->setText("10000");
                screen.Text5->setText("0.6");
                answers.clear();
            },
            [&] {
                const qint64 before = db().statementsSent();
                screen.Command6_Click();
                allocationStatements = db().statementsSent() - before;
                number = screen.Label1[25]->text();
            });
        lines = db().scalar("SELECT count(*) FROM 公寓电梯电费分摊记录明细 WHERE 记录编号 = ?", {number}).toInt();
        const QStringList allocationMessages = answers.texts();

        const double billingMs = BestMillisecondsAfter(
            kRounds,
            [&] {
                resetReceivables(db(), highest);
                allocBenchExec(db(), "UPDATE 公寓电梯电费分摊记录 SET 应收生成 = NULL WHERE 编号 = ?", {number});
                allocBenchExec(db(), "UPDATE 公寓电梯电费分摊记录明细 SET ZJ_ID = NULL WHERE 记录编号 = ?", {number});
                answers.clear();
            },
            [&] {
                const qint64 before = db().statementsSent();
                screen.Command8_Click();
                billingStatements = db().statementsSent() - before;
                billMessages = answers.texts();
            });
        const int linked = db().scalar("SELECT count(*) FROM 公寓电梯电费分摊记录明细 WHERE 记录编号 = ? AND ZJ_ID IS NOT NULL",
                                       {number}).toInt();

        const QString bareNumber = QStringLiteral("BARE-1");
        const double bareAllocationMs = BestMillisecondsAfter(
            kRounds,
            [&] {
                allocBenchExec(db(), "DELETE FROM 公寓电梯电费分摊记录明细 WHERE 记录编号 = ?", {bareNumber});
                allocBenchExec(db(), "DELETE FROM 公寓电梯电费分摊记录 WHERE 编号 = ?", {bareNumber});
            },
            [&] { bareAllocation(db(), bareNumber, month); });
        const double bareBillingMs = BestMillisecondsAfter(
            kRounds,
            [&] {
                resetReceivables(db(), highest);
                allocBenchExec(db(), "UPDATE 公寓电梯电费分摊记录 SET 应收生成 = NULL WHERE 编号 = ?", {bareNumber});
                allocBenchExec(db(), "UPDATE 公寓电梯电费分摊记录明细 SET ZJ_ID = NULL WHERE 记录编号 = ?", {bareNumber});
            },
            [&] { bareBilling(db(), bareNumber, month); });

        std::printf("lines: %d, linked: %d\n", lines, linked);
        bool ok = allocationMessages.isEmpty() && billMessages.value(billMessages.size() - 1) == "应收生成完成"
                  && lines > 29000 && linked > 28000;
        if (!ok)
            std::printf("not allocated and billed in full: %s | %s\n", qPrintable(allocationMessages.join(" / ")),
                        qPrintable(billMessages.join(" / ")));
        ok = ReportRatio("(1) elevator 确定", allocationMs, bareAllocationMs, kAllocationLimit) && ok;
        ok = ReportRatio("(2) 生成应收", billingMs, bareBillingMs, kBillingLimit) && ok;
        ok = ReportStatements("(1) statements", allocationStatements, lines / 100) && ok;
        ok = ReportStatements("(2) statements", billingStatements, lines / 100) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "apartment-allocation-bench: %s %s\n", e.what(), qPrintable(ErrorDescription(e)));
        return 2;
    }
}
