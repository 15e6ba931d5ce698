// The collection voucher: a one-page proof of one receipt that lists its lines with the payer,
// the receipt data and the total, and the data a voucher screen is handed for a list of
// receivables. Nothing at the front desk calls them yet.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class Db;
class Canvas;

// What the voucher prints from the front desk beside the receipt's lines.
struct CollectionVoucherValues {
    QString firmName;        // the title
    QString address;         // Text2(0)
    QString payerName;       // Text2(1)
    QString receiptType;     // Combo2's text
    QString fixedValueBook;  // Combo4's text
    QString payMethod;       // Combo1's text
    QDate payDate;           // DTPicker1
    QString total;           // Text1(0) as shown
    QString collector;       // Combo7's text: the cashier who took the money
    QDate today;             // printed as the issue date
};

// Draws the voucher of the receipt of that book and number on the canvas, in millimetres; the
// caller ends the document. False, with nothing drawn, when the receipt has no lines.
bool PrintCollectionVoucher(Db& db, Canvas& canvas, const QString& bookNo, const QString& number,
                            const CollectionVoucherValues& values);

// Per item, account and monthly amount of the receivables handed over.
struct CollectionVoucherRow {
    qint64 count = 0;        // 数量
    QString firstMonth;      // ZJ_CNY
    QString lastMonth;       // ZJ_CNY1
    Money monthlyAmount;     // ZJ_JE
    Money amount;            // 金额: their sum
    QString item;            // XM
    QString account;         // 对应科目
    QString accountName;     // 科目名称
};

struct CollectionVoucherData {
    QString strZJID;         // the receivables' ids, comma-separated
    QString strFKR;          // the payer: the payer node's text after its first blank
    std::vector<CollectionVoucherRow> rows;
    QString typeChoice;      // the entry the voucher screen's type list chooses: Combo4's text
};

// The data of a voucher for the receivables (WYZJ.ZJ_ID); only those whose item and its account
// are known are counted.
CollectionVoucherData HandOverVoucherData(Db& db, const std::vector<qint64>& ids, const QString& payerNodeText,
                                          const QString& fixedValueBook);

// The name (XM) of a charge item, empty when none has the code.
QString ChargeItemName(Db& db, const QString& code);
// The name of an account (财务科目.科目名称), empty when none has the code.
QString AccountName(Db& db, const QString& code);
