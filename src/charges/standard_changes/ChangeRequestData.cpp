/*
 * Reads the standard-change requests and carries them through drafting, submission, approval,
 * processing and voiding. No state column is read: the state follows from the date columns and
 * 同意修改, and an existing request is changed only after those columns are tested, either on the row
 * locked by lockRequest or in the WHERE clause of the UPDATE itself. When the test fails, the
 * function returns the request it found, without a commit and with done still false; done turns
 * true after the commit. Processing then carries the saved lines into the room and household
 * standards through the data::receivables and data::charges functions.
 */
#include "charges/standard_changes/ChangeRequestData.h"

#include "data/charges/HouseholdStandardData.h"
#include "data/register/BuildingData.h"
#include "data/receivables/AdjustmentData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// The columns requestFromRow reads, under the alias q. A column added here needs a matching read
// there, and each query that uses the list must name the table q or strip the prefix as
// lockRequest does.
const QString kRequestColumns = QStringLiteral(
    "q.ID, q.文号字, q.签报标题, q.部门编号, q.管理处, q.签报事由, q.拟稿人, q.拟稿日期, q.提交日期, q.作废日期, "
    "q.数据修改日期, q.审批日期, q.同意修改, q.调整日期, q.计算方式, q.收费项目, q.精度, q.处理人");

// A column is set when it holds more than an empty text.
QString requestIsEmpty(const QString& column) { return "COALESCE(q." + column + ", '') = ''"; }
// The exact opposite of requestIsEmpty: Null and '' both count as not set, so a row matches one of
// the two and not both.
QString requestIsSet(const QString& column) { return "COALESCE(q." + column + ", '') <> ''"; }

// Leaves itemName empty, because SETUPSFXM.XM is not among the shared columns; RequestsOfOffice
// fills it from its own join.
ChangeRequestRecord requestFromRow(const Row& r)
{
    ChangeRequestRecord q;
    q.id = r.toLongLong("ID");
    q.number = r.text("文号字");
    q.title = r.text("签报标题");
    q.department = r.text("部门编号");
    q.office = r.text("管理处");
    q.reason = r.text("签报事由");
    q.drafter = r.text("拟稿人");
    q.draftDate = r.text("拟稿日期");
    q.submitDate = r.text("提交日期");
    q.voidDate = r.text("作废日期");
    q.processDate = r.text("数据修改日期");
    q.approvalDate = r.text("审批日期");
    // Any value other than 1 reads as not approved. Whether that means rejected or still undecided
    // depends on 审批日期, which DeriveState tests first.
    q.approved = r.toInt("同意修改") == 1;
    q.effectiveDate = r.text("调整日期");
    q.calculation = r.text("计算方式");
    q.itemCode = r.text("收费项目");
    q.precision = r.text("精度");
    q.processor = r.text("处理人");
    return q;
}

QString requestDay(const QDate& d) { return d.toString("yyyy-MM-dd"); }

// The request as read in the caller's transaction, its row locked for write.
std::optional<ChangeRequestRecord> lockRequest(Db& db, qint64 id)
{
    // The prefix "q." is removed because the table name is passed here without an alias.
    const Rows rows = locks::LockRowsWhere(db, QStringLiteral("签报情况表"), QStringLiteral("ID"),
                                           QString(kRequestColumns).remove(QStringLiteral("q.")), QStringLiteral("ID = ?"),
                                           {id});
    if (rows.empty()) return std::nullopt;
    return requestFromRow(rows.front());
}

bool requestEditable(const std::optional<ChangeRequestRecord>& q)
{
    // A missing row is not editable either, so callers can test the result of lockRequest directly
    // and may dereference it once this has returned true.
    return q && q->submitDate.isEmpty() && q->voidDate.isEmpty();
}

RequestAnswer requestFound(Db& db, qint64 id)
{
    RequestAnswer a;
    a.request = RequestById(db, id);
    return a;
}

// The amounts of one line, already rounded to the scale of their columns and ready to bind. A
// unitPrice that was not given stays an empty QVariant.
struct ParsedLine {
    QVariant unitPrice, oldAmount, newAmount, difference;
};

