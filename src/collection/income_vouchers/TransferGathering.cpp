/*
 * Moves prepaid receivables to income by way of a temporary work table. TransferRun fills the
 * table, sums it into pairs of debit and credit lines, then reads back the individual receivables
 * behind those sums. SaveTransferVoucher later takes that result, locks the same receivables, and
 * writes the voucher and its marks only if every one still equals its gathered state. Gathering
 * and saving share no state but the TransferGathering passed between them.
 */
#include "collection/income_vouchers/TransferGathering.h"

#include "platform/Clock.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <map>

using data::receivables::TransferReceivableState;
using data::vouchers::VoucherLine;

namespace {

// The groups and the receivables counted reach the same accounts by the same joins.
const QString kTransferJoins = QStringLiteral(
    " JOIN SETUPSFXM K ON K.DH = W.ZJ_LX JOIN 财务科目 C1 ON C1.科目代号 = K.对应科目"
    " JOIN 收款年月性质对应科目设置 N ON N.收费项目代号 = W.ZJ_LX JOIN 财务科目 C2 ON C2.科目代号 = N.对应科目代号"
    " WHERE N.性质 = '预收当年'");

// One gathering from start to finish. It keeps references to the connection and the request, so
// both must outlive it. The steps depend on their order: fill needs the prepaid items and the
// created table, and both reads need the filled table.
class TransferRun {
public:
    TransferRun(Db& db, const TransferGatheringRequest& r) : db_(db), r_(r)
    {
        plain_ = TransferWorkTableName(Now(), r.userId);
        // The qualified name makes every drop, insert and select reach the temporary table, even
        // if a permanent table has the same name. The create statement takes the plain name, as
        // TEMPORARY already decides where it goes.
        table_ = (db.engine() == Db::Engine::SQLite ? QStringLiteral("temp.") : QStringLiteral("pg_temp.")) + plain_;
    }

    TransferGathering run()
    {
        TransferGathering g;
        g.date = r_.month;
        g.month = r_.month.toString(QStringLiteral("yyyyMM"));
        for (const Row& row : db_.query(QStringLiteral("SELECT DISTINCT 收费项目代号 FROM 收款年月性质对应科目设置 WHERE 性质 LIKE '预收%'"
                                                       " AND 收费项目代号 IS NOT NULL ORDER BY 收费项目代号")))
            g.prepaidItems << row.text(0);
        // Without a prepaid item there is nothing to transfer.
        if (g.prepaidItems.isEmpty()) return g;
        // A table name cannot be a bound parameter and is pasted into the SQL text, so it is
        // checked before its first use.
        if (!Db::isSafeTableName(plain_)) throw std::invalid_argument("unsafe work-table name");
        // Clears a table left on this connection under the same name, which has a resolution of
        // one second.
        db_.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table_);
        // Set up before the create, so a failure while creating, filling or reading also drops the
        // table. The catch is needed because an exception leaving the guard's destructor would end
        // the program.
        const auto dropAtEnd = qScopeGuard([this] {
            try {
                db_.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table_);
            } catch (...) {
                // The connection failed: its temporary tables go with it.
            }
        });
        db_.exec(applyDialect(QStringLiteral("CREATE TEMPORARY TABLE %1 (ID KEY_ID, ZJ_ID BIGINT, ZJ_CNY VARCHAR(6), ZJ_SKRQ VARCHAR(19),"
                                             " ZJ_JE NUMERIC(18,4), ZJ_LX VARCHAR(10))")
                                  .arg(plain_),
                              db_.engine()));
        fill(g);
        readGroups(g);
        readCounted(g);
        return g;
    }

