/*
 * Writes off fixed-value receipts by count from one book. Ticking the box lists the types, a
 * chosen type lists its open books, a chosen book lists its free numbers, and Command9_Click
 * checks the input, asks for confirmation and stores the write-off. The handlers pass no data to
 * each other: each reads the choice held in the session, so the session must be updated before a
 * handler runs. The amount for one receipt is kept apart, in mFixedValueLastAmount, which
 * Combo4_Click sets and FixedValueTotal multiplies by the count.
 */
#include "collection/posting/ReceiptPosting.h"
#include "platform/db/Db.h"

#include "collection/posting/PostCollection.h"
#include "collection/posting/LineFigures.h"
#include "collection/posting/SessionPostings.h"
#include "data/reference/ReceiptTypes.h"
#include "data/receipts/FixedValueWriteOff.h"
#include "data/receipts/OpenBooks.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {


// A quotient rounded as the currency conversions round: ties to the even neighbour.
qint64 fvrHalfEven(qint64 mantissa, qint64 unit)
{
    // With unit 100, 250 gives 2 and 350 gives 4; -350 truncates to -3 with a rest of -50, a tie
    // on an odd quotient, and so gives -4.
    qint64 q = mantissa / unit;
    const qint64 rest = (mantissa % unit) * 2;
    // The sign comes from the mantissa because the quotient may be 0 and have none: -60 over 100
    // must step from 0 to -1.
    const qint64 sign = mantissa < 0 ? -1 : 1;
    if (std::abs(rest) > unit || (std::abs(rest) == unit && q % 2 != 0)) q += sign;
    return q;
}

} // namespace

Money ReceiptPosting::定额票税额计算(const Decimal& ratePercent, int faceValue)
{
    // The rate as a fraction at four places, as currency keeps it: 6 gives 0.06.
    const Decimal fraction = receipt_lines::TaxRateOfPercent(ratePercent);
    // Dividing a six-place mantissa by 100 leaves four places: 0.06 is 60000 and becomes 600,
    // while 0.01125 is 11250, a tie that stays at 112, or 0.0112.
    const Decimal rate = Decimal::fromScaled(fvrHalfEven(fraction.rescaled(6, Rounding::Exact).mantissa(), 100), 4);
    return receipt_lines::VatContained(Money::fromInteger(faceValue), rate);
}

void ReceiptPosting::FixedValueBoxChanged()
{
    // The box opens or closes the panel even when the types cannot be read (after the error box).
    RunHandler([this] { LoadFixedValueTypes(); });
    const bool ticked = session_.options().fixedValue;
    if (ticked) {
        // Ticking starts from nothing: no count, no book and no numbers, with the write-off button
        // off until Combo4_Click finds free numbers.
        clearFixedValueCount();
        view_.enableFixedValueWriteOff(false);
        clearFixedValueBooks();
        view_.listFixedValueNumbers({});
    }
    view_.enableOtherItemLineButtons(!ticked);
}

void ReceiptPosting::LoadFixedValueTypes()
{
    // Emptied before the types are read: a list that cannot be read offers none.
    view_.listFixedValueTypes({});
    session_.chooseFixedValueType(QString());
    // The desk's own department is appended to those it shares with, so the IN list below has at
    // least one placeholder and the SQL stays valid.
    const QStringList departments = data::receipts::SharingDepartments(db(), session_.department()) + QStringList{session_.department()};
    QStringList marks;
    QVariantList params;
    for (const QString& dept : departments) {
        marks << QStringLiteral("?");
        params << dept;
    }
    // A type is offered while at least one requisitioned entry of it has neither a write-off date
    // nor a return date. DISTINCT folds the many books of one type into one row.
    const Rows types = db().query(
        QStringLiteral("SELECT DISTINCT 类型.票据类型 AS 票据类型, 类型.面值 AS 面值, 类型.票据类型代号 AS 票据类型代号"
                       " FROM 票据入库单 入库单"
                       " JOIN 票据领用清单 清单 ON 清单.入库单编号 = 入库单.入库单编号"
                       " JOIN 票据领用记录 记录 ON 清单.领用记录编号 = 记录.票据领用记录编号"
                       " JOIN 票据类型 类型 ON 入库单.票据类型编号 = 类型.票据类型代号"
                       " WHERE 类型.定额 = 1 AND COALESCE(清单.核销日期, '') = '' AND COALESCE(清单.归还日期, '') = ''"
                       " AND 记录.领用部门代号 IN (")
            + marks.join(u',') + QStringLiteral(") ORDER BY 类型.面值, 类型.票据类型"),
        params);
    QStringList entries;
    for (const Row& type : types)
        entries << type.text(QStringLiteral("票据类型代号")) + QStringLiteral(" ") + type.text(QStringLiteral("票据类型"));
    view_.listFixedValueTypes(entries);
}

