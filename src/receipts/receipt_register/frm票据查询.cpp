/*
 * Runs a modal dialog that browses a department's receipts book by book and can void or reopen
 * one. Form_Load reads the books into books_, 入库单列表 puts one page of them into Combo4, choosing a
 * book fills List1 and listed_, and choosing a receipt loads its detail and sets the buttons. Rows
 * and vectors are tied by index: Combo4 row i is books_[listedFrom_ + i] and List1 row i is
 * listed_[i], so each pair must change together. Voiding and reopening send along the state the
 * list showed, and an outcome that does not fit it leads to a fresh list.
 */
#include "receipts/receipt_register/frm票据查询.h"

#include "platform/ClickLabel.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "data/reference/PaymentMethods.h"
#include "data/reference/Staff.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <cmath>

using namespace receipt_register;

namespace {

// Upper limit of cells copied per receipt line. It equals the number of columns in the format
// string set in Form_Load, including the narrow column 8 and the hidden column 11.
constexpr int kQueryLinesCols = 12;
constexpr VbColor kQueryAccountBack = vbRgb(230, 210, 240);

// The register's failure box: the description alone, information icon, the executable's name.
ErrorBox queryDescriptionBox()
{
    ErrorBox box;
    box.text = [](long, const QString& description) { return description; };
    box.style = vb::vbInformation;
    box.title = AppExeName();
    return box;
}

// Creates the caption, files it under its index and returns it, so that it can be made in the
// middle of a layout expression. Label1[index] is usable only after this call, and the index must
// stay below 28.
QLabel* queryCaption(QWidget* parent, std::array<QLabel*, 28>& labels, int index, const QString& text)
{
    labels[size_t(index)] = named(new QLabel(text, parent), "Label1", index);
    return labels[size_t(index)];
}

} // namespace

frm票据查询::frm票据查询(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm票据查询"));
    setWindowTitle(QStringLiteral("票据查询"));
    setModal(true);
    setFont(QFont(QStringLiteral("微软雅黑"), font().pointSize()));
    buildControls();
    Form_Load();
}

QWidget* frm票据查询::buildDetailPanel()
{
    auto* panel = named(new QWidget(this), "Picture1");
    // List1_Click fills these boxes by position: 0 payer, 1 issue date, 2 issuer, 3 amount, 4 tax,
    // 5 tax number, 6 address, 7 account, 8 remark. The layout below places them by the same
    // numbers.
    for (int i = 0; i < 9; ++i) Text3[size_t(i)] = named(new QLineEdit(panel), "Text3", i);
    MSFlexGrid1 = named(new FlexGrid(panel), "MSFlexGrid1");
    Combo1 = named(new QComboBox(panel), "Combo1");
    // The user can pick a reason or type one. Command1_Click sends whatever text stands here as
    // the reason for voiding, 无 if it was left alone.
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("无"), QStringLiteral("数据错误"), QStringLiteral("预开票据无法收款")});
    Combo1->setCurrentText(QStringLiteral("无"));
    Combo2 = named(new ComboBox(panel), "Combo2");
    DTPicker1 = named(new QDateEdit(panel), "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Combo3 = named(new ComboBox(panel), "Combo3");

    // A caption without text that serves as the coloured strip behind 预开票据收款. It is made here
    // because the overlay further down takes it from Label1[14].
    queryCaption(panel, Label1, 14, QString())->setStyleSheet(QStringLiteral("background: #d8e4f0"));
    form::Fields top;
    top.add(queryCaption(panel, Label1, 4, QStringLiteral("付款人（单位）")), Text3[0], 2).add(Text3[1]).next();
    top.add(queryCaption(panel, Label1, 20, QStringLiteral("税号")), Text3[5], 2)
        .add(queryCaption(panel, Label1, 23, QStringLiteral("备注")), Text3[8]).next();
    top.add(queryCaption(panel, Label1, 21, QStringLiteral("地址、电话")), Text3[6], 2).next();
    top.add(queryCaption(panel, Label1, 22, QStringLiteral("银行账号")), Text3[7], 2);
    form::Fields middle;
    middle.add(queryCaption(panel, Label1, 2, QStringLiteral("作废原因")), Combo1)
        .add(queryCaption(panel, Label1, 8, QStringLiteral("开票人")), Text3[2])
        .add(queryCaption(panel, Label1, 6, QStringLiteral("金额")), Text3[3])
        .add(queryCaption(panel, Label1, 19, QStringLiteral("税额")), Text3[4]);
    form::Fields payment;
    payment.add(queryCaption(panel, Label1, 7, QStringLiteral("收款方式")), Combo2)
        .add(queryCaption(panel, Label1, 9, QStringLiteral("收款日期")), DTPicker1)
        .add(queryCaption(panel, Label1, 12, QStringLiteral("收款人")), Combo3);
    form::column(panel, {top.layout(), {MSFlexGrid1, 1}, middle.layout(),
                         form::overlay({Label1[14], queryCaption(panel, Label1, 13, QStringLiteral("预开票据收款"))}),
                         payment.layout()});
    return panel;
}

