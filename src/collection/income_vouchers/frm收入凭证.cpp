/*
 * Runs the screen that gathers income and transfer vouchers, saves them, lists the saved ones and
 * submits, voids or prints them. A gathering is kept in gathering_ or transfer_; fillPages copies
 * its pages into pages_ and the hidden MSFlexGrid2, and 凭证页显示 draws one page from pages_. Command3
 * saves the gathering and drops it, and showSavedVoucher then adds it to the list. A click on a
 * listed voucher drops an unsaved gathering and fills the same sheet from the database. Button
 * states and Tag properties hold part of the state and must change in step with those members.
 */
#include "collection/income_vouchers/frm收入凭证.h"

#include "collection/income_vouchers/IncomeVoucherSave.h"
#include "collection/income_vouchers/TransferGathering.h"
#include "collection/income_vouchers/frm收款凭证打印.h"
#include "platform/FlexGrid.h"

#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStyle>

using namespace data::vouchers;

namespace {

const QString kPrompt = QStringLiteral("系统提示");
constexpr VbColor kTransferColour = vbRgb(255, 255, 128);
constexpr VbColor kVoidColour = vbRgb(255, 200, 200);
constexpr VbColor kNumberColour = vbRgb(240, 240, 200);
const QString kCreditCleared = QStringLiteral("贷方总计：0.00");
const QString kDebitCleared = QStringLiteral("借方总计：0.00");

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// A missing amount gives an empty text, which keeps it apart from a zero one. showListedVoucher
// replaces missing amounts by zero before the sheet is drawn, so stored vouchers show zeros where
// gathered ones show blanks.
QString amountText(const std::optional<Money>& m) { return m ? m->toString() : QString(); }
// Amounts in the page store are plain number text, as the saves and the print screen read them.
QString plainAmount(const std::optional<Money>& m) { return m ? Decimal(*m).toPlainString() : QString(); }

// Builds one cell of the voucher sheet. The cells are read-only because the saves take the
// gathered result and not the text on the sheet.
QLineEdit* sheetBox(QWidget* parent, const QString& name, int index, bool right)
{
    auto* box = named(new QLineEdit(parent), name, index);
    box->setReadOnly(true);
    if (right) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

} // namespace

// Four fields joined by stars: id, fee account, fee account name and a kind digit. Method 3
// without a fee gives "3***0", with both account fields left empty; the entry for all such methods
// has no id either and gives "***2".
QString VoucherPaymentEntry::key() const
{
    switch (kind) {
    case Kind::Fee:
        return QString::number(id) + u'*' + feeAccount + u'*' + feeAccountName + QStringLiteral("*1");
    case Kind::NoFee:
        return QString::number(id) + QStringLiteral("***0");
    case Kind::AllWithoutFee:
        break;
    }
    return QStringLiteral("***2");
}

// Lets digits, backspace (8) and a first decimal point through and returns 0 for other keys. With
// "1.5" in the box a second point gives 0, because boxText already holds one.
int VoucherFeeKeyFilter(int keyAscii, const QString& boxText)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return keyAscii;
    if (keyAscii == '.' && !boxText.contains(u'.')) return keyAscii;
    return 0;
}

