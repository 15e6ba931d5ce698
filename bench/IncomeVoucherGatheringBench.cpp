// The income voucher gathering against one bare GROUP BY of the same month's unbooked lines by
// item and account, read through Db into plain structs. The receipt register's bench data gets
// one more department with two years of booked history (200,000 receipts) and a month to gather:
// 40,000 receipts of a fee-bearing method with 100,000 lines (60,000 daily lines on 80,000
// receivables of ten items, months of all four natures; 2 % refunded, 1 % exchanged, 1 %
// pre-issued, a fixed-value book) and history receipts exchanged in the month. Same rows, indexes,
// connection and durability. Best of five after a warm-up; prints times, ratio and statements, and
// exits 1 when the gathering takes more than kLimit times the baseline or when its statements grow
// with the receipts (a gathering of half the month sends as many).
//
// Then, on the same data: (4) saving the gathered month against the same inserts and link updates
// by id bare through Db in one transaction (limit 3); (5) showing it from the voucher list against
// reading its lines and attachment rows into structs (limit 4); (6) voiding it against the four
// bare updates (limit 3); (7) gathering and saving a transfer month of 50,000 prepaid receivables
// of 20,000 households against one bare GROUP BY and the bare update (limit 4). Each fails too
// when its statements grow with the receipts or receivables.
//
// The database is generated once into the file named on the command line and copied for each run;
// without a file it is generated into a temporary folder.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/income_vouchers/IncomeGathering.h"
#include "collection/income_vouchers/IncomeVoucherSave.h"
#include "collection/income_vouchers/TransferGathering.h"
#include "collection/income_vouchers/frm收入凭证.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "platform/db/NativeHandle.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRounds = 5;
constexpr double kLimit = 6.0;
constexpr int kHistory = 200000;
constexpr int kMonthReceipts = 40000;
constexpr int kFixedValue = 2000;        // of the month's receipts, in the fixed-value book
constexpr int kTwoDailyLines = 20000;    // receipts with two daily lines; the others have one
constexpr int kBookSize = 500;
const QString kDept = QStringLiteral("DV");
const QString kMethod = QStringLiteral("刷卡");
const QDate kCutOff(2025, 1, 31);
constexpr double kSaveLimit = 3.0, kShowLimit = 4.0, kVoidLimit = 3.0, kTransferLimit = 4.0;
constexpr int kHouseholds = 20000;
constexpr int kPrepaid = 50000;
const QString kTransferMonth = QStringLiteral("202507");

QString item(int i) { return QStringLiteral("V%1").arg(i % 10, 2, 10, QLatin1Char('0')); }

// The month's receivables run over all four natures of a January cut-off.
QString monthOf(int i)
{
    static const char* months[] = {"202501", "202412", "202406", "202503", "202509", "202601", "202501", "202502"};
    return QString::fromLatin1(months[i % 8]);
}