void frm票据查询::buildControls()
{
    Combo4 = named(new ComboBox(this), "Combo4");
    Combo4->setMinimumWidth(twipsToPixels(3225));
    queryCaption(this, Label1, 24, QStringLiteral("每次列表最多500份票据簿共有"));
    queryCaption(this, Label1, 25, QString());
    queryCaption(this, Label1, 26, QStringLiteral("份"));
    Label1_27 = named(new ClickLabel(this), "Label1", 27);
    // The same label is held twice: Label1 stores plain QLabel pointers, while the Click hook
    // needs the ClickLabel type.
    Label1[27] = Label1_27;
    for (int i = 0; i < 2; ++i) Command12[size_t(i)] = named(new QPushButton(i == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), this), "Command12", i);
    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setMaximumWidth(twipsToPixels(600));
    Label7 = named(new ClickLabel(QStringLiteral("GO"), this), "Label7");
    Label2 = named(new QLabel(this), "Label2");
    Label3 = named(new QLabel(this), "Label3");
    Label5 = named(new QLabel(this), "Label5");
    List1 = named(new ListBox(this), "List1");
    List1->setMinimumWidth(twipsToPixels(2400));
    Picture1 = buildDetailPanel();
    Text1 = named(new QLineEdit(this), "Text1");
    Command5 = named(new QPushButton(QStringLiteral("查询"), this), "Command5");
    Check1 = named(new QCheckBox(QStringLiteral("只显示已使用票据"), this), "Check1");
    Command9 = named(new QPushButton(QStringLiteral("预开票据查询"), this), "Command9");
    Command2 = named(new QPushButton(QStringLiteral("预开发票收款确认"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("票据重开"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("票据作废"), this), "Command1");
    Command17 = named(new QPushButton(QStringLiteral("定额票批量处理"), this), "Command17");
    Command4 = named(new QPushButton(QStringLiteral("退出"), this), "Command4");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");

    // Both panels are optional: one is built only if its maker is set, and the loop below passes
    // over a null pointer.
    if (MakePreIssuedPanel) Picture2 = MakePreIssuedPanel(*this);
    if (MakeFixedValuePanel) Picture3 = MakeFixedValuePanel(*this);
    auto* body = form::overlay({form::row({form::column({queryCaption(this, Label1, 1, QStringLiteral("票据编号")), {List1, 1}}),
                                           {form::column({queryCaption(this, Label1, 0, QStringLiteral("票据明细")), {Picture1, 1}}), 2}})});
    // The panels place themselves over the screen when their buttons open them.
    for (QWidget* panel : {Picture2, Picture3})
        if (panel) {
            panel->setAutoFillBackground(true);
            panel->hide();
        }
    form::column(this, {form::row({queryCaption(this, Label1, 3, QStringLiteral("票据簿")), Combo4, Label1[24], Label1[25], Label1[26],
                                   Command12[0], Label1_27, Text2, Command12[1], Label7, Label2,
                                   queryCaption(this, Label1, 10, QStringLiteral("面值：")), Label3,
                                   queryCaption(this, Label1, 11, QStringLiteral("元")), form::stretch, Label5}),
                        {body, 1},
                        form::row({queryCaption(this, Label1, 15, QStringLiteral("票据查询")), Text1, Command5, Check1, form::stretch,
                                   Command9, Command2, Command3, Command1, Command17, Command4}),
                        StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(14820), twipsToPixels(7860)});

    form::onClicks({{Command12[0], [this] { Command12_Click(0); }},
                    {Command12[1], [this] { Command12_Click(1); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // Qt reports Enter as a signal without a key, so code 13 is supplied to take the path
    // Text1_KeyPress has for Enter. It needs a variable, as the parameter is a reference.
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        Text1_KeyPress(key);
    });
    Label1_27->Click = [this] { Label1_Click(27); };
    Label7->Click = [this] { Label7_Click(); };
    Combo4->Click = [this] { Combo4_Click(); };
    List1->Click = [this] { List1_Click(); };
}

// Sets the tick with signals blocked, so nothing is listed by it. listReceipts reads the box, so
// the setting counts from the next listing on; a book already listed is not read again.
void frm票据查询::prepare(bool usedOnly)
{
    QSignalBlocker block(Check1);
    Check1->setChecked(usedOnly);
}

// The label's text is the only record of the current page. Whoever changes the page must therefore
// set the label as well as call 入库单列表, and the label must hold nothing but the number.
int frm票据查询::currentPage() const { return Label1_27->text().toInt(); }

// Turns the row in Combo4 into a place in the full book table: with listedFrom_ at 500, row 3 is
// books_[503]. Without a selection i is -1 and the sum is meaningless, but the test on i comes
// first and the result is null. The pointer leads into books_.
const BookEntry* frm票据查询::chosenBook() const
{
    const int i = Combo4->ListIndex();
    const size_t entry = size_t(listedFrom_ + i);
    return i >= 0 && entry < books_.size() ? &books_[entry] : nullptr;
}

QString frm票据查询::chosenBookNo() const
{
    const BookEntry* book = chosenBook();
    return book ? book->bookNo : QString();
}

// Null when no row is selected. The pointer leads into listed_ and ends with the next listing or
// erase, so anything needed beyond that has to be copied first.
const ListedReceipt* frm票据查询::chosenReceipt() const
{
    const int i = List1->ListIndex();
    return i >= 0 && size_t(i) < listed_.size() ? &listed_[size_t(i)] : nullptr;
}

// Fills the dialog once, at the end of construction. The department code is taken first, because
// the staff list and the book table are both read for it. An error part way leaves the later steps
// undone.
void frm票据查询::Form_Load()
{
    RunHandler([this] {
        CenterInMDI(*this);
        const CurrentUser& user = currentUser();
        deptCode_ = user.gDeptCode;
        StatusBar1->addPanel(StatusBar::PanelStyle::Text, QStringLiteral("部门"));
        StatusBar1->addPanel(StatusBar::PanelStyle::Text, user.gDeptName + QLatin1Char(' '));
        StatusBar1->addPanel(StatusBar::PanelStyle::Text, QStringLiteral("岗位"));
        StatusBar1->addPanel(StatusBar::PanelStyle::Text, user.gPostName + QLatin1Char(' '), 0, true);
        StatusBar1->addPanel(StatusBar::PanelStyle::Date);
        StatusBar1->addPanel(StatusBar::PanelStyle::Time);
        // The paging controls come back below only if the books need more than one page; the void
        // and reopen buttons come back when a book is chosen.
        for (QWidget* w : std::initializer_list<QWidget*>{Label1[24], Label1[25], Label1[26], Label1_27, Command12[0], Command12[1],
                                                          Text2, Label7, Command3, Command1})
            w->hide();
        Command1->setEnabled(false);
        Command2->setEnabled(false);

        // Gives twelve columns, 0 to 11. Column 8 has no heading and is kept as a narrow gap
        // before the two account columns 9 and 10; the last one has no heading either and is
        // hidden with width 0.
        MSFlexGrid1->setFormatString(QStringLiteral("项  目        |摘  要                      |单位|数量 |单价   |金额     |>税率 |>税额       ||"
                                                    "<应税科目          |<对应科目         |"));
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        MSFlexGrid1->setFixedCols(0);
        MSFlexGrid1->setColWidth(8, 40);
        MSFlexGrid1->setColWidth(MSFlexGrid1->cols() - 1, 0);
        MSFlexGrid1->setRows(1);

        DTPicker1->setDate(Today());
        for (const data::reference::PaymentMethod& m : data::reference::PaymentMethods(db())) Combo2->AddItem(m.name, m.id);
        if (Combo2->ListCount() > 0) Combo2->setListIndex(0);
        for (const data::reference::StaffMember& m : data::reference::DepartmentStaff(db(), deptCode_)) Combo3->AddItem(m.name);
        // Proposes the current user as payee, if the name is in the staff list just loaded.
        selectByText(*Combo3, user.gUserName);

        books_ = LoadBookTable(db(), deptCode_);
        const int n = int(books_.size());
        pageCount_ = PageCount(n);
        Label1_27->setText(QStringLiteral("1"));
        // Exactly kBooksPerPage books still fit one page, so the paging controls stay hidden for
        // them.
        if (n > kBooksPerPage) {
            for (QWidget* w : std::initializer_list<QWidget*>{Label1[24], Label1[25], Label1[26], Label1_27, Command12[0], Command12[1]})
                w->show();
            Label1[25]->setText(QString::number(pageCount_));
        }
        if (n >= 1) 入库单列表(1);
    });
}

// Compares without leading and trailing blanks and takes the first match. If nothing matches, the
// selection stays as it was.
void frm票据查询::selectByText(ComboBox& combo, const QString& text)
{
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.List(i).trimmed() == text.trimmed()) {
            combo.setListIndex(i);
            return;
        }
}

// Pages count from 1, and the range ends before "to". The receipt list is emptied too, because no
// book is chosen after the change. listedFrom_ must belong to the rows in Combo4, or chosenBook
// would return another book. The page label is left to the caller.
void frm票据查询::入库单列表(int page)
{
    Text2->hide();
    Label7->hide();
    Combo4->Clear();
    List1->Clear();
    listed_.clear();
    const auto [from, to] = PageRange(page, int(books_.size()));
    listedFrom_ = from;
    for (int i = from; i < to; ++i) Combo4->AddItem(BookEntryText(books_[size_t(i)]), BookKind(books_[size_t(i)]));
}

// Empties the receipt list even if no book is chosen. Kind 0 is the fixed-value invoice, the only
// kind that shows a face value; for others both labels are blanked, so nothing remains from the
// book before.
void frm票据查询::Combo4_Click()
{
    List1->Clear();
    listed_.clear();
    const BookEntry* book = chosenBook();
    if (!book) return;
    const bool fixedInvoice = BookKind(*book) == 0;
    Label2->setText(fixedInvoice ? QStringLiteral("定额发票") : QString());
    Label3->setText(fixedInvoice ? FaceValueText(book->faceValue) : QString());
    Command1->show();
    Command3->show();
    RunHandler([this] { listReceipts(); }, queryDescriptionBox());
}

// Reads the chosen book's receipts again, limited to used ones if Check1 is ticked. List1 and
// listed_ are cleared and filled side by side, which keeps their indexes equal. The detail lines
// go too, as no receipt is chosen afterwards.
void frm票据查询::listReceipts()
{
    List1->Clear();
    listed_.clear();
    for (ListedReceipt& r : LoadBookReceipts(db(), chosenBookNo(), Check1->isChecked(), deptCode_)) {
        // The row text and id are taken before r is moved into listed_ below; after the move r can
        // no longer be relied on.
        List1->AddItem(r.listText(), r.id);
        // Greyed as the collection lists grey a row an outside act holds.
        if (!r.claimedMark.isEmpty()) List1->item(List1->count() - 1)->setForeground(QColor(128, 128, 128));
        listed_.push_back(std::move(r));
    }
    emptyLinesGrid();
}

void frm票据查询::emptyLinesGrid()
{
    MSFlexGrid1->setRows(1);
}

// Lists the chosen book again under the new filter. Without a book there is nothing to do until
// one is chosen, since the box is read then.
void frm票据查询::Check1_Click()
{
    if (Combo4->ListIndex() >= 0) Combo4_Click();
}

// Index 0 goes back and 1 goes forward. On the first or last page the matching button does
// nothing, so the label stays between 1 and pageCount_.
void frm票据查询::Command12_Click(int index)
{
    RunHandler([this, index] {
        const int page = currentPage();
        if (index == 1 && pageCount_ > page) {
            Label1_27->setText(QString::number(page + 1));
            入库单列表(page + 1);
        } else if (index == 0 && page > 1) {
            Label1_27->setText(QString::number(page - 1));
            入库单列表(page - 1);
        }
    });
}

// Only the page label, 27, reacts. The jump box opens with the current page in it and closes again
// in 入库单列表.
void frm票据查询::Label1_Click(int index)
{
    if (index != 27) return;
    Text2->setText(Label1_27->text());
    Text2->show();
    Label7->show();
}

// A number beyond the last page names the maximum and leaves the box open for another try. A valid
// one changes the page, which also hides the box. Any other input is ignored without a message.
void frm票据查询::Label7_Click()
{
    RunHandler([this] {
        const PageJump jump = ParsePageJump(Text2->text(), pageCount_);
        if (jump.kind == PageJump::TooLarge) {
            MsgBox(QStringLiteral("最大值") + QString::number(pageCount_));
        } else if (jump.kind == PageJump::Go) {
            Label1_27->setText(QString::number(jump.page));
            入库单列表(jump.page);
        }
    });
}

void frm票据查询::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii == 13 && !Text1->text().isEmpty()) Command5_Click();
}

