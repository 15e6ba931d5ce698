// Reads of the receipt usage statistics: the receipt types to choose from, the receipts issued
// per office, type and book in a range of days, and the receipt lines behind one office and type.
// An office counts the receipts of the department it stands for, so a department under two
// offices is counted under each; voided receipts keep their issue date and amounts and count.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Db;

namespace receipts::usage {

// One node of the flat type tree: key code + "P" for a receipt type, 编号字 + "Z" for a custom
// format; the code counted is the key without its last character.
struct TypeNode {
    QString key;
    QString text;
};
// The receipt types by code, then the custom formats managed in books, then those numbering
// themselves that belong to a department, each in the table's order.
std::vector<TypeNode> ReceiptTypeNodes(Db& db);

// Issue days from start to end, both included.
struct DayRange {
    QDate start;
    QDate end;
};

struct UsageCount {
    QString officeCode;
    QString officeName;
    QString typeCode;
    QString typeName;
    QString book;
    qint64 receipts = 0;
    Money amount;
    Money tax;
};
// Per office, receipt type and book, ordered by office code, type name and book. Receipts whose
// book or type row is missing count nowhere.
std::vector<UsageCount> CountReceiptUsage(Db& db, const QStringList& officeCodes, const QStringList& typeCodes,
                                          const DayRange& days);

struct UsageDetailLine {
    QString officeName;
    QString book;
    QString number;
    QString payer;
    QString chargeItem;
    QString summary;
    Money amount;
    Money tax;
    QString issued;     // 开票日期 as stored
    QString issuer;
    QString paid;       // 收款日期 as stored
    QString paymentMethod;
};
// The lines of every receipt of the office and type issued in the range, whatever its book,
// ordered by book, receipt number and issue date; lines without a charge item row are left out.
std::vector<UsageDetailLine> ReceiptUsageDetail(Db& db, const QString& officeCode, const QString& typeCode,
                                                const DayRange& days);

} // namespace receipts::usage