private:
    // Conditions C: of the month, paid before it, on a prepaid item, held by no transfer voucher.
    QString conditions(const TransferGathering& g, QVariantList& params) const
    {
        // The values must follow the order of the placeholders below: month, first day, items. A
        // picker date of 2024-05-17 gives "202405" and "2024-05-01", so a payment on 2024-04-30
        // qualifies and one on 2024-05-01 does not.
        params << g.month << r_.month.toString(QStringLiteral("yyyy-MM-01"));
        QStringList marks;
        for (const QString& item : g.prepaidItems) {
            marks << QStringLiteral("?");
            params << item;
        }
        // The IN list has at least one entry, because run returns early when there are no prepaid
        // items.
        return QStringLiteral("W.ZJ_CNY = ? AND W.ZJ_SKRQ > '' AND W.ZJ_SKRQ < ? AND W.凭证号码 IS NULL AND W.ZJ_LX IN (%1)")
            .arg(marks.join(QStringLiteral(", ")));
    }

    void fill(const TransferGathering& g)
    {
        // DISTINCT folds the repeats that the joins can produce, such as several matching rows for
        // one household, so that a receivable's amount is not summed twice.
        const QString insert = QStringLiteral("INSERT INTO %1 (ZJ_ID, ZJ_CNY, ZJ_SKRQ, ZJ_JE, ZJ_LX)"
                                              " SELECT DISTINCT W.ZJ_ID, W.ZJ_CNY, W.ZJ_SKRQ, W.ZJ_JE, W.ZJ_LX ")
                                   .arg(table_);
        // The department code comes first because its placeholder precedes the shared conditions
        // in both statements.
        QVariantList households{r_.deptCode};
        const QString householdC = conditions(g, households);
        db_.exec(insert
                     + QStringLiteral("FROM 室表 S JOIN 楼表 L ON L.L_ID = S.L_ID JOIN 业主表 Z ON Z.S_ID = S.S_ID JOIN WYZJ W ON W.ZH_ID = Z.ZH_ID"
                                      " JOIN 设置管理处 G ON G.GYD_DH = L.管理处 WHERE G.对应部门代号 = ? AND ")
                     + householdC,
                 households);
        // Registrations without household and customer; a receivable the household way took counts once.
        QVariantList parking{r_.deptCode};
        const QString parkingC = conditions(g, parking);
        // Must run after the household insert, since NOT IN looks at the rows already in the work
        // table.
        db_.exec(insert
                     + QStringLiteral("FROM WYZJ W JOIN 车位申请登记表 P ON P.登记ID = W.DJ_ID JOIN 设置管理处 G ON G.GYD_DH = P.管理处"
                                      " WHERE G.对应部门代号 = ? AND (P.ZH_ID IS NULL OR P.ZH_ID = 0) AND (P.客户编号 IS NULL OR P.客户编号 = '')"
                                      " AND ")
                     + parkingC + QStringLiteral(" AND W.ZJ_ID NOT IN (SELECT ZJ_ID FROM %1)").arg(table_),
                 parking);
    }

    void readGroups(TransferGathering& g)
    {
        // Splits earlier years from the current one: for May 2024 the limit is "2024-01-01", so a
        // payment of 2023-12-20 falls in group 1 (历年预收) and one of 2024-03-10 in group 2 (今年预收).
        const QString yearStart = r_.month.toString(QStringLiteral("yyyy-01-01"));
        std::vector<VoucherLine> lines;
        // GROUP BY and ORDER BY count positions in the select list, so moving or adding a column
        // there changes the grouping.
        const Rows groups = db_.query(
            QStringLiteral("SELECT CASE WHEN W.ZJ_SKRQ < ? THEN 1 ELSE 2 END AS 选, K.对应科目 AS 贷方科目, C1.科目名称 AS 贷方科目名称,"
                           " N.收费项目名称, N.对应科目代号 AS 借方科目, C2.科目名称 AS 借方科目名称, SUM(W.ZJ_JE) AS 金额 FROM %1 W")
                    .arg(table_)
                + kTransferJoins
                + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 4, 5"),
            {yearStart});
        for (const Row& row : groups) {
            const QString name = row.text(QStringLiteral("收费项目名称"));
            const Money amount = AmountOrZero(row, QStringLiteral("WYZJ"), QStringLiteral("金额"));
            const QString summary = (row.toInt(QStringLiteral("选")) == 1 ? QStringLiteral("历年预收") : QStringLiteral("今年预收")) + name
                                    + QStringLiteral("款");
            // Each group gives two lines of equal amount, debit then credit, which keeps the
            // voucher balanced. The last two values are credit and debit, in that order.
            lines.push_back({summary, row.text(QStringLiteral("借方科目")), row.text(QStringLiteral("借方科目名称")), std::nullopt, amount});
            lines.push_back({name + QStringLiteral("收入"), row.text(QStringLiteral("贷方科目")), row.text(QStringLiteral("贷方科目名称")), amount,
                             std::nullopt});
            // Added once per pair: a group of 100.00 makes two lines but raises the total by
            // 100.00.
            g.total += amount;
        }
        if (!lines.empty()) g.pages = PageLines(lines);
    }

    void readCounted(TransferGathering& g)
    {
        // Uses the same joins as the groups, so a receivable whose item lacks an account mapping
        // is neither summed nor marked later. DISTINCT keeps one row where the joins match
        // several.
        for (const Row& row : db_.query(QStringLiteral("SELECT DISTINCT W.ZJ_ID, W.ZJ_CNY, W.ZJ_SKRQ, W.ZJ_JE, W.ZJ_LX FROM %1 W").arg(table_)
                                        + kTransferJoins + QStringLiteral(" ORDER BY W.ZJ_ID")))
            g.receivables.push_back({row.toLongLong(QStringLiteral("ZJ_ID")), row.text(1), row.text(2),
                                     OptionalAmount(row.value(3), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")), row.text(4), QString()});
    }

    Db& db_;
    const TransferGatheringRequest& r_;
    QString plain_, table_;
};

} // namespace

// At 2024-05-17 09:30:05, user "u12" gives 转帐_20240517093005u12, while "a-b" gives
// 转帐_20240517093005user.
QString TransferWorkTableName(const QDateTime& at, const QString& userId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return QStringLiteral("转帐_") + at.toString(QStringLiteral("yyyyMMddHHmmss")) + (plain.match(userId).hasMatch() ? userId : QStringLiteral("user"));
}

TransferGathering GatherTransferVoucher(Db& db, const TransferGatheringRequest& request) { return TransferRun(db, request).run(); }

TransferVoucherSaveResult SaveTransferVoucher(Db& db, const TransferGathering& g, const TransferVoucherHeader& header)
{
    using namespace data::vouchers;
    TransferVoucherSaveResult result;
    // Opened before the receivables are locked, so that the check, the voucher and the marks
    // belong to one unit.
    Transaction t(db);
    std::vector<qint64> ids;
    ids.reserve(g.receivables.size());
    for (const TransferReceivableState& r : g.receivables) ids.push_back(r.id);
    std::map<qint64, TransferReceivableState> now;
    for (auto& s : data::receivables::LockTransferReceivables(db, ids)) now.emplace(s.id, std::move(s));
    for (const TransferReceivableState& r : g.receivables) {
        const auto it = now.find(r.id);
        // Missing and altered receivables are both refused, and a single one is enough to stop the
        // whole voucher before anything is written.
        if (it == now.end() || !(it->second == r)) result.changed.push_back(r);
    }
    if (!result.changed.empty()) return result;
    VoucherRecord v;
    v.kind = VoucherKind::Transfer;
    v.deptCode = header.deptCode;
    v.date = g.date;
    v.preparer = header.preparer;
    Money debit;
    for (const VoucherPage& page : g.pages)
        for (const auto& line : page.lines)
            if (line) {
                // The first filled line gives the summary, wherever its slot is.
                if (v.lines.empty()) v.summary = line->summary;
                v.lines.push_back(*line);
                // A line carries only one side, so the absent one counts as zero and the two sums
                // build up separately.
                v.amount += line->credit.value_or(Money());
                debit += line->debit.value_or(Money());
            }
    v.debitAmount = debit;
    const AddedVoucher added = AddVoucher(db, v);
    // Marks the ids that were locked and compared above, not a fresh selection, so receivables
    // that came to qualify after the gathering stay unmarked.
    data::receivables::MarkTransferred(db, added.number, ids);
    t.commit();
    result.saved = added;
    return result;
}

// Puts each receivable on its own line as item, month and amount; a missing amount is shown as
// zero.
QString TransferVoucherRefusalText(const std::vector<TransferReceivableState>& changed)
{
    QString text = QStringLiteral("下列应收款已被其他转帐凭证获取或已被修改，请重新获取数据：");
    for (const TransferReceivableState& r : changed)
        text += u'\n' + r.item + u' ' + r.month + u' ' + r.amount.value_or(Money()).toString();
    return text;
}
