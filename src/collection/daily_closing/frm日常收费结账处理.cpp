#include "collection/daily_closing/frm日常收费结账处理.h"

#include "collection/drafts/FollowedText.h"
#include "collection/frontdesk/PayerTrees.h"
#include "collection/posting/PostCollection.h"
#include "collection/daily_closing/SettlementPosting.h"
#include "data/receipts/ReceiptData.h"
#include "data/reference/ClosedPeriods.h"
#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/ClaimedRowText.h"
#include "receivables/OpenReceivables.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QStyle>
#include <cmath>

namespace {

enum RowColumn { RcNumber = 0, RcMonth, RcItem, RcAmount, RcPaidAt, RcClass, RcBlank, RcAccount, RcItemCode, RcId, RcCount };
enum LineColumn { LcItem = 0, LcSummary, LcUnit, LcQuantity, LcPrice, LcAmount, LcBlank, LcAccount, LcItemCode, LcCount };

constexpr VbColor kSettleStripe = vbRgb(230, 240, 255);

const char* const kCategoryCaptions[5] = {"代收代付", "管理费用", "物资费用", "人事费用", "其他"};
const char* const kKindCaptions[2] = {"预算", "非预算"};

QString settleMonthOf(const QDateEdit* picker) { return picker->date().toString(QStringLiteral("yyyyMM")); }
QString settleDateOf(const QDateEdit* picker) { return picker->date().toString(QStringLiteral("yyyy-MM-dd")); }

// The office choice's box: the number, "| " and the description, critical icon.
ErrorBox settleOfficeErrorBox()
{
    ErrorBox box = ErrorBox::numbered();
    box.text = [](long n, const QString& d) { return QString::number(n) + QStringLiteral("| ") + d; };
    box.style = vb::vbCritical;
    box.title.clear();
    return box;
}

QString settleLineText(const data::receivables::ReceivableState& s, const QString& itemName)
{
    return itemName + u' ' + s.month + u' ' + (s.amount ? s.amount->format(2) : QString());
}

} // namespace