// Finds the book of the receipt, turns to its page, selects it and then selects the receipt. The
// order matters, since each step works on the list the step before has filled.
void frm票据查询::Command5_Click()
{
    RunHandler([this] {
        const std::optional<ReceiptPlace> place = LocateReceipt(db(), Text1->text(), deptCode_);
        const auto book = place ? std::find_if(books_.begin(), books_.end(), [&](const BookEntry& b) { return b.bookNo == place->bookNo; })
                                : books_.end();
        // One message covers two cases: the receipt was not found, or its book is not in the table
        // loaded for this department.
        if (book == books_.end()) {
            MsgBox(QStringLiteral("未找到相应票据"));
            return;
        }
        // Integer division gives the page. With 500 books to a page, index 1203 is on page 1203 /
        // 500 + 1 = 3, which starts at 1000, so the row in Combo4 is 203.
        const int page = int(book - books_.begin()) / kBooksPerPage + 1;
        入库单列表(page);
        Label1_27->setText(QString::number(page));
        Combo4->setListIndex(int(book - books_.begin()) - listedFrom_);
        // Lets pending events run first, so that the book's receipts are in listed_ before the
        // receipt is searched there.
        QApplication::processEvents();
        chooseListedReceipt(place->number);
    });
}

// Selects the first receipt with this number. If it is not listed, for instance because only used
// receipts are shown, the selection does not change.
void frm票据查询::chooseListedReceipt(const QString& number)
{
    for (size_t i = 0; i < listed_.size(); ++i)
        if (listed_[i].number == number) {
            List1->setListIndex(int(i));
            return;
        }
}

