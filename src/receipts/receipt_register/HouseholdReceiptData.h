// Reads of the household receipt query: the current households of an office's buildings and the
// receipts issued to chosen households within a range of issue days. Nothing here writes.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace household_receipts {

// A current household ("新进户") of a room.
struct TreeHousehold {
    qint64 S_ID = 0;
    qint64 ZH_ID = 0;
    QString text;   // 室, 字 (empty when Null), a blank, 姓名
};

struct TreeBuilding {
    qint64 L_ID = 0;
    QString address;   // 地址1 + 字1 + … + 地址4 + 字4, Null parts empty
    std::vector<TreeHousehold> households;   // rooms by length of 室, then 室
};

// The office's buildings by address, each with its rooms' current households (a room with two
// gives two); a building without any keeps an empty list.
std::vector<TreeBuilding> HouseholdTree(Db& db, const QString& officeCode);

enum class ReceiptOrder {
    IssueAscending,    // issue date, book, number
    IssueDescending,   // issue date descending, book, number
    Department,        // department name, issue date, book, number
    Address,           // the receipt's 地址, issue date, book, number
};

struct ReceiptQuery {
    QDate from;   // first issue day
    QDate to;     // last issue day, whole
    std::vector<qint64> households;
    ReceiptOrder order = ReceiptOrder::Address;
};

struct HouseholdReceipt {
    QString book;         // 入库单编号
    QString number;       // 票据编号
    QString department;   // 职能部门名称
    QString issued;       // 开票日期 as yyyy-MM-dd, empty when Null
    QString payer;
    std::optional<Money> amount;
    std::optional<Money> tax;
    QString issuer;
    QString paid;         // 收款日期 as yyyy-MM-dd, empty when Null (the receipt was issued before payment)
    bool paidMissing = true;
    QString method;
    QString cashier;
    QString address;      // 票据.地址
    bool hasPdf = false;  // PDFURL is not Null
    QString pdfUrl;
    QString phoneUrl;     // SPURL
};

// The receipts not voided whose department is listed in 职能部门new, issued on one of the days
// to the households given, in the order asked. Household ids always reach the database bound:
// a long list goes through a temporary table of this connection.
std::vector<HouseholdReceipt> HouseholdReceipts(Db& db, const ReceiptQuery& query);

} // namespace household_receipts