frm日常收费结账处理::frm日常收费结账处理(QWidget* parent) : QWidget(parent)
{
    buildControls();
    Form_Load();
    // Connected after the opening set the dates: only the user's changes count.
    for (QDateEdit* picker : DTPicker1) connect(picker, &QDateEdit::dateChanged, this, [this] { inputsChanged(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { inputsChanged(); });
}

void frm日常收费结账处理::buildControls()
{
    setObjectName("frm日常收费结账处理");
    setWindowTitle("日常收费结账处理");

    Combo6 = named(new ComboBox(this), "Combo6");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    // The totals are the classified rows': shown, never typed over.
    for (int i = 0; i < 3; ++i) {
        Text2[i] = named(new QLineEdit(this), "Text2", i);
        Text2[i]->setReadOnly(true);
    }
    for (int i = 0; i < 2; ++i) {
        DTPicker1[i] = named(new QDateEdit(this), "DTPicker1", i);
        DTPicker1[i]->setDisplayFormat("yyyy-MM-dd");
        DTPicker1[i]->setCalendarPopup(true);
    }
    Check1 = named(new QCheckBox("不做清账处理", this), "Check1");
    Command1 = named(new QPushButton("结账处理", this), "Command1");
    Command2 = named(new QPushButton("结账确定", this), "Command2");
    Picture1[0] = named(new QLabel("开具票据", this), "Picture1", 0);
    Picture1[1] = named(new QLabel("建立报销单", this), "Picture1", 1);
    for (QLabel* panel : Picture1) {
        panel->setFrameShape(QFrame::Panel);
        panel->setAlignment(Qt::AlignCenter);
    }
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    StatusBar2 = named(new StatusBar(this), "StatusBar2");

    // Tab "票据信息"
    auto* receiptTab = new QWidget;
    Option3[0] = named(new QRadioButton("有票据管理", receiptTab), "Option3", 0);
    Option3[1] = named(new QRadioButton("无票据管理", receiptTab), "Option3", 1);
    Combo4 = named(new ComboBox(receiptTab), "Combo4");
    Combo5 = named(new ComboBox(receiptTab), "Combo5");
    Combo1 = named(new ComboBox(receiptTab), "Combo1");
    Picture4 = named(new QFrame(receiptTab), "Picture4");
    Picture4->setFrameShape(QFrame::Panel);
    Picture4->setAutoFillBackground(true);
    Command3 = named(new QPushButton("生成票据打印文件", Picture4), "Command3");
    Text7 = named(new QLineEdit(Picture4), "Text7");
    form::column(Picture4, {form::row({Command3, new QLabel("输入票据编号"), {Text7, 1}, new QLabel("适应联网打印票据情况")})});
    Text6 = named(new QLineEdit(receiptTab), "Text6");
    drafts::FollowText(Text6, draft_.payer);
    drafts::FollowText(Text7, draft_.typedNumber);
    MSFlexGrid2 = named(new FlexGrid(receiptTab), "MSFlexGrid2");
    Combo7 = named(new ComboBox(receiptTab), "Combo7");
    Combo8 = named(new ComboBox(receiptTab), "Combo8");
    DTPicker2 = named(new QDateEdit(receiptTab), "DTPicker2");
    DTPicker2->setDisplayFormat("yyyy-MM-dd");
    DTPicker2->setCalendarPopup(true);

    const auto books = form::Fields().add("票据簿", Combo4).add("票据编号", Combo5).layout();
    form::column(receiptTab,
                 {form::row({Option3[0], Option3[1], form::stretch}),
                  form::row({{form::overlay({books, Picture4}), 2}, {form::Fields().add("收款方式", Combo1).layout(), 1}}),
                  form::Fields().add("付款人", Text6).layout(), {MSFlexGrid2, 1},
                  form::Fields().add("开票人", Combo7).add("收款人", Combo8).add("收款日期", DTPicker2).layout()});
    SSTab1->addTab(receiptTab, "票据信息");

    // Tab "支出凭证"
    auto* voucherTab = new QWidget;
    auto* kinds = new QGroupBox("报销类型", voucherTab);
    for (int i = 0; i < 2; ++i) Option2[i] = named(new QRadioButton(kKindCaptions[i], kinds), "Option2", i);
    form::column(kinds, {form::row({Option2[0], Option2[1], form::stretch})});
    auto* categories = new QGroupBox("报销类别", voucherTab);
    for (int i = 0; i < 5; ++i) Option1[i] = named(new QRadioButton(kCategoryCaptions[i], categories), "Option1", i);
    form::column(categories, {form::row({Option1[1], Option1[0], Option1[2], Option1[3], Option1[4], form::stretch})});
    auto* lines = new QGridLayout;
    const char* headings[4] = {"摘  要", "科目代号", "科目名称", "借方金额"};
    for (int c = 0; c < 4; ++c) lines->addWidget(new QLabel(headings[c]), 0, c, Qt::AlignCenter);
    for (int i = 0; i < 7; ++i) {
        Text1[i] = named(new QLineEdit(voucherTab), "Text1", i);
        Text3[i] = named(new QLineEdit(voucherTab), "Text3", i);
        Text4[i] = named(new QLineEdit(voucherTab), "Text4", i);
        Text5[i] = named(new QLineEdit(voucherTab), "Text5", i);
        Text5[i]->setAlignment(Qt::AlignRight);
        SettlementVoucherLineDraft& line = draft_.voucherLines[size_t(i)];
        drafts::FollowText(Text1[i], line.summary);
        drafts::FollowText(Text3[i], line.accountCode);
        connect(Text5[i], &QLineEdit::textChanged, this, [&line](const QString& text) { line.setAmountText(text); });
        connect(Text5[i], &QLineEdit::editingFinished, this, [this, &line] {
            if (!line.amount.value)
                MsgBox(TypedAmountMessage(QStringLiteral("借方金额"), line.amountText, line.amount.fault), vb::vbInformation);
        });
        lines->addWidget(Text1[i], i + 1, 0);
        lines->addWidget(Text3[i], i + 1, 1);
        lines->addWidget(Text4[i], i + 1, 2);
        lines->addWidget(Text5[i], i + 1, 3);
    }
    lines->setColumnStretch(0, 3);
    lines->setColumnStretch(2, 1);
    Combo10 = named(new ComboBox(voucherTab), "Combo10");
    Combo9 = named(new ComboBox(voucherTab), "Combo9");
    form::column(voucherTab, {form::row({kinds, {categories, 1}}), new QLabel("报销凭证采用自动编号"), lines,
                              form::Fields().add("报销人", Combo10).add(new QLabel("付款方式：现金")).add("制单人", Combo9).layout(),
                              form::stretch});
    SSTab1->addTab(voucherTab, "支出凭证");

    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});

    MSFlexGrid1->setCols(RcCount);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(2);
    MSFlexGrid1->setFormatString("序 |<年月    |<收费项目      |>金额      |<收款日期    |<处理  | |<对应科目  ||");
    MSFlexGrid2->setCols(LcCount);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFormatString("项  目      |摘  要                      |单位  |数量  |单价  |金额      | |对应科目  |");

    AddOperatorPanels(*StatusBar2);

    const auto totals = form::Fields().add("补收", Text2[0]).add("退款", Text2[1]).add("合计退款", Text2[2]).layout();
    const auto dates = form::Fields().add("结账日期", DTPicker1[0]).next().add("调整日期", DTPicker1[1]).layout();
    const auto rightColumn = form::column({dates, Check1, Command1, Command2, form::stretch, Picture1[0], Picture1[1]});
    const auto upper = form::row({{TreeView1, 1}, {form::column({{MSFlexGrid1, 1}, totals}), 3}, rightColumn});
    auto* body = new QWidget;
    form::column(body, {form::Fields().add("管理项目", Combo6).layout(), {upper, 3}, {SSTab1, 2}});
    form::column(this, {{form::scrolled(body), 1}, StatusBar2});
    form::setStartingSize(*this, {1000, 720});

    Combo6->Click = [this] { Combo6_Click(); };
    Combo4->Click = [this] { Combo4_Click(); };
    Combo10->Click = [this] { Combo10_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    for (int i = 0; i < 2; ++i)
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }}});
}