void generate(Db& db)
{
    GenerateReceiptRegisterBenchData(db, ReceiptRegisterBenchShape());
    Transaction t(db);
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('VFP', '普通发票', 0, '发票')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('VDE', '定额收据', 1, '收据')");
    db.exec("INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES (?, 'VF', 1, 0.006)", {kMethod});
    std::vector<QVariantList> accounts{{"VF", "手续费"}, {"VT", "应交增值税"}, {"VO", "其他收入"}};
    const char* natures[] = {"收当年", "收历年", "预收当年", "预收明年"};
    std::vector<QVariantList> settings;
    for (int i = 0; i < 10; ++i)
        for (int n = 0; n < 4; ++n) {
            const QString account = QStringLiteral("V%1%2").arg(i).arg(n);
            accounts.push_back({account, QString::fromUtf8(natures[n]) + item(i)});
            settings.push_back({item(i), QStringLiteral("项目") + item(i), QString::fromUtf8(natures[n]), account});
        }
    db.insertRows("财务科目", {"科目代号", "科目名称"}, accounts);
    db.insertRows("收款年月性质对应科目设置", {"收费项目代号", "收费项目名称", "性质", "对应科目代号"}, settings);

    std::vector<QVariantList> books, receipts, lines, receivables;
    const auto book = [&](const QString& no, const char* type) { books.push_back({no, QString::fromLatin1(type), "0001", "0500"}); };
    // History: booked, one daily line and one receivable each; 400 of them exchanged in the month.
    for (int i = 0; i < kHistory; ++i) {
        const QString no = QStringLiteral("VH%1").arg(i / kBookSize, 4, 10, QLatin1Char('0'));
        if (i % kBookSize == 0) book(no, "VFP");
        const QString number = QStringLiteral("%1").arg(i % kBookSize + 1, 4, 10, QLatin1Char('0'));
        const QString day = QDate(2023, 1, 1).addDays(i * 730 / kHistory).toString("yyyy-MM-dd") + " 10:00:00";
        const bool exchanged = i % 500 == 7;
        receipts.push_back({no, number, kDept, day, day, kMethod, "106", "6", 0, "付款人", "地址", "开票", "收款", "IHIST", "IHIST",
                            QVariant(), exchanged ? QVariant("2025-01-15") : QVariant()});
        lines.push_back({no, number, "物业费", "106", "6", "VO", "VT", item(i), 0});
        receivables.push_back({1, item(i), day.left(4) + day.mid(5, 2), "106", "100", day, no, number});
    }
    // The month: receipts 0 … 39,999 in books of 500, the last 2,000 in a fixed-value book.
    for (int i = 0; i < kMonthReceipts; ++i) {
        const bool fixed = i >= kMonthReceipts - kFixedValue;
        const QString no = fixed ? QStringLiteral("VDE0001") : QStringLiteral("VM%1").arg(i / kBookSize, 4, 10, QLatin1Char('0'));
        if (fixed ? i == kMonthReceipts - kFixedValue : i % kBookSize == 0) book(no, fixed ? "VDE" : "VFP");
        const int n = fixed ? i - (kMonthReceipts - kFixedValue) : i % kBookSize;
        const QString number = QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
        // A fixed-value payer's tickets are sold together on one day.
        const QString day = QDate(2025, 1, 1 + (fixed ? i / 50 : i) % 31).toString("yyyy-MM-dd") + " 14:00:00";
        const bool preIssued = i % 100 == 3, refunded = i % 50 == 1, exchanged = i % 100 == 5;
        const bool two = i < kTwoDailyLines;
        receipts.push_back({no, number, kDept, day, preIssued ? QVariant() : QVariant(day), kMethod, two ? "318" : "212", two ? "18" : "12",
                            preIssued ? 1 : 0, fixed ? QStringLiteral("定额%1").arg(i / 50) : QStringLiteral("付款人%1").arg(i), "地址",
                            "开票", "收款", QVariant(), QVariant(), refunded ? QVariant("2025-01-20") : QVariant(),
                            exchanged ? QVariant("2025-01-21") : QVariant()});
        lines.push_back({no, number, "车位费", "106", "6", "VO", "VT", "VX", 1});
        for (int d = 0; d < (two ? 2 : 1); ++d) {
            const int k = i * 2 + d;
            lines.push_back({no, number, "物业费", "106", "6", "VO", "VT", item(k), 0});
            // 80,000 receivables: every daily line pays one, the first 20,000 lines a second.
            const int count = k < kTwoDailyLines * 2 && d == 0 ? 2 : 1;
            for (int c = 0; c < count; ++c)
                receivables.push_back({1, item(k), monthOf(k + c), "53", c ? QVariant(0) : QVariant("50"), day, no, number});
        }
    }
    db.insertRows("票据入库单", {"入库单编号", "票据类型编号", "起始编号", "终止编号"}, books);
    db.insertRows("票据", {"入库单编号", "票据编号", "开票部门编号", "开票日期", "收款日期", "收款方式", "金额", "税额", "预开", "付款人", "地址",
                          "开票人", "收款人", "收款凭证编号", "税额凭证编号", "退票日期", "内换日期"},
                  receipts);
    db.insertRows("票据开票数据", {"入库单编号", "票据编号", "项目", "金额", "税额", "科目代号", "应税科目", "收费项目代号", "非日常"}, lines);
    db.insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "收入", "ZJ_SKRQ", "票据入库单编号", "发票号码"}, receivables);

    // The transfer month: 20,000 households of one estate of the department, 50,000 receivables of
    // July 2025 paid in 2024 or earlier in 2025 on the ten items, each with its income account.
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('VV', '凭证小区', ?)", {kDept});
    std::vector<QVariantList> items;
    for (int i = 0; i < 10; ++i) items.push_back({item(i), QStringLiteral("项目") + item(i), "VO"});
    db.insertRows("SETUPSFXM", {"DH", "XM", "对应科目"}, items, Db::OnConflict::Skip);
    std::vector<QVariantList> buildings;
    for (int b = 0; b < kHouseholds / 100; ++b) buildings.push_back({"VV", QStringLiteral("凭证路%1").arg(b)});
    const std::vector<qint64> buildingIds = db.insertRowsReturning("楼表", {"管理处", "地址1"}, buildings, "L_ID");
    std::vector<QVariantList> rooms;
    for (int h = 0; h < kHouseholds; ++h) rooms.push_back({buildingIds[size_t(h / 100)], QString::number(h % 100 + 101)});
    const std::vector<qint64> roomIds = db.insertRowsReturning("室表", {"L_ID", "室"}, rooms, "S_ID");
    std::vector<QVariantList> households;
    for (int h = 0; h < kHouseholds; ++h) households.push_back({roomIds[size_t(h)], QStringLiteral("业主%1").arg(h), "新进户"});
    const std::vector<qint64> householdIds = db.insertRowsReturning("业主表", {"S_ID", "姓名", "说明"}, households, "ZH_ID");
    std::vector<QVariantList> prepaid;
    for (int k = 0; k < kPrepaid; ++k)
        prepaid.push_back({householdIds[size_t(k % kHouseholds)], item(k), kTransferMonth, "30",
                           k % 3 ? QStringLiteral("2025-0%1-10").arg(1 + k % 6) : QStringLiteral("2024-11-10")});
    db.insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "ZJ_SKRQ"}, prepaid);
    t.commit();
}