// The index counts from 1, since it goes into the message the user reads. SaveRequest calls this
// for all lines before it opens its transaction, so a line without a new amount stops the save
// before anything is written.
ParsedLine parseLine(const LineToSave& l, int index)
{
    ParsedLine p;
    if (!l.newAmount)
        throw std::invalid_argument(QStringLiteral("第 %1 行的金额“”不是数字，不能保存").arg(index).toStdString());
    // Half away from zero at six decimals: 1.2345675 becomes 1.234568, and -1.2345675 becomes
    // -1.234568.
    if (l.unitPrice) p.unitPrice = l.unitPrice->rescaled(6, Rounding::HalfAwayFromZero).toString();
    p.oldAmount = AmountAtColumnScale(l.oldAmount, 2).toVariant();
    p.newAmount = AmountAtColumnScale(*l.newAmount, 2).toVariant();
    // The difference is taken as the caller gives it and is not recomputed from the old and the
    // new amount.
    p.difference = AmountAtColumnScale(l.difference, 2).toVariant();
    return p;
}

} // namespace

// The order of the tests matters. A voided draft has both a void date and an empty submit date and
// must come out as Voided; a request with an empty approval date is InApproval whatever 同意修改
// holds.
RequestState DeriveState(const ChangeRequestRecord& q)
{
    if (!q.voidDate.isEmpty()) return RequestState::Voided;
    if (q.submitDate.isEmpty()) return RequestState::Unsubmitted;
    if (q.approvalDate.isEmpty()) return RequestState::InApproval;
    if (q.approved) return q.processDate.isEmpty() ? RequestState::Approved : RequestState::Processed;
    return RequestState::Rejected;
}

QString StateText(RequestState state)
{
    switch (state) {
    case RequestState::Voided: return QStringLiteral("已作废");
    case RequestState::Unsubmitted: return QStringLiteral("未提交");
    case RequestState::InApproval: return QStringLiteral("审批中");
    case RequestState::Approved: return QStringLiteral("审批通过，未处理");
    case RequestState::Processed: return QStringLiteral("审批通过，已处理");
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumeration.
    case RequestState::Rejected: break;
    }
    return QStringLiteral("审批未通过");
}

std::vector<ChangeRequestRecord> RequestsOfOffice(Db& db, const QString& officeCode, RequestFilter filter,
                                                  const QDate& today, const QDate& from, const QDate& to)
{
    QString condition;
    QVariantList params{officeCode, kStandardChangeType};
    // Adds its own parameter each time it is called, so the condition text and the parameter list
    // grow together. The first seven characters without the dash are compared: "2024-05-17" gives
    // "2024-05", then "202405".
    const auto inMonth = [&](const QString& column) {
        params << today.toString("yyyyMM");
        return "replace(substr(COALESCE(q." + column + ", ''), 1, 7), '-', '') = ?";
    };
    switch (filter) {
    case RequestFilter::Default:
        // The three inMonth calls each add the same month text, so the order in which the operands
        // are evaluated does not affect the binding. Open requests stay listed however old they
        // are, next to those drafted, submitted or approved this month.
        condition = "(" + inMonth("拟稿日期") + " OR " + requestIsEmpty("提交日期") + " OR " + requestIsEmpty("审批日期") +
                    " OR " + inMonth("提交日期") + " OR " + inMonth("审批日期") + ")";
        break;
    case RequestFilter::Unsubmitted: condition = requestIsEmpty("提交日期"); break;
    case RequestFilter::InApproval: condition = requestIsSet("提交日期") + " AND " + requestIsEmpty("审批日期"); break;
    case RequestFilter::Unprocessed:
        condition = requestIsSet("提交日期") + " AND " + requestIsSet("审批日期") + " AND q.同意修改 = 1 AND " +
                    requestIsEmpty("数据修改日期");
        break;
    case RequestFilter::DateRange:
        // An invalid bound gives an empty list without running a query.
        if (!from.isValid() || !to.isValid()) return {};
        // Both ends are included. "2024-05-07" is compared as "20240507", and eight digits sort as
        // text in the same order as the dates. A request without a drafting date becomes '' and
        // falls below any lower bound.
        condition = QStringLiteral("replace(substr(COALESCE(q.拟稿日期, ''), 1, 10), '-', '') BETWEEN ? AND ?");
        params << from.toString("yyyyMMdd") << to.toString("yyyyMMdd");
        break;
    }
    const Rows rows = db.query("SELECT " + kRequestColumns + ", x.XM FROM 签报情况表 q JOIN SETUPSFXM x ON x.DH = q.收费项目 "
                               "WHERE q.管理处 = ? AND q.签报类型 = ? AND " + condition + " ORDER BY q.ID",
                               params);
    std::vector<ChangeRequestRecord> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        out.push_back(requestFromRow(r));
        out.back().itemName = r.text("XM");
    }
    return out;
}

