// The bank debit's three heavy steps against the same work sent bare through the engine's client
// library (the sqlite3 C API, each statement prepared once, rows read into plain structs), on one
// estate of 20,000 households with accounts and three items flagged for bank debit each: 60,000
// open receivables of the debit month among 1,000,000 paid ones. (1) listing and generating the
// 20,000-line order against the same queries, inserts and updates in one transaction; (2) reading
// a reply of 20,000 rows (5 % failed) against reading the same cells; (3) confirming against one
// transaction reading the order's lines and the receivables they hold and sending the same
// updates. Generation and confirmation run inside a transaction that is rolled back, the bare ones
// too, so every round starts from the same rows. Best of five. Exits 1 when (1) or (2) exceeds 3
// times its baseline, (3) 2 times, or the confirmation sends more statements than its baseline
// and 10.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/bankdebit/DebitOrderData.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace bankdebit;

namespace {

// Each step runs twice on one database: through the program's own functions on a Db, and through
// BareDebit, which holds the prepared statements and counts what it sends on the same connection.
// main fills the estate, times listAndBuild with CreateDebitOrder against generateBare, then
// creates one order for good, whose lines feed the reply and the confirmation. Writes under timing
// are undone, by rolledBack on the program's side and by a ROLLBACK inside the bare functions, so
// the rounds can repeat. A limit passed, or a cross-check that disagrees, clears one flag that
// becomes the exit code, while a step that fails outright ends the run with a code of its own.
constexpr int kRounds = 5;
constexpr int kMonths = 17;   // 200001 … 200105; the last one is debited
const QString kMonth = QStringLiteral("200105");
const QStringList kItems = {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")};

// Reads the rooms and candidates afresh at each call, so the program's timing includes the queries
// and the composing of the lines. generateBare is handed a finished order instead and pays only
// for its statements and for reading rows.
NewDebitOrder listAndBuild(Db& db)
{
    NewDebitOrder o;
    o.office = QStringLiteral("01");
    o.estateEntry = QStringLiteral("01 小区01");
    o.month = kMonth;
    o.firstMonth = kMonth;
    o.lastMonth = kMonth;
    o.itemCodes = kItems;
    const auto details = IndexHouseholdDetails(BuildHouseholdDetails(HouseholdRoomsOfEstate(db, o.office)));
    CandidateLines lines = BuildDebitLines(DebitCandidates(db, o.office, kItems, kMonth, kMonth), details);
    o.lines = std::move(lines.lines);
    o.total = lines.total;
    o.userId = QStringLiteral("bench");
    o.now = QStringLiteral("2026-03-15 10:00:00");
    return o;
}

const QString kCandidatesSql = QStringLiteral(
    "SELECT z.ZH_ID, z.ZJ_LX, h.账号, h.账户名, h.银行, h.所在省, h.所在市, z.ZJ_ID, z.ZJ_JE, x.对应科目, x.XM "
    "FROM WYZJ z INNER JOIN 业主表 h ON h.ZH_ID = z.ZH_ID INNER JOIN SETUPSFXM x ON x.DH = z.ZJ_LX "
    "WHERE z.ZJ_SKRQ IS NULL AND z.发票号码 IS NULL AND z.ZJ_JZRQ IS NULL AND z.扣缴清单ID IS NULL AND z.ZJ_CNY BETWEEN ? AND ? "
    "AND z.ZJ_LX IN (?, ?, ?) AND h.账号 IS NOT NULL AND h.账户名 IS NOT NULL AND h.银行 IS NOT NULL "
    "AND EXISTS (SELECT 1 FROM WYDJ d WHERE d.ZH_ID = z.ZH_ID AND d.DH = z.ZJ_LX AND d.银行划转 = 1) "
    "AND EXISTS (SELECT 1 FROM 室表 s INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE s.S_ID = h.S_ID AND l.管理处 = ?) "
    "ORDER BY z.ZH_ID, h.账号, z.ZJ_LX, z.ZJ_CNY, z.ZJ_ID");

// The members stand in the column order of the "rooms" statement, because generateBare fills them
// by position. A room without a household gives household 0 and empty texts.
struct BareRoom {
    qint64 household = 0;
    QString name, mobile, idNumber, room, address;
};

// Filled by position from the eleven columns of "candidates", so a column added or moved there
// must be moved here and in generateBare as well.
struct BareCandidate {
    qint64 household = 0;
    QString item, account, accountName, bank, province, city;
    qint64 receivable = 0;
    qint64 amount = 0;   // ten-thousandths
    QString subject, itemName;
};

// The bare statements, prepared once, and the statements sent through them.
struct BareDebit {
    BareStatements bare;
    // Grows with every run, runReturning and exec made through this struct, link included;
    // preparing is not counted. It is never reset here, so a caller that wants one run's count
    // sets it to 0 first.
    qint64 sent = 0;
    std::map<size_t, std::string> links;   // the link's update by the number of its receivables

    // Preparing here keeps that cost out of the timed rounds; only the link statements are
    // prepared later, on first use. The tables must already exist, since SQLite resolves names
    // when it prepares.
    explicit BareDebit(Db& db) : bare(db)
    {
        // The condition on h.说明 belongs to the join, not to WHERE: there it would drop the rooms
        // that have no matching household, which the LEFT JOIN keeps.
        bare.prepare("rooms", "SELECT h.ZH_ID, h.姓名, h.移动电话, h.身份证, s.室, l.地址1 FROM 室表 s INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
                              "LEFT JOIN 业主表 h ON h.S_ID = s.S_ID AND h.说明 = '新进户' WHERE l.管理处 = ? AND s.结束日期 IS NULL "
                              "ORDER BY h.ZH_ID, l.地址1, s.层次, length(s.室), s.室");
        // The amount comes as a whole number of ten-thousandths, 12.34 as 123400, so that sums and
        // comparisons are exact. EXISTS rather than a join keeps a receivable to one row even
        // where several WYDJ rows match. The three marks after IN tie the statement to exactly
        // three item codes.
        bare.prepare("candidates",
                     "SELECT z.ZH_ID, z.ZJ_LX, h.账号, h.账户名, h.银行, h.所在省, h.所在市, z.ZJ_ID, CAST(ROUND(z.ZJ_JE * 10000) AS INTEGER), "
                     "x.对应科目, x.XM FROM WYZJ z INNER JOIN 业主表 h ON h.ZH_ID = z.ZH_ID INNER JOIN SETUPSFXM x ON x.DH = z.ZJ_LX "
                     "WHERE z.ZJ_SKRQ IS NULL AND z.发票号码 IS NULL AND z.ZJ_JZRQ IS NULL AND z.扣缴清单ID IS NULL "
                     "AND z.ZJ_CNY BETWEEN ? AND ? AND z.ZJ_LX IN (?, ?, ?) AND h.账号 IS NOT NULL AND h.账户名 IS NOT NULL "
                     "AND h.银行 IS NOT NULL AND EXISTS (SELECT 1 FROM WYDJ d WHERE d.ZH_ID = z.ZH_ID AND d.DH = z.ZJ_LX AND d.银行划转 = 1) "
                     "AND EXISTS (SELECT 1 FROM 室表 s INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE s.S_ID = h.S_ID AND l.管理处 = ?) "
                     "ORDER BY z.ZH_ID, h.账号, z.ZJ_LX, z.ZJ_CNY, z.ZJ_ID");
        bare.prepare("order", "INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 年月范围, 总金额, 收费项目, 生成人, czydh, 流水号, "
                              "Updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING 扣缴ID");
        bare.prepare("line", "INSERT INTO 业主银行扣缴单清单 (扣缴单编号, 序, 银行代码, 开户行名称, 账号, 账户名, 开户行所在省, 开户行所在市, "
                             "收费项目, 金额, 扣缴成功, 对应地址, 业主, ZJID, 项目金额, 对应科目, 项目, 证件类别, 证件编号, 手机) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING 扣缴清单ID");
        bare.prepare("order lines", "SELECT d.扣缴清单ID, CAST(ROUND(d.金额 * 10000) AS INTEGER), d.ZJID FROM 业主银行扣缴单清单 d "
                                    "INNER JOIN 业主银行扣缴单 o ON o.扣缴单编号 = d.扣缴单编号 WHERE o.扣缴ID = ? ORDER BY d.序, d.扣缴清单ID");
        // The last column is 1 while the receivable is still open, by the same three date and
        // invoice conditions that "candidates" sets. Receivables that are no longer open are
        // returned too, and the caller sorts them out.
        bare.prepare("held", "SELECT z.扣缴清单ID, z.ZJ_ID, CAST(ROUND(z.ZJ_JE * 10000) AS INTEGER), "
                             "CASE WHEN z.ZJ_SKRQ IS NULL AND z.发票号码 IS NULL AND z.ZJ_JZRQ IS NULL THEN 1 ELSE 0 END "
                             "FROM WYZJ z WHERE z.扣缴清单ID IN (SELECT d.扣缴清单ID FROM 业主银行扣缴单清单 d "
                             "INNER JOIN 业主银行扣缴单 o ON o.扣缴单编号 = d.扣缴单编号 WHERE o.扣缴ID = ?)");
        bare.prepare("paid line", "UPDATE 业主银行扣缴单清单 SET 扣缴成功 = 1 WHERE 扣缴清单ID = ?");
        // Addressed by the line, not by the receivable, so one statement settles all the
        // receivables a line holds.
        bare.prepare("paid", "UPDATE WYZJ SET ZJ_Skrq = ?, 收款方式 = ?, 收款人 = ?, 收款人ID = ? WHERE 扣缴清单ID = ?");
        bare.prepare("failed line", "UPDATE 业主银行扣缴单清单 SET 扣缴成功 = 0, 备注 = ? WHERE 扣缴清单ID = ?");
        // Clearing the link makes the receivables of a failed line candidates again, as
        // "candidates" takes only those with no 扣缴清单ID.
        bare.prepare("unlinked", "UPDATE WYZJ SET 扣缴清单ID = NULL WHERE 扣缴清单ID = ?");
        bare.prepare("confirmed", "UPDATE 业主银行扣缴单 SET 扣缴确认日期 = ?, 确认人 = ? WHERE 扣缴ID = ?");
    }

    void run(const std::string& name, const QVariantList& values, const std::function<void(const BareRow&)>& each = {})
    {
        ++sent;
        bare.run(name, values, each);
    }
    qint64 runReturning(const std::string& name, const QVariantList& values)
    {
        ++sent;
        return bare.runReturning(name, values);
    }
    void exec(const char* sql)
    {
        ++sent;
        bare.exec(sql);
    }

    // Links the receivables to their line, prepared once for each number of receivables a line holds.
    void link(qint64 line, const std::vector<qint64>& receivables)
    {
        // A size met for the first time gets an empty name from the map, which is the sign that
        // its statement is still to be prepared.
        auto& name = links[receivables.size()];
        if (name.empty()) {
            name = "link " + std::to_string(receivables.size());
            // Three receivables give the name "link 3" and the list (?,?,?). The number of marks
            // is part of the SQL, so each size needs its own statement.
            bare.prepare(name, QStringLiteral("UPDATE WYZJ SET 扣缴清单ID = ? WHERE ZJ_ID IN (%1)")
                                   .arg(QStringList(qsizetype(receivables.size()), QStringLiteral("?")).join(u',')));
        }
        // The line's id goes first because its mark, in SET, comes before those of the IN list.
        QVariantList values{line};
        for (const qint64 id : receivables) values << id;
        run(name, values);
    }
};

// The listing's queries read into plain structs, then the order, its lines and the links, in a
// transaction that is rolled back. The lines' texts are the program's own.
size_t generateBare(BareDebit& bare, const NewDebitOrder& o)
{
    // IMMEDIATE takes SQLite's write lock before the reads, so the transaction need not upgrade
    // from reader to writer at the first insert.
    bare.exec("BEGIN IMMEDIATE");
    std::vector<BareRoom> rooms;
    // Nothing below uses the rooms; they are read because listAndBuild fetches the estate's rooms
    // too, and the baseline must bear the same reading.
    bare.run("rooms", {o.office}, [&](const BareRow& r) {
        rooms.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5)});
    });
    std::vector<BareCandidate> candidates;
    bare.run("candidates", {kMonth, kMonth, kItems[0], kItems[1], kItems[2], o.office}, [&](const BareRow& r) {
        candidates.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), r.string(6), r.integer(7),
                              r.integer(8), r.string(9), r.string(10)});
    });
    // The number "bare" is shared by the order and its lines. It can be used again in each round
    // because the rollback removes both.
    bare.runReturning("order", {QStringLiteral("bare"), o.office, o.month, o.month, o.total.toVariant(), QString(), o.userId, o.userId, 1,
                                o.now});
    int position = 0;
    for (const CandidateLine& l : o.lines) {
        // The line has to be inserted before its receivables are linked, since the link stores the
        // id that this insert returns.
        const qint64 id = bare.runReturning(
            "line", {QStringLiteral("bare"), ++position, l.bankCode, l.bank, l.account, l.accountName, l.province, l.city, l.itemNames,
                     l.total.toVariant(), 0, l.location, l.householdId + u'|' + l.name, l.receivableIdText(), l.groupAmounts,
                     l.itemAccounts, l.itemCodes, l.idType, l.idNumber, l.mobile});
        bare.link(id, l.receivableIds);
    }
    bare.exec("ROLLBACK");
    // The count lets main check that the baseline read as many receivables as the program's order
    // holds.
    return candidates.size();
}