struct ItemAccount {
    QString item, account;
    Money amount, tax;
};

// The statements `run` sends, less the voucher lines it writes one by one (their number follows the
// voucher's accounts, not its receipts).
qint64 statementsBeyondLines(Db& db, const std::function<qint64()>& run)
{
    const qint64 before = db.statementsSent();
    const qint64 lines = run();
    return db.statementsSent() - before - lines;
}

qint64 voucherLines(const IncomeGathering& g)
{
    qint64 n = 0;
    for (const VoucherPage& p : g.pages) n += p.lineCount();
    return n;
}

// (4) to (6) on one more connection: the program's own, which the voucher screen uses.
bool benchSaveShowVoid(Db& db, const QString& folder, const IncomeGatheringRequest& request, const IncomeGatheringRequest& half)
{
    using namespace data::vouchers;
    Session session;
    if (!OpenBenchSession(QDir(folder).filePath(QStringLiteral("bench.db")))) return false;
    currentUser() = CurrentUser::fromValues({"0101", "张敏", kDept, "凭证部", "P1", "会计"});
    MessageScript quiet;
    const IncomeVoucherHeader header{kDept, kCutOff, kMethod, "张敏"};
    frm收入凭证 screen;
    double saveMs = 1e300, showMs = 1e300, voidMs = 1e300;
    AddedVoucher last;
    IncomeGathering lastGathering;
    // Round 0 warms up; a void leaves the receipts as the next gathering finds them.
    for (int round = 0; round <= kRounds; ++round) {
        IncomeGathering g = GatherIncomeVoucher(db, request);
        QElapsedTimer timer;
        timer.start();
        const IncomeVoucherSaveResult saved = SaveIncomeVoucher(db, g, header);
        const double save = timer.nsecsElapsed() / 1e6;
        if (!saved.saved) {
            std::printf("  the save was refused\n");
            return false;
        }
        screen.Command7_Click();
        int row = 0;
        for (int r = 1; r < screen.MSFlexGrid1->rows(); ++r)
            if (screen.MSFlexGrid1->textMatrix(r, 1) == saved.saved->number) row = r;
        screen.MSFlexGrid1->setRow(row);
        timer.restart();
        screen.MSFlexGrid1_Click();
        const double show = timer.nsecsElapsed() / 1e6;
        timer.restart();
        VoidVoucher(db, saved.saved->id, kCutOff);
        const double voiding = timer.nsecsElapsed() / 1e6;
        if (round > 0) {
            saveMs = std::min(saveMs, save);
            showMs = std::min(showMs, show);
            voidMs = std::min(voidMs, voiding);
        }
        last = *saved.saved;
        lastGathering = std::move(g);
    }
    if (screen.MSFlexGrid3->rows() < 2 || screen.Label5[5]->text().toInt() == 0) {
        std::printf("  the shown voucher has no attachments\n");
        return false;
    }

    // Bare (4): the same voucher, lines and attachment rows, and the links by id.
    std::vector<QVariantList> attachments;
    for (const IncomeAttachmentRow& a : lastGathering.attachments)
        attachments.push_back({0, a.shown.bookNo, a.shown.number, a.shown.payer, a.shown.issueDate, a.shown.amount.toVariant(),
                               a.shown.tax.toVariant(), a.shown.issuer, a.shown.collector, a.shown.paidDate});
    QString allIds(u'['), collectionIds(u'[');
    for (const GatheredReceipt& r : lastGathering.receipts) {
        allIds += QString::number(r.id) + u',';
        if (r.exchanged.isEmpty()) collectionIds += QString::number(r.id) + u',';
    }
    allIds.back() = u']';
    collectionIds.back() = u']';
    const VoucherRecord record = IncomeVoucherRecord(lastGathering, header);
    const auto bareSave = [&] {
        Transaction t(db);
        const qint64 id = db.insert("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 制单人, 流水号)"
                                    " VALUES ('BARE', ?, ?, ?, ?, ?, ?, 0)",
                                    {kDept, kCutOff.toString("yyyy-MM-dd"), kMethod, record.summary, record.amount.toVariant(), "张敏"});
        for (const VoucherLine& l : record.lines)
            db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额) VALUES (?, ?, ?, ?, ?)",
                    {id, l.summary, l.accountCode, l.accountName, l.credit.value_or(Money()).toVariant()});
        for (QVariantList& a : attachments) a[0] = id;
        db.insertRows("收入凭证附件清单", {"凭证ID", "票据本编号", "票据编号", "付款人", "开票日期", "金额", "税额", "开票人", "收款人", "收款日期"},
                      attachments);
        db.exec("UPDATE 票据 SET 收款凭证编号 = 'BARE' WHERE ID IN (SELECT value FROM json_each(?))", {collectionIds});
        db.exec("UPDATE 票据 SET 税额凭证编号 = 'BARE' WHERE ID IN (SELECT value FROM json_each(?))", {allIds});
        t.commit();
    };
    const auto undoBare = [&] {
        Transaction t(db);
        db.exec("DELETE FROM 收入凭证附件清单 WHERE 凭证ID IN (SELECT ID FROM 收入凭证 WHERE 凭证编号 = 'BARE')");
        db.exec("DELETE FROM 收入凭证明细 WHERE 凭证ID IN (SELECT ID FROM 收入凭证 WHERE 凭证编号 = 'BARE')");
        db.exec("DELETE FROM 收入凭证 WHERE 凭证编号 = 'BARE'");
        db.exec("UPDATE 票据 SET 收款凭证编号 = NULL WHERE 收款凭证编号 = 'BARE'");
        db.exec("UPDATE 票据 SET 税额凭证编号 = NULL WHERE 税额凭证编号 = 'BARE'");
        t.commit();
    };
    const double bareSaveMs = BestMillisecondsAfter(kRounds, undoBare, bareSave);
    undoBare();

    // Bare (5): the last voucher's lines and attachment rows into structs.
    struct ShownLine {
        QString summary, code, name;
        std::optional<Money> credit, debit;
    };
    const double bareShowMs = BestMilliseconds(kRounds, [&] {
        std::vector<ShownLine> shownLines;
        ResultReader l = db.read("SELECT 摘要, 科目代号, 科目名称, 贷方金额, 借方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID", {last.id});
        while (l.next())
            shownLines.push_back({l.text(0), l.text(1), l.text(2), Money::fromVariant(l.value(3)), Money::fromVariant(l.value(4))});
        std::vector<VoucherAttachment> rows;
        ResultReader a = db.read("SELECT 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额, 开票人, 收款人, 收款日期 FROM 收入凭证附件清单"
                                 " WHERE 凭证ID = ? ORDER BY ID",
                                 {last.id});
        while (a.next())
            rows.push_back({a.text(0), a.text(1), a.text(2), a.text(3), Money::fromVariant(a.value(4)).value_or(Money()),
                            Money::fromVariant(a.value(5)).value_or(Money()), a.text(6), a.text(7), a.text(8)});
    });

    // Bare (6): the four updates of a saved voucher's links.
    BestTime bareVoid;
    for (int round = 0; round < kRounds; ++round) {
        const auto saved = SaveIncomeVoucher(db, GatherIncomeVoucher(db, request), header);
        if (!saved.saved) return false;
        bareVoid.time([&] {
            Transaction t(db);
            for (const char* column : {"收款凭证编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"})
                db.exec(QStringLiteral("UPDATE 票据 SET %1 = NULL WHERE %1 = ?").arg(QString::fromUtf8(column)), {saved.saved->number});
            t.commit();
        });
        db.exec("UPDATE 收入凭证 SET 作废日期 = ? WHERE ID = ?", {kCutOff.toString("yyyy-MM-dd"), saved.saved->id});
    }

    // Statements of the whole month and of half of it.
    const auto roundStatements = [&](const IncomeGatheringRequest& r, qint64& save, qint64& show, qint64& voiding) {
        const IncomeGathering g = GatherIncomeVoucher(db, r);
        AddedVoucher added;
        save = statementsBeyondLines(db, [&] {
            added = *SaveIncomeVoucher(db, g, header).saved;
            return voucherLines(g);
        });
        screen.Command7_Click();
        for (int row = 1; row < screen.MSFlexGrid1->rows(); ++row)
            if (screen.MSFlexGrid1->textMatrix(row, 1) == added.number) screen.MSFlexGrid1->setRow(row);
        show = StatementsOf(::db(), [&] { screen.MSFlexGrid1_Click(); });
        voiding = StatementsOf(db, [&] { VoidVoucher(db, added.id, kCutOff); });
    };
    qint64 fullSave = 0, fullShow = 0, fullVoid = 0, halfSave = 0, halfShow = 0, halfVoid = 0;
    roundStatements(request, fullSave, fullShow, fullVoid);
    roundStatements(half, halfSave, halfShow, halfVoid);
    std::printf("  save, show, void: %lld, %lld, %lld statements; half a month %lld, %lld, %lld (lines apart)\n",
                static_cast<long long>(fullSave), static_cast<long long>(fullShow), static_cast<long long>(fullVoid),
                static_cast<long long>(halfSave), static_cast<long long>(halfShow), static_cast<long long>(halfVoid));
    bool ok = ReportRatio("(4) save of the gathered month", saveMs, bareSaveMs, kSaveLimit);
    ok &= ReportRatio("(5) show from the list", showMs, bareShowMs, kShowLimit);
    ok &= ReportRatio("(6) void", voidMs, bareVoid.ms, kVoidLimit);
    return ok && fullSave == halfSave && fullShow == halfShow && fullVoid == halfVoid;
}