std::optional<ChangeRequestRecord> RequestById(Db& db, qint64 id)
{
    const auto r = db.queryOne("SELECT " + kRequestColumns + " FROM 签报情况表 q WHERE q.ID = ?", {id});
    if (!r) return std::nullopt;
    return requestFromRow(*r);
}

std::vector<ChangeRequestLine> LinesOfRequest(Db& db, const QString& number)
{
    // The joins to room, building and household are outer joins, so a line whose room row is gone
    // is still returned. The subselect takes one ZH_ID per room, which keeps a room with several
    // 新进户 records from doubling its line. Its placeholder stands before the one for 签报编号, hence
    // the order of the parameters.
    const Rows rows = db.query(
        QStringLiteral("SELECT d.ID, d.S_ID, d.分等标准, d.单价, d.原金额, d.新金额, d.差额, %1, r.室, r.字 AS 室字, "
                       "h.ZH_ID, h.姓名 FROM 日常收费标准调整签报明细 d "
                       "LEFT JOIN 室表 r ON r.S_ID = d.S_ID LEFT JOIN 楼表 b ON b.L_ID = r.L_ID "
                       "LEFT JOIN 业主表 h ON h.ZH_ID = (SELECT min(c.ZH_ID) FROM 业主表 c WHERE c.S_ID = d.S_ID "
                       "AND c.说明 = ?) "
                       "WHERE d.签报编号 = ? "
                       "ORDER BY length(COALESCE(b.地址1, '')), COALESCE(b.地址1, ''), length(COALESCE(b.地址2, '')), "
                       "COALESCE(b.地址2, ''), length(COALESCE(b.地址3, '')), COALESCE(b.地址3, ''), "
                       "length(COALESCE(b.地址4, '')), COALESCE(b.地址4, ''), length(COALESCE(r.室, '')), "
                       "COALESCE(r.室, ''), d.ID")
            .arg(QString::fromUtf8(data::registry::kHouseNumberNameColumns)),
        {QStringLiteral("新进户"), number});
    const QString table = QStringLiteral("日常收费标准调整签报明细");
    std::vector<ChangeRequestLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        ChangeRequestLine l;
        l.id = r.toLongLong("ID");
        l.roomId = r.toLongLong("S_ID");
        l.gradeCode = r.text("分等标准");
        l.unitPrice = Decimal::fromVariant(r.value("单价"));
        l.oldAmount = AmountOrZero(r, table, "原金额");
        l.newAmount = AmountOrZero(r, table, "新金额");
        l.difference = AmountOrZero(r, table, "差额");
        l.address = data::registry::HouseNumberName(r) + r.text("室") + r.text("室字");
        // Without a current household the field stays empty, and ProcessRequest then writes the
        // room standard alone.
        if (!r.isNull("ZH_ID")) l.householdId = r.toLongLong("ZH_ID");
        l.householdName = r.text("姓名");
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<RoomToList> RoomsToList(Db& db, const std::vector<qint64>& roomIds, const QString& itemCode)
{
    // Address order: each part by length, then text (room 2 before room 10).
    struct Keyed {
        std::array<QString, 5> key;
        RoomToList room;
    };
    std::vector<Keyed> rows;
    // The first arg call fills %1 with the name columns and leaves %2 for the id list of each
    // slice.
    const QString select =
        QStringLiteral("SELECT %1, r.S_ID, r.室, r.字 AS 室字, h.姓名, "
                       "h.ZH_ID, r.建筑面积, t.TZ_JE FROM 室表 r LEFT JOIN 楼表 b ON b.L_ID = r.L_ID "
                       "LEFT JOIN WYZJ_TZ t ON t.S_ID = r.S_ID AND t.TZ_LX = ? AND t.Histroy = 0 "
                       "LEFT JOIN 业主表 h ON h.S_ID = r.S_ID WHERE r.S_ID IN (%2) ORDER BY r.S_ID, h.ZH_ID, t.TZ_ID")
            .arg(QString::fromUtf8(data::registry::kHouseNumberNameColumns));
    std::vector<qint64> slice;
    for (size_t i = 0; i < roomIds.size(); i += 500) {
        slice.assign(roomIds.begin() + qsizetype(i), roomIds.begin() + qsizetype(std::min(roomIds.size(), i + 500)));
        ForEachIdSlice(db, slice, [&](const QString& idList, const QVariantList& bound) {
            // The item code comes first because its placeholder is in the join, ahead of the id
            // list in the WHERE clause.
            QVariantList params{itemCode};
            params += bound;
            for (const Row& r : db.query(select.arg(idList), params)) {
                Keyed k;
                int part = 0;
                for (const char* column : {"地址1", "地址2", "地址3", "地址4", "室"}) k.key[size_t(part++)] = r.text(column);
                k.room.roomId = r.toLongLong("S_ID");
                k.room.address = data::registry::HouseNumberName(r) + r.text("室") + r.text("室字");
                // Keeps Null apart from an empty name: Null leaves householdName without a value,
                // while an empty text is stored as one.
                if (!r.isNull("姓名")) k.room.householdName = r.text("姓名");
                k.room.area = Decimal::fromVariant(r.value("建筑面积"));
                k.room.currentAmount = OptionalAmount(r, QStringLiteral("WYZJ_TZ"), QStringLiteral("TZ_JE"));
                rows.push_back(std::move(k));
            }
        });
    }
    // Sorted here because the address order has to hold across the slices, which a query per slice
    // cannot give. The sort is stable, so several rows of one room keep the order of the query, by
    // household and then by standard.
    std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) {
        for (size_t i = 0; i < a.key.size(); ++i) {
            if (a.key[i].size() != b.key[i].size()) return a.key[i].size() < b.key[i].size();
            if (a.key[i] != b.key[i]) return a.key[i] < b.key[i];
        }
        return false;
    });
    std::vector<RoomToList> out;
    out.reserve(rows.size());
    for (Keyed& k : rows) out.push_back(std::move(k.room));
    return out;
}