// The confirmation in a transaction that is rolled back: the order's lines and the receivables
// they hold read, each line checked for still holding its receivables open at its amount, then the
// updates, one per line and receivable set. Returns the lines found changed.
size_t confirmBare(BareDebit& bare, qint64 order, const std::vector<DebitLine>& lines, const std::vector<LineResult>& results)
{
    bare.exec("BEGIN IMMEDIATE");
    // Puts the two reads together for one line: amount and ids are what the line recorded,
    // openAmount and open what its receivables still amount to now.
    struct Held {
        qint64 amount = 0;
        QString ids;
        qint64 openAmount = 0;
        std::vector<qint64> open;
    };
    std::map<qint64, Held> held;
    bare.run("order lines", {order}, [&](const BareRow& r) { held[r.integer(0)] = {r.integer(1), r.string(2), 0, {}}; });
    bare.run("held", {order}, [&](const BareRow& r) {
        // A receivable closed in the meantime is left out of the sum and the list, which is how
        // the check notices it. With three of 10.00 on a line and one since paid, openAmount is
        // 200000 against an amount of 300000.
        if (r.integer(3) != 1) return;
        Held& h = held[r.integer(0)];
        h.openAmount += r.integer(2);
        h.open.push_back(r.integer(1));
    });
    size_t changed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A failed line is only unlinked, so it does not matter whether its receivables are still
        // open.
        if (!results[i].succeeded) continue;
        Held& h = held[lines[i].id];
        // "held" has no ORDER BY and the line's id text has an order of its own, so both lists are
        // sorted before they are compared as wholes.
        std::sort(h.open.begin(), h.open.end());
        std::vector<qint64> listed;
        for (const QString& id : h.ids.split(u',', Qt::SkipEmptyParts)) listed.push_back(id.trimmed().toLongLong());
        std::sort(listed.begin(), listed.end());
        if (h.openAmount != h.amount || listed != h.open) ++changed;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // results[i] must belong to lines[i], as main builds them. Either branch sends two
        // statements, so the count does not depend on how many lines failed.
        if (results[i].succeeded) {
            bare.run("paid line", {lines[i].id});
            bare.run("paid", {QStringLiteral("2026-03-20"), QStringLiteral("银行扣缴"), QStringLiteral("张敏"), QStringLiteral("bench"),
                              lines[i].id});
        } else {
            bare.run("failed line", {results[i].remark, lines[i].id});
            bare.run("unlinked", {lines[i].id});
        }
    }
    bare.run("confirmed", {QStringLiteral("2026-03-20 10:00:00"), QStringLiteral("bench"), order});
    bare.exec("ROLLBACK");
    return changed;
}