// (7) A transfer month gathered and saved against one bare GROUP BY and the bare update.
bool benchTransfer(Db& db)
{
    const TransferGatheringRequest request{kDept, QDate(2025, 7, 20), "0101"};
    const auto undo = [&] {
        Transaction t(db);
        db.exec("UPDATE WYZJ SET 凭证号码 = NULL WHERE ZJ_CNY = ? AND 凭证号码 IS NOT NULL", {kTransferMonth});
        db.exec("DELETE FROM 收入凭证明细 WHERE 凭证ID IN (SELECT ID FROM 收入凭证 WHERE 转帐 = 1)");
        db.exec("DELETE FROM 收入凭证 WHERE 转帐 = 1 OR 凭证编号 = 'BARE'");
        t.commit();
    };
    size_t counted = 0;
    qint64 lines = 0;
    Money total;
    const auto ours = [&] {
        const TransferGathering g = GatherTransferVoucher(db, request);
        if (!SaveTransferVoucher(db, g, {kDept, "张敏"}).saved) throw std::runtime_error("transfer refused");
        counted = g.receivables.size();
        total = g.total;
        lines = 0;
        for (const VoucherPage& p : g.pages) lines += p.lineCount();
    };
    const double oursMs = BestMillisecondsAfter(kRounds, undo, ours);
    undo();
    QStringList items;
    for (const Row& r : db.query("SELECT DISTINCT 收费项目代号 FROM 收款年月性质对应科目设置 WHERE 性质 LIKE '预收%'")) items << r.text(0);
    QString marks;
    QVariantList itemParams;
    for (const QString& i : items) {
        marks += marks.isEmpty() ? "?" : ", ?";
        itemParams << i;
    }
    const QString conditions = "W.ZJ_CNY = ? AND W.ZJ_SKRQ > '' AND W.ZJ_SKRQ < ? AND W.凭证号码 IS NULL AND W.ZJ_LX IN (" + marks + ")";
    const QVariantList conditionParams = QVariantList{kTransferMonth, QStringLiteral("2025-07-01")} + itemParams;
    struct Group {
        QString item;
        Money amount;
    };
    std::vector<Group> groups;
    const auto bare = [&] {
        Transaction t(db);
        groups.clear();
        ResultReader r = db.read("SELECT W.ZJ_LX, SUM(W.ZJ_JE) FROM WYZJ W JOIN 业主表 Z ON Z.ZH_ID = W.ZH_ID JOIN 室表 S ON S.S_ID = Z.S_ID"
                                 " JOIN 楼表 L ON L.L_ID = S.L_ID JOIN 设置管理处 G ON G.GYD_DH = L.管理处 WHERE G.对应部门代号 = ? AND "
                                     + conditions + " GROUP BY W.ZJ_LX",
                                 QVariantList{kDept} + conditionParams);
        while (r.next()) groups.push_back({r.text(0), Money::fromVariant(r.value(1)).value_or(Money())});
        db.exec("UPDATE WYZJ SET 凭证号码 = 'BARE' WHERE ZJ_ID IN (SELECT W.ZJ_ID FROM WYZJ W JOIN 业主表 Z ON Z.ZH_ID = W.ZH_ID"
                " JOIN 室表 S ON S.S_ID = Z.S_ID JOIN 楼表 L ON L.L_ID = S.L_ID JOIN 设置管理处 G ON G.GYD_DH = L.管理处"
                " WHERE G.对应部门代号 = ? AND " + conditions + ")",
                QVariantList{kDept} + conditionParams);
        t.commit();
    };
    const double bareMs = BestMillisecondsAfter(kRounds, undo, bare);
    undo();
    // Statements with every receivable, then with half of them set aside (the voucher lines, written
    // one by one, apart).
    const qint64 full = StatementsOf(db, ours) - lines;
    const size_t fullCount = counted;
    const Money fullTotal = total;
    undo();
    db.exec("UPDATE WYZJ SET 凭证号码 = 'ASIDE' WHERE ZJ_CNY = ? AND ZJ_ID % 2 = 0", {kTransferMonth});
    const qint64 halved = StatementsOf(db, ours) - lines;
    undo();
    std::printf("  transfer: %zu receivables counted, total %s; %lld statements, %lld with half of them (lines apart)\n", fullCount,
                qPrintable(fullTotal.toString()), static_cast<long long>(full), static_cast<long long>(halved));
    const bool fast = ReportRatio("(7) transfer month gathered and saved", oursMs, bareMs, kTransferLimit);
    return fast && full == halved && fullCount >= size_t(kPrepaid);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    QTemporaryDir work;
    double generated = -1;
    auto db = OpenCachedBenchCopy(cache, work.path(), generate, generated);

    IncomeGatheringRequest request;
    request.deptCode = kDept;
    request.cutOff = kCutOff;
    request.methods = QStringList{kMethod};
    request.methodName = kMethod;
    request.fee = IncomeFeeAccount{"VF", "手续费"};
    request.feeValue = *Decimal::parse(u"0.006");
    request.userId = "0101";

    IncomeGathering gathered;
    const auto ours = [&] { gathered = GatherIncomeVoucher(*db, request); };
    std::vector<ItemAccount> bareRows;
    const auto bare = [&] {
        bareRows.clear();
        ResultReader r = db->read("SELECT L.收费项目代号, L.科目代号, ROUND(SUM(L.金额), 4), ROUND(SUM(L.税额), 4) FROM 票据 P"
                                  " JOIN 票据开票数据 L ON L.入库单编号 = P.入库单编号 AND L.票据编号 = P.票据编号"
                                  " WHERE P.收款凭证编号 IS NULL AND P.开票部门编号 = ? AND P.收款日期 > '' AND P.收款日期 < ?"
                                  " AND P.收款方式 = ? GROUP BY L.收费项目代号, L.科目代号",
                                  {kDept, kCutOff.addDays(1).toString("yyyy-MM-dd"), kMethod});
        while (r.next())
            bareRows.push_back({r.text(0), r.text(1), Money::fromVariant(r.value(2)).value_or(Money()),
                                Money::fromVariant(r.value(3)).value_or(Money())});
    };
    ours();
    bare();
    // TESMARO_BENCH_PROFILE: the time of each statement of one gathering, for finding a slow one.
    if (qEnvironmentVariableIsSet("TESMARO_BENCH_PROFILE")) {
        auto* handle = NativeHandle<sqlite3>(db->handle(), {"sqlite3*"});
        sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, [](unsigned, void*, void* statement, void* ns) {
            std::printf("%10.1f ms  %.160s\n", *static_cast<qint64*>(ns) / 1e6, sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            return 0;
        }, nullptr);
        ours();
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    }
    const double oursMs = BestMilliseconds(kRounds, ours);
    const double bareMs = BestMilliseconds(kRounds, bare);
    const qint64 statements = StatementsOf(*db, ours);
    // Half the month: the statements must not change with the number of receipts.
    IncomeGatheringRequest half = request;
    half.cutOff = QDate(2025, 1, 15);
    const qint64 halfStatements = StatementsOf(*db, [&] { GatherIncomeVoucher(*db, half); });

    int lines = 0;
    for (const VoucherPage& p : gathered.pages) lines += p.lineCount();
    std::printf("income-voucher-gathering: %d history and %d month receipts of one department", kHistory, kMonthReceipts);
    if (generated >= 0) std::printf(" (generated in %.0f ms)", generated);
    std::printf("\n  gathered %zu receipts, %zu attachment rows (%d attachments), %d voucher lines on %zu pages, total %s;"
                " bare %zu groups\n",
                gathered.receipts.size(), gathered.attachments.size(), gathered.attachmentCount, lines, gathered.pages.size(),
                qPrintable(gathered.total.toString()), bareRows.size());
    const bool fast = ReportRatio("gathering", oursMs, bareMs, kLimit);
    const bool few = ReportStatements("gathering statements", statements, 50);
    std::printf("  half a month: %lld statements\n", static_cast<long long>(halfStatements));
    const bool flat = halfStatements == statements;
    const bool complete = gathered.receipts.size() >= size_t(kMonthReceipts) && lines > 0;
    const bool saves = benchSaveShowVoid(*db, work.path(), request, half);
    const bool transfers = benchTransfer(*db);
    return fast && few && flat && complete && saves && transfers ? 0 : 1;
}