// Looks for a free number but does not reserve it. SaveRequest therefore calls it under the named
// lock and still has to expect the insert to fail.
QString NextRequestNumber(Db& db, int year, const QString& deptCode)
{
    qint64 n = db.scalar("SELECT max(流水号) FROM 签报情况表").toLongLong() + 1;
    const auto candidate = [&] {
        // Padded to six digits and not cut beyond that: year 2024, department 07 and n = 42 give
        // "2024-07-000042", while n = 1234567 keeps all seven digits.
        return QStringLiteral("%1-%2-%3").arg(year).arg(deptCode).arg(n, 6, 10, QLatin1Char('0'));
    };
    while (db.queryOne("SELECT ID FROM 签报情况表 WHERE 文号字 = ?", {candidate()})) ++n;
    return candidate();
}

// Lines absent from the input are left in the table; removing them is the work of DeleteLines.
SaveAnswer SaveRequest(Db& db, const RequestToSave& in)
{
    std::vector<ParsedLine> parsed;
    parsed.reserve(in.lines.size());
    for (size_t i = 0; i < in.lines.size(); ++i) parsed.push_back(parseLine(in.lines[i], int(i) + 1));

    SaveAnswer answer;
    Transaction t(db);
    qint64 id = 0;
    QString number;
    if (!in.id) {
        locks::LockNamed(db, QStringLiteral("签报文号"));
        // The unique number behind the lock: a writer outside it that took the candidate makes
        // the insert fail, and the search goes on past it.
        for (int attempt = 0;; ++attempt) {
            number = NextRequestNumber(db, in.today.year(), in.deptCode);
            try {
                // An inner transaction for each attempt. When the insert throws, it is unwound
                // before the handler runs, so a failed attempt is closed before the lookup there
                // and the next try.
                Transaction candidate(db);
                id = db.insert("INSERT INTO 签报情况表 (文号字, 管理处, 签报类型, 拟稿日期, 收费项目, 拟稿人, 部门编号, 精度, "
                               "计算方式, 调整日期, 签报事由, 签报标题) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               {number, in.office, kStandardChangeType, requestDay(in.today), in.itemCode, in.userName,
                                in.deptCategory, in.precision, in.calculation ? QVariant(*in.calculation) : QVariant(),
                                requestDay(in.effectiveDate), in.reason, in.title});
                candidate.commit();
                break;
            } catch (const DbError&) {
                // The failure counts as a number collision only if the number now exists; any
                // other database error is passed on. Attempts run from 0 to 10, so the eleventh
                // failure is thrown in any case.
                if (attempt >= 10 || !db.queryOne("SELECT ID FROM 签报情况表 WHERE 文号字 = ?", {number})) throw;
            }
        }
    } else {
        const auto found = lockRequest(db, *in.id);
        // Tested on the locked row, so the request cannot be submitted or voided between this test
        // and the commit.
        if (!requestEditable(found)) {
            answer.request = found;
            return answer;
        }
        id = *in.id;
        number = found->number;
        // The SET list and the parameter list are chosen by the same condition, so the
        // placeholders match in both forms. Office, item, drafter and number of an existing
        // request are not touched.
        db.exec(QStringLiteral("UPDATE 签报情况表 SET 精度 = ?, %1调整日期 = ?, 签报事由 = ?, 签报标题 = ? WHERE ID = ?")
                    .arg(in.calculation ? QStringLiteral("计算方式 = ?, ") : QString()),
                in.calculation ? QVariantList{in.precision, *in.calculation, requestDay(in.effectiveDate), in.reason,
                                              in.title, id}
                               : QVariantList{in.precision, requestDay(in.effectiveDate), in.reason, in.title, id});
    }

    answer.lineIds.assign(in.lines.size(), 0);
    std::vector<QVariantList> inserts;
    std::vector<size_t> insertedAt;
    for (size_t i = 0; i < in.lines.size(); ++i) {
        const LineToSave& l = in.lines[i];
        const ParsedLine& p = parsed[i];
        // A saved line takes over just the new amount and the difference. The request number in
        // the condition keeps an id from another request from being changed; with no row hit, the
        // line goes on to the inserts.
        if (l.id && db.exec("UPDATE 日常收费标准调整签报明细 SET 新金额 = ?, 差额 = ? WHERE ID = ? AND 签报编号 = ?",
                            {p.newAmount, p.difference, *l.id, number}) > 0) {
            answer.lineIds[i] = *l.id;
            continue;
        }
        inserts.push_back({number, l.roomId, textOrNull(l.gradeCode), p.unitPrice, p.oldAmount, p.newAmount,
                           p.difference});
        insertedAt.push_back(i);
    }
    if (!inserts.empty()) {
        const std::vector<qint64> keys = db.insertRowsReturning(
            QStringLiteral("日常收费标准调整签报明细"),
            {QStringLiteral("签报编号"), QStringLiteral("S_ID"), QStringLiteral("分等标准"), QStringLiteral("单价"),
             QStringLiteral("原金额"), QStringLiteral("新金额"), QStringLiteral("差额")},
            inserts, QStringLiteral("ID"));
        for (size_t k = 0; k < keys.size() && k < insertedAt.size(); ++k) answer.lineIds[insertedAt[k]] = keys[k];
    }
    // Read before the commit, so the answer shows the row as this transaction wrote it.
    answer.request = RequestById(db, id);
    t.commit();
    answer.done = true;
    return answer;
}

