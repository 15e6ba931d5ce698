// Income and transfer vouchers (收入凭证), their lines (收入凭证明细) and attachment rows
// (收入凭证附件清单): the one writer of the three tables. Both kinds share one numbering; a
// voucher's number is taken inside the caller's transaction under the table's named lock, and the
// unique index on 凭证编号 stands behind it, so voiding one voucher never frees another's receipts.
// Submitting and voiding re-read the voucher under the write lock and change only an unsubmitted one.
#pragma once
#include "data/vouchers/VoucherNumbers.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::vouchers {

enum class VoucherKind { Income, Transfer };

struct VoucherLine {
    QString summary;              // 摘要
    QString accountCode;          // 科目代号
    QString accountName;          // 科目名称
    std::optional<Money> credit;  // 贷方金额, Null on a debit line
    std::optional<Money> debit;   // 借方金额, Null on a credit line
};

// One row of an income voucher's attachment list, as the list shows it.
struct VoucherAttachment {
    QString bookNo;      // 票据本编号
    QString number;      // 票据编号 with its marks
    QString payer;       // 付款人
    QString issueDate;   // 开票日期 "yyyy-mm-dd" or empty
    Money amount;        // 金额
    Money tax;           // 税额
    QString issuer;      // 开票人
    QString collector;   // 收款人
    QString paidDate;    // 收款日期 "yyyy-mm-dd" or empty
};

struct VoucherRecord {
    VoucherKind kind = VoucherKind::Income;
    QString deptCode;                 // 收款部门编号
    QDate date;                       // 凭证日期; its month is the number's month
    QString paymentMethod;            // 收款方式: empty text for a transfer voucher
    QString summary;                  // 摘要
    Money amount;                     // 金额 (credit total)
    std::optional<Money> debitAmount; // 借方金额, transfer vouchers only
    QString preparer;                 // 制单人, stored trimmed
    std::vector<VoucherLine> lines;   // in sheet order
    std::vector<VoucherAttachment> attachments;
};

// The kind letter ("I" or "C"), the month "yyyyMM" and the serial in six digits or more.
QString IncomeVoucherNumber(VoucherKind kind, const QDate& month, qint64 serial);

// Inside the caller's transaction: the largest 流水号 of all vouchers plus 1 (1 when none), moved
// on while its number is taken; the voucher, its lines in order and its attachment rows.
AddedVoucher AddVoucher(Db& db, const VoucherRecord& voucher);

// The four columns the state follows from.
struct VoucherStateColumns {
    bool submitted = false;          // 交审日期 set
    bool voided = false;             // 作废日期 set
    bool decided = false;            // 审批日期 set
    std::optional<bool> approved;    // 审批同意, empty when Null
};
// "未提交", "已作废", "审核中", "审核通过" or "审核未通过", tested in that order.
QString VoucherStateText(const VoucherStateColumns& state);
inline const QString kUnsubmittedState = QStringLiteral("未提交");

// The state filters of the voucher list, in the order of the screen's options.
enum class VoucherListFilter { None = -1, Default = 0, Unsubmitted, UnderApproval, Approved, Rejected };

struct VoucherListQuery {
    QString deptCode;
    VoucherListFilter filter = VoucherListFilter::Default;
    QDate today;           // its month for the default filter
    QDate from, to;        // both included, for the approved and rejected filters
};

struct VoucherListRow {
    qint64 id = 0;
    QString number;                // 凭证编号
    QString date;                  // 凭证日期 "yyyy-mm-dd"
    QString summary;               // 摘要
    QString paymentMethod;         // 收款方式
    std::optional<Money> debit;    // 借方金额
    Money credit;                  // 金额
    QString submittedDate;         // 交审日期 "yyyy-mm-dd" or empty
    bool printed = false;          // 打印
    QString state;                 // VoucherStateText
    QString preparer;              // 制单人
    int transfer = 0;              // 转帐, 0 when Null
};

// The department's listed vouchers (收款方式 not Null) that the filter admits, by 凭证编号.
std::vector<VoucherListRow> ListVouchers(Db& db, const VoucherListQuery& query);
// One voucher as the list shows it, or empty when it does not exist.
std::optional<VoucherListRow> ReadVoucherRow(Db& db, qint64 id);

// A voucher's lines in the order stored (by ID).
std::vector<VoucherLine> ReadVoucherLines(Db& db, qint64 id);
// A voucher's attachment rows in the order stored, each with its own key.
struct StoredAttachment {
    qint64 id = 0;
    VoucherAttachment row;
};
std::vector<StoredAttachment> ReadVoucherAttachments(Db& db, qint64 id);

enum class VoucherChange { Done, StateChanged };
// One transaction each. Goes on only while the voucher, read under the write lock, is unsubmitted
// and not void; otherwise changes nothing. Submitting sets 交审日期; voiding clears the links that
// hold the number (the four receipt links of an income voucher, the receivables' of a transfer
// voucher), then sets 作废日期.
VoucherChange SubmitVoucher(Db& db, qint64 id, const QDate& today);
VoucherChange VoidVoucher(Db& db, qint64 id, const QDate& today);

} // namespace data::vouchers
