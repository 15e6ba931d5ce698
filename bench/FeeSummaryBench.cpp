// The fee summary screen (收费汇总) on the estate: 10 offices of 20 buildings of 30 households, 5
// charge items over 18 months from 2000-01 (540,000 receivables), two thirds of them paid in 2001
// under 4 methods, 3 house natures and 2 collectors, one in 29 of those refunded in 2001; 30,000
// opening balances and 20,000 receipts against them in 2001. Times the whole run of the screen,
// offscreen, for all 10 offices, every nature, item and method over 2001 (grid and totals filled),
// against one bare statement grouping the same payments, refunds and opening-balance receipts by
// office, item, nature and year class (three GROUP BYs in one UNION ALL), written out by hand and
// sent through the engine's client library (prepared once), into plain structs with Money sums. Best of five, both on the one SQLite file. Prints times, the ratio and the
// statements per ticked office; exits 1 when the ratio exceeds 3, an office sends more than five
// statements, the screen shows a message, or its totals differ from the bare sums.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "reports/summaries/CollectionSummaryRows.h"
#include "reports/summaries/frm收费汇总.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
constexpr int kOffices = 10;
constexpr int kOpeningBalances = 30000;
constexpr int kOpeningReceipts = 20000;
constexpr qint64 kStatementsPerOffice = 5;
const QStringList kMethods{"现金", "转账", "银行卡", "微信支付"};
const QStringList kNatures{"01", "02", "03"};

void createData(Db& db)
{
    EstateBenchShape shape;
    shape.offices = kOffices;
    shape.buildingsPerOffice = 20;
    shape.householdsPerBuilding = 30;
    shape.items = 5;
    shape.receivableMonths = 18;
    GenerateEstateBenchData(db, shape);
    Transaction batch(db);
    db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
    db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('03', '车位')");
    for (const QString& m : kMethods) db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES (?)", {m});
    // Paid in 2001, a day by the receivable's id; natures, methods and collectors round the ids.
    db.exec("UPDATE WYZJ SET FWXZ_DH = CASE ZJ_ID % 3 WHEN 0 THEN '01' WHEN 1 THEN '02' ELSE '03' END, "
            "ZJ_SKRQ = date('2001-01-01', '+' || (ZJ_ID % 365) || ' days') || ' 10:00:00', "
            "收款方式 = CASE ZJ_ID % 4 WHEN 0 THEN '现金' WHEN 1 THEN '转账' WHEN 2 THEN '银行卡' ELSE '微信支付' END, "
            "收款人 = CASE ZJ_ID % 2 WHEN 0 THEN '张敏' ELSE '李强' END WHERE ZJ_ID % 3 <> 0");
    db.exec("UPDATE WYZJ SET ZJ_TKRQ = date('2001-01-01', '+' || ((ZJ_ID * 7) % 365) || ' days') "
            "WHERE ZJ_SKRQ IS NOT NULL AND ZJ_ID % 29 = 0");
    const qint64 households = db.scalar("SELECT COUNT(*) FROM 业主表").toLongLong();
    std::vector<QVariantList> balances, receipts;
    for (int i = 1; i <= kOpeningBalances; ++i)
        balances.push_back({i, 1 + (i * 13) % households, QStringLiteral("%1").arg(1 + i % 5, 3, 10, QChar('0')),
                            QString::number(200 + i % 300) + ".25", kNatures[i % 3]});
    db.insertRows("WYZQ", {"QC_ID", "ZH_ID", "QC_LX", "QC_yszj", "FWXZ_DH"}, balances);
    for (int i = 1; i <= kOpeningReceipts; ++i)
        receipts.push_back({i, QDate(2001, 1, 1).addDays(i % 365).toString("yyyy-MM-dd"), QString::number(50 + i % 150) + ".5"});
    db.insertRows("WYSZ", {"QC_ID", "SZ_szrq", "SZ_Je"}, receipts);
    batch.commit();
    db.exec("ANALYZE");
}

// One bare row: office, item, nature, year class (0 earlier, 1 the start year on, 2 opening).
struct BareGroup {
    QString office, item, nature;
    int yearClass = 0;
    qint64 documents = 0;
    Money amount;
};
struct BareTotals {
    qint64 documents = 0;
    Money total;
};

QString bareMarks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(", ");
}

void prepareSummary(BareStatements& bare, const QStringList& offices, const QStringList& items)
{
    const QString offs = "(" + bareMarks(offices.size()) + ")", its = "(" + bareMarks(items.size()) + ")",
                  nats = "(" + bareMarks(kNatures.size()) + ")", meths = "(" + bareMarks(kMethods.size()) + ")";
    const QString join = " FROM 楼表 b JOIN 室表 r ON b.L_ID = r.L_ID JOIN 业主表 o ON r.S_ID = o.S_ID JOIN WYZJ w ON o.ZH_ID = w.ZH_ID ";
    auto receivables = [&](const QString& day, int sign) {
        return QStringLiteral("SELECT b.管理处, w.ZJ_LX, w.FWXZ_DH, CASE WHEN substr(w.ZJ_CNY, 1, 4) >= ? THEN 1 ELSE 0 END, "
                              "COUNT(w.ZJ_ID), %1 * SUM(CAST(ROUND(w.ZJ_JE * 10000) AS BIGINT))").arg(sign) +
               join + "WHERE " + day + " >= ? AND " + day + " < ? AND b.管理处 IN " + offs + " AND w.FWXZ_DH IN " + nats +
               " AND w.ZJ_LX IN " + its + " AND w.收款方式 IN " + meths + " GROUP BY 1, 2, 3, 4";
    };
    const QString sql = receivables("w.ZJ_SKRQ", 1) + " UNION ALL " + receivables("w.ZJ_TKRQ", -1) +
                        " UNION ALL SELECT b.管理处, q.QC_LX, q.FWXZ_DH, 2, COUNT(z.QC_ID), SUM(CAST(ROUND(z.SZ_je * 10000) AS BIGINT)) "
                        "FROM WYZQ q JOIN WYSZ z ON q.QC_ID = z.QC_ID JOIN 业主表 o ON q.ZH_ID = o.ZH_ID "
                        "JOIN 室表 r ON o.S_ID = r.S_ID JOIN 楼表 b ON r.L_ID = b.L_ID WHERE z.SZ_szrq >= ? AND z.SZ_szrq < ? "
                        "AND b.管理处 IN " + offs + " AND q.FWXZ_DH IN " + nats + " AND q.QC_LX IN " + its + " GROUP BY 1, 2, 3";
    bare.prepare("summary", sql);
}