RequestAnswer DeleteLines(Db& db, qint64 requestId, const std::vector<qint64>& lineIds)
{
    RequestAnswer answer;
    Transaction t(db);
    const auto found = lockRequest(db, requestId);
    answer.request = found;
    if (!requestEditable(found)) return answer;
    // An empty list skips the DELETE but still counts as done. The request number in the condition
    // leaves lines of other requests alone, even when their ids are passed in.
    if (!lineIds.empty())
        ExecOverIds(db, QStringLiteral("DELETE FROM 日常收费标准调整签报明细 WHERE 签报编号 = ? AND ID IN (%1)"), lineIds,
                    {found->number});
    t.commit();
    answer.done = true;
    return answer;
}

SubmitAnswer SubmitRequest(Db& db, qint64 requestId, const QString& deptCategory, const QDate& today)
{
    SubmitAnswer answer;
    const QString day = today.toString("yyyyMMdd");
    Transaction t(db);
    // A flow applies from its 设置日期 and up to the day before its 终止日期: one that ends today is out
    // of force. A missing start date compares as '' and so counts as begun, and a missing end date
    // leaves the flow open.
    const auto step = db.queryOne(
        "SELECT s.部门编号, s.岗位编号 FROM 签报流程 f JOIN 签报流程设置 s ON s.流程代号 = f.流程代号 "
        "WHERE f.部门类别 = ? AND f.签报类别 = ? AND replace(substr(COALESCE(f.设置日期, ''), 1, 10), '-', '') <= ? "
        "AND (COALESCE(f.终止日期, '') = '' OR replace(substr(f.终止日期, 1, 10), '-', '') > ?) "
        "ORDER BY s.顺序, s.ID LIMIT 1",
        {deptCategory, QStringLiteral("收费标准调整签报"), day, day});
    // The test and the write are one statement, so of two submissions of the same request the
    // second changes no row.
    const QString open = QStringLiteral(" WHERE ID = ? AND COALESCE(提交日期, '') = '' AND COALESCE(作废日期, '') = ''");
    const QString date = requestDay(today);
    // Without a step nobody would approve the request, so submission and approval get the same day
    // and 同意修改 becomes 1. DeriveState then gives Approved, ready for ProcessRequest.
    const int changed = step ? db.exec("UPDATE 签报情况表 SET 提交日期 = ?" + open, {date, requestId})
                             : db.exec("UPDATE 签报情况表 SET 提交日期 = ?, 审批日期 = ?, 同意修改 = 1" + open,
                                       {date, date, requestId});
    answer.request = RequestById(db, requestId);
    if (changed == 0 || !answer.request) return answer;
    if (step)
        db.exec("INSERT INTO 签报流转情况表 (签报文号, 部门编号, 岗位编号, 顺序, 流程序, 附加流程) VALUES (?, ?, ?, 1, 1, 0)",
                {answer.request->number, step->value("部门编号"), step->value("岗位编号")});
    t.commit();
    answer.done = true;
    answer.approvedAtOnce = !step;
    return answer;
}