void ReceiptPosting::Combo10_Click() { LoadFixedValueBooks(session_.fixedValue().typeCode); }

// Clears the view's list and the session's choice together, so that no book stays chosen that the
// list no longer shows.
void ReceiptPosting::clearFixedValueBooks()
{
    view_.clearFixedValueBooks();
    session_.chooseFixedValueBook(std::nullopt, 0, {});
}

void ReceiptPosting::LoadFixedValueBooks(const QString& typeCode)
{
    clearFixedValueBooks();
    // A book list that cannot be read keeps what it has: the cashier can still choose among it.
    try {
        const std::optional<data::reference::ReceiptType> type = data::reference::ReceiptTypeOf(db(), typeCode);
        // An unknown type code ends here with the book list already emptied.
        if (!type) return;
        // Dividing by the raw value of 1 turns the face value into whole units, ties to even: 2.50
        // would give 2 and 3.50 would give 4.
        const int wholeFace = int(fvrHalfEven(type->faceValue.raw(), Money::fromInteger(1).raw()));
        QStringList entries;
        for (const QString& book : data::receipts::OpenBooksOfType(db(), session_.department(), typeCode))
            entries << book + QStringLiteral(" ") + type->name;
        view_.listFixedValueBooks(entries, wholeFace);
    } catch (const std::exception&) {
    }
}

void ReceiptPosting::Combo4_Click()
{
    DeskSession& session = session_;
    const DeskFixedValueChoice& choice = session.fixedValue();
    // Book and face value are taken out before the session's choice is rewritten, since both are
    // handed back to it twice below.
    const std::optional<QString> book = choice.bookChosen ? std::optional<QString>(choice.bookNo) : std::nullopt;
    const int faceValue = choice.faceValue;
    // The numbers are read again: until they are, the book has none.
    session.chooseFixedValueBook(book, faceValue, {});
    const data::receipts::FixedValueNumbers free = data::receipts::FreeFixedValueNumbers(db(), choice.bookNo);
    // A book without a last amount counts as zero, which makes its total zero whatever the count.
    mFixedValueLastAmount = free.lastAmount.value_or(Money());
    QStringList numbers;
    for (const data::receipts::FreeReceipt& n : free.numbers) numbers << n.number;
    session.chooseFixedValueBook(book, faceValue, numbers);
    view_.listFixedValueNumbers(numbers);
    if (!numbers.isEmpty()) view_.enableFixedValueWriteOff(true);
    if (choice.allNumbers) {
        view_.untickAllFixedValueNumbers();
        Check5_Click();
    }
}

void ReceiptPosting::Check5_Click()
{
    const DeskFixedValueChoice& choice = session_.fixedValue();
    if (choice.freeNumbers.isEmpty()) return;
    // This total goes by face value, 20 free numbers of 50 making 1000, whereas FixedValueTotal
    // goes by the book's last amount. Unticked, it is zero.
    const Money total = choice.allNumbers ? Money::fromInteger(choice.faceValue) * qint64(choice.freeNumbers.size()) : Money();
    view_.showAllFixedValueNumbers(choice.allNumbers, total.format(2));
}

void ReceiptPosting::Text7_Change() { view_.showFixedValueTotal(FixedValueTotal().format(2)); }

void ReceiptPosting::clearFixedValueCount()
{
    session_.setFixedValueCount(std::nullopt);
    view_.resetFixedValueCount();
    view_.showFixedValueTotal(FixedValueTotal().format(2));
}

