// The search of the internal-receipt exchange: the department's receipts of a day range that may
// still be exchanged, each carried as a typed key from the search list to the exchange list.
#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace internal_exchange {

// The receipt as the search finds it (Null columns read as empty texts).
struct ExchangeReceiptKey {
    qint64 id = 0;             // 票据.ID
    QString book;              // 入库单编号
    QString number;            // 票据编号
    QString typeField;         // the book's 票据类型编号; without a book row the format name of 编号字 = book
    QString payer;             // 付款人
    QString address;           // 地址
    QString taxNumber;         // 税号
    QString account;           // 账号
    QString issueDate;         // 开票日期
    QString householdId;       // ZH_ID
    QString parkingRegId;      // DJ_ID
    QString parkingSpaceId;    // CW_ID
    QString contractNo;        // 合同编号
    QString officeCode;        // 管理处
    QString pdfUrl;            // PDFURL
    QString spUrl;             // SPURL
};

struct FoundReceipt {
    ExchangeReceiptKey key;
    bool hasBookRow = false;   // the book is a row of 票据入库单 (typeField is its type code)
    bool reversed = false;     // a negative invoice not void reverses it ("已红冲")
    // The node text: number, " 开票日期：", date, " 付款人：", payer.
    QString nodeText() const;
};

enum class SearchOption { None, Payer, Household, Car, SpaceOwner };
inline const QString kCarByPlate = QStringLiteral("按车牌号");
inline const QString kCarByOwner = QStringLiteral("按车主姓名");

struct ExchangeSearch {
    QString deptCode;
    QDate from;
    QDate to;                  // whole days, both ends included
    QString typeCode;          // empty: every type
    SearchOption option = SearchOption::None;
    QString text;              // payer, plate or owner name, space owner (LIKE wildcards kept)
    QString householdId;       // ZH_ID of the chosen household
    QString carMode;           // kCarByPlate or kCarByOwner
};

// The search's statement; nullopt when the option's input is missing.
struct SearchStatement {
    QString sql;
    QVariantList params;
};
std::optional<SearchStatement> ExchangeSearchStatement(const ExchangeSearch& search);

// The receipts issued by the department in the range, neither exchanged, void, refunded nor
// negative (a reversal of another, or of a negative amount), in the
// order the database gives them; nullopt when the option's input is missing. At most two
// statements: the receipts, and the format names when a receipt has no book row.
std::optional<std::vector<FoundReceipt>> SearchExchangeReceipts(Db& db, const ExchangeSearch& search);

// The 格式名称 of the first custom format whose 编号字 is the book; empty when none.
QString 获取自定义票据类型(Db& db, const QString& book);

} // namespace internal_exchange
