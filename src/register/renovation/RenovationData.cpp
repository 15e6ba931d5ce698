/*
 * Stores a household's renovation: its registration, the charges under it with their receipts and
 * refunds, and the attached documents. RegisterRenovation opens a registration,
 * PostRenovationReceipt adds charge lines to it, RefundRenovationLine ends a line through a
 * payment voucher, and CompleteRenovation closes the registration. Writes that belong together run
 * in a Transaction committed as the last step, so an early return or an exception stores nothing.
 * Registrations and charge lines are read through registrationOf and lineOf, each paired with a
 * column list that must name every column it reads.
 */
#include "register/renovation/RenovationData.h"

#include "data/receipts/ReceiptClaims.h"
#include "data/reference/ReceiptTypes.h"
#include "data/register/HouseholdData.h"
#include "data/vouchers/PaymentVoucherData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <algorithm>

namespace renovation {

namespace {

const QString kRegistrationColumns = QStringLiteral(
    "ID, ZH_ID, 登记日期, 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, 装修负责人联系方法, 设计图, 领取须知, 认可,"
    " 完工日期, 备注, 办理人");

RenovationRecord registrationOf(const Row& r)
{
    RenovationRecord x;
    x.id = r.toLongLong("ID");
    x.householdId = r.toLongLong("ZH_ID");
    x.registeredOn = r.text("登记日期");
    x.address = r.text("地址");
    x.ownerName = r.text("业主姓名");
    x.ownerPhone = r.text("业主联系方法");
    x.startDate = r.text("开工日期");
    x.contractor = r.text("装修单位");
    x.manager = r.text("装修负责人");
    x.managerPhone = r.text("装修负责人联系方法");
    x.designPlan = r.toBool("设计图");
    x.rulesTaken = r.toBool("领取须知");
    x.approved = r.toBool("认可");
    x.finishedOn = r.text("完工日期");
    x.remark = r.text("备注");
    x.handler = r.text("办理人");
    return x;
}

const QString kLineColumns = QStringLiteral(
    "ID, 收款日期, 票据入库单编号, 票据编号, 收费项目, 科目编号, 数量, 单价, 金额, 票据类型, 处理结束, 票据打印, 收费项目代号,"
    " 退款日期, 退款金额, 退款支付凭证编号, 退款说明");

ChargeLine lineOf(const Row& r)
{
    ChargeLine l;
    l.id = r.toLongLong("ID");
    l.collectedOn = r.text("收款日期");
    l.book = r.text("票据入库单编号");
    l.number = r.text("票据编号");
    l.item = r.text("收费项目");
    l.account = r.text("科目编号");
    // A quantity that yields no number, such as NULL, counts as zero.
    l.quantity = Decimal::fromVariant(r.value("数量")).value_or(Decimal());
    l.unitPrice = AmountOrZero(r, "装修收款", "单价");
    l.amount = AmountOrZero(r, "装修收款", "金额");
    l.receiptType = r.text("票据类型");
    l.finished = r.toBool("处理结束");
    l.printed = r.toBool("票据打印");
    l.itemCode = r.text("收费项目代号");
    l.refundDate = r.text("退款日期");
    // Stays optional, unlike the two amounts above, so that a line without a refund differs from a
    // refund of zero.
    l.refundAmount = OptionalAmount(r, "装修收款", "退款金额");
    l.voucherNumber = r.text("退款支付凭证编号");
    l.refundNote = r.text("退款说明");
    return l;
}

// The household's rows are the lock every writer of its registrations takes; a household without
// a row still serialises through one named lock.
void lockHousehold(Db& db, qint64 householdId)
{
    // An empty result means there was no row to lock. The name of the substitute lock carries no
    // household ID, so all such households wait for one another.
    if (locks::LockRowsForWrite(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"), {householdId}).empty())
        locks::LockNamed(db, QStringLiteral("装修登记"));
}

// The receipt's head, for the ways that fill one here. The total is passed in by
// postInTransaction, which sums the same lines that receiptLinesOf converts, so head and lines
// agree.
data::receipts::IssuedReceipt issueOf(const RenovationReceipt& r, Money total)
{
    data::receipts::IssuedReceipt issue;
    issue.deptCode = r.deptCode;
    issue.issueDate = r.today;
    issue.payDate = r.way == ReceiptWay::Automatic ? QString() : r.today;
    issue.payMethod = QStringLiteral("现金");
    issue.payer = r.payer;
    issue.amount = total;
    issue.issuer = r.issuer;
    return issue;
}

std::vector<data::receipts::ReceiptLine> receiptLinesOf(const RenovationReceipt& r)
{
    std::vector<data::receipts::ReceiptLine> lines;
    for (const NewChargeLine& l : r.lines) {
        data::receipts::ReceiptLine line;
        line.项目 = l.item;
        line.科目代号 = l.account;
        line.收费项目代号 = l.itemCode;
        // The receipt line takes the quantity at Money's scale, while the charge row stores it
        // unrounded as text. Ties move away from zero: at two decimals 0.125 would become 0.13 and
        // -0.125 would become -0.13. The amount is copied, not recalculated from the rounded
        // quantity.
        line.数量 = Money::fromDecimal(l.quantity, Money::Decimals, Rounding::HalfAwayFromZero);
        line.单价 = l.unitPrice;
        line.金额 = l.amount;
        // The other ways leave these two fields at their defaults.
        if (r.way == ReceiptWay::Automatic) {
            line.单位 = QStringLiteral("无");
            line.非日常 = data::receipts::ReceiptLine::kNotSet;
        }
        lines.push_back(line);
    }
    return lines;
}

// Settles the receipt first, then writes its lines and the charge rows under the book and number
// that resulted. A uniqueness error leaves this function as an exception and is turned into
// nullopt by PostRenovationReceipt.
std::optional<PostedRenovationReceipt> postInTransaction(Db& db, const RenovationReceipt& r)
{
    namespace rcpt = data::receipts;
    Transaction transaction(db);
    Money total;
    for (const NewChargeLine& l : r.lines) total += l.amount;
    // Starts from the caller's book and number. Automatic replaces the number, and Custom leaves
    // receiptId at 0.
    PostedRenovationReceipt posted{r.book, r.number, 0, {}};
    switch (r.way) {
    case ReceiptWay::HandWritten:
    case ReceiptWay::TaxControl: {
        const std::optional<qint64> id = rcpt::ClaimBlankReceipt(db, r.book, r.number, issueOf(r, total));
        // Returning before the commit drops the transaction, so no charge rows remain for a
        // receipt that could not be claimed.
        if (!id) return std::nullopt;
        posted.receiptId = *id;
        break;
    }
    case ReceiptWay::Automatic: {
        // The number exists only after this call, so the code below must use posted.number;
        // r.number is empty for this way.
        const rcpt::CustomNumberedReceipt made = rcpt::AddIssuedCustomNumberedReceipt(db, r.book, issueOf(r, total));
        posted.receiptId = made.id;
        posted.number = made.number;
        break;
    }
    case ReceiptWay::Custom:
        break;
    }
    // A Custom receipt already has its lines, and adding them here would store them twice.
    if (r.way != ReceiptWay::Custom) rcpt::AddReceiptLines(db, posted.receiptId, posted.book, posted.number, receiptLinesOf(r));
    // The charge rows in one statement, their IDs in the lines' order.
    QStringList rows;
    QVariantList params;
    for (const NewChargeLine& l : r.lines) {
        // Eleven placeholders and a literal 0 for 处理结束. The values below must follow the column
        // order of the INSERT; two lines give two groups and 22 parameters.
        rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        params << r.registrationId << textOrNull(posted.book) << textOrNull(posted.number) << l.item << l.account << l.quantity.toString()
               << l.unitPrice.toVariant() << l.amount.toVariant() << l.receiptType << (l.printed ? 1 : 0) << textOrNull(l.itemCode);
    }
    // VALUES without a group is not valid SQL, so a receipt without lines skips the insert and
    // returns no line IDs.
    if (!rows.isEmpty()) {
        const Rows ids = db.query(QStringLiteral("INSERT INTO 装修收款 (装修ID, 票据入库单编号, 票据编号, 收费项目, 科目编号, 数量, 单价, 金额,"
                                                 " 票据类型, 票据打印, 收费项目代号, 处理结束) VALUES %1 RETURNING ID")
                                      .arg(rows.join(QStringLiteral(", "))),
                                  params);
        for (const Row& id : ids) posted.lineIds.push_back(id.toLongLong("ID"));
        // RETURNING promises no order, so the IDs are sorted ascending to follow the order in
        // which the rows were numbered.
        std::sort(posted.lineIds.begin(), posted.lineIds.end());
    }
    transaction.commit();
    return posted;
}

} // namespace

std::optional<RenovationRecord> OpenRegistration(Db& db, qint64 householdId)
{
    const std::optional<Row> row = db.queryOne(
        QStringLiteral("SELECT %1 FROM 装修登记 WHERE ZH_ID = ? AND 完工日期 IS NULL ORDER BY ID LIMIT 1").arg(kRegistrationColumns),
        {householdId});
    if (!row) return std::nullopt;
    return registrationOf(*row);
}

std::optional<HouseholdContact> HouseholdContactOf(Db& db, qint64 householdId)
{
    const std::optional<Row> row = db.queryOne(QStringLiteral("SELECT 姓名, 固定电话, 移动电话 FROM 业主表 WHERE ZH_ID = ?"), {householdId});
    if (!row) return std::nullopt;
    return HouseholdContact{row->text("姓名"), row->isNull("移动电话") ? row->text("固定电话") : row->text("移动电话")};
}

std::optional<qint64> RegisterRenovation(Db& db, const RenovationRecord& x, const QString& today)
{
    // Opened before the lock is taken, because a PostgreSQL row lock lasts until its transaction
    // ends.
    Transaction transaction(db);
    lockHousehold(db, x.householdId);
    // Counted only after the lock is held. Of two workstations registering the same household, the
    // second waits, then finds the first one's row and gets nullopt.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM 装修登记 WHERE ZH_ID = ? AND 完工日期 IS NULL"), {x.householdId}).toLongLong() > 0)
        return std::nullopt;
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO 装修登记 (ZH_ID, 登记日期, 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人,"
                       " 装修负责人联系方法, 设计图, 领取须知, 认可, 办理人) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {x.householdId, today, x.address, x.ownerName, x.ownerPhone, x.startDate, x.contractor, x.manager, x.managerPhone,
         x.designPlan ? 1 : 0, x.rulesTaken ? 1 : 0, x.approved ? 1 : 0, x.handler});
    data::registry::MarkRenovationStarted(db, x.householdId, today);
    transaction.commit();
    return id;
}

void UpdateRegistration(Db& db, const RenovationRecord& x)
{
    db.exec(QStringLiteral("UPDATE 装修登记 SET 业主联系方法 = ?, 开工日期 = ?, 装修单位 = ?, 装修负责人 = ?, 装修负责人联系方法 = ?,"
                           " 设计图 = ?, 领取须知 = ?, 认可 = ?, 办理人 = ? WHERE ID = ?"),
            {x.ownerPhone, x.startDate, x.contractor, x.manager, x.managerPhone, x.designPlan ? 1 : 0, x.rulesTaken ? 1 : 0,
             x.approved ? 1 : 0, x.handler, x.id});
}

// Once 完工日期 is set, OpenRegistration no longer finds this registration and RegisterRenovation
// accepts a new one for the household. The charge lines are not consulted here;
// UnfinishedLineCount is a separate call.
void CompleteRenovation(Db& db, qint64 registrationId, qint64 householdId, const QString& today)
{
    Transaction transaction(db);
    db.exec(QStringLiteral("UPDATE 装修登记 SET 完工日期 = ? WHERE ID = ?"), {today, registrationId});
    data::registry::MarkRenovationFinished(db, householdId, today);
    transaction.commit();
}

// Posted lines start with 处理结束 0 and a refund sets it to 1, so three new lines with one refunded
// count as 2.
int UnfinishedLineCount(Db& db, qint64 registrationId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ? AND 处理结束 = 0"), {registrationId}).toInt();
}

std::vector<ChargeLine> LinesOf(Db& db, qint64 registrationId)
{
    std::vector<ChargeLine> lines;
    for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM 装修收款 WHERE 装修ID = ? ORDER BY ID").arg(kLineColumns), {registrationId}))
        lines.push_back(lineOf(r));
    return lines;
}

std::optional<ChargeLine> LineById(Db& db, qint64 lineId)
{
    const std::optional<Row> row = db.queryOne(QStringLiteral("SELECT %1 FROM 装修收款 WHERE ID = ?").arg(kLineColumns), {lineId});
    if (!row) return std::nullopt;
    return lineOf(*row);
}

std::optional<PostedRenovationReceipt> PostRenovationReceipt(Db& db, const RenovationReceipt& receipt)
{
    // The try block encloses the whole transaction, so its Transaction object is already destroyed
    // when the handler runs. Any error other than a uniqueness violation goes on to the caller
    // unchanged.
    try {
        return postInTransaction(db, receipt);
    } catch (const DbError& e) {
        // Another workstation stored the same book and number first.
        if (e.uniqueViolation()) return std::nullopt;
        throw;
    }
}

// Locks the line, checks it, creates the voucher and then marks the line with the voucher's
// number. The checks return before anything is written.
RefundOutcome RefundRenovationLine(Db& db, const RenovationRefund& f)
{
    Transaction transaction(db);
    const Rows rows = locks::LockAndReadRows(db, QStringLiteral("装修收款"), QStringLiteral("ID"), {f.lineId},
                                             QStringLiteral("A.ID, A.金额, A.退款支付凭证编号, A.收费项目"));
    if (rows.empty()) return {RefundOutcome::Status::LineGone, {}};
    const Row& line = rows.front();
    // The voucher number marks a line as refunded. As it is read under the lock, two simultaneous
    // refunds cannot both find it NULL; the later one gets the earlier voucher's number.
    if (!line.isNull("退款支付凭证编号")) return {RefundOutcome::Status::AlreadyRefunded, line.text("退款支付凭证编号")};
    const Money stored = AmountOrZero(line, "装修收款", "金额");
    // With 300 stored, 0.01 and 300 are accepted, while 0 and 300.01 are refused. A partial refund
    // also finishes the line, and no second refund can follow.
    if (f.amount <= Money() || f.amount > stored) return {RefundOutcome::Status::AmountRefused, {}};
    data::vouchers::RenovationRefundVoucher v;
    v.deptCode = f.deptCode;
    v.year = f.year;
    v.kind = f.kind;
    v.refundDate = f.refundDate;
    v.today = f.today;
    v.preparer = f.preparer;
    v.claimant = f.payee;
    // Summary "A" and note "B" give "A /B"; with an empty note the separator remains at the end.
    v.remark = f.summary + QStringLiteral(" /") + f.note;
    v.summary = f.summary;
    v.account = f.account;
    v.amount = f.amount;
    v.itemName = line.text("收费项目");
    v.userId = f.userId;
    v.updated = f.now;
    // Must precede the UPDATE, which stores the number this call returns.
    const data::vouchers::AddedRenovationVoucher added = data::vouchers::AddRenovationRefundVoucher(db, v);
    db.exec(QStringLiteral("UPDATE 装修收款 SET 处理结束 = 1, 退款日期 = ?, 退款金额 = ?, 退款支付凭证编号 = ?, 退款说明 = ? WHERE ID = ?"),
            {f.refundDate, f.amount.toVariant(), added.number, textOrNull(f.note), f.lineId});
    transaction.commit();
    return {RefundOutcome::Status::Refunded, added.number};
}

std::vector<RenovationAttachment> AttachmentsOf(Db& db, qint64 registrationId)
{
    std::vector<RenovationAttachment> list;
    for (const Row& r : db.query(QStringLiteral("SELECT ID, 文件名 FROM 装修附件情况 WHERE 装修ID = ? ORDER BY ID"), {registrationId}))
        list.push_back({r.toLongLong("ID"), r.text("文件名")});
    return list;
}

qint64 AddRenovationAttachment(Db& db, qint64 registrationId, const QString& fileName, const QVariant& content)
{
    // A Null of the byte type, so PostgreSQL binds it to the bytea column.
    const QVariant bytes = content.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : content;
    return db.insert(QStringLiteral("INSERT INTO 装修附件情况 (装修ID, 文件名, 内容) VALUES (?, ?, ?)"), {registrationId, fileName, bytes});
}

// ID and name must both match; an ID whose row has another name deletes nothing.
void DeleteRenovationAttachment(Db& db, qint64 id, const QString& fileName)
{
    db.exec(QStringLiteral("DELETE FROM 装修附件情况 WHERE ID = ? AND 文件名 = ?"), {id, fileName});
}

std::optional<StoredRenovationAttachment> ReadRenovationAttachment(Db& db, qint64 id)
{
    const std::optional<Row> row = db.queryOne(QStringLiteral("SELECT 文件名, 内容 FROM 装修附件情况 WHERE ID = ?"), {id});
    if (!row) return std::nullopt;
    return StoredRenovationAttachment{row->text("文件名"), row->value("内容")};
}

std::vector<ReceiptKind> ReceiptKindsOf(Db& db, const QString& deptCode)
{
    std::vector<ReceiptKind> kinds;
    // Stock types carry no prefix and are marked as not custom, which distinguishes them from a
    // format of the same name.
    for (const data::reference::ReceiptType& type : data::reference::ReceiptTypes(db, {.withoutFixedValue = true}))
        kinds.push_back({type.entry(), false, {}});
    // The columns are read by position below, so their order in the SELECT matters: 0 is the name,
    // 1 the prefix.
    for (const Row& r : db.query(QStringLiteral("SELECT 格式名称, 编号字 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID"), {deptCode}))
        kinds.push_back({r.text(0), true, r.text(1)});
    return kinds;
}

QString PrintProgramOf(Db& db, const QString& deptCode, const QString& typeCode)
{
    return db.scalar(QStringLiteral("SELECT 软件名称 FROM 票据税控机 WHERE 对应票据类型 = ? AND 使用单位 = ? ORDER BY ID LIMIT 1"),
                     {typeCode, deptCode})
        .toString();
}

std::optional<std::optional<int>> MachineLinesOf(Db& db, const QString& deptCode, const QString& typeCode)
{
    // COALESCE lets a NULL and an empty 终止日期 both count as still in use; the lowest ID wins when
    // several machines match.
    const std::optional<Row> row = db.queryOne(QStringLiteral("SELECT 行数 FROM 票据税控机 WHERE 使用单位 = ? AND 对应票据类型 = ?"
                                                              " AND COALESCE(终止日期, '') = '' ORDER BY ID LIMIT 1"),
                                               {deptCode, typeCode});
    if (!row) return std::nullopt;
    // The inner type is spelled out on purpose: returning std::nullopt here would empty the outer
    // optional and report that there is no machine. A 行数 of 8 comes back as 8 inside both.
    if (row->isNull(QStringLiteral("行数"))) return std::optional<int>();
    return std::optional<int>(row->toInt(QStringLiteral("行数")));
}

} // namespace renovation