// The transaction ends without a commit when the function returns, which undoes whatever run
// wrote. The bare functions do not use it, because they begin and roll back by themselves.
void rolledBack(Db& db, const std::function<void()>& run)
{
    Transaction outer(db);
    run();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the database so that it is destroyed after it: the connection closes before
    // the directory is removed.
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    // 200 buildings of 100 households make 20,000; with 3 items over 17 months that is 1,020,000
    // receivables, of which the last month's 60,000 stay open.
    EstateBenchShape shape;
    shape.buildingsPerOffice = 200;
    shape.householdsPerBuilding = 100;
    shape.items = 3;
    shape.standardsPerHousehold = 3;
    shape.receivableMonths = kMonths;
    GenerateEstateBenchData(*db, shape);
    {
        Transaction t(*db);
        // The candidate query skips households lacking a bank, an account or an account name.
        // Building the account from ZH_ID gives each household a different one.
        db->exec("UPDATE 业主表 SET 银行 = '中国工商银行', 账号 = '6222' || ZH_ID, 账户名 = 姓名");
        db->exec("UPDATE WYDJ SET 银行划转 = 1");
        // Months are six-digit texts, so comparing them as text follows the calendar: "200104" is
        // below "200105" and is paid, while the debit month stays open.
        db->exec("UPDATE WYZJ SET ZJ_SKRQ = '2001-06-01', 收款方式 = '现金' WHERE ZJ_CNY < ?", {kMonth});
        t.commit();
    }
    // Run after the updates so that the planner's statistics describe the data being measured, for
    // both sides alike.
    db->exec("ANALYZE");
    std::printf("receivables %lld, open %lld\n", static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()),
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL").toLongLong()));
    bool ok = true;

    // (1) Listing and generating.
    const NewDebitOrder order = listAndBuild(*db);
    std::printf("lines %zu\n", order.lines.size());
    const double ours = BestMilliseconds(kRounds, [&] {
        rolledBack(*db, [&] {
            if (!std::holds_alternative<CreatedOrder>(CreateDebitOrder(*db, listAndBuild(*db)))) std::exit(3);
        });
    });
    // Uses the handle under db, so it must be destroyed first; being declared later ensures that.
    BareDebit bareDebit(*db);
    size_t bareCandidates = 0;
    const double bare = BestMilliseconds(kRounds, [&] { bareCandidates = generateBare(bareDebit, order); });
    ok &= ReportRatio("listing and generating", ours, bare, 3.0);
    size_t receivables = 0;
    for (const CandidateLine& l : order.lines) receivables += l.receivableIds.size();
    // If the two sides read different numbers of receivables, the ratio would compare unequal
    // work, so a mismatch fails the bench whatever the times were.
    if (bareCandidates != receivables) {
        std::printf("the bare listing read %zu receivables, the order holds %zu\n", bareCandidates, receivables);
        ok = false;
    }

    // The order the other steps work on, exported, and the bank's reply.
    const CreatedOrder created = std::get<CreatedOrder>(CreateDebitOrder(*db, order));
    MarkOrderExported(*db, created.id, dir.filePath("bench.xlsx"), "2026-03-16 10:00:00", "bench", [] { return true; });
    const std::vector<DebitLine> lines = LinesOfOrder(*db, created.id);
    std::vector<FileLine> fileLines;
    std::vector<LineResult> results;
    {
        xl::Workbook reply = xl::Workbook::create();
        xl::Worksheet& sheet = reply.addSheet("Sheet1");
        for (size_t i = 0; i < lines.size(); ++i) {
            // Row 1 is left for a heading, so the line at index 0 goes to row 2; the bare reader
            // below starts at row 2 as well.
            const int r = int(i) + 2;
            // Indexes 7, 27, 47 and so on fail, one line in twenty, spread evenly through the
            // file.
            const bool failed = i % 20 == 7;
            sheet.setText(r, 1, QStringLiteral("%1").arg(i + 1, 6, 10, QChar('0')));
            sheet.setText(r, 5, lines[i].account);
            sheet.setText(r, 11, FenText(lines[i].amount));
            sheet.setText(r, 20, failed ? QStringLiteral("3008") : QStringLiteral("0000"));
            // Kept in the order of the sheet's rows, as are the results, so that one index means
            // the same line in all three.
            fileLines.push_back({lines[i].bankCode, lines[i].account, lines[i].accountName, lines[i].province, lines[i].city,
                                 lines[i].bankName, lines[i].amount});
            results.push_back({lines[i].id, !failed, failed ? QStringLiteral("3008 余额不足") : QString()});
        }
        reply.saveAs(dir.filePath("bench_rnt.xlsx"));
    }

    // (2) Reading the reply.
    const double read = BestMilliseconds(kRounds, [&] {
        // Both sides open the file within the timing, so the ratio covers opening and reading
        // together, not the reading alone.
        xl::Workbook book = xl::Workbook::open(dir.filePath("bench_rnt.xlsx"));
        if (!std::holds_alternative<ReplyRead>(ReadDebitReply(book.sheet(0), fileLines))) std::exit(4);
    });
    const double readBare = BestMilliseconds(kRounds, [&] {
        xl::Workbook book = xl::Workbook::open(dir.filePath("bench_rnt.xlsx"));
        const xl::Worksheet& sheet = book.sheet(0);
        qint64 sum = 0;
        for (int r = 2; r <= int(lines.size()) + 1; ++r)
            for (int c : {1, 5, 11, 20}) sum += sheet.value(r, c).toText().size();
        // Using the sum keeps the cell reads from being idle work, and a sum of 0 shows that the
        // sheet gave no text at all.
        if (sum == 0) std::exit(5);
    });
    ok &= ReportRatio("reading the reply", read, readBare, 3.0);

    // (3) Confirming.
    const auto confirm = [&] {
        if (!std::holds_alternative<ConfirmedOrder>(ConfirmDebitOrder(*db, created.id, results,
                                                                      {"bench", "张敏", "2026-03-20 10:00:00", "2026-03-20"})))
            std::exit(6);
    };
    const double confirmed = BestMilliseconds(kRounds, [&] { rolledBack(*db, confirm); });
    const double confirmedBare = BestMilliseconds(kRounds, [&] { confirmBare(bareDebit, created.id, lines, results); });
    ok &= ReportRatio("confirming", confirmed, confirmedBare, 2.0);
    // Counted in a run apart from the timed rounds, so the figure is for one confirmation.
    const qint64 sent = StatementsOf(*db, [&] { rolledBack(*db, confirm); });
    // The timed rounds have already raised the counter, so it starts again from 0 for the single
    // run that follows.
    bareDebit.sent = 0;
    // The data was not altered since the order was created, so any line reported as changed means
    // the baseline's check does not match what the program stored.
    if (const size_t changed = confirmBare(bareDebit, created.id, lines, results); changed != 0) {
        std::printf("the bare confirmation finds %zu lines changed\n", changed);
        ok = false;
    }
    const qint64 sentBare = bareDebit.sent;
    std::printf("confirmation statements: bare %lld\n", static_cast<long long>(sentBare));
    // ReportStatements wants a count strictly below its limit, hence the extra 1. For 20,000 lines
    // the baseline sends 40,000 updates and 5 other statements, 40,005 in all, so the program may
    // send up to 40,015.
    ok &= ReportStatements("confirmation statements", sent, sentBare + 10 + 1);
    return ok ? 0 : 1;
}