// Shows one receipt and decides what may be done with it. The old lines and texts are cleared
// before the read, so a failed read leaves blanks and not the data of the receipt before.
void frm票据查询::List1_Click()
{
    const ListedReceipt* chosen = chosenReceipt();
    if (!chosen) return;
    RunHandler(
        [this, chosen] {
            emptyLinesGrid();
            for (QLineEdit* box : Text3) box->clear();
            const std::optional<ReceiptDetail> d = LoadReceiptDetail(db(), chosenBookNo(), chosen->number);
            bool own = false;
            // Without a stored detail the receipt can be offered for voiding but not for
            // reopening, and own stays false for the button states below.
            if (!d) {
                Command1->show();
                Command3->hide();
            } else {
                const std::array<QString, 9> texts{d->payer,     d->issueDate, d->issuer,  d->amount, d->tax,
                                                   d->taxNumber, d->address,   d->account, d->remark};
                for (size_t i = 0; i < texts.size(); ++i) Text3[i]->setText(texts[i]);
                Label5->setText(QStringLiteral("当前收款方式： ") + d->payMethod);
                Command1->setVisible(d->printless);
                Command3->setVisible(d->printless);
                // A value already recorded is shown and locked; an empty one opens the box with
                // nothing selected, so the user has to choose.
                const auto payField = [this](ComboBox& combo, const QString& value) {
                    combo.setEnabled(value.isEmpty());
                    if (value.isEmpty()) combo.setListIndex(-1);
                    else selectByText(combo, value);
                };
                payField(*Combo3, d->payee);
                payField(*Combo2, d->payMethod);
                // The first ten characters are the day. If the receipt has no payment date, or one
                // that cannot be read, the picker keeps the date it had.
                if (!d->payDate.isEmpty()) {
                    const QDate paid = QDate::fromString(d->payDate.left(10), QStringLiteral("yyyy-MM-dd"));
                    if (paid.isValid()) DTPicker1->setDate(paid);
                }
                // Set before the lines are added, because showLines never widens column 1 and
                // works out row heights from this width.
                MSFlexGrid1->setColWidth(1, 2100);
                own = d->deptCode == deptCode_;
                showLines(d->lines);
            }
            // Keeps one blank row below the headings when the receipt has no lines.
            if (MSFlexGrid1->rows() == 1) MSFlexGrid1->setRows(2);
            // The states depend on the state text in the list and on whether the receipt belongs
            // to this department.
            const ReceiptButtons b = ReceiptButtonStates(chosen->shown.state, own);
            Command1->setEnabled(b.voidReceipt);
            Command2->setEnabled(b.confirmPayment);
            Command3->setEnabled(b.reopen);
        },
        queryDescriptionBox());
}

