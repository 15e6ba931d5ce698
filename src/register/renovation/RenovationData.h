// A household's renovation file: registrations (装修登记), their charge lines with receipts and
// refunds (装修收款) and their documents (装修附件情况); the one writer of the three tables.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class Db;

namespace renovation {

// A registration as the screen shows and saves it. Dates are "YYYY-MM-DD".
struct RenovationRecord {
    qint64 id = 0;
    qint64 householdId = 0;     // ZH_ID
    QString registeredOn;       // 登记日期
    QString address;            // 地址
    QString ownerName;          // 业主姓名
    QString ownerPhone;         // 业主联系方法
    QString startDate;          // 开工日期
    QString contractor;         // 装修单位
    QString manager;            // 装修负责人
    QString managerPhone;       // 装修负责人联系方法
    bool designPlan = false;    // 设计图
    bool rulesTaken = false;    // 领取须知
    bool approved = false;      // 认可
    QString finishedOn;         // 完工日期, empty while open
    QString remark;             // 备注
    QString handler;            // 办理人
};

// The household's first open registration (完工日期 Null), by ID.
std::optional<RenovationRecord> OpenRegistration(Db& db, qint64 householdId);

// The name and phone a new registration starts with: the mobile phone, or the fixed phone only
// when the mobile phone is Null (an empty mobile phone shows empty). nullopt without the row.
struct HouseholdContact {
    QString name;
    QString phone;
};
std::optional<HouseholdContact> HouseholdContactOf(Db& db, qint64 householdId);

// Inserts the registration and marks the household's renovation started on `today`, in one
// transaction under the household's write lock; nullopt, with nothing written, when the
// household has an open registration meanwhile.
std::optional<qint64> RegisterRenovation(Db& db, const RenovationRecord& record, const QString& today);
// Writes the fields of a save (phone, works, flags, 办理人); the rest stays.
void UpdateRegistration(Db& db, const RenovationRecord& record);
// 完工日期 of the registration and 装修结束日期 of the household, in one transaction.
void CompleteRenovation(Db& db, qint64 registrationId, qint64 householdId, const QString& today);
// Lines of the registration with 处理结束 0.
int UnfinishedLineCount(Db& db, qint64 registrationId);

// A stored charge line.
struct ChargeLine {
    qint64 id = 0;
    QString collectedOn;        // 收款日期
    QString book;               // 票据入库单编号
    QString number;             // 票据编号
    QString item;               // 收费项目
    QString account;            // 科目编号
    Decimal quantity;           // 数量
    Money unitPrice;            // 单价
    Money amount;               // 金额
    QString receiptType;        // 票据类型
    bool finished = false;      // 处理结束
    bool printed = false;       // 票据打印
    QString itemCode;           // 收费项目代号
    QString refundDate;         // 退款日期
    std::optional<Money> refundAmount;   // 退款金额
    QString voucherNumber;      // 退款支付凭证编号
    QString refundNote;         // 退款说明
};
std::vector<ChargeLine> LinesOf(Db& db, qint64 registrationId);
std::optional<ChargeLine> LineById(Db& db, qint64 lineId);

// One new line of a receipt, its figures read from the grid once.
struct NewChargeLine {
    QString item;               // 收费项目, the receipt line's 项目
    QString account;            // 科目编号 / 科目代号
    Decimal quantity;
    Money unitPrice;
    Money amount;
    QString receiptType;        // 票据类型 as listed
    QString itemCode;           // 收费项目代号
    bool printed = false;       // 票据打印
};

// How a receipt is issued.
enum class ReceiptWay {
    HandWritten,   // the chosen blank receipt `book` + `number`, claimed and filled
    Automatic,     // the next number under the format's prefix `book`, made and filled
    TaxControl,    // the blank receipt the print-file screen answered, claimed and filled
    Custom,        // the receipt the custom print screen stored with its lines: charge rows only
};

struct RenovationReceipt {
    qint64 registrationId = 0;
    ReceiptWay way = ReceiptWay::HandWritten;
    QString book;               // the book, or the prefix of a custom format
    QString number;             // empty for Automatic
    QString deptCode;           // 开票部门编号
    QString payer;              // 付款人: the contractor
    QString issuer;             // 开票人 and 收款人
    QString today;              // 开票日期 (and 收款日期 except for Automatic)
    std::vector<NewChargeLine> lines;
};
struct PostedRenovationReceipt {
    QString book;
    QString number;
    qint64 receiptId = 0;
    std::vector<qint64> lineIds;   // the 装修收款 rows, in the lines' order
};
// The receipt, its lines and the charge rows in one transaction; nullopt, with nothing written,
// when the receipt is no longer blank (or was never stocked).
std::optional<PostedRenovationReceipt> PostRenovationReceipt(Db& db, const RenovationReceipt& receipt);

// A refund of a stored line by a payment voucher.
struct RenovationRefund {
    qint64 lineId = 0;
    Money amount;               // checked against the line's stored 金额
    QString refundDate;
    QString note;               // 退款说明; empty stores Null
    QString kind;               // 报销类型
    QString payee;              // 报销人
    QString summary;            // 摘要
    QString account;            // 科目代号
    QString deptCode;
    QString preparer;           // 制单人
    QString userId;
    QString today;              // "YYYY-MM-DD"
    QString now;                // "YYYY/MM/DD HH:mm:SS"
    QString year;               // four digits
};
struct RefundOutcome {
    enum class Status { Refunded, AlreadyRefunded, LineGone, AmountRefused } status = Status::Refunded;
    QString voucherNumber;      // the new voucher, or the one that refunded the line before
};
// Reads the line again under the write lock; writes nothing unless it is there, not refunded and
// the amount is above 0 and not above its 金额. Voucher, line, attachment record and the line's
// refund columns land together.
RefundOutcome RefundRenovationLine(Db& db, const RenovationRefund& refund);

// Stored documents.
struct RenovationAttachment {
    qint64 id = 0;
    QString fileName;
};
std::vector<RenovationAttachment> AttachmentsOf(Db& db, qint64 registrationId);
// content: the file's bytes, or Null for an empty file. Returns the new ID.
qint64 AddRenovationAttachment(Db& db, qint64 registrationId, const QString& fileName, const QVariant& content);
// Deletes the row of that ID and 文件名.
void DeleteRenovationAttachment(Db& db, qint64 id, const QString& fileName);
// 文件名 and 内容 of a stored document (内容 Null for an empty file).
struct StoredRenovationAttachment {
    QString fileName;
    QVariant content;
};
std::optional<StoredRenovationAttachment> ReadRenovationAttachment(Db& db, qint64 id);

// The lists of the charge grid.
struct ReceiptKind {
    QString entry;     // a type: code, a blank, name; a custom format: its name
    bool custom = false;
    QString prefix;    // a custom format's 编号字 (Null read as empty)
};
// The receipt types of free amount by code, then the department's custom formats by ID.
std::vector<ReceiptKind> ReceiptKindsOf(Db& db, const QString& deptCode);
// The printing program (软件名称) of the first machine of the department and type, ended
// machines too; empty when none.
QString PrintProgramOf(Db& db, const QString& deptCode, const QString& typeCode);
// The 行数 of the department's machine in use for the type; nullopt without one (the inner
// value is empty when 行数 is Null).
std::optional<std::optional<int>> MachineLinesOf(Db& db, const QString& deptCode, const QString& typeCode);

} // namespace renovation