void frm日常收费结账处理::Form_Load()
{
    RunHandler([this] {
        CenterInMDI(*this);
        ShowOperator(*StatusBar2);

        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setColWidth(RcItemCode, 0);
        MSFlexGrid1->setColWidth(RcId, 0);
        for (int c = 0; c <= RcAccount; ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        MSFlexGrid1->setColAlignment(RcAccount, flex::AlignLeftCenter);   // every data cell, the header centred
        MSFlexGrid1->setRowHeight(0, int(std::lround(MSFlexGrid1->rowHeight(0) * 1.1)));
        MSFlexGrid2->setRows(1);
        MSFlexGrid2->setColWidth(LcItemCode, 0);
        for (int c = 0; c < LcCount; ++c) MSFlexGrid2->setFixedAlignment(c, flex::AlignCenterCenter);

        Option3[0]->setChecked(true);
        Option2[1]->setChecked(true);
        Option1[4]->setChecked(true);
        for (QLabel* panel : Picture1) panel->hide();
        Picture4->hide();
        Command3->setEnabled(false);

        const QDate today = Today();
        DTPicker1[0]->setDate(today);
        DTPicker1[1]->setDate(today);
        DTPicker2->setDate(today);
        mDeptCode = currentUser().gDeptCode;

        Combo6->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo6->AddItem(entry);
        TreeView1->clear();

        LoadPaymentMethods();
        LoadReceiptBooks(mDeptCode);
        LoadDepartmentStaff(mDeptCode);
    }, ErrorBox::descriptionOnly());
}

void frm日常收费结账处理::LoadPaymentMethods()
{
    Combo1->Clear();
    for (const data::reference::PaymentMethod& m : data::reference::PaymentMethods(db())) Combo1->AddItem(m.name);
}

void frm日常收费结账处理::clearTextBoxes()
{
    for (QLineEdit* box : Text2) box->clear();
    Text6->clear();
    Text7->clear();
    for (int i = 0; i < 7; ++i)
        for (QLineEdit* box : {Text1[i], Text3[i], Text4[i], Text5[i]}) box->clear();
}

void frm日常收费结账处理::resetReceiptLines()
{
    draft_.receiptLines.clear();
    ShowSettlementLines(*MSFlexGrid2, draft_.receiptLines);
}

void frm日常收费结账处理::disableCommands()
{
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    classification_.reset();
}

void frm日常收费结账处理::Combo6_Click()
{
    if (Combo6->ListIndex() < 0) return;
    RunHandler([this] {
        QCoreApplication::processEvents();
        const QString office = OfficeCodeOf(Combo6->Text());
        mDeptCode = data::reference::OfficeDepartmentCode(db(), office);
        if (mDeptCode.isEmpty()) {
            MsgBox("管理处对应的部门没有设置，请检查！", vb::vbInformation, "系统提示");
            Combo6->setListIndex(-1);
            return;
        }
        LoadReceiptBooks(mDeptCode);
        LoadDepartmentStaff(mDeptCode);
        WaitCursor hourglass;
        FillHouseholdTree(*TreeView1, office);
        rows_.clear();
        MSFlexGrid1->setRows(1);
        resetReceiptLines();
        disableCommands();
    }, settleOfficeErrorBox());
}

void frm日常收费结账处理::TreeView1_NodeClick(TreeNode* node)
{
    if (TreeView1->nodeCount() == 0 || !node) return;
    RunHandler([this, node] {
        clearTextBoxes();
        rows_.clear();
        MSFlexGrid1->setRows(1);
        resetReceiptLines();
        disableCommands();
        WaitCursor hourglass;
        const QString key = node->key();
        if (key.startsWith(u'$') && node->children() == 0) OpenBuildingNode(*TreeView1, node, false);
        if (!key.startsWith(u'@')) return;
        mHouseholdId = HouseholdIdOfKey(key);
        LoadHouseholdReceivables(mHouseholdId);
        Command1->setEnabled(true);
    }, ErrorBox::descriptionOnly());
}

void frm日常收费结账处理::LoadHouseholdReceivables(qint64 householdId)
{
    WaitCursor hourglass;
    MSFlexGrid1->setRows(1);
    rows_.clear();
    classification_.reset();
    MSFlexGrid1->setRedraw(false);
    RunHandler([&] { loadRows(householdId); }, ErrorBox::numberedLines());
    GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, RcNumber, RcAccount);
    MSFlexGrid1->setRedraw(true);
    MSFlexGrid1->setColWidth(RcItemCode, 0);
    MSFlexGrid1->setColWidth(RcId, 0);
    MSFlexGrid2->setRows(1);
}