// Adds rows below those already there, so the caller empties the grid first. Drawing is off while
// rows are added, and the guard turns it on again even if an exception leaves the loop.
void frm票据查询::showLines(const std::vector<ReceiptLineCells>& lines)
{
    const TextMeasure measure = windowTextMeasure(*this);
    MSFlexGrid1->setRedraw(false);
    const auto redraw = qScopeGuard([this] { MSFlexGrid1->setRedraw(true); });
    for (const ReceiptLineCells& cells : lines) {
        const int r = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(r + 1);
        MSFlexGrid1->setRow(r);
        // Stops at the column limit or at the end of the cells, whichever comes first; a short
        // line leaves the rest of its row blank.
        for (int c = 0; c < kQueryLinesCols && c < cells.size(); ++c) MSFlexGrid1->setTextMatrix(r, c, cells[c]);
        for (int c : {0, 1, 9, 10}) MSFlexGrid1->setCellAlignment(r, c, flex::AlignLeftCenter);
        MSFlexGrid1->setCellAlignment(r, 2, flex::AlignCenterCenter);
        for (int c : {6, 7}) MSFlexGrid1->setCellAlignment(r, c, flex::AlignRightCenter);
        for (int c : {9, 10}) MSFlexGrid1->setCellBackColor(r, c, kQueryAccountBack);
        // Columns only grow; a long 摘要 makes its row taller instead.
        for (int c = 0; c < MSFlexGrid1->cols() - 1; ++c) {
            // The gap column keeps its fixed width. The loop bound likewise leaves out the last
            // column, which would otherwise grow from 0 and become visible.
            if (c == 8) continue;
            const double width = measure(MSFlexGrid1->textMatrix(r, c)) + 90;
            const int colWidth = MSFlexGrid1->colWidth(c);
            if (c == 1) {
                // The height is a whole number of heading rows. A text 4500 wide in a column of
                // 2100 gives 2.14, rounded up to 3 rows. The test for a width above 0 also guards
                // the division.
                if (width > colWidth && colWidth > 0)
                    MSFlexGrid1->setRowHeight(r, MSFlexGrid1->rowHeight(0) * int(std::ceil(width / colWidth)));
            } else if (width > colWidth) {
                MSFlexGrid1->setColWidth(c, int(std::ceil(width)));
            }
        }
    }
}

