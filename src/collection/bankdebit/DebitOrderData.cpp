/*
 * Stores bank debit orders with their lines and moves them from created through exported and
 * confirmed to invoiced. Every step after creation locks the order's row, answers Stale when the
 * order is not in the state it needs, and commits as its last act, so an early return commits
 * nothing. Creation holds the receivables for their lines; confirmation pays those of the debited
 * lines and releases the rest; deletion, possible only before export, releases them all. Lines
 * belong to an order through its number, not its ID, so numbers must be unique.
 */
#include "collection/bankdebit/DebitOrderData.h"

#include "collection/posting/PostCollection.h"
#include "data/receivables/ClaimedReceivables.h"
#include "data/receivables/ReceivableData.h"
#include "data/receivables/ReceivablePayment.h"
#include "data/register/BuildingData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/DbError.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"

#include <QRegularExpression>
#include <QSet>

namespace bankdebit {

namespace {

// One hook serves the whole process; being a local static, it exists from the first call whatever
// the order of static initialisation.
std::function<void(Db&)>& commitHook()
{
    static std::function<void(Db&)> hook;
    return hook;
}

// Runs when all writes of a step are done but not yet committed, on the same connection. A hook
// that throws keeps the commit from being reached.
void beforeCommit(Db& db)
{
    if (commitHook()) commitHook()(db);
}

// Shared by the locking read and the plain queries. orderFromRow looks the columns up by name, so
// a new field has to be added in both places.
const QString kOrderColumns = QStringLiteral(
    "扣缴ID, 扣缴单编号, 管理处, 扣缴年月, 年月范围, 收费项目, 流水号, 导出文件名, 文件导出日期, 扣缴确认日期, 发票打印日期");

DebitOrder orderFromRow(const Row& r)
{
    DebitOrder o;
    o.id = r.toLongLong(QStringLiteral("扣缴ID"));
    o.number = r.text(QStringLiteral("扣缴单编号"));
    o.office = r.text(QStringLiteral("管理处"));
    o.month = r.text(QStringLiteral("扣缴年月"));
    o.monthRange = r.text(QStringLiteral("年月范围"));
    o.items = r.text(QStringLiteral("收费项目"));
    o.sequence = r.toInt(QStringLiteral("流水号"));
    o.exportPath = r.text(QStringLiteral("导出文件名"));
    o.exportedAt = r.text(QStringLiteral("文件导出日期"));
    o.confirmedAt = r.text(QStringLiteral("扣缴确认日期"));
    o.invoicedAt = r.text(QStringLiteral("发票打印日期"));
    // An order's state is told by which of its three dates are not null; there is no separate
    // state column among those read here.
    o.exported = !r.isNull(QStringLiteral("文件导出日期"));
    o.confirmed = !r.isNull(QStringLiteral("扣缴确认日期"));
    o.invoiced = !r.isNull(QStringLiteral("发票打印日期"));
    return o;
}

// Locks the order's row and reads it; nullopt when it is gone.
std::optional<DebitOrder> lockOrder(Db& db, qint64 orderId)
{
    const Rows rows = locks::LockRowsWhere(db, QStringLiteral("业主银行扣缴单"), QStringLiteral("扣缴ID"), kOrderColumns,
                                           QStringLiteral("扣缴ID = ?"), {orderId});
    if (rows.empty()) return std::nullopt;
    return orderFromRow(rows.front());
}

std::vector<qint64> lineIdsOf(const std::vector<DebitLine>& lines)
{
    std::vector<qint64> ids;
    ids.reserve(lines.size());
    for (const DebitLine& l : lines) ids.push_back(l.id);
    return ids;
}

} // namespace

// An empty text is a valid empty list, while one bad piece rejects the whole text. "12, 15" gives
// 12 and 15; "12,,15" and "12,0" give nullopt, because an empty piece is no number and IDs must be
// positive.
std::optional<std::vector<qint64>> ParseIdList(const QString& text)
{
    std::vector<qint64> ids;
    if (text.isEmpty()) return ids;
    for (const QString& piece : text.split(u',')) {
        bool ok = false;
        const qint64 id = piece.trimmed().toLongLong(&ok);
        if (!ok || id <= 0) return std::nullopt;
        ids.push_back(id);
    }
    return ids;
}

// Reads the form in which CreateDebitOrder stores the items, such as '001','002'. The minimum size
// of three refuses an empty code (''), and a quote inside a code is refused too. As with the IDs,
// an empty text gives an empty list.
std::optional<QStringList> ParseQuotedCodes(const QString& text)
{
    QStringList codes;
    if (text.isEmpty()) return codes;
    for (const QString& piece : text.split(u',')) {
        const QString p = piece.trimmed();
        if (p.size() < 3 || !p.startsWith(u'\'') || !p.endsWith(u'\'')) return std::nullopt;
        const QString code = p.mid(1, p.size() - 2);
        if (code.contains(u'\'')) return std::nullopt;
        codes << code;
    }
    return codes;
}

std::vector<HouseholdRoomRow> HouseholdRoomsOfEstate(Db& db, const QString& office)
{
    // In SQL a NULL operand makes the whole concatenation NULL, so without COALESCE one missing
    // part would lose the entire address.
    const QString address = QStringLiteral(
        "COALESCE(l.地址1, '') || COALESCE(l.字1, '') || COALESCE(l.地址2, '') || COALESCE(l.字2, '') || "
        "COALESCE(l.地址3, '') || COALESCE(l.字3, '') || COALESCE(l.地址4, '') || COALESCE(l.字4, '')");
    std::vector<HouseholdRoomRow> out;
    // The household's condition 说明 = '新进户' stands in the join, not in WHERE, so rooms without such
    // a household stay in the result; they come first, with null household columns. Sorting by the
    // length of the room before its text puts room 9 ahead of room 10.
    ResultReader r = db.read(
        QStringLiteral("SELECT h.ZH_ID, h.姓名, h.移动电话, h.身份证, s.室, %1 AS 楼址 "
                       "FROM 室表 s INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
                       "LEFT JOIN 业主表 h ON h.S_ID = s.S_ID AND h.说明 = '新进户' "
                       "WHERE l.管理处 = ? AND s.结束日期 IS NULL "
                       "ORDER BY CASE WHEN h.ZH_ID IS NULL THEN 0 ELSE 1 END, h.ZH_ID, 楼址, s.层次, length(s.室), s.室")
            .arg(address),
        {office});
    while (r.next()) {
        HouseholdRoomRow row;
        row.householdId = r.text(0);
        row.name = r.text(1);
        if (!r.value(2).isNull()) row.mobile = r.text(2);
        if (!r.value(3).isNull()) row.idCard = r.text(3);
        row.room = r.text(4);
        row.buildingAddress = r.text(5);
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<DebitOrder> OrdersOfYear(Db& db, const QString& office, const QString& year)
{
    std::vector<DebitOrder> out;
    // Months are compared as text of the form yyyymm, so 2025 covers 202501 to 202512.
    for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM 业主银行扣缴单 WHERE 扣缴年月 BETWEEN ? AND ? AND 管理处 = ? "
                                                "ORDER BY 扣缴ID")
                                     .arg(kOrderColumns),
                                 {year + QStringLiteral("01"), year + QStringLiteral("12"), office}))
        out.push_back(orderFromRow(r));
    return out;
}