void frm日常收费结账处理::loadRows(qint64 householdId)
{
    std::vector<SettlementRow> rows = SettlementRowsOfHousehold(db(), householdId);
    MSFlexGrid1->setRows(1 + int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettlementRow& r = rows[i];
        const int row = int(i) + 1;
        const QStringList texts{QString::number(row),
                                r.state.month,
                                r.itemName,
                                r.state.amount ? r.state.amount->format(2) : QString(),
                                r.state.paidAt,
                                r.state.settledOn.isEmpty() ? QString() : QStringLiteral("OK"),
                                QString(),
                                r.account,
                                r.state.item,
                                QString::number(r.state.id)};
        for (int c = 0; c < RcCount; ++c) MSFlexGrid1->setTextMatrix(row, c, texts[c]);
        if (row % 2 == 1)
            for (int c = RcItem; c <= RcAccount; ++c) MSFlexGrid1->setCellBackColor(row, c, kSettleStripe);
        rows_.push_back(r);
    }
}

void frm日常收费结账处理::LoadReceiptBooks(const QString& deptCode)
{
    Combo4->Clear();
    for (const data::receipts::InvoiceBook& b : data::receipts::InvoiceBooksOf(db(), deptCode))
        Combo4->AddItem(b.bookNo + u' ' + b.typeName);
}

void frm日常收费结账处理::Combo4_Click()
{
    if (Combo4->ListIndex() < 0) return;
    RunHandler([this] {
        WaitCursor hourglass;
        const QString book = Combo4->Text().section(u' ', 0, 0).trimmed();
        Combo5->Clear();
        for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), book)) Combo5->AddItem(r.number, r.id);
        if (Combo5->ListCount() > 0) Combo5->setListIndex(0);
    }, ErrorBox::descriptionOnly());
}