// Called when a void or reopen finds the receipt in another state than the list showed. The number
// is copied before listReceipts, which destroys the entry it comes from, and is then used to
// select the same receipt with its new state.
void frm票据查询::receiptChangedMeanwhile()
{
    MsgBox(QStringLiteral("票据已被修改，请重新选择！"), vb::vbInformation, AppExeName());
    const QString number = chosenReceipt() ? chosenReceipt()->number : QString();
    listReceipts();
    chooseListedReceipt(number);
}

// Voids the chosen receipt after a confirmation. The request carries the state shown in the list,
// the payment date from the picker, the reason and the user's name. The two closing-date refusals
// only show a message and leave the list alone.
void frm票据查询::Command1_Click()
{
    RunHandler(
        [this] {
            const ListedReceipt* chosen = chosenReceipt();
            if (!chosen) return;
            if (MsgBox(QStringLiteral("确定要作废 ") + chosen->entryText() + QStringLiteral(" 这张票票吗？"), vb::vbYesNo | vb::vbExclamation,
                       AppExeName())
                != vb::vbYes)
                return;
            data::receipts::ReceiptVoidRequest request{chosenBookNo(), chosen->number, chosen->shown, DTPicker1->date(),
                                                       Combo1->currentText(), currentUser().gUserName};
            const auto result = data::receipts::VoidIssuedReceipt(db(), request, IsAfterClosingDate);
            using data::receipts::ReceiptChange;
            switch (result.outcome) {
            case ReceiptChange::IssueDateClosed:
                MsgBox(QStringLiteral("开票日期小于封帐日期，不能作废！"), vb::vbInformation, AppExeName());
                return;
            case ReceiptChange::PaymentDateClosed:
                MsgBox(QStringLiteral("收款日期小于封帐日期，不能作废！"), vb::vbInformation, AppExeName());
                return;
            // Missing takes the same way as Done, so the row is marked as voided in both cases.
            // Outcomes not named here lead to a fresh list.
            case ReceiptChange::Done:
            case ReceiptChange::Missing:
                break;
            default:
                receiptChangedMeanwhile();
                return;
            }
            // The entry is changed in place instead of reading the book again, which keeps the
            // selection. The state must be set before listText builds the new row text from the
            // entry.
            const int i = List1->ListIndex();
            // Voided, it is held by no act.
            listed_[size_t(i)].shown.state = QStringLiteral("已作废");
            listed_[size_t(i)].claimedMark.clear();
            List1->item(i)->setText(listed_[size_t(i)].listText());
            // Takes back the grey that listReceipts gives to a claimed row.
            List1->item(i)->setForeground(List1->palette().text());
            Command1->setEnabled(false);
            Command2->setEnabled(false);
            Command3->setEnabled(false);
        },
        queryDescriptionBox());
}