// Creates the controls, lays them out, joins the handlers and calls Form_Load last, since loading
// fills the combos and grids and runs the first list query, which reads Option4 and Text11.
frm收入凭证::frm收入凭证(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("收入凭证"));
    QFont font = this->font();
    font.setFamily(QStringLiteral("微软雅黑"));
    setFont(font);

    // Filter bar.
    const char* filters[] = {"默认", "未提交审批", "审批中", "审批通过", "审批未通过"};
    const char* tips[] = {"显示当月及全部未提交审批或正在审批中的报销单", "显示全部未提交审批的报销单", "显示正在审批中的报销单",
                          "显示您设置的日期范围内的审批通过的报销单", "显示您设置的日期范围中的未审批通过的报销单"};
    for (int i = 0; i < 5; ++i) {
        // The button's index is its meaning: chosenFilter casts it straight to VoucherListFilter,
        // so the captions, the tips and that enum must keep the same order.
        Option4[size_t(i)] = named(new QRadioButton(QString::fromUtf8(filters[i]), this), "Option4", i);
        Option4[size_t(i)]->setToolTip(QString::fromUtf8(tips[i]));
    }
    Option4[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        Text11[size_t(i)] = named(new QLineEdit(this), "Text11", i);
        Command10[size_t(i)] = named(new QPushButton(this), "Command10", i);
        Command10[size_t(i)]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    Command7 = named(new QPushButton(QStringLiteral("刷新"), this), "Command7");
    Label1[11] = named(new QLabel(QStringLiteral("转帐凭证"), this), "Label1", 11);
    Label1[11]->setAutoFillBackground(true);
    Label1[11]->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128);"));
    Picture3 = named(new QWidget(this), "Picture3");
    Command12 = named(new QPushButton(QStringLiteral("切换部门"), Picture3), "Command12");
    Command11 = named(new QPushButton(QStringLiteral("退出"), Picture3), "Command11");
    Picture3->setLayout(form::row({Command12, Command11}));
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");

    // The voucher sheet.
    Picture1 = named(new QWidget(this), "Picture1");
    for (int i = 0; i < 6; ++i) Label5[size_t(i)] = named(new QLabel(Picture1), "Label5", i);
    // Rows 0 to 6 hold voucher lines and row 7 the page totals. The total row has no account code
    // or name, so Text2 and Text3 are filled up to index 6 and must not be used at 7.
    for (int i = 0; i < 8; ++i) {
        Text1[size_t(i)] = sheetBox(Picture1, "Text1", i, false);
        // Text4 holds debits and Text5 credits. MSFlexGrid2 and Label6 have it the other way
        // round, with credits first, so take care when copying between them.
        Text4[size_t(i)] = sheetBox(Picture1, "Text4", i, true);
        Text5[size_t(i)] = sheetBox(Picture1, "Text5", i, true);
        if (i < 7) {
            Text2[size_t(i)] = sheetBox(Picture1, "Text2", i, false);
            Text3[size_t(i)] = sheetBox(Picture1, "Text3", i, false);
            Text4[size_t(i)]->setText(QStringLiteral("0.00"));
            Text5[size_t(i)]->setText(QStringLiteral("0.00"));
        }
    }
    Text1[7]->setText(QStringLiteral("合计："));
    Text4[7]->setText(QStringLiteral("0.00"));
    Text5[7]->setText(QStringLiteral("0.00"));
    for (QLineEdit* total : {Text1[7], Text4[7], Text5[7]}) {
        QFont bold = total->font();
        bold.setBold(true);
        total->setFont(bold);
        total->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255);"));
    }
    Label3 = named(new QLabel(QStringLiteral("第 0 张 共 0 张"), Picture1), "Label3");
    Label6[0] = named(new QLabel(QStringLiteral("总计：0.00"), Picture1), "Label6", 0);
    Label6[1] = named(new QLabel(QStringLiteral("总计：0.00"), Picture1), "Label6", 1);
    Label4 = named(new QLabel(QStringLiteral("制单人"), Picture1), "Label4");
    const char* paging[] = {"<<", "<", ">", ">>"};
    // Besides turning pages, two of these buttons carry paging state in their Tag: Command1[1] the
    // page on view, Command1[2] the number of pages.
    for (int i = 0; i < 4; ++i) {
        Command1[size_t(i)] = named(new QPushButton(QString::fromUtf8(paging[i]), Picture1), "Command1", i);
        Command1[size_t(i)]->setEnabled(false);
    }
    MSFlexGrid3 = named(new FlexGrid(Picture1), "MSFlexGrid3");
    // Hidden store of the laid-out pages, one row for a page below the header row; fillPages
    // writes it.
    MSFlexGrid2 = named(new FlexGrid(this), "MSFlexGrid2");
    MSFlexGrid2->hide();

    // Side panel.
    Frame1 = named(new QGroupBox(this), "Frame1");
    // Radio buttons exclude one another among siblings, so having Frame1 as parent keeps this pair
    // independent of the Option4 filter buttons.
    Option1[0] = named(new QRadioButton(QStringLiteral("收入凭证"), Frame1), "Option1", 0);
    Option1[1] = named(new QRadioButton(QStringLiteral("转帐凭证"), Frame1), "Option1", 1);
    Option1[0]->setChecked(true);
    ImageCombo1 = named(new ComboBox(Frame1), "ImageCombo1");
    DTPicker1 = named(new QDateEdit(Frame1), "DTPicker1");
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTPicker1->setCalendarPopup(true);
    Label1[7] = named(new QLabel(QStringLiteral("手续费费率"), Frame1), "Label1", 7);
    Label1[7]->setEnabled(false);
    Text6 = named(new QLineEdit(QStringLiteral("0"), Frame1), "Text6");
    Text6->setEnabled(false);
    attachKeyFilter(*Text6, &VoucherFeeKeyFilter);
    Picture2 = named(new QWidget(Frame1), "Picture2");
    Picture2->setAutoFillBackground(true);
    // Naming the widget in the selector keeps the colour on the panel itself; without it the label
    // and the date box inside would take the background too.
    Picture2->setStyleSheet(QStringLiteral("#Picture2 { background-color: rgb(255, 255, 128); }"));
    DTPicker2 = named(new QDateEdit(Picture2), "DTPicker2");
    // The box shows the year and month, but date() still carries a day, and that full date is what
    // goes into the transfer request.
    DTPicker2->setDisplayFormat(QStringLiteral("yyyy年MM月"));
    Picture2->setLayout(form::row({new QLabel(QStringLiteral("转帐年月"), Picture2), {DTPicker2, 1}}));
    Picture2->hide();
    Command2 = named(new QPushButton(QStringLiteral("获取数据"), Frame1), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("确定"), Frame1), "Command3");
    Command6 = named(new QPushButton(QStringLiteral("凭证打印"), Frame1), "Command6");
    Command9 = named(new QPushButton(QStringLiteral("导出附件"), Frame1), "Command9");
    Command8 = named(new QPushButton(QStringLiteral("附件打印"), Frame1), "Command8");
    Command4 = named(new QPushButton(QStringLiteral("提交审核"), Frame1), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("作废"), Frame1), "Command5");
    // These wait for a voucher: gathering enables Command3, a save enables Command4 and Command5,
    // and choosing a listed voucher enables printing, with submitting and voiding if it is still
    // unsubmitted.
    for (QPushButton* b : {Command3, Command6, Command8, Command4, Command5}) b->setEnabled(false);
    StatusBar2 = named(new StatusBar(this), "StatusBar2");
    AddOperatorPanels(*StatusBar2);

    // Floating parts: the department list and the calendar.
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->hide();
    MonthView1 = named(new QCalendarWidget(this), "MonthView1");
    MonthView1->hide();

    // Layout.
    QWidget* methodRows = new QWidget(Frame1);
    // The fields join the rows' own widget, which the transfer-month panel covers.
    for (QWidget* w : std::initializer_list<QWidget*>{ImageCombo1, DTPicker1, Label1[7], Text6}) w->setParent(methodRows);
    form::Fields methods(methodRows);
    methods.add("收款方式", ImageCombo1).next();
    methods.add("截止日期", DTPicker1).next();
    methods.add(Label1[7], Text6);
    form::column(Frame1, {form::row({Option1[0], Option1[1]}),
                          form::overlay({methodRows, Picture2}),
                          Command2, Command3, Command6, Command9, Command8, Command4, Command5, form::stretch});

    auto* sheetHead = new QWidget(Picture1);
    for (QLabel* value : Label5) value->setParent(sheetHead);
    form::Fields head(sheetHead);
    const char* heads[] = {"凭证编号", "生成日期", "收款部门", "收款方式", "交审日期", "附件数量"};
    for (int i = 0; i < 6; ++i) {
        head.add(QString::fromUtf8(heads[i]), Label5[size_t(i)]);
        if (i == 2) head.next();
    }
    auto* table = new QGridLayout;
    const char* captions[] = {"序", "摘      要", "科目代码", "科目名称", "借方金额", "贷方金额"};
    for (int c = 0; c < 6; ++c) table->addWidget(new QLabel(QString::fromUtf8(captions[c]), Picture1), 0, c, Qt::AlignCenter);
    for (int r = 0; r < 8; ++r) {
        table->addWidget(new QLabel(QString::number(r + 1), Picture1), r + 1, 0, Qt::AlignCenter);
        if (r < 7) {
            table->addWidget(Text1[size_t(r)], r + 1, 1);
            table->addWidget(Text2[size_t(r)], r + 1, 2);
            table->addWidget(Text3[size_t(r)], r + 1, 3);
        } else {
            // The total caption spans columns 1 to 3, where the line rows have their summary, code
            // and name boxes.
            table->addWidget(Text1[7], r + 1, 1, 1, 3);
        }
        table->addWidget(Text4[size_t(r)], r + 1, 4);
        table->addWidget(Text5[size_t(r)], r + 1, 5);
    }
    table->setColumnStretch(1, 3);
    table->setColumnStretch(3, 2);
    auto* sheet = form::column({sheetHead,
                                table,
                                form::row({form::column({Label6[1], Label6[0]}), Label4, form::stretch, Command1[0], Command1[1],
                                           Command1[2], Command1[3], Label3})});
    Picture1->setLayout(form::row({{sheet, 3}, {form::column({new QLabel(QStringLiteral("附件清单"), Picture1), {MSFlexGrid3, 1}}), 2}}));

    // The dates of the range are shown whole however narrow the window.
    for (QLineEdit* box : Text11) form::fitWidthTo(box, "0000-00-00");
    auto* body = new QWidget;
    form::column(body, {form::row({new QLabel(QStringLiteral("查询条件："), this), Option4[0], Option4[1], Option4[2], Option4[3],
                                   Option4[4], new QLabel(QStringLiteral("日期范围"), this), Text11[0], Command10[0], Text11[1],
                                   Command10[1], Command7, new QLabel(QStringLiteral("图例："), this), Label1[11], form::stretch,
                                   Picture3}),
                        {MSFlexGrid1, 1},
                        form::row({{Picture1, 1}, Frame1})});
    form::column(this, {{form::scrolled(body), 1}, StatusBar2});
    form::setStartingSize(*this, {1200, 760});

    ImageCombo1->Click = [this] { ImageCombo1_Click(); };
    Combo1->Click = [this] { Combo1_Click(); };
    for (int i = 0; i < 2; ++i) {
        // clicked fires on a user's press and not on setChecked, so checking a button from code
        // does not run Option1_Click. The Option4 buttons have no handler at all: a new filter
        // takes effect at the next reading of the list.
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        connect(Command10[size_t(i)], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    }
    for (int i = 0; i < 4; ++i) connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    form::onClicks({{Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }},
                    {Command11, [this] { Command11_Click(); }},
                    {Command12, [this] { Command12_Click(); }}});
    Form_Load();
}

