// The receipt exchange's reads: its receipt-type entries and their line limits, the search of
// the old receipt and its load with lines. Nothing here writes.
#pragma once
#include "platform/HandlerErrors.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class Db;

namespace receipt_exchange {

// The kind of a type entry (item data of Combo2 and Combo4).
enum TypeKind { InvoiceKind = 0, ReceiptKind = 1, BookFormatKind = 3, SelfNumberedKind = 4 };

struct ExchangeTypeEntry {
    QString code;
    QString name;
    int kind = InvoiceKind;
    QString text() const { return code + QLatin1Char(' ') + name; }
};
// The kind of a type row: 类别 and, for a custom format, 票据管理 (Null reads as 0).
int ExchangeTypeKind(const QString& category, const QVariant& managed);
// The types without fixed value as entered, then the custom formats kept in books and the
// department's own formats without books.
std::vector<ExchangeTypeEntry> LoadExchangeTypeEntries(Db& db, const QString& deptCode);

// The most lines a new receipt of the type may hold.
inline constexpr int kDefaultLineLimit = 12;
inline constexpr int kUnboundedLineLimit = 100;
int NewReceiptLineLimit(Db& db, int kind, const QString& typeCode);

// The search of the old receipt; an unset criterion is not applied.
struct OldReceiptCriteria {
    QString deptCode;
    int kind = InvoiceKind;
    QString typeCode;                       // the entry's code
    std::optional<QString> payer;           // contained in 付款人
    std::optional<QString> number;          // equal to 票据编号
    std::optional<std::pair<QDate, QDate>> issued;   // whole days, both ends included
    bool any() const { return payer || number || issued; }
};
struct FoundOldReceipt {
    qint64 id = 0;
    QString book;
    QString number;
    QString payer;        // empty also when Null
    QString category;     // 类别 of the book's type; empty without one
    QString nodeText() const { return number + QLatin1Char('<') + payer + QLatin1Char('>'); }
};
struct SearchStatement {
    QString sql;
    QVariantList params;
};
SearchStatement OldReceiptSearchStatement(const OldReceiptCriteria& criteria);
// The department's receipts still exchangeable (not exchanged either way, void or refunded) that
// match, by book and number; one statement, each receipt once.
std::vector<FoundOldReceipt> SearchOldReceipts(Db& db, const OldReceiptCriteria& criteria);

// One line of the old receipt with its device code and name at the receipt's office.
struct OldReceiptLine {
    qint64 id = 0;
    QString 项目, 摘要, 单位;
    std::optional<Decimal> 数量;
    std::optional<Money> 单价, 金额, 税额, 不含税金额;
    std::optional<Decimal> 税率, 不含税单价;
    QString 科目代号, 应税科目, 收费项目代号;
    QString SKDH, SKXM;
    // The 16 cells of MSFlexGrid1 (column 8 empty).
    std::array<QString, 16> cells() const;
};

// The negative invoice not void that reverses the receipt.
struct LoadedReversal {
    qint64 id = 0;
    QString book;
    QString number;
};

struct LoadedOldReceipt {
    qint64 id = 0;
    QString book;
    QString number;
    QString payer, issueDate, issuer, payMethod, address, taxNumber, account, remark;
    std::optional<Money> total, tax;
    QString householdId, parkingRegId, parkingSpaceId, officeCode, contractNo;   // the hidden values
    std::vector<OldReceiptLine> lines;
    std::optional<LoadedReversal> reversal;
    Money income() const { return total.value_or(Money()) - tax.value_or(Money()); }
};
// The receipt with its lines in line order; nullopt when there is no such receipt. One statement.
std::optional<LoadedOldReceipt> LoadOldReceipt(Db& db, qint64 receiptId);

// An old line's amount to the cent as its grid shows it; Null shows as 0.00.
Money OldLineAmountShown(const std::optional<Money>& amount);
// A rate as column 6 shows it: "0" for none, else its plain decimal ("0.13", "0.015").
QString RateCellText(const std::optional<Decimal>& rate);
// The box of a failing list load or pick: "错误号: " number " , 错误描述: " text, titled "系统提示".
ErrorBox ListLoadingBox();
// An issue date as the screen shows it, "yyyy-MM-dd".
QString ExchangeDateText(const QString& stored);

} // namespace receipt_exchange