// Reopens the chosen receipt and takes it off the list. Unlike voiding, a missing receipt is not
// treated as done here: it falls under default and the book is listed again.
void frm票据查询::Command3_Click()
{
    RunHandler(
        [this] {
            const ListedReceipt* chosen = chosenReceipt();
            if (!chosen) return;
            // Looks for the word inside the state text, which may hold more than that. This spares
            // the question when the list already shows the write-off; one made since then comes
            // back as WrittenOff below.
            if (chosen->shown.state.contains(QStringLiteral("已核销"))) {
                MsgBox(QStringLiteral("票据已核销，不能重开！"), vb::vbInformation, AppExeName());
                return;
            }
            if (MsgBox(QStringLiteral("确定要重开票据吗？"), vb::vbYesNo | vb::vbExclamation, AppExeName()) != vb::vbYes) return;
            const auto result = data::receipts::ReopenReceipt(db(), chosen->id, chosen->shown, IsAfterClosingDate);
            using data::receipts::ReceiptChange;
            switch (result.outcome) {
            case ReceiptChange::IssueDateClosed:
                MsgBox(QStringLiteral("开票日期小于封帐日期，不能重开票据！"), vb::vbInformation, AppExeName());
                return;
            case ReceiptChange::PaymentDateClosed:
                MsgBox(QStringLiteral("收款日期小于封帐日期，不能重开票据！"), vb::vbInformation, AppExeName());
                return;
            case ReceiptChange::WrittenOff:
                MsgBox(QStringLiteral("票据已核销，不能重开！"), vb::vbInformation, AppExeName());
                return;
            case ReceiptChange::Done:
                break;
            default:
                receiptChangedMeanwhile();
                return;
            }
            emptyLinesGrid();
            for (QLineEdit* box : Text3) box->clear();
            Combo2->setListIndex(-1);
            Combo3->setListIndex(-1);
            const int i = List1->ListIndex();
            {
                // Removing a row can move the selection to its neighbour. Blocked signals keep
                // such a change from being handled while List1 and listed_ differ by one entry.
                QSignalBlocker block(List1);
                List1->RemoveItem(i);
                // From here on chosen no longer points to the reopened receipt, so the code after
                // it must not use it.
                listed_.erase(listed_.begin() + i);
                List1->setCurrentRow(-1);
            }
            // With rows left the buttons are not touched here; the void and reopen handlers return
            // at once as long as no receipt is chosen.
            if (List1->ListCount() == 0) {
                Command1->setEnabled(false);
                Command2->setEnabled(false);
                Command3->setEnabled(false);
            }
        },
        queryDescriptionBox());
}

void frm票据查询::Command4_Click() { close(); }