frm收入凭证::~frm收入凭证() = default;

// Sets the dates, remembers the department, fills the combos, shapes the three grids and then
// reads the list. The list comes last because fillListRow writes into the columns and the hidden
// id column set up here.
void frm收入凭证::Form_Load()
{
    ShowOperator(*StatusBar2);
    WaitCursor busy;
    for (QLineEdit* box : Text11) box->setText(dayText(Today()));
    DTPicker1->setDate(Today());
    DTPicker2->setDate(Today());
    // Taken before the user can switch departments; restoreHomeDepartment writes these two values
    // back when the screen closes.
    mHomeDeptCode = currentUser().gDeptCode;
    mHomeDeptName = currentUser().gDeptName;
    RunHandler([this] {
        收款方式初始化();
        Combo1->Clear();
        // The home department goes in ahead of the granted ones, so that 部门列表 can append to the
        // list without clearing it and the user can always switch back.
        Combo1->AddItem(mHomeDeptCode + u' ' + mHomeDeptName);
        部门列表();
    });

    MSFlexGrid1->setCols(12);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(QStringLiteral("^序 |<凭证编号     |<生成日期   |<摘  要          |<收款方式   |>借方金额   |>贷方金额   |<交审日期   |^打印|<状态      |<制单人  |"));
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterBottom);
    MSFlexGrid1->setRows(1);
    // The last column holds the voucher id for currentVoucherId and showListedVoucher; zero width
    // keeps it out of sight while its text stays readable to the code.
    MSFlexGrid1->setColWidth(kListIdColumn, 0);

    MSFlexGrid3->setCols(12);
    MSFlexGrid3->setFixedCols(1);
    MSFlexGrid3->setFormatString(QStringLiteral("^序 |<票据簿   |<票据     |<付款人        |<开票日期   |>金额     |>税额     |>收入     ||||"));
    for (int c = 0; c < MSFlexGrid3->cols(); ++c) {
        MSFlexGrid3->setFixedAlignment(c, flex::AlignCenterCenter);
        // Columns 8 to 11 receive the issuer, collector, paid date and id from fillAttachments,
        // but are not shown.
        if (c >= 8) MSFlexGrid3->setColWidth(c, 0);
    }
    MSFlexGrid3->setRows(1);

    MSFlexGrid2->setCols(kPageColumns);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setRows(1);
    RunHandler([this] { 凭证列表(); });
}