void frm日常收费结账处理::LoadDepartmentStaff(const QString& deptCode)
{
    const auto staff = data::reference::DepartmentStaff(db(), deptCode);
    for (ComboBox* list : {Combo7, Combo8, Combo9, Combo10}) list->Clear();
    mStaffIds.clear();
    for (const data::reference::StaffMember& m : staff) {
        for (ComboBox* list : {Combo7, Combo8, Combo9, Combo10}) list->AddItem(m.name);
        mStaffIds << m.id;
    }
    const QString user = currentUser().gUserName.trimmed();
    for (int i = 0; i < mStaffIds.size(); ++i)
        if (Combo10->List(i).trimmed() == user) {
            for (ComboBox* list : {Combo7, Combo8, Combo9, Combo10}) list->setListIndex(i);
            break;
        }
}

void frm日常收费结账处理::Combo10_Click()
{
    const int index = Combo10->ListIndex();
    if (index < 0 || index >= mStaffIds.size()) return;
    RunHandler([this, index] {
        const auto card = data::reference::BankCardOf(db(), mStaffIds[index]);
        if (!card) {
            mCardNo.clear();
            mCardName.clear();
            mCardBank.clear();
            MsgBox("没有设置银行卡，请设置银行卡信息");
            return;
        }
        mCardNo = card->number;
        mCardName = card->name;
        mCardBank = card->bank;
    }, ErrorBox::descriptionOnly());
}

void frm日常收费结账处理::Option3_Click(int index)
{
    if (index == 1) {
        Picture4->raise();
        Picture4->show();
    } else {
        Picture4->hide();
    }
}

void frm日常收费结账处理::inputsChanged()
{
    // Posting waits for a classification of the inputs as they now stand.
    if (!classification_) return;
    classification_.reset();
    Command2->setEnabled(false);
}

void frm日常收费结账处理::Command1_Click()
{
    RunHandler([this] {
        clearTextBoxes();
        Combo5->setListIndex(-1);
        SettlementClassification c =
            ClassifySettlement(rows_, settleMonthOf(DTPicker1[0]), settleMonthOf(DTPicker1[1]), Check1->isChecked());
        for (size_t i = 0; i < c.classes.size(); ++i)
            if (c.classes[i] != SettlementClass::Settled)
                MSFlexGrid1->setTextMatrix(int(i) + 1, RcClass, SettlementClassText(c.classes[i]));
        Text2[0]->setText(c.collectTotal.format(2));
        Text2[1]->setText(c.refundTotal.format(2));
        Text2[2]->setText(c.netRefund().format(2));

        const TreeNode* household = TreeView1->selectedNode();
        const QString householdText = household ? household->text() : QString();
        const QString buildingText = household && household->parentNode() ? household->parentNode()->text() : QString();

        draft_.setReceiptLines(c.collectGroups, buildingText + householdText);
        ShowSettlementLines(*MSFlexGrid2, draft_.receiptLines);
        GrowColumnWidthsIn(*MSFlexGrid2, windowTextMeasure(*this), 90, LcItem, LcAccount);
        if (c.collectGroups.empty()) {
            Picture1[0]->hide();
        } else {
            Text6->setText(buildingText + householdText);
            Picture1[0]->show();
            Command3->setEnabled(true);
        }

        if (c.collectGroups.size() <= size_t(kSettlementReceiptLines)) {
            if (c.refundGroups.empty()) {
                for (int i = 0; i < kSettlementVoucherLines; ++i) {
                    for (QLineEdit* box : {Text1[i], Text3[i], Text4[i]}) box->clear();
                    Text5[i]->setText("0.00");
                    Text5[i]->setReadOnly(false);
                }
                Picture1[1]->hide();
            } else {
                const size_t voucherLines = std::min(c.refundGroups.size(), size_t(kSettlementVoucherLines));
                // A refund group's line posts the group's amount: shown, not typed over; the lines
                // below stay the user's own.
                for (size_t k = 0; k < size_t(kSettlementVoucherLines); ++k) Text5[k]->setReadOnly(k < voucherLines);
                for (size_t k = 0; k < voucherLines; ++k) {
                    const SettlementGroup& g = c.refundGroups[k];
                    Text1[k]->setText("结账处理退" + buildingText + householdText + "的" + g.itemName);
                    Text3[k]->setText(g.account);
                    Text4[k]->setText(g.itemName);
                    Text5[k]->setText(g.amount.format(2));
                }
                Picture1[1]->show();
            }
        }

        if (c.overflows()) {
            // An earlier run's button and panels must not post a receipt or voucher lacking lines.
            Command2->setEnabled(false);
            for (QLabel* panel : Picture1) panel->hide();
            MsgBox("补收项目超过4项或退款项目超过7项，不能结账处理！", vb::vbInformation);
            return;
        }
        classification_ = std::move(c);
        Command2->setEnabled(true);
    }, ErrorBox::numbered());
}

