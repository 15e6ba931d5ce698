/*
 * Lists the blank numbers of a book and writes off a run of them with the same particulars. One
 * UPDATE and one INSERT text are built before the loop and run for each number; the UPDATE repeats
 * the blank test, so the earlier list is only a proposal and the row decides.
 */
#include "data/receipts/FixedValueWriteOff.h"

#include "data/receipts/ReceiptConditions.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

namespace data::receipts {

FixedValueNumbers FreeFixedValueNumbers(Db& db, const QString& bookNo)
{
    FixedValueNumbers book;
    ResultReader rows = db.read(QStringLiteral("SELECT 票据编号, ID, 金额 FROM 票据 WHERE 入库单编号 = ? AND ") + kReceiptIsBlank
                                    + QStringLiteral(" ORDER BY 票据编号"),
                                {bookNo});
    // Overwritten at each row, so the 金额 of the highest number is left; with no row it stays unset
    // and the amount is absent.
    QVariant lastStored;
    while (rows.next()) {
        book.numbers.push_back({rows.text(0), rows.value(1).toLongLong()});
        lastStored = rows.value(2);
    }
    book.lastAmount = OptionalAmount(lastStored, QStringLiteral("票据"), QStringLiteral("金额"));
    return book;
}

std::optional<QString> WriteOffFixedValueReceipts(Db& db, const FixedValueWriteOff& w)
{
    QStringList sets;
    QVariantList receipt;
    // Adds the column and its value together, so the placeholders and the values cannot fall out
    // of step when a column is optional.
    const auto set = [&](const char* column, const QVariant& value) {
        sets << QString::fromUtf8(column) + QStringLiteral(" = ?");
        receipt << value;
    };
    set("开票部门编号", w.deptCode);
    if (!w.officeCode.isEmpty()) set("管理处", w.officeCode);
    set("开票日期", w.issueDate);
    set("付款人", textOrNull(w.payer));
    set("收款日期", w.payDate);
    set("开票人", w.issuer);
    set("收款人", w.collector);
    set("收款方式", textOrNull(w.payMethod));
    set("金额", w.faceValue.toVariant());
    set("税额", w.tax.toVariant());
    if (w.householdId) set("ZH_ID", *w.householdId);
    if (w.parkingRegId) set("DJ_ID", *w.parkingRegId);
    if (w.parkingSpaceId) set("CW_ID", *w.parkingSpaceId);
    // The blank test on the row itself: a number another workstation took first leaves this
    // update nothing to change, and the whole write-off rolls back.
    const QString claim = QStringLiteral("UPDATE 票据 SET %1 WHERE 入库单编号 = ? AND 票据编号 = ? AND %2 RETURNING ID")
                              .arg(sets.join(QStringLiteral(", ")), kReceiptIsBlank);
    const QString addLine = QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 金额, 税率, 税额, 科目代号,"
                                           " 收费项目代号, 应税科目, 非日常) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
    Transaction t(db);
    for (const QString& number : w.numbers) {
        // The SET values come first, then the book and the number for the WHERE; a fresh copy each
        // time keeps the last number's keys out.
        QVariantList params = receipt;
        params << w.bookNo << number;
        const QVariant id = db.scalar(claim, params);
        // Leaving without a commit also undoes the numbers before it: with 001, 002 and 003 given
        // and 002 taken, 001 is blank again and "002" is returned.
        if (!id.isValid() || id.isNull()) return number;   // the transaction rolls back
        db.exec(addLine, {number, w.bookNo, id.toLongLong(), textOrNull(w.item), textOrNull(w.summary), w.faceValue.toVariant(),
                          w.rate.toPlainString(), w.tax.toVariant(), textOrNull(w.account), textOrNull(w.itemCode),
                          textOrNull(w.taxAccount)});
    }
    // Reached only when each number gave an ID and got its line.
    t.commit();
    return std::nullopt;
}

} // namespace data::receipts