std::optional<DebitOrder> ReadDebitOrder(Db& db, qint64 orderId)
{
    const auto row = db.queryOne(QStringLiteral("SELECT %1 FROM 业主银行扣缴单 WHERE 扣缴ID = ?").arg(kOrderColumns), {orderId});
    if (!row) return std::nullopt;
    return orderFromRow(*row);
}

std::vector<DebitLine> LinesOfOrder(Db& db, qint64 orderId)
{
    std::vector<DebitLine> out;
    // The columns below are read by position, so the SELECT list and the indexes must be changed
    // together.
    ResultReader r = db.read(
        QStringLiteral("SELECT d.扣缴清单ID, d.扣缴单编号, d.序, d.银行代码, d.开户行名称, d.账号, d.账户名, d.开户行所在省, "
                       "d.开户行所在市, d.收费项目, d.金额, d.扣缴成功, d.对应地址, d.业主, d.备注, d.ZJID, d.项目, d.项目金额, "
                       "d.对应科目, d.证件类别, d.证件编号, d.手机 "
                       "FROM 业主银行扣缴单清单 d INNER JOIN 业主银行扣缴单 o ON o.扣缴单编号 = d.扣缴单编号 "
                       "WHERE o.扣缴ID = ? ORDER BY d.序, d.扣缴清单ID"),
        {orderId});
    while (r.next()) {
        DebitLine l;
        l.id = r.value(0).toLongLong();
        l.orderNumber = r.text(1);
        l.position = r.value(2).toInt();
        l.bankCode = r.text(3);
        l.bankName = r.text(4);
        l.account = r.text(5);
        l.accountName = r.text(6);
        l.province = r.text(7);
        l.city = r.text(8);
        l.itemNames = r.text(9);
        l.amount = AmountOrZero(r.value(10), QStringLiteral("业主银行扣缴单清单"), QStringLiteral("金额"));
        l.succeeded = r.value(11).toInt() != 0;
        l.address = r.text(12);
        l.owner = r.text(13);
        l.remark = r.text(14);
        l.receivableIdText = r.text(15);
        // An unreadable ID list does not stop the reading: the line is returned with idsParsed
        // false, and the steps that depend on the IDs refuse it. An unreadable amount list, in
        // contrast, throws.
        const auto ids = ParseIdList(l.receivableIdText);
        l.idsParsed = ids.has_value();
        if (ids) l.receivableIds = *ids;
        l.itemCodes = r.text(16);
        l.groupAmounts = r.text(17);
        const auto amounts = ParseGroupAmounts(l.groupAmounts);
        if (!amounts)
            throw DbError(DbError::kStatementFailure,
                          QStringLiteral("业主银行扣缴单清单.项目金额 的值“%1”不是金额").arg(l.groupAmounts));
        l.itemAmounts = *amounts;
        l.itemAccounts = r.text(18);
        l.idType = r.text(19);
        l.idNumber = r.text(20);
        l.mobile = r.text(21);
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<CandidateRow> DebitCandidates(Db& db, const QString& office, const QStringList& itemCodes,
                                          const QString& firstMonth, const QString& lastMonth)
{
    // Without items the IN list would have no members, so the answer is given before any statement
    // is built.
    if (itemCodes.isEmpty()) return {};
    QStringList marks;
    for (qsizetype i = 0; i < itemCodes.size(); ++i) marks << QStringLiteral("?");
    // The bound values must follow the question marks of the statement: the two months, the item
    // codes, then the office. The conditions inserted for %1 and %3 therefore must not bring
    // question marks of their own.
    QVariantList params{firstMonth, lastMonth};
    for (const QString& c : itemCodes) params << c;
    params << office;
    std::vector<CandidateRow> out;
    // Candidates are open receivables in the month range that no debit line holds and nothing else
    // has claimed, of households with bank details and bank transfer switched on for that item.
    // The last two tests use EXISTS rather than a join, so several matching rows cannot list a
    // receivable twice and double its amount.
    ResultReader r = db.read(
        QStringLiteral(
            "SELECT z.ZH_ID, z.ZJ_LX, h.账号, h.账户名, h.银行, h.所在省, h.所在市, z.ZJ_ID, z.ZJ_JE, x.对应科目, x.XM "
            "FROM WYZJ z INNER JOIN 业主表 h ON h.ZH_ID = z.ZH_ID INNER JOIN SETUPSFXM x ON x.DH = z.ZJ_LX "
            "WHERE %1 AND z.扣缴清单ID IS NULL AND NOT %3 AND z.ZJ_CNY BETWEEN ? AND ? AND z.ZJ_LX IN (%2) "
            "AND h.账号 IS NOT NULL AND h.账户名 IS NOT NULL AND h.银行 IS NOT NULL "
            "AND EXISTS (SELECT 1 FROM WYDJ d WHERE d.ZH_ID = z.ZH_ID AND d.DH = z.ZJ_LX AND d.银行划转 = 1) "
            "AND EXISTS (SELECT 1 FROM 室表 s INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE s.S_ID = h.S_ID AND l.管理处 = ?) "
            "ORDER BY z.ZH_ID, h.账号, z.ZJ_LX, z.ZJ_CNY, z.ZJ_ID")
            .arg(data::receivables::OpenReceivableCondition(data::receivables::OpenReceivable::Open, QStringLiteral("z")),
                 marks.join(QStringLiteral(", ")), data::receivables::ClaimedReceivableCondition(QStringLiteral("z"))),
        params);
    while (r.next()) {
        CandidateRow c;
        c.householdId = r.value(0).toLongLong();
        c.itemCode = r.text(1);
        c.account = r.text(2);
        c.accountName = r.text(3);
        c.bank = r.text(4);
        c.province = r.text(5);
        c.city = r.text(6);
        c.receivableId = r.value(7).toLongLong();
        c.amount = AmountOrZero(r.value(8), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
        c.itemAccount = r.text(9);
        c.itemName = r.text(10);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<DebitReceivableRow> ReceivablesOfIds(Db& db, const std::vector<qint64>& ids)
{
    std::vector<DebitReceivableRow> out;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (%1)").arg(idList), bound))
            out.push_back({r.toLongLong(QStringLiteral("ZJ_ID")), r.text(QStringLiteral("ZJ_LX")), r.text(QStringLiteral("ZJ_CNY")),
                           AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"))});
    });
    // The IDs may be queried in several slices, so no ORDER BY could sort the whole; it is sorted
    // here by item, month and ID. IDs that are not found are simply absent from the result.
    std::sort(out.begin(), out.end(), [](const DebitReceivableRow& a, const DebitReceivableRow& b) {
        return std::tie(a.itemCode, a.month, a.id) < std::tie(b.itemCode, b.month, b.id);
    });
    return out;
}

CreateOutcome CreateDebitOrder(Db& db, const NewDebitOrder& o)
{
    Transaction transaction(db);
    // One creator at a time works out the sequence and the number.
    locks::LockNamed(db, QStringLiteral("业主银行扣缴单"));
    // Sequences count per office and month: the first order gets 1, and after a highest value of 3
    // the next gets 4. Reading the maximum is reliable only under the named lock taken above.
    int sequence = db.scalar(QStringLiteral("SELECT COALESCE(MAX(流水号), 0) FROM 业主银行扣缴单 WHERE 扣缴年月 = ? AND 管理处 = ?"),
                             {o.month, o.office})
                       .toInt() + 1;
    QString number = DebitOrderNumber(o.estateEntry, o.month, sequence);
    // A number already in use moves the sequence on too, so the stored sequence always matches the
    // one inside the number, at the price of a gap.
    while (db.scalar(QStringLiteral("SELECT count(*) FROM 业主银行扣缴单 WHERE 扣缴单编号 = ?"), {number}).toInt() > 0)
        number = DebitOrderNumber(o.estateEntry, o.month, ++sequence);

    QStringList quoted;
    for (const QString& c : o.itemCodes) quoted << u'\'' + c + u'\'';
    // The month range is stored as in 202510-202512, also when both months are the same, and the
    // items as quoted codes that ParseQuotedCodes can read back.
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 年月范围, 总金额, 收费项目, 生成人, czydh, 流水号, "
                       "Updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, o.office, o.month, o.firstMonth + u'-' + o.lastMonth, o.total.toVariant(), quoted.join(u','), o.userId,
         o.userId, sequence, o.now},
        QStringLiteral("扣缴ID"));

    // The values must stand in the order of the column list passed to insertRowsReturning. The 0
    // is 扣缴成功: a line counts as not debited until the confirmation. Positions start at 1 and
    // follow the order of the given lines.
    std::vector<QVariantList> rows;
    rows.reserve(o.lines.size());
    int position = 0;
    for (const CandidateLine& l : o.lines)
        rows.push_back({number, ++position, l.bankCode, l.bank, l.account, l.accountName, l.province, l.city, l.itemNames,
                        l.total.toVariant(), 0, l.location, l.householdId + u'|' + l.name, l.receivableIdText(),
                        l.groupAmounts, l.itemAccounts, l.itemCodes, l.idType, l.idNumber, l.mobile});
    const std::vector<qint64> lineIds = db.insertRowsReturning(
        QStringLiteral("业主银行扣缴单清单"),
        {QStringLiteral("扣缴单编号"), QStringLiteral("序"), QStringLiteral("银行代码"), QStringLiteral("开户行名称"),
         QStringLiteral("账号"), QStringLiteral("账户名"), QStringLiteral("开户行所在省"), QStringLiteral("开户行所在市"),
         QStringLiteral("收费项目"), QStringLiteral("金额"), QStringLiteral("扣缴成功"), QStringLiteral("对应地址"),
         QStringLiteral("业主"), QStringLiteral("ZJID"), QStringLiteral("项目金额"), QStringLiteral("对应科目"),
         QStringLiteral("项目"), QStringLiteral("证件类别"), QStringLiteral("证件编号"), QStringLiteral("手机")},
        rows, QStringLiteral("扣缴清单ID"));

    // Pairs each line ID with the line at the same index, so the IDs have to come back in the
    // order of the inserted rows. Each hold also carries the amount the receivable had when the
    // line was built; at() throws if a line has fewer amounts than receivables.
    std::vector<data::receivables::DebitHold> holds;
    for (size_t i = 0; i < o.lines.size(); ++i)
        for (size_t k = 0; k < o.lines[i].receivableIds.size(); ++k)
            holds.push_back({lineIds.at(i), o.lines[i].receivableIds[k], o.lines[i].receivableAmounts.at(k)});
    // If even one receivable can no longer be held, the function returns without a commit, and
    // neither the order nor its lines are kept. The caller gets the ones that were taken.
    if (auto taken = data::receivables::HoldForDebit(db, holds); !taken.empty()) return DebitReceivablesTaken{taken};
    beforeCommit(db);
    transaction.commit();
    return CreatedOrder{id, number, sequence};
}

ExportOutcome MarkOrderExported(Db& db, qint64 orderId, const QString& path, const QString& at, const QString& userId,
                                const std::function<bool()>& writeFile)
{
    Transaction transaction(db);
    const auto order = lockOrder(db, orderId);
    if (!order || order->exported) return StepResult::Stale;
    // A path belongs to one order only; otherwise a second export would overwrite the collection
    // file of the first. The caller is told which order has it.
    const auto holder = db.queryOne(QStringLiteral("SELECT 扣缴单编号 FROM 业主银行扣缴单 WHERE 导出文件名 = ? AND 扣缴ID <> ?"),
                                    {path, orderId});
    if (holder) return ExportFileTaken{holder->text(QStringLiteral("扣缴单编号"))};
    if (db.exec(QStringLiteral("UPDATE 业主银行扣缴单 SET 导出文件名 = ?, 文件导出日期 = ?, 导出人 = ? "
                               "WHERE 扣缴ID = ? AND 文件导出日期 IS NULL"),
                {path, at, userId, orderId})
        != 1)
        return StepResult::Stale;
    // The file is written after the update has succeeded and before the commit, so a failed write
    // leaves the order not exported and the step can be repeated.
    if (!writeFile()) return ExportWriteFailed{};
    beforeCommit(db);
    transaction.commit();
    return StepResult::Done;
}

ConfirmOutcome ConfirmDebitOrder(Db& db, qint64 orderId, const std::vector<LineResult>& results, const Confirmation& who)
{
    Transaction transaction(db);
    const auto order = lockOrder(db, orderId);
    if (!order || !order->exported || order->confirmed) return StepResult::Stale;
    const std::vector<DebitLine> lines = LinesOfOrder(db, orderId);
    // Checked for all lines before the first write, since the comparison below needs every line's
    // receivable IDs.
    for (const DebitLine& l : lines)
        if (!l.idsParsed) return BadIdList{l.position};

    // If a line has several results, the last one counts, because inserting into a QHash replaces
    // the earlier value.
    QHash<qint64, LineResult> byLine;
    for (const LineResult& r : results) byLine.insert(r.lineId, r);
    std::vector<qint64> succeeded, failed;
    // Failed lines are grouped by remark so that each different remark takes one update: three
    // failed lines with two remarks take two. The separate list keeps the remarks in the order
    // first met, which a QHash does not.
    QHash<QString, std::vector<qint64>> failedByRemark;
    QStringList remarks;
    for (const DebitLine& l : lines) {
        const LineResult r = byLine.value(l.id);
        if (r.succeeded) {
            succeeded.push_back(l.id);
        } else {
            failed.push_back(l.id);
            if (!failedByRemark.contains(r.remark)) remarks << r.remark;
            failedByRemark[r.remark].push_back(l.id);
        }
    }

    // What the debited lines hold now: a line whose receivables were taken, settled or changed
    // meanwhile is still debited, and named.
    QHash<qint64, Money> openSum;
    QHash<qint64, QSet<qint64>> openIds;
    // This has to run before the payment below, which changes the very receivables it compares.
    for (const auto& h : data::receivables::LockDebitHeld(db, succeeded))
        if (h.open) {
            openSum[h.lineId] += h.amount;
            openIds[h.lineId].insert(h.id);
        }
    ConfirmedOrder confirmed;
    for (const DebitLine& l : lines) {
        if (!byLine.value(l.id).succeeded) continue;
        // The sum alone is not enough, as another receivable of the same amount could stand in. A
        // line over 300.00 with receivables 11 and 12 is intact only if exactly these two are
        // still open and add up to 300.00; if 12 was settled meanwhile, the line is reported as
        // changed.
        bool intact = openSum.value(l.id) == l.amount && openIds.value(l.id).size() == qsizetype(l.receivableIds.size());
        for (qint64 id : l.receivableIds)
            if (!openIds.value(l.id).contains(id)) intact = false;
        if (!intact) confirmed.changed.push_back(l);
    }

    ExecOverIds(db, QStringLiteral("UPDATE 业主银行扣缴单清单 SET 扣缴成功 = 1 WHERE 扣缴清单ID IN (%1)"), succeeded);
    // An empty remark is stored as NULL rather than as empty text.
    for (const QString& remark : remarks)
        ExecOverIds(db, QStringLiteral("UPDATE 业主银行扣缴单清单 SET 扣缴成功 = 0, 备注 = ? WHERE 扣缴清单ID IN (%1)"),
                    failedByRemark.value(remark), {remark.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(remark)});
    data::receivables::ReceivablePayment paid;
    paid.paidAt = who.today;
    paid.paymentMethod = QStringLiteral("银行扣缴");
    paid.payee = who.userName;
    paid.payeeId = who.userId;
    // The payment is addressed by debit line, not by the IDs stored in the line's text, so it
    // follows what the lines hold at this moment.
    data::receivables::PayReceivables(db, data::receivables::HeldByDebitLines{succeeded}, paid);
    // Failed lines give up their receivables, which can then be candidates for a later order. The
    // lines themselves stay in this order with their remark.
    data::receivables::ReleaseDebitHold(db, failed);
    db.exec(QStringLiteral("UPDATE 业主银行扣缴单 SET 扣缴确认日期 = ?, 确认人 = ? WHERE 扣缴ID = ?"), {who.now, who.userId, orderId});
    beforeCommit(db);
    transaction.commit();
    return confirmed;
}

// Gives one key per line and item. An item counts as invoiced as soon as one of its receivables on
// that line has a 发票号码.
QSet<QString> InvoicedItemsOfOrder(Db& db, qint64 orderId)
{
    QSet<QString> out;
    ResultReader r = db.read(QStringLiteral("SELECT DISTINCT z.扣缴清单ID, z.ZJ_LX FROM WYZJ z "
                                            "INNER JOIN 业主银行扣缴单清单 d ON d.扣缴清单ID = z.扣缴清单ID "
                                            "INNER JOIN 业主银行扣缴单 o ON o.扣缴单编号 = d.扣缴单编号 "
                                            "WHERE o.扣缴ID = ? AND z.发票号码 IS NOT NULL"),
                             {orderId});
    while (r.next()) out.insert(InvoicedKey(r.value(0).toLongLong(), r.text(1)));
    return out;
}

InvoicePassOutcome StoreDebitInvoicePass(Db& db, qint64 orderId, const std::vector<DebitInvoice>& invoices,
                                         const std::optional<QString>& finishedOn)
{
    Transaction transaction(db);
    const auto order = lockOrder(db, orderId);
    // A pass that ends without a finishing date leaves the order in the confirmed state, so
    // further passes can follow; once the date is set, none is accepted.
    if (!order || !order->confirmed || order->invoiced) return StepResult::Stale;
    QHash<qint64, DebitLine> lines;
    for (const DebitLine& l : LinesOfOrder(db, orderId)) lines.insert(l.id, l);
    for (const DebitInvoice& inv : invoices) {
        const DebitLine line = lines.value(inv.lineId);
        if (!line.idsParsed) return BadIdList{line.position};
        // The line's receivables of the invoice's items: stamped only while paid through the line.
        std::vector<qint64> ids;
        // Both lists go into IN conditions and must have members; otherwise the ID list of the
        // posting stays empty.
        if (!line.receivableIds.empty() && !inv.itemCodes.isEmpty()) {
            QStringList marks;
            QVariantList params{inv.lineId};
            for (const QString& c : inv.itemCodes) {
                marks << QStringLiteral("?");
                params << c;
            }
            // The line ID and the item codes are bound again for each slice, ahead of the slice's
            // own IDs, in the order of the question marks.
            ForEachIdSlice(db, line.receivableIds, [&](const QString& idList, const QVariantList& bound) {
                for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE 扣缴清单ID = ? AND ZJ_LX IN (%1) "
                                                            "AND ZJ_ID IN (%2) ORDER BY ZJ_ID")
                                                 .arg(marks.join(QStringLiteral(", ")), idList),
                                             params + bound))
                    ids.push_back(r.toLongLong(QStringLiteral("ZJ_ID")));
            });
        }
        CollectionPosting posting;
        posting.receipt = CollectionPosting::Receipt::Book;
        posting.bookNo = inv.bookNo;
        posting.number = inv.receiptNo;
        posting.fill = inv.fill;
        // The IDs were picked by line and item; the condition goes with them so that the posting
        // is also tied to this line and to a payment date being present.
        posting.alreadyPaid.ids = ids;
        posting.alreadyPaid.condition = QStringLiteral("扣缴清单ID = ? AND ZJ_SKRQ IS NOT NULL");
        posting.alreadyPaid.params = {inv.lineId};
        const PostingOutcome outcome = PostCollection(db, posting);
        // The invoices of a pass are stored together or not at all: one that cannot be posted ends
        // the pass before the commit, so the whole list is returned as not stored.
        if (!std::holds_alternative<Posted>(outcome)) return InvoicesNotStored{invoices};
    }
    if (finishedOn)
        db.exec(QStringLiteral("UPDATE 业主银行扣缴单 SET 发票打印日期 = ? WHERE 扣缴ID = ?"), {*finishedOn, orderId});
    beforeCommit(db);
    transaction.commit();
    return InvoicePassStored{};
}

StepResult DeleteDebitOrder(Db& db, qint64 orderId)
{
    Transaction transaction(db);
    const auto order = lockOrder(db, orderId);
    // An exported order cannot be deleted, as its collection file has already been written.
    if (!order || order->exported) return StepResult::Stale;
    // The lines are read first because LinesOfOrder finds them through the order's row, and their
    // holds are released while the line IDs are still at hand. Only then are the lines and the
    // order deleted.
    const std::vector<DebitLine> lines = LinesOfOrder(db, orderId);
    data::receivables::ReleaseDebitHold(db, lineIdsOf(lines));
    db.exec(QStringLiteral("DELETE FROM 业主银行扣缴单清单 WHERE 扣缴单编号 = ?"), {order->number});
    db.exec(QStringLiteral("DELETE FROM 业主银行扣缴单 WHERE 扣缴ID = ?"), {orderId});
    beforeCommit(db);
    transaction.commit();
    return StepResult::Done;
}

// Replaces any earlier hook; an empty function switches it off.
void SetDebitCommitHook(std::function<void(Db&)> hook) { commitHook() = std::move(hook); }

} // namespace bankdebit