BareTotals bareSummary(BareStatements& bare, const QStringList& offices, const QStringList& items)
{
    QVariantList params;
    for (int part = 0; part < 2; ++part) {
        params << "2001" << "2001-01-01" << "2002-01-01";
        for (const QString& o : offices) params << o;
        for (const QString& n : kNatures) params << n;
        for (const QString& i : items) params << i;
        for (const QString& m : kMethods) params << m;
    }
    params << "2001-01-01" << "2002-01-01";
    for (const QString& o : offices) params << o;
    for (const QString& n : kNatures) params << n;
    for (const QString& i : items) params << i;
    std::vector<BareGroup> groups;
    bare.run("summary", params, [&](const BareRow& r) {
        groups.push_back({r.string(0), r.string(1), r.string(2), int(r.integer(3)), r.integer(4), Money::fromRaw(r.integer(5))});
    });
    BareTotals totals;
    for (const BareGroup& g : groups) {
        totals.documents += g.documents;
        totals.total = totals.total + g.amount;
    }
    return totals;
}

void tickAll(frm收费汇总& screen)
{
    for (int i = 0; i < 4; ++i) {
        screen.Check1[size_t(i)]->setChecked(true);
        screen.Check1_Click(i);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setUserSettingsFile(dir.filePath("user.ini"));
    setProgramFolders(dir.path(), dir.path());
    bool ok = true;
    {
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        createData(db());
        std::printf("offices %d, households %lld, receivables %lld (paid %lld, refunded %lld), opening balances %d, receipts %d\n",
                    kOffices, static_cast<long long>(db().scalar("SELECT COUNT(*) FROM 业主表").toLongLong()),
                    static_cast<long long>(db().scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()),
                    static_cast<long long>(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toLongLong()),
                    static_cast<long long>(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_TKRQ IS NOT NULL").toLongLong()),
                    kOpeningBalances, kOpeningReceipts);

        MessageScript quiet;
        frm收费汇总 screen;
        tickAll(screen);
        screen.Text1[0]->setText("2001/01/01");
        screen.Text1[1]->setText("2001/12/31");
        QStringList offices, items;
        for (const Row& r : db().query("SELECT GYD_DH FROM 设置管理处")) offices << r.text(0);
        for (const Row& r : db().query("SELECT DH FROM SETUPSFXM")) items << r.text(0);
        if (screen.Combo1->ListCount() != kOffices) {
            std::printf("the screen lists %d offices\n", screen.Combo1->ListCount());
            ok = false;
        }

        BareStatements statements(db());
        prepareSummary(statements, offices, items);
        BareTotals bare;
        const double bareMs = BestMilliseconds(kRounds, [&] { bare = bareSummary(statements, offices, items); });
        const double screenMs = BestMilliseconds(kRounds, [&] { screen.Command1_Click(); });
        std::printf("grid rows %d, documents %s, total %s; bare documents %lld, total %s\n", screen.Grid1->rows() - 1,
                    qPrintable(screen.Text2[0]->text()), qPrintable(screen.Text2[3]->text()),
                    static_cast<long long>(bare.documents), qPrintable(bare.total.toString()));
        ok &= ReportRatio("fee summary, 10 offices, a year", screenMs, bareMs, kLimit);
        if (screen.Text2[0]->text() != QString::number(bare.documents) || screen.Text2[3]->text() != bare.total.toString()) {
            std::printf("the screen's totals differ from the bare sums\n");
            ok = false;
        }

        // Statements per office: the worker's count as each office begins, and one office's reads
        // on the program's connection.
        std::vector<qint64> sentAt;
        std::mutex guard;
        screen.BeforeOfficeSummary = [&](Db& worker, int) {
            const std::lock_guard<std::mutex> lock(guard);
            sentAt.push_back(worker.statementsSent());
        };
        screen.Command1_Click();
        screen.BeforeOfficeSummary = nullptr;
        qint64 most = 0;
        for (size_t i = 1; i < sentAt.size(); ++i) most = std::max(most, sentAt[i] - sentAt[i - 1]);
        reports::CollectionSummarySelection selection;
        selection.from = QDate(2001, 1, 1);
        selection.to = QDate(2001, 12, 31);
        selection.startYear = "2001";
        selection.natureCodes = kNatures;
        selection.itemCodes = items;
        selection.methods = kMethods;
        most = std::max(most, StatementsOf(db(), [&] { reports::CollectionSummaryRows(db(), offices.last(), selection); }));
        std::printf("offices read %zu\n", sentAt.size());
        ok &= ReportStatements("statements per ticked office", most, kStatementsPerOffice + 1);

        if (!quiet.shown().empty()) {
            std::printf("message shown: %s\n", qPrintable(quiet.texts().join(" | ")));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