const SettlementGroup* frm日常收费结账处理::refundGroupAt(int line) const
{
    if (!classification_ || size_t(line) >= classification_->refundGroups.size()) return nullptr;
    return &classification_->refundGroups[size_t(line)];
}

bool frm日常收费结账处理::receiptApplies() const { return !Check1->isChecked() && !Picture1[0]->isHidden(); }
bool frm日常收费结账处理::voucherApplies() const { return !Check1->isChecked() && !Picture1[1]->isHidden(); }

bool frm日常收费结账处理::postingChecks()
{
    if (receiptApplies()) {
        if (Option3[0]->isChecked()) {
            if (Combo5->ListIndex() < 0) {
                MsgBox("请确定票据编号");
                return false;
            }
        } else if (draft_.typedNumber.trimmed().isEmpty()) {
            MsgBox("输入票据编号");
            return false;
        }
        if (Combo1->ListIndex() < 0) {
            MsgBox("请确定收款方式");
            return false;
        }
        if (Combo7->Text().isEmpty()) {
            MsgBox("请选择开票人");
            return false;
        }
        if (Combo8->Text().isEmpty()) {
            MsgBox("请确定收款人");
            return false;
        }
        for (const data::receipts::DraftLine& line : draft_.receiptLines)
            if (!line.item.isEmpty() && line.account.isEmpty()) {
                MsgBox("没有设置对应科目，请核对，不能处理结账");
                return false;
            }
        if (data::reference::DepartmentClosedOnOrAfter(db(), mDeptCode, settleDateOf(DTPicker2))) {
            MsgBox("您所输入的收款日期已封帐,不能收款!", vb::vbInformation | vb::vbYesNo);
            return false;
        }
    }
    if (voucherApplies())
        for (int i = 0; i < kSettlementVoucherLines; ++i) {
            const SettlementVoucherLineDraft& line = draft_.voucherLines[size_t(i)];
            if (line.summary.isEmpty() || refundGroupAt(i) || line.amount.value) continue;
            // What is not an amount is refused, never posted as 0.
            MsgBox(TypedAmountMessage(QStringLiteral("借方金额"), line.amountText, line.amount.fault), vb::vbInformation);
            return false;
        }
    if (voucherApplies() && mCardNo.isEmpty()
        && MsgBox("报销人的卡号未设置, 是否继续结账?", vb::vbYesNo) == vb::vbNo)
        return false;
    return true;
}

void frm日常收费结账处理::Command2_Click()
{
    bool go = false;
    RunHandler([&] { go = postingChecks(); }, ErrorBox::numbered());
    if (!go) return;
    WaitCursor hourglass;
    Command2->setEnabled(false);
    RunHandler([this] { post(); }, ErrorBox::numbered());
}

