#include "collection/posting/ReceiptPosting.h"
#include "platform/db/Db.h"

#include "collection/posting/PostCollection.h"
#include "collection/frontdesk/frm前台收款处理.h"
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
    qint64 q = mantissa / unit;
    const qint64 rest = (mantissa % unit) * 2;
    const qint64 sign = mantissa < 0 ? -1 : 1;
    if (std::abs(rest) > unit || (std::abs(rest) == unit && q % 2 != 0)) q += sign;
    return q;
}

// The text before the first blank of a list entry (the code of "code name").
QString fvrFirstWord(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0); }

// The count typed: a whole number from 1 in plain digits, else nullopt (a fraction, or beyond
// any book, too).
std::optional<qint64> fvrCount(const QString& text)
{
    const std::optional<Decimal> typed = Decimal::parse(text);
    if (!typed) return std::nullopt;
    try {
        const Decimal whole = typed->rescaled(0, Rounding::Exact);
        if (whole.mantissa() < 1) return std::nullopt;
        return whole.mantissa();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

void ReceiptPosting::connectFixedValue()
{
    QObject::connect(w_.Command9, &QPushButton::clicked, &w_, [this] { RunHandler([this] { Command9_Click(); }); });
    QObject::connect(w_.Command10, &QPushButton::clicked, &w_, [this] { Command10_Click(); });
    QObject::connect(w_.Check5, &QCheckBox::toggled, &w_, [this](bool ticked) { w_.mSession.tickAllNumbers(ticked); });
    QObject::connect(w_.Check5, &QCheckBox::clicked, &w_, [this] { Check5_Click(); });
    QObject::connect(w_.Text7, &QLineEdit::textEdited, &w_, [this] { Text7_Change(); });
    w_.TreeView4->NodeClick = [this](TreeNode* node) { TreeView4_NodeClick(node); };
    w_.Combo10->Click = [this] { RunHandler([this] { Combo10_Click(); }); };
    w_.Combo4->Click = [this] { RunHandler([this] { Combo4_Click(); }); };
}

Money ReceiptPosting::定额票税额计算(const Decimal& ratePercent, int faceValue)
{
    // The rate as a fraction at four places, as currency keeps it: 6 gives 0.06.
    const Decimal fraction = receipt_lines::TaxRateOfPercent(ratePercent);
    const Decimal rate = Decimal::fromScaled(fvrHalfEven(fraction.rescaled(6, Rounding::Exact).mantissa(), 100), 4);
    return receipt_lines::VatContained(Money::fromInteger(faceValue), rate);
}

void ReceiptPosting::FixedValueBoxChanged()
{
    // The box opens or closes the panel even when the types cannot be read (after the error box).
    RunHandler([this] { LoadFixedValueTypes(); });
    const bool ticked = w_.mSession.options().fixedValue;
    if (ticked) {
        w_.Text6->clear();
        clearFixedValueCount();
        w_.Command9->setEnabled(false);
        clearFixedValueBooks();
        w_.List3->Clear();
    }
    for (QPushButton* otherItems : {w_.Command5, w_.Command6, w_.Command7}) otherItems->setEnabled(!ticked);
}

void ReceiptPosting::Command10_Click() { w_.Image3_Click(); }

void ReceiptPosting::LoadFixedValueTypes()
{
    w_.Combo10->Clear();
    w_.mSession.chooseFixedValueType(QString());
    const QStringList departments = data::receipts::SharingDepartments(db(), w_.mSession.department()) + QStringList{w_.mSession.department()};
    QStringList marks;
    QVariantList params;
    for (const QString& dept : departments) {
        marks << QStringLiteral("?");
        params << dept;
    }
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
    for (const Row& type : types)
        w_.Combo10->AddItem(type.text(QStringLiteral("票据类型代号")) + QStringLiteral(" ") + type.text(QStringLiteral("票据类型")));
}

void ReceiptPosting::Combo10_Click()
{
    // The type chosen is taken from the list here, once.
    const QString entry = w_.Combo10->Text();
    if (entry.isEmpty()) return;
    w_.mSession.chooseFixedValueType(fvrFirstWord(entry));
    LoadFixedValueBooks(w_.mSession.fixedValue().typeCode);
}

void ReceiptPosting::clearFixedValueBooks()
{
    w_.Combo4->Clear();
    w_.List3->Clear();
    w_.mSession.chooseFixedValueBook(std::nullopt, 0, {});
}

void ReceiptPosting::LoadFixedValueBooks(const QString& typeCode)
{
    clearFixedValueBooks();
    // A book list that cannot be read keeps what it has: the cashier can still choose among it.
    try {
        const std::optional<data::reference::ReceiptType> type = data::reference::ReceiptTypeOf(db(), typeCode);
        if (!type) return;
        const int wholeFace = int(fvrHalfEven(type->faceValue.raw(), Money::fromInteger(1).raw()));
        for (const QString& book : data::receipts::OpenBooksOfType(db(), w_.mSession.department(), typeCode))
            w_.Combo4->AddItem(book + QStringLiteral(" ") + type->name, wholeFace);
    } catch (const std::exception&) {
    }
}

void ReceiptPosting::Combo4_Click()
{
    // The book chosen is taken from the list here, once.
    DeskSession& session = w_.mSession;
    const DeskFixedValueChoice& choice = session.fixedValue();
    const int index = w_.Combo4->ListIndex();
    const QString bookNo = fvrFirstWord(w_.Combo4->Text());
    const int faceValue = index < 0 ? 0 : w_.Combo4->ItemData(index).toInt();
    session.chooseFixedValueBook(index >= 0 ? std::optional<QString>(bookNo) : std::nullopt, faceValue, {});
    const data::receipts::FixedValueNumbers free = data::receipts::FreeFixedValueNumbers(db(), bookNo);
    w_.List3->Clear();
    w_.Text6->clear();
    mFixedValueLastAmount = free.lastAmount.value_or(Money());
    QStringList numbers;
    for (const data::receipts::FreeReceipt& n : free.numbers) {
        w_.List3->AddItem(n.number, n.id);
        numbers << n.number;
    }
    session.chooseFixedValueBook(choice.bookChosen ? std::optional<QString>(bookNo) : std::nullopt, faceValue, numbers);
    if (!choice.freeNumbers.isEmpty()) {
        w_.List3->setListIndex(0);
        w_.Text6->setText(choice.freeNumbers.front());
        w_.Command9->setEnabled(true);
    }
    if (choice.allNumbers) {
        w_.Check5->setChecked(false);
        Check5_Click();
    }
}

void ReceiptPosting::Check5_Click()
{
    ListBox& numbers = *w_.List3;
    const DeskFixedValueChoice& choice = w_.mSession.fixedValue();
    if (numbers.ListCount() == 0) return;
    // One selection at most: ticking leaves the last number selected, clearing none.
    numbers.setListIndex(-1);
    numbers.clearSelection();
    if (choice.allNumbers) {
        numbers.setListIndex(numbers.ListCount() - 1);
        w_.Text1[1]->setText((Money::fromInteger(choice.faceValue) * qint64(choice.freeNumbers.size())).format(2));
    } else {
        w_.Text1[1]->setText(QStringLiteral("0.00"));
    }
}

void ReceiptPosting::Text7_Change()
{
    w_.mSession.setFixedValueCount(fvrCount(w_.Text7->text()));
    w_.Text11->setText(FixedValueTotal().format(2));
}

void ReceiptPosting::clearFixedValueCount()
{
    w_.mSession.setFixedValueCount(std::nullopt);
    w_.Text7->setText(QStringLiteral("0"));
    w_.Text11->setText(FixedValueTotal().format(2));
}

void ReceiptPosting::TreeView4_NodeClick(TreeNode* node)
{
    // An item node's tag is its position among the office's items; a category node is no item.
    bool isIndex = false;
    const int index = node && !node->key().startsWith(QLatin1Char('L')) ? node->tag().toInt(&isIndex) : -1;
    w_.mSession.chooseFixedValueItem(isIndex && index >= 0 ? std::optional<int>(index) : std::nullopt);
}

Money ReceiptPosting::FixedValueTotal() const
{
    const std::optional<qint64> count = w_.mSession.fixedValue().count;
    if (!count) return Money();
    try {
        return mFixedValueLastAmount.times(Decimal(*count), 2, Rounding::HalfAwayFromZero);
    } catch (const std::exception&) {
        return Money();   // a count beyond any book shows no total
    }
}

void ReceiptPosting::Command9_Click()
{
    const std::optional<qint64> count = w_.mSession.fixedValue().count;
    if (!count) {
        MsgBox(QStringLiteral("请输入核销的票据数量"), vb::vbOKOnly);
        return;
    }
    const DeskFixedValueChoice& choice = w_.mSession.fixedValue();
    if (*count > choice.freeNumbers.size()) {
        MsgBox(QStringLiteral("票据剩余不够，不能核销"), vb::vbOKOnly);
        return;
    }
    // The tree may keep its nodes while the items are read again: a position that names no item
    // now is no item.
    const std::optional<int> itemIndex = choice.item;
    if (!itemIndex || *itemIndex >= int(mChargeItems.size()) || mChargeItems[size_t(*itemIndex)].DH.isEmpty()) {
        MsgBox(QStringLiteral("没有选择项目"), vb::vbOKOnly);
        return;
    }
    const ChargeItemSetting item = mChargeItems[size_t(*itemIndex)];
    const int face = choice.bookChosen ? choice.faceValue : 0;
    const data::receipts::FixedValueWriteOff writeOff =
        FixedValueWriteOffOfSession(w_.mSession, item, *count, 定额票税额计算(item.税率, face), w_.mSession.department());

    if (w_.mSession.options().recordPayer) {
        const bool household = w_.mSession.options().householdPayer;
        const DeskShownPayer& shown = w_.mSession.shown();
        if ((household ? shown.householdAddress : shown.lesseeAddress).isEmpty()) {
            MsgBox(household ? QStringLiteral("请确定业主\r\n\r\n你在业户选择框单击选择") : QStringLiteral("请确定租赁户\r\n\r\n你在租赁户选择框单击选择"),
                   vb::vbExclamation | vb::vbOKOnly);
            return;
        }
    } else if (writeOff.payer.isEmpty()
               && MsgBox(QStringLiteral("没有输入付款人，是否确认不保存付款人？"), vb::vbYesNo | vb::vbInformation) == vb::vbNo) {
        return;
    }
    if (data::reference::DepartmentClosedOnOrAfter(db(), w_.mSession.department(), writeOff.payDate)) {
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

    if (const std::optional<QString> taken = data::receipts::WriteOffFixedValueReceipts(db(), writeOff)) {
        ReportTakenReceipt(writeOff.bookNo, *taken);
        Combo4_Click();
        return;
    }
    Combo4_Click();
    clearFixedValueCount();
}