// A recorded approver takes precedence over the present holder of the post. The two forms differ
// by a space: "department post[approver]" against "department post [holder]".
QString ApprovalStep::approverText() const
{
    QString text = departmentName + u' ' + postName;
    if (!approver.isEmpty()) return text + u'[' + approver + u']';
    if (!holderName.isEmpty()) return text + QStringLiteral(" [") + holderName + u']';
    return text;
}

std::vector<ApprovalStep> ApprovalTrail(Db& db, const QString& number)
{
    // The employee is joined with an outer join, so a step whose post has no holder is still
    // listed, with an empty holderName.
    const Rows rows = db.query("SELECT s.顺序, d.职能部门名称, p.岗位名称, s.审批人, e.姓名, s.日期, s.意见, s.同意 "
                               "FROM 签报流转情况表 s JOIN 岗位信息new p ON p.岗位代号 = s.岗位编号 "
                               "JOIN 职能部门new d ON d.职能部门编号 = s.部门编号 "
                               "LEFT JOIN 员工档案 e ON e.工号 = p.工号 "
                               "WHERE s.签报文号 = ? ORDER BY s.顺序, s.ID",
                               {number});
    std::vector<ApprovalStep> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toInt("顺序"), r.text("职能部门名称"), r.text("岗位名称"), r.text("审批人"), r.text("姓名"),
                       r.text("日期"), r.text("意见"), r.toBool("同意")});
    return out;
}