void frm日常收费结账处理::post()
{
    const QDateTime now = Now();
    const QString today = now.date().toString("yyyy-MM-dd");
    const bool receipt = receiptApplies();
    const bool voucher = voucherApplies();
    const bool book = Option3[0]->isChecked();

    SettlementPosting p;
    p.householdId = mHouseholdId;
    p.rows = rows_;
    p.classes = classification_ ? classification_->classes
                                : std::vector<SettlementClass>(rows_.size(), SettlementClass::Settled);
    p.settledOn = settleDateOf(DTPicker1[0]);
    p.adjustedOn = settleDateOf(DTPicker1[1]);
    p.collectedOn = settleDateOf(DTPicker2);
    p.today = today;
    p.userId = currentUser().gUserId;
    p.bookReceipt = book;
    p.bookNo = book ? Combo4->Text().section(u' ', 0, 0).trimmed() : QString();
    p.number = book ? Combo5->Text() : draft_.typedNumber;
    p.receiptApplies = receipt;
    if (receipt && book && classification_) {
        data::receipts::IssuedReceipt& r = p.receipt;
        r.deptCode = mDeptCode;
        r.issueDate = p.collectedOn;
        r.payDate = p.collectedOn;
        r.payer = draft_.payer;
        r.issuer = Combo7->Text();
        r.collector = Combo8->Text();
        r.payMethod = Combo1->Text();
        r.amount = classification_->collectTotal;
        r.lines = data::receipts::StoredLines(draft_.receiptLines);
    }
    p.voucherApplies = voucher;
    if (voucher) {
        data::vouchers::RefundVoucher& v = p.voucher;
        const auto& user = currentUser();
        v.deptCategory = user.gDeptCategoryCode;
        v.deptCode = mDeptCode;
        v.year = now.date().toString("yyyy");
        for (int i = 0; i < 5; ++i)
            if (Option1[i]->isChecked()) v.category = Option1[i]->text();
        for (int i = 0; i < 2; ++i)
            if (Option2[i]->isChecked()) v.kind = Option2[i]->text();
        v.date = today;
        v.payMethod = "现金";
        v.cardBank = mCardBank;
        v.cardName = mCardName;
        v.cardNumber = mCardNo;
        v.voucherType = "结账退款";
        v.preparer = Combo9->Text();
        v.claimant = Combo10->Text();
        v.remark = QStringLiteral("");
        v.userId = user.gUserId;
        v.updated = now.toString("yyyy-MM-dd HH:mm:ss");
        for (int i = 0; i < kSettlementVoucherLines; ++i) {
            const SettlementVoucherLineDraft& line = draft_.voucherLines[size_t(i)];
            if (line.summary.isEmpty()) continue;
            const SettlementGroup* group = refundGroupAt(i);
            v.lines.push_back({line.summary, line.accountCode, group ? group->amount : line.amount.value.value_or(Money())});
        }
    }

    const SettlementOutcome outcome = PostSettlement(db(), p);
    if (const auto* changed = std::get_if<SettlementRowsChanged>(&outcome)) {
        const std::vector<SettlementRow> before = rows_;
        LoadHouseholdReceivables(mHouseholdId);
        const auto nameOf = [](const std::vector<SettlementRow>& rows, qint64 id) {
            for (const SettlementRow& r : rows)
                if (r.state.id == id) return r.itemName;
            return QString();
        };
        std::vector<TakenLine> lines;
        std::vector<qint64> changedIds;
        for (const auto& s : changed->changed) changedIds.push_back(s.id);
        const auto claims = ClaimsOnListedReceivables(db(), changedIds);
        for (const auto& s : changed->changed)
            lines.push_back({nameOf(before, s.id), s.month, TakenAmountText(s.amount ? s.amount->format(2) : QString(), claims, s.id)});
        for (const auto& s : changed->added) {
            const QString name = nameOf(rows_, s.id);
            lines.push_back({name.isEmpty() ? s.item : name, s.month, s.amount ? s.amount->format(2) : QString()});
        }
        ReportTakenReceivables(lines);
        return;
    }
    if (std::holds_alternative<SettlementReceiptTaken>(outcome)) {
        ReportTakenReceipt(p.bookNo, p.number);
        Combo4_Click();
        Command2->setEnabled(true);
        return;
    }
    if (const auto* onReceipt = std::get_if<SettlementRowsOnReceipt>(&outcome)) {
        QString text = QStringLiteral("下列应收款已开具票据，不能结账处理：");
        for (size_t i : onReceipt->rows) text += u'\n' + settleLineText(rows_[i].state, rows_[i].itemName);
        MsgBox(text, vb::vbInformation, "系统提示");
        return;
    }
    if (receipt && book && Combo5->ListIndex() >= 0) Combo5->RemoveItem(Combo5->ListIndex());
    LoadHouseholdReceivables(mHouseholdId);
    MsgBox("结账处理完成");
}