// Multiplies the last amount by the count, to two places: 12.50 for 3 receipts is 37.50. With no
// count the total is zero.
Money ReceiptPosting::FixedValueTotal() const
{
    const std::optional<qint64> count = session_.fixedValue().count;
    if (!count) return Money();
    try {
        return mFixedValueLastAmount.times(Decimal(*count), 2, Rounding::HalfAwayFromZero);
    } catch (const std::exception&) {
        return Money();   // a count beyond any book shows no total
    }
}

// Each check returns before anything is written, so a refusal or a "no" leaves book, count and
// numbers as they were. The database is changed only after the final confirmation.
void ReceiptPosting::Command9_Click()
{
    const std::optional<qint64> count = session_.fixedValue().count;
    if (!count) {
        MsgBox(QStringLiteral("请输入核销的票据数量"), vb::vbOKOnly);
        return;
    }
    const DeskFixedValueChoice& choice = session_.fixedValue();
    // A count equal to the free numbers passes and uses up the book.
    if (*count > choice.freeNumbers.size()) {
        MsgBox(QStringLiteral("票据剩余不够，不能核销"), vb::vbOKOnly);
        return;
    }
    // The tree may keep its nodes while the items are read again: a position that names no item
    // now is no item.
    const std::optional<int> itemIndex = choice.item;
    // The order matters: the index is tested for presence and range before it is used to look at
    // the item's code.
    if (!itemIndex || *itemIndex >= int(mChargeItems.size()) || mChargeItems[size_t(*itemIndex)].DH.isEmpty()) {
        MsgBox(QStringLiteral("没有选择项目"), vb::vbOKOnly);
        return;
    }
    // A copy, so the write-off and the confirmation text show the same item even if mChargeItems
    // is read again meanwhile.
    const ChargeItemSetting item = mChargeItems[size_t(*itemIndex)];
    const int face = choice.bookChosen ? choice.faceValue : 0;
    const data::receipts::FixedValueWriteOff writeOff =
        FixedValueWriteOffOfSession(session_, item, *count, 定额票税额计算(item.税率, face));

    if (session_.options().recordPayer) {
        const bool household = session_.options().householdPayer;
        const DeskShownPayer& shown = session_.shown();
        // With payer recording on, it is the shown address that decides whether somebody has been
        // chosen, not the payer's name.
        if ((household ? shown.householdAddress : shown.lesseeAddress).isEmpty()) {
            MsgBox(household ? QStringLiteral("请确定业主\r\n\r\n你在业户选择框单击选择") : QStringLiteral("请确定租赁户\r\n\r\n你在租赁户选择框单击选择"),
                   vb::vbExclamation | vb::vbOKOnly);
            return;
        }
    } else if (writeOff.payer.isEmpty()
               && MsgBox(QStringLiteral("没有输入付款人，是否确认不保存付款人？"), vb::vbYesNo | vb::vbInformation) == vb::vbNo) {
        return;
    }
    if (data::reference::DepartmentClosedOnOrAfter(db(), session_.department(), writeOff.payDate)) {
        // Refused whichever button is pressed.
        MsgBox(QStringLiteral("该月已封帐,不能收款!"), vb::vbYesNo | vb::vbInformation);
        return;
    }
    const QStringList confirmation = {
        QStringLiteral("请确认以下的数据："),
        QStringLiteral("1) 付款人：") + writeOff.payer,
        QStringLiteral("2) 项目：") + item.XM,
        QStringLiteral("3) 总张数：") + QString::number(*count),
        QStringLiteral("4) 总金额：") + FixedValueTotal().format(2),
        QStringLiteral("5) 税率：") + receipt_lines::FormatTaxRate(writeOff.rate),
        QString(),
        QStringLiteral("是否继续？"),
    };
    if (MsgBox(confirmation.join(QStringLiteral("\r\n")), vb::vbYesNo | vb::vbInformation) == vb::vbNo) return;

    // A returned number means that receipt was already taken. The numbers are then read again but
    // the count stays, ready for another try.
    if (const std::optional<QString> taken = data::receipts::WriteOffFixedValueReceipts(db(), writeOff)) {
        ReportTakenReceipt(writeOff.bookNo, *taken);
        Combo4_Click();
        return;
    }
    // The book is read again first, as that may change the last amount; clearing the count
    // afterwards brings the shown total to zero.
    Combo4_Click();
    clearFixedValueCount();
}