RequestAnswer ProcessRequest(Db& db, qint64 requestId, const QString& userName, const QDate& today)
{
    RequestAnswer answer;
    Transaction t(db);
    // The claim comes before any standard is written. A second run finds 数据修改日期 set, changes no
    // row and returns the request, whose state then reads Processed. An exception further down
    // leaves before the commit, so the claim does not outlast a failed run.
    const int claimed = db.exec(
        "UPDATE 签报情况表 SET 数据修改日期 = ?, 处理人 = ? WHERE ID = ? AND 同意修改 = 1 "
        "AND COALESCE(审批日期, '') <> '' AND COALESCE(提交日期, '') <> '' AND COALESCE(数据修改日期, '') = '' "
        "AND COALESCE(作废日期, '') = ''",
        {requestDay(today), userName, requestId});
    answer.request = RequestById(db, requestId);
    if (claimed == 0 || !answer.request) return answer;
    const ChangeRequestRecord& q = *answer.request;
    const std::vector<ChangeRequestLine> lines = LinesOfRequest(db, q.number);
    std::vector<qint64> rooms;
    rooms.reserve(lines.size());
    for (const ChangeRequestLine& l : lines) rooms.push_back(l.roomId);
    // Sorted and without duplicates, so runs that share rooms pass them to the lock in the same
    // order.
    std::sort(rooms.begin(), rooms.end());
    rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
    locks::LockRowsForWrite(db, QStringLiteral("室表"), QStringLiteral("S_ID"), rooms);
    // Drops a time part: "2024-05-01 00:00:00" is read as 2024-05-01. The room record takes the
    // stored text instead.
    const QDate effective = QDate::fromString(q.effectiveDate.left(10), "yyyy-MM-dd");
    for (const ChangeRequestLine& l : lines) {
        // Superseding goes by room and item and names no row to spare, so it has to precede the
        // insert of the new record. If two lines name the same room, the later one replaces what
        // the earlier one wrote.
        data::receivables::SupersedeRoomStandards(db, l.roomId, q.itemCode);
        if (l.householdId) data::charges::SupersedeHouseholdStandards(db, *l.householdId, q.itemCode);
        data::receivables::RoomAdjustment room;
        room.roomId = l.roomId;
        room.documentNumber = q.number;
        room.date = q.effectiveDate;
        room.amount = l.newAmount;
        room.chargedAmount = l.newAmount;
        room.itemCode = q.itemCode;
        room.standardChange = l.difference;
        room.gradeCode = l.gradeCode;
        data::receivables::AddRoomRecord(db, room);
        if (!l.householdId) continue;
        data::charges::HouseholdStandardRow household;
        household.householdId = *l.householdId;
        household.documentNumber = q.number;
        household.startDate = effective;
        household.amount = l.newAmount;
        household.standardAmount = l.newAmount;
        household.itemCode = q.itemCode;
        household.gradeCode = l.gradeCode;
        data::charges::AddHouseholdStandard(db, household);
    }
    t.commit();
    answer.done = true;
    return answer;
}

// A request still in approval or rejected does not match the condition, nor does a processed one,
// whose standards are already written. The voiding user is stored in 处理人, the column
// ProcessRequest also uses.
RequestAnswer VoidRequest(Db& db, qint64 requestId, const QString& userName, const QDate& today)
{
    Transaction t(db);
    const int changed = db.exec(
        "UPDATE 签报情况表 SET 作废日期 = ?, 处理人 = ? WHERE ID = ? AND COALESCE(作废日期, '') = '' "
        "AND COALESCE(数据修改日期, '') = '' AND (COALESCE(提交日期, '') = '' OR (COALESCE(审批日期, '') <> '' "
        "AND 同意修改 = 1))",
        {requestDay(today), userName, requestId});
    // Read after the UPDATE and inside the transaction, so the caller gets the voided row on
    // success and the state that prevented it otherwise.
    RequestAnswer answer = requestFound(db, requestId);
    if (changed == 0) return answer;
    t.commit();
    answer.done = true;
    return answer;
}