// A window can be shown many times, for instance after being minimised; activated_ lets
// Form_Activate run on the first showing alone.
void frm收入凭证::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frm收入凭证::Form_Activate()
{
    // The cast gives null when the screen is not inside an MDI subwindow, and then nothing is
    // maximised here.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void frm收入凭证::closeEvent(QCloseEvent* event)
{
    // Every closing gives the program back the department the screen was opened under.
    restoreHomeDepartment();
    QWidget::closeEvent(event);
}

// Writes the remembered department back into the shared current user. Command11_Click calls it and
// closeEvent may call it again; the second call just writes the same values.
void frm收入凭证::restoreHomeDepartment()
{
    currentUser().gDeptCode = mHomeDeptCode;
    currentUser().gDeptName = mHomeDeptName;
}

// Fills entries_ and ImageCombo1 in the same order, so that a combo index is also an index into
// entries_. ImageCombo1_Click and both income steps rely on this; sorting or filtering one without
// the other would pick the wrong method.
void frm收入凭证::收款方式初始化()
{
    ImageCombo1->Clear();
    entries_.clear();
    for (const auto& m : data::reference::PaymentMethodFees(db())) {
        VoucherPaymentEntry e;
        e.kind = m.bearsFee ? VoucherPaymentEntry::Kind::Fee : VoucherPaymentEntry::Kind::NoFee;
        e.id = m.id;
        e.name = m.name;
        e.feeAccount = m.feeAccount;
        e.feeAccountName = m.feeAccountName;
        e.rate = m.rate;
        entries_.push_back(e);
    }
    // One more entry stands for all methods without a fee together. It has no id or rate of its
    // own; 收入凭证数据获取 replaces it by the names of the NoFee entries.
    VoucherPaymentEntry all;
    all.kind = VoucherPaymentEntry::Kind::AllWithoutFee;
    all.name = QStringLiteral("全部无手续费方式");
    entries_.push_back(all);
    const QIcon icons[] = {style()->standardIcon(QStyle::SP_DialogApplyButton), style()->standardIcon(QStyle::SP_FileIcon),
                           style()->standardIcon(QStyle::SP_DirIcon)};
    for (const VoucherPaymentEntry& e : entries_) {
        ImageCombo1->AddItem(e.name, e.key());
        // The icon is picked by the numeric value of Kind, so a new or reordered kind needs this
        // array changed with it, or the index could run past its end.
        ImageCombo1->setItemIcon(ImageCombo1->ListCount() - 1, icons[int(e.kind)]);
    }
}

void frm收入凭证::部门列表()
{
    for (const auto& d : data::reference::GrantedOfficeDepartments(db(), currentUser().gUserId)) Combo1->AddItem(d.code + u' ' + d.name);
    // The blocker keeps clearing the selection from setting off the combo's own signals while the
    // screen is still loading.
    const QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(-1);
}

// Sets the fee box to suit the chosen payment method. It first goes back to the state without a
// fee, so the early returns below leave nothing behind from the method chosen before.
void frm收入凭证::ImageCombo1_Click()
{
    Label1[7]->setEnabled(false);
    Text6->setEnabled(false);
    Text6->setText(QStringLiteral("0"));
    Text6->setProperty("Tag", QString());
    ImageCombo1->setProperty("Tag", QString());
    const int index = ImageCombo1->ListIndex();
    if (index < 0 || index >= int(entries_.size())) return;
    const VoucherPaymentEntry& e = entries_[size_t(index)];
    if (e.kind == VoucherPaymentEntry::Kind::AllWithoutFee) {
        ImageCombo1->setProperty("Tag", QStringLiteral("全部"));
        return;
    }
    if (e.kind != VoucherPaymentEntry::Kind::Fee) return;
    Label1[7]->setEnabled(true);
    // A stored rate is shown and locked. A rate of zero means that the user types the fee itself
    // as an amount: the box is emptied and opened and the label changes from rate to fee.
    if (!e.rate.isZero()) {
        Text6->setText(e.rate.toPlainString());
        Text6->setReadOnly(true);
        Label1[7]->setText(QStringLiteral("手续费费率"));
    } else {
        // A non-empty Tag marks a typed fixed fee. 收入凭证数据获取 tests for that and not for the value,
        // so the reset above has to write an empty string.
        Text6->setProperty("Tag", QStringLiteral("0"));
        Text6->clear();
        Text6->setReadOnly(false);
        Label1[7]->setText(QStringLiteral("手续费费用"));
    }
    Text6->setEnabled(true);
    ImageCombo1->setProperty("Tag", e.feeAccount + u'*' + e.feeAccountName);
}

// Switches between the income fields and the month panel that covers them. Command3_Click chooses
// its save by these buttons, which is why a gathering made under the other kind must not stay
// confirmable.
void frm收入凭证::Option1_Click(int index)
{
    // A voucher is saved under the kind it was gathered for.
    Command3->setEnabled(false);
    if (index == 0) {
        Picture2->hide();
        return;
    }
    DTPicker2->setDate(Today());
    Picture2->show();
    Picture2->raise();
}

// Opens or closes the department list just below the button panel.
void frm收入凭证::Command12_Click()
{
    const QPoint panel = Picture3->mapTo(this, QPoint(0, 0));
    Combo1->adjustSize();
    const int width = std::max(Combo1->sizeHint().width(), Command12->width() * 2);
    // The list is a child of the whole window, so the panel's position is mapped to it first.
    // Right edges are lined up: with the panel at 900, the button at 10 and 80 wide, and a list
    // 160 wide, the list starts at 830 and both end at 990.
    Combo1->setGeometry(panel.x() + Command12->x() + Command12->width() - width, panel.y() + Picture3->height() + 5, width,
                        Combo1->sizeHint().height());
    Combo1->setVisible(!Combo1->isVisible());
    Combo1->raise();
}

// Switches the screen to another department after a confirmation. The department is written into
// currentUser(), where the list query, the gatherings and the saves read it.
void frm收入凭证::Combo1_Click()
{
    const QString text = Combo1->Text();
    if (text.isEmpty()) return;
    // The entry is cut at its first space and the rest stays whole: "0102 North Office" gives the
    // code "0102" and the name "North Office". A code must therefore contain no space.
    const QString code = text.section(u' ', 0, 0);
    const QString name = text.section(u' ', 1);
    // Runs on each way out from here, whether the user agrees or not, so the list goes back to
    // showing no choice.
    const auto forget = qScopeGuard([this] {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(-1);
    });
    if (MsgBox(QStringLiteral("您确定要切换到部门【") + code + u' ' + name + QStringLiteral("】吗？"), vb::vbYesNo | vb::vbQuestion, kPrompt)
        != vb::vbYes)
        return;
    currentUser().gDeptCode = code;
    currentUser().gDeptName = name;
    ShowOperator(*StatusBar2);
    Combo1->hide();
    // The gathered voucher belongs to the department it was gathered for.
    Command3->setEnabled(false);
    凭证清空();
    MSFlexGrid3->setRows(1);
    RunHandler([this] { 凭证列表(); });
}

void frm收入凭证::Command11_Click()
{
    restoreHomeDepartment();
    UnloadWindow(*this);
}

// Opens or closes the one calendar that both date boxes share, placed under the box with their
// right edges lined up.
void frm收入凭证::Command10_Click(int index)
{
    QLineEdit* box = Text11[size_t(index)];
    MonthView1->adjustSize();
    const QSize size = MonthView1->sizeHint();
    const QPoint at = box->mapTo(this, QPoint(0, 0));
    MonthView1->setGeometry(at.x() + box->width() - size.width(), at.y() + box->height() + 1, size.width(), size.height());
    // Text that is not a date leaves the calendar on the day it had before.
    if (const auto typed = parseVbDate(box->text())) MonthView1->setSelectedDate(typed->date());
    // Remembers which box asked, for MonthView1_DateClick to write into; 0 is the start of the
    // range and 1 its end.
    MonthView1->setProperty("Tag", index);
    MonthView1->setVisible(!MonthView1->isVisible());
    MonthView1->raise();
}

void frm收入凭证::MonthView1_DateClick(const QDate& date)
{
    const int index = MonthView1->property("Tag").toInt();
    Text11[size_t(index == 1 ? 1 : 0)]->setText(dayText(date));
    MonthView1->hide();
}

VoucherListFilter frm收入凭证::chosenFilter() const
{
    for (int i = 0; i < 5; ++i)
        if (Option4[size_t(i)]->isChecked()) return VoucherListFilter(i);
    return VoucherListFilter::None;
}

// Reads the vouchers of the current department under the chosen filter and rebuilds the list. The
// date checks and the query come before the grid is touched, so a refused range leaves the old
// list and its buttons as they were.
void frm收入凭证::凭证列表()
{
    VoucherListQuery query;
    query.deptCode = currentUser().gDeptCode;
    query.filter = chosenFilter();
    query.today = Today();
    // The typed range is needed for these two filters alone; under the others the boxes may be
    // empty or wrong without stopping the list.
    if (query.filter == VoucherListFilter::Approved || query.filter == VoucherListFilter::Rejected) {
        const auto refuse = [](const char* message, QLineEdit* focus) {
            MsgBox(QString::fromUtf8(message), vb::vbInformation, kPrompt);
            focus->setFocus();
        };
        const QString from = Text11[0]->text().trimmed(), to = Text11[1]->text().trimmed();
        if (from.isEmpty()) return refuse("起始日期不能为空!", Text11[0]);
        if (to.isEmpty()) return refuse("结束日期不能为空!", Text11[1]);
        const auto start = parseVbDate(from), end = parseVbDate(to);
        if (!start) return refuse("起始日期格式输入不正确!", Text11[0]);
        if (!end) return refuse("结束日期格式输入不正确!", Text11[1]);
        // Equal dates pass, so a range of a single day is allowed.
        if (start->date() > end->date()) return refuse("结束日期不能小于起始日期!", Text11[1]);
        query.from = start->date();
        query.to = end->date();
    }
    const std::vector<VoucherListRow> rows = ListVouchers(db(), query);
    // The list's rows are new: nothing is selected to submit or void.
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(1 + int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) fillListRow(int(i) + 1, rows[i]);
    // The column range stops before the id column, which would otherwise be widened and come into
    // view.
    if (!rows.empty())
        GrowColumnWidthsToCells(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, kListIdColumn - 1, 1, int(rows.size()));
    MSFlexGrid1->setRedraw(true);
    // The last row becomes the current one, but its voucher is not loaded into the sheet; that
    // takes a click, which also decides whether Command4 and Command5 are enabled.
    if (!rows.empty()) MSFlexGrid1->setRow(int(rows.size()));
}

// Writes one voucher into a list row. It serves new rows and also rows refreshed in place, so it
// must set the colours again as well as the texts.
void frm收入凭证::fillListRow(int row, const VoucherListRow& v)
{
    FlexGrid& g = *MSFlexGrid1;
    const QStringList cells{QString::number(row), v.number, v.date, v.summary, v.paymentMethod, amountText(v.debit), v.credit.toString(),
                            v.submittedDate, v.printed ? QStringLiteral("√") : QString(), v.state, v.preparer, QString::number(v.id)};
    for (int c = 0; c < cells.size(); ++c) g.setTextMatrix(row, c, cells[c]);
    // Row data keeps the transfer mark: zero is an income voucher, anything else a transfer
    // voucher. showListedVoucher and Command6_Click read it back.
    g.setRowData(row, v.transfer);
    // The plain colour is copied from column 2, which is never tinted here, so a row that was
    // coloured before loses its tint when the voucher no longer calls for it.
    g.setCellBackColor(row, 1, v.transfer != 0 ? kTransferColour : g.cellBackColor(row, 2));
    g.setCellBackColor(row, 9, v.state == QStringLiteral("已作废") ? kVoidColour : g.cellBackColor(row, 2));
}

// The id of the list's current row, or nothing when the header is current, the row is out of range
// or the hidden cell holds no number.
std::optional<qint64> frm收入凭证::currentVoucherId() const
{
    const int row = MSFlexGrid1->row();
    if (row < 1 || row >= MSFlexGrid1->rows()) return std::nullopt;
    bool ok = false;
    const qint64 id = MSFlexGrid1->textMatrix(row, kListIdColumn).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Submits the current voucher. The row is patched in place after success, without reading the list
// again, so the user's position in it is kept.
void frm收入凭证::Command4_Click()
{
    RunHandler([this] {
        const auto id = currentVoucherId();
        if (!id) return;
        const int row = MSFlexGrid1->row();
        // Disabled before the database call, so that the voucher cannot be submitted or voided
        // again from this state; a fresh click on the row enables them again if its state allows
        // it.
        Command4->setEnabled(false);
        Command5->setEnabled(false);
        if (SubmitVoucher(db(), *id, Today()) == VoucherChange::Done) {
            MSFlexGrid1->setTextMatrix(row, 9, QStringLiteral("审核中"));
            MSFlexGrid1->setTextMatrix(row, 7, dayText(Today()));
            return;
        }
        MsgBox(QStringLiteral("凭证【") + MSFlexGrid1->textMatrix(row, 1) + QStringLiteral("】的状态已经改变，请刷新凭证列表！"),
               vb::vbInformation, kPrompt);
        // The voucher was no longer in the expected state, so its row is read again to show what
        // it is now. If it cannot be found, the row keeps its old texts.
        if (const auto now = ReadVoucherRow(db(), *id)) fillListRow(row, *now);
    });
}

// Voids the current voucher in the same way as Command4_Click submits one, but asks first. The
// buttons are disabled after the question, so answering no leaves them usable.
void frm收入凭证::Command5_Click()
{
    RunHandler([this] {
        const auto id = currentVoucherId();
        if (!id) return;
        const int row = MSFlexGrid1->row();
        const QString number = MSFlexGrid1->textMatrix(row, 1);
        if (MsgBox(QStringLiteral("是否确认要作废 ") + number + QStringLiteral(" ？"), vb::vbYesNo | vb::vbInformation, AppTitle()) != vb::vbYes)
            return;
        Command4->setEnabled(false);
        Command5->setEnabled(false);
        if (VoidVoucher(db(), *id, Today()) == VoucherChange::Done) {
            MSFlexGrid1->setTextMatrix(row, 9, QStringLiteral("已作废"));
            MSFlexGrid1->setCellBackColor(row, 9, kVoidColour);
            return;
        }
        MsgBox(QStringLiteral("凭证【") + number + QStringLiteral("】的状态已经改变，请刷新凭证列表！"), vb::vbInformation, kPrompt);
        if (const auto now = ReadVoucherRow(db(), *id)) fillListRow(row, *now);
    });
}

void frm收入凭证::Command7_Click()
{
    RunHandler([this] { 凭证列表(); });
}

void frm收入凭证::Command8_Click()
{
    if (MsgBox(QStringLiteral("您确定要打印凭证附件清单吗？"), vb::vbYesNo | vb::vbQuestion, kPrompt) != vb::vbYes) return;
    const int row = MSFlexGrid1->row();
    // The voucher number becomes part of the printed title; with the header or no valid row
    // current, the title has no number.
    const QString number = row >= 1 && row < MSFlexGrid1->rows() ? MSFlexGrid1->textMatrix(row, 1) : QString();
    RunHandler([&] { PrintGridFitted(*MSFlexGrid3, 1, number + QStringLiteral("凭证附件清单"), QString(), true, 4); });
}

void frm收入凭证::Command9_Click()
{
    const ErrorBox box{[](long n, const QString& d) { return QString::number(n) + u' ' + d; }, vb::vbInformation, AppTitle()};
    RunHandler(
        [this] {
            // The export window is reached through a hook that may be unset. Throwing here lets
            // the handler's error box tell the user, with the number and text put together above.
            if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
            const QString title = QStringLiteral("收入凭证附件列表");
            ShowExcelExport(GridExportRequest(*MSFlexGrid3, title, title));
        },
        box);
}

// Gathers a new voucher of the kind chosen by Option1. An income voucher needs a payment method,
// and checking for it here is what allows 收入凭证数据获取 to index entries_ without a test.
void frm收入凭证::Command2_Click()
{
    if (Option1[0]->isChecked()) {
        if (ImageCombo1->ListIndex() < 0) {
            MsgBox(QStringLiteral("请选择收款方式！"), vb::vbInformation, kPrompt);
            ImageCombo1->setFocus();
            return;
        }
        收入凭证数据获取();
        return;
    }
    // The transfer branch fills no attachment list, so rows left by an earlier income voucher are
    // removed before the gathering starts.
    MSFlexGrid3->setRows(1);
    RunHandler([this] {
        WaitCursor busy;
        转帐凭证数据获取();
    });
}

// Gathers a transfer voucher for the chosen month and shows its first page. The result stays in
// transfer_ until 转帐凭证确定 saves it.
void frm收入凭证::转帐凭证数据获取()
{
    // One unsaved gathering is held at a time, so the income one goes before the transfer one is
    // set.
    gathering_.reset();
    transfer_ = GatherTransferVoucher(db(), {currentUser().gDeptCode, DTPicker2->date(), currentUser().gUserId});
    const TransferGathering& g = *transfer_;
    // Must come before 凭证页显示, which draws from pages_ and does nothing for a page number outside
    // it.
    fillPages(g.pages);
    if (!g.pages.empty()) {
        // Both captions show the same figure, because a transfer gathering carries one total for
        // its debit and its credit side.
        Label6[0]->setText(QStringLiteral("贷方总计：") + g.total.toString());
        Label6[1]->setText(QStringLiteral("借方总计：") + g.total.toString());
        for (QLabel* total : Label6) total->setProperty("Tag", Decimal(g.total).toPlainString());
        凭证页显示(1);
        for (QPushButton* b : Command1) b->setEnabled(true);
        Command1[1]->setProperty("Tag", QStringLiteral("1"));
        Command1[2]->setProperty("Tag", QString::number(g.pages.size()));
        Command3->setEnabled(true);
    } else {
        凭证清空();
        for (QPushButton* b : Command1) b->setEnabled(false);
        Command3->setEnabled(false);
    }
    // Not saved yet: today, the department, no method, no submission, no attachment, no preparer.
    Label5[1]->setText(dayText(Today()));
    Label5[2]->setText(currentUser().gDeptName.trimmed());
    Label5[3]->clear();
    Label5[4]->clear();
    Label5[5]->setText(QStringLiteral("0"));
    Label4->setText(QStringLiteral("制单人"));
    // These act on a saved voucher, and this one has no id yet. Command5 has a second role: the
    // confirm methods take it being enabled as a sign that the sheet shows a saved voucher.
    for (QPushButton* b : {Command4, Command5, Command6, Command8}) b->setEnabled(false);
}

// Turns the chosen method, date and fee into a request, gathers the income voucher and shows it.
// The questions about missing input come first, so a refusal leaves the sheet and the former
// gathering alone.
void frm收入凭证::收入凭证数据获取()
{
    const VoucherPaymentEntry& chosen = entries_[size_t(ImageCombo1->ListIndex())];
    IncomeGatheringRequest request;
    request.deptCode = currentUser().gDeptCode;
    request.cutOff = DTPicker1->date();
    request.methodName = chosen.name;
    request.userId = currentUser().gUserId;
    if (chosen.kind == VoucherPaymentEntry::Kind::AllWithoutFee) {
        // With methods A and C free of fees and B bearing one, the request names A and C; B has to
        // be gathered on its own with its fee.
        for (const VoucherPaymentEntry& e : entries_)
            if (e.kind == VoucherPaymentEntry::Kind::NoFee) request.methods << e.name;
        if (request.methods.isEmpty()) {
            MsgBox(QStringLiteral("没有“无手续费”的收款方式，请重新选择！"), vb::vbInformation, kPrompt);
            ImageCombo1->setFocus();
            return;
        }
    } else {
        request.methods << chosen.name;
    }
    if (chosen.kind == VoucherPaymentEntry::Kind::Fee) {
        // Set by ImageCombo1_Click when the method has no stored rate: feeValue is then an amount
        // of money, otherwise a rate.
        const bool fixed = !Text6->property("Tag").toString().isEmpty();
        const QString typed = Text6->text().trimmed();
        if (typed.isEmpty()) {
            MsgBox(QStringLiteral("您没有输入【") + chosen.name + (fixed ? QStringLiteral("】的手续费费用") : QStringLiteral("】的手续费费率"))
                       + QStringLiteral("\n提醒：如果不计算手续费，请输入0！"),
                   vb::vbInformation, kPrompt);
            Text6->setFocus();
            return;
        }
        request.fee = IncomeFeeAccount{chosen.feeAccount, chosen.feeAccountName};
        request.fixedFee = fixed;
        // An empty box was refused above, while text that does not parse as a number counts as a
        // fee of zero.
        request.feeValue = Decimal::parse(typed).value_or(Decimal());
    }
    Label5[1]->setText(dayText(Today()));
    Label5[2]->setText(currentUser().gDeptName.trimmed());
    Label5[3]->setText(chosen.name);
    Label5[4]->clear();
    // The lambda holds the request by reference, so it has to run before this method returns.
    RunHandler([&] {
        WaitCursor busy;
        transfer_.reset();
        // No debit total is left from a voucher shown before.
        Label6[1]->setText(QStringLiteral("总计：0.00"));
        gathering_ = GatherIncomeVoucher(db(), request);
        showGathering();
    });
}

// Shows gathering_, which must be set. The buttons are all disabled first, and Command3 comes back
// just when there are pages to save.
void frm收入凭证::showGathering()
{
    const IncomeGathering& g = *gathering_;
    for (QPushButton* b : {Command3, Command4, Command5, Command6, Command8}) b->setEnabled(false);
    fillPages(g.pages);
    if (g.pages.empty()) {
        凭证清空();
        // 凭证清空 writes the credit caption into this label, so the plain one has to be set after
        // that call.
        Label6[0]->setText(QStringLiteral("总计：0.00"));
        for (QPushButton* b : Command1) b->setEnabled(false);
    } else {
        Label6[0]->setText(QStringLiteral("总计：") + g.total.toString());
        Label6[0]->setProperty("Tag", Decimal(g.total).toPlainString());
        凭证页显示(1);
        // 凭证页显示 has just written the page's debit total here, so clearing the box before that call
        // would have no effect.
        Text4[7]->clear();
        for (QPushButton* b : Command1) b->setEnabled(true);
        Command1[1]->setProperty("Tag", QStringLiteral("1"));
        Command1[2]->setProperty("Tag", QString::number(g.pages.size()));
        Command3->setEnabled(true);
    }
    // Runs for an empty gathering too, so that attachments of the voucher shown before do not stay
    // in the list.
    fillAttachments(g);
}

void frm收入凭证::fillAttachments(const IncomeGathering& g) { fillAttachments(g.attachments, g.attachmentCount); }

// Shows the attachment rows with a total row beneath them. The count is passed in and not taken
// from the rows, because one row can stand for a whole group of numbers.
void frm收入凭证::fillAttachments(const std::vector<IncomeAttachmentRow>& rows, int count)
{
    FlexGrid& grid = *MSFlexGrid3;
    Label5[5]->setText(QStringLiteral("0"));
    grid.setRedraw(false);
    // Cutting the grid back to its header first drops the old cells, so no text or colour of an
    // earlier list remains in the new rows.
    grid.setRows(1);
    const int dataRows = int(rows.size());
    // Three attachments give five rows: the header, rows 1 to 3 and the totals in row 4. Without
    // attachments the header stands alone and no total row is added.
    grid.setRows(1 + dataRows + (dataRows > 0 ? 1 : 0));
    Money amount, tax, income;
    for (int i = 0; i < dataRows; ++i) {
        const IncomeAttachmentRow& a = rows[size_t(i)];
        const int r = i + 1;
        const QStringList cells{QString::number(r),    a.shown.bookNo,           a.shown.number,       a.shown.payer,
                                a.shown.issueDate,     a.shown.amount.toString(), a.shown.tax.toString(), a.income.toString(),
                                a.shown.issuer,        a.shown.collector,        a.shown.paidDate,     QString::number(a.id)};
        for (int c = 0; c < cells.size(); ++c) {
            grid.setTextMatrix(r, c, cells[c]);
            grid.setCellAlignment(r, c, c == 1 || c == 2 ? flex::AlignLeftCenter : flex::AlignCenterCenter);
        }
        grid.setCellBackColor(r, 2, kNumberColour);
        grid.setRowData(r, a.booked ? 1 : 0);
        amount += a.shown.amount;
        tax += a.shown.tax;
        income += a.income;
    }
    if (dataRows > 0) {
        const int t = dataRows + 1;
        grid.setTextMatrix(t, 4, QStringLiteral("合计金额"));
        grid.setTextMatrix(t, 5, amount.toString());
        grid.setTextMatrix(t, 6, tax.toString());
        grid.setTextMatrix(t, 7, income.toString());
        // Growing stops at column 7, since the columns after it are meant to keep their zero
        // width.
        GrowColumnWidthsToCells(grid, windowTextMeasure(*this), 90, 0, 7, 1, t);
    }
    grid.setRedraw(true);
    Label5[5]->setText(QString::number(count));
}

// Takes over the pages as those on view and copies them into MSFlexGrid2. Page p of the vector
// becomes grid row p + 1, and showSavedVoucher counts on that when it fills in the number.
void frm收入凭证::fillPages(const std::vector<VoucherPage>& pages)
{
    pages_ = pages;
    FlexGrid& g = *MSFlexGrid2;
    g.setRows(1);
    g.setRows(1 + int(pages.size()));
    for (size_t p = 0; p < pages.size(); ++p) {
        const int row = int(p) + 1;
        g.setTextMatrix(row, 0, pages[p].number);
        // Column 0 is the number, then come blocks of seven: summaries from 1, codes from 8, names
        // from 15, credits from 22 and debits from 29. The third line of page 2 lies in row 2,
        // columns 3, 10, 17, 24 and 31. The offsets are written as numbers, so another
        // kVoucherPageSlots would make the blocks overlap or leave gaps.
        for (int k = 1; k <= kVoucherPageSlots; ++k) {
            const auto& line = pages[p].lines[size_t(k - 1)];
            g.setTextMatrix(row, k, line ? line->summary : QString());
            g.setTextMatrix(row, k + 7, line ? line->accountCode : QString());
            g.setTextMatrix(row, k + 14, line ? line->accountName : QString());
            g.setTextMatrix(row, k + 21, line ? plainAmount(line->credit) : QString());
            g.setTextMatrix(row, k + 28, line ? plainAmount(line->debit) : QString());
        }
    }
    if (!pages.empty()) g.setRow(1);
}

// Draws one page, counted from 1, out of pages_. A number outside the pages leaves the sheet as it
// is, which also covers paging when there are no pages.
void frm收入凭证::凭证页显示(int page)
{
    if (page < 1 || page > int(pages_.size())) return;
    const VoucherPage& p = pages_[size_t(page - 1)];
    for (int i = 0; i < kVoucherPageSlots; ++i) {
        const auto& line = p.lines[size_t(i)];
        Text1[size_t(i)]->setText(line ? line->summary : QString());
        Text2[size_t(i)]->setText(line ? line->accountCode : QString());
        Text3[size_t(i)]->setText(line ? line->accountName : QString());
        Text5[size_t(i)]->setText(line ? amountText(line->credit) : QString());
        Text4[size_t(i)]->setText(line ? amountText(line->debit) : QString());
    }
    // Row 7 shows the totals of this page alone; Label6 has those of the whole voucher and does
    // not change with paging.
    Text5[7]->setText(p.creditTotal().toString());
    Text4[7]->setText(p.debitTotal().toString());
    Label3->setText(QStringLiteral("第 %1 张 共 %2 张").arg(page).arg(pages_.size()));
    // The page follows the voucher number in at least two digits, so page 3 ends in "-03". Before
    // saving the number is empty and the label is just "-03"; showSavedVoucher builds on that.
    Label5[0]->setText(p.number + QStringLiteral("-%1").arg(page, 2, 10, QLatin1Char('0')));
    // The Tag is the record of the current page that Command1_Click steps from, so each drawing
    // has to update it.
    Command1[1]->setProperty("Tag", QString::number(page));
    MSFlexGrid2->setRow(page);
}

// The four buttons go to the first, previous, next and last page. Stepping back from page 1 or on
// from the last page stays on the same page.
void frm收入凭证::Command1_Click(int index)
{
    const int current = Command1[1]->property("Tag").toString().toInt();
    const int noted = Command1[2]->property("Tag").toString().toInt();
    int page = current;
    switch (index) {
    case 0: page = 1; break;
    case 1: page = current > 1 ? current - 1 : current; break;
    case 2: page = noted > current ? current + 1 : current; break;
    default: page = int(pages_.size()); break;
    }
    凭证页显示(page);
}

// Clears the drawn lines, totals and page counter, and nothing else. pages_, the gathered result,
// the Label5 fields and the button states are left to the caller.
void frm收入凭证::凭证清空()
{
    for (int i = 0; i < kVoucherPageSlots; ++i) {
        Text1[size_t(i)]->clear();
        Text2[size_t(i)]->clear();
        Text3[size_t(i)]->clear();
        Text4[size_t(i)]->setText(QStringLiteral("0.00"));
        Text5[size_t(i)]->setText(QStringLiteral("0.00"));
    }
    Text4[7]->setText(QStringLiteral("0.00"));
    Text5[7]->setText(QStringLiteral("0.00"));
    Label6[0]->setText(kCreditCleared);
    Label6[1]->setText(kDebitCleared);
    Label3->setText(QStringLiteral("第 0 张 共 0 张"));
}

void frm收入凭证::Command3_Click()
{
    if (Option1[0]->isChecked())
        收入凭证确定();
    else
        转帐凭证确定();
}

// Saves the gathered transfer voucher. An enabled Command5 means that the sheet already shows a
// saved voucher, and an empty transfer_ that there is nothing to save.
void frm收入凭证::转帐凭证确定()
{
    if (Command5->isEnabled() || !transfer_) return;
    // Replaces whatever error arises by one request to save again. That works because an error
    // leaves transfer_ and Command3 as they were, so pressing the button repeats the save.
    const ErrorBox failed{[](long, const QString&) { return QStringLiteral("凭证保存失败，请重新保存！"); }, vb::vbInformation, kPrompt};
    RunHandler(
        [&] {
            WaitCursor busy;
            const TransferVoucherSaveResult result =
                SaveTransferVoucher(db(), *transfer_, {currentUser().gDeptCode, currentUser().gUserName});
            if (!result.saved) {
                // A refusal differs from an error: the save returned what had changed since the
                // gathering, so repeating it is blocked until the data is gathered again.
                Command3->setEnabled(false);
                MsgBox(TransferVoucherRefusalText(result.changed), vb::vbInformation, kPrompt);
                return;
            }
            // Dropped once the save has succeeded, so that the same gathering cannot be stored
            // twice.
            transfer_.reset();
            showSavedVoucher(*result.saved, QString());
        },
        failed);
}

void frm收入凭证::收入凭证确定()
{
    // A saved voucher on the sheet, or nothing gathered.
    if (Command5->isEnabled() || !gathering_) return;
    // The method's name comes from its entry; the null case covers a combo with no valid choice,
    // where the combo's own text is shown instead.
    const VoucherPaymentEntry* chosen =
        ImageCombo1->ListIndex() >= 0 && ImageCombo1->ListIndex() < int(entries_.size()) ? &entries_[size_t(ImageCombo1->ListIndex())] : nullptr;
    IncomeVoucherHeader header;
    header.deptCode = currentUser().gDeptCode;
    header.date = Today();
    header.paymentMethod = ImageCombo1->Text();
    header.preparer = currentUser().gUserName;
    const ErrorBox failed{[](long, const QString&) { return QStringLiteral("凭证保存失败，请重新保存！"); }, vb::vbInformation, kPrompt};
    RunHandler(
        [&] {
            WaitCursor busy;
            const IncomeVoucherSaveResult result = SaveIncomeVoucher(db(), *gathering_, header);
            if (!result.saved) {
                Command3->setEnabled(false);
                MsgBox(IncomeVoucherRefusalText(result.changed), vb::vbInformation, kPrompt);
                return;
            }
            gathering_.reset();
            showSavedVoucher(*result.saved, chosen ? chosen->name : ImageCombo1->Text());
        },
        failed);
}

// Brings the screen into line after a save: the new voucher is added to the list and made current,
// the sheet gets its number, and submitting and voiding are opened.
void frm收入凭证::showSavedVoucher(const AddedVoucher& saved, const QString& methodShown)
{
    if (const auto row = ReadVoucherRow(db(), saved.id)) {
        // The old row count is the index of the row about to be added.
        const int r = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(r + 1);
        fillListRow(r, *row);
        GrowColumnWidthsToCells(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, kListIdColumn - 1, r, r);
        // A saved transfer voucher's amounts stand right and at the top, its other cells left.
        if (row->transfer != 0)
            for (int c = 0; c < kListIdColumn; ++c)
                MSFlexGrid1->setCellAlignment(r, c, c == 5 || c == 6 ? flex::AlignRightTop : flex::AlignLeftCenter);
        // Command4 and Command5 find their voucher through the current row, so the new one has to
        // be selected before they are enabled below.
        MSFlexGrid1->setRow(r);
    }
    // The pages were laid out before a number existed. It goes into pages_ and into the grid
    // alike, so later page turns and readers of the store see the same number.
    for (size_t p = 0; p < pages_.size(); ++p) {
        pages_[p].number = saved.number;
        MSFlexGrid2->setTextMatrix(int(p) + 1, 0, saved.number);
    }
    // The label still holds just the page suffix, such as "-01", so putting the number in front
    // completes it. This must happen once, and without redrawing the page after the loop above, or
    // the number would appear twice.
    Label5[0]->setText(saved.number + Label5[0]->text());
    Label5[1]->setText(dayText(Today()));
    Label5[2]->setText(currentUser().gDeptName.trimmed());
    Label5[3]->setText(methodShown);
    Label5[4]->clear();
    Command3->setEnabled(false);
    Command5->setEnabled(true);
    Command4->setEnabled(true);
}

void frm收入凭证::MSFlexGrid1_Click()
{
    const ErrorBox box{[](long, const QString& d) { return d; }, vb::vbOKOnly, AppTitle()};
    RunHandler([this] { showListedVoucher(); }, box);
}

// Loads the list's current voucher into the sheet and, for an income voucher, its attachments. It
// then sets the buttons by the voucher's state.
void frm收入凭证::showListedVoucher()
{
    WaitCursor busy;
    MSFlexGrid3->setRows(1);
    // The sheet no longer holds a gathered voucher.
    gathering_.reset();
    transfer_.reset();
    FlexGrid& list = *MSFlexGrid1;
    const int row = list.row();
    if (list.rows() <= 1 || row < 1) return;
    const QString number = list.textMatrix(row, 1);
    const qint64 id = list.textMatrix(row, kListIdColumn).toLongLong();
    // The sheet shows a missing amount as 0.
    std::vector<VoucherLine> lines = ReadVoucherLines(db(), id);
    for (VoucherLine& l : lines) {
        l.credit = l.credit.value_or(Money());
        l.debit = l.debit.value_or(Money());
    }
    // PageLines gives one empty page for a voucher without lines, so the test for an empty sheet
    // further down looks at lines and not at pages.
    std::vector<VoucherPage> pages = PageLines(lines);
    for (VoucherPage& p : pages) p.number = number;
    fillPages(pages);
    if (!lines.empty()) {
        const Money credit = VoucherCreditTotal(pages), debit = VoucherDebitTotal(pages);
        Label6[0]->setText(QStringLiteral("贷方总计：") + credit.toString());
        Label6[0]->setProperty("Tag", Decimal(credit).toPlainString());
        Label6[1]->setText(QStringLiteral("借方总计：") + debit.toString());
        Label6[1]->setProperty("Tag", Decimal(debit).toPlainString());
        凭证页显示(1);
        for (QPushButton* b : Command1) b->setEnabled(true);
        // The page count has to be set here for the next button to work; 凭证页显示 has recorded just
        // the current page.
        Command1[2]->setProperty("Tag", QString::number(pages.size()));
    } else {
        凭证清空();
        for (QPushButton* b : Command1) b->setEnabled(false);
    }
    // Keeps the date part of a stored text: "2024-03-05 00:00:00" becomes "2024-03-05".
    const auto day = [](const QString& stored) { return stored.isEmpty() ? QString() : stored.left(10); };
    Label5[1]->setText(day(list.textMatrix(row, 2)));
    Label5[2]->setText(currentUser().gDeptName);
    Label5[3]->setText(list.textMatrix(row, 4));
    Label5[4]->setText(day(list.textMatrix(row, 7)));
    Label4->setText(QStringLiteral("制单人：") + list.textMatrix(row, 10));
    const bool income = list.rowData(row) == 0;
    // An income voucher's count is that of its attachment list, filled below.
    Label5[5]->setText(income ? QStringLiteral("0") : QString::number(data::receipts::CountVoucherReceipts(db(), number)));
    // Submitting and voiding are offered going by the state in the list, which may be out of date;
    // SubmitVoucher and VoidVoucher report when it has changed meanwhile.
    const bool open = list.textMatrix(row, 9) == kUnsubmittedState;
    Command4->setEnabled(open);
    Command5->setEnabled(open);
    // Selects the whole visible row, from column 1 up to the one before the hidden id.
    list.setRow(row);
    list.setCol(1);
    list.setRowSel(row);
    list.setColSel(kListIdColumn - 1);
    if (income) {
        std::vector<IncomeAttachmentRow> rows;
        int count = 0;
        for (const data::vouchers::StoredAttachment& a : ReadVoucherAttachments(db(), id)) {
            IncomeAttachmentRow r;
            r.shown = a.row;
            // Income is worked out here as the amount without its tax: 113.00 with 13.00 tax gives
            // 100.00.
            r.income = a.row.amount - a.row.tax;
            r.id = a.id;
            // A row numbered "101-105" adds 5, so the count in the header can be higher than the
            // number of rows in the list.
            count += AttachmentCountOf(a.row.number);
            rows.push_back(std::move(r));
        }
        fillAttachments(rows, count);
    }
    // The sheet now shows a stored voucher, so there is nothing to confirm. This is the one place
    // that enables the two print buttons, which stay off after a gathering.
    Command3->setEnabled(false);
    Command6->setEnabled(true);
    Command8->setEnabled(true);
}

// Opens the print screen for the current voucher. The header and totals are copied as they stand
// on the sheet, so the number carries the suffix of the page on view.
void frm收入凭证::Command6_Click()
{
    const auto id = currentVoucherId();
    if (!id) return;
    VoucherPrintRequest request;
    request.voucherId = *id;
    for (size_t i = 0; i < Label5.size(); ++i) request.header[i] = Label5[i]->text();
    request.preparerLine = Label4->text();
    request.creditTotalLine = Label6[0]->text();
    request.debitTotalLine = Label6[1]->text();
    request.transfer = MSFlexGrid1->rowData(MSFlexGrid1->row()) != 0;
    frm收款凭证打印 screen(this);
    // The request must be handed over before the modal run starts; the screen is a local object
    // and ends with this handler.
    screen.prepare(request);
    ExecModal(screen);
}
