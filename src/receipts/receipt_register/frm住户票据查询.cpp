/*
 * Queries the receipts of chosen households and shows them in a grid with a totals row. Choosing
 * an office fills the tree, the ticked households and date range feed QueryReceipts, and the
 * finished grid serves both the workbook export and the e-invoice panel. Data passes between these
 * steps through the widgets: tree keys carry household ids, and two zero-width grid columns carry
 * the invoice links. The panel encodes those links into symbols_, which printing reuses, so a row
 * must be opened before there is anything to print.
 */
#include "receipts/receipt_register/frm住户票据查询.h"

#include "output/qr/QRCode.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "receipts/receipt_register/RegisterWorkbook.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEvent>
#include <QStringEncoder>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kHhrTitle = QStringLiteral("系统提示");
constexpr VbColor kHhrLinkBlue = vbRgb(0, 0, 255);
// The QR boxes are 3968 twips (70 mm) square under a caption strip 390 twips high.
constexpr int kHhrSymbolBoxTwips = 3968;
constexpr int kHhrCaptionStripTwips = 390;
// Modules are widened to whole blocks of pixels before printing, so no device smooths them.
constexpr int kHhrPrintModulePixels = 8;

// "prefix number 错误描述: description", information icon, titled "系统提示".
ErrorBox hhrErrorBox(const QString& prefix)
{
    ErrorBox box;
    // The prefix is captured by value because the box keeps this function after hhrErrorBox has
    // returned.
    box.text = [prefix](long number, const QString& description) {
        return prefix + QString::number(number) + " 错误描述: " + description;
    };
    box.style = vb::vbInformation;
    box.title = kHhrTitle;
    return box;
}

// A missing amount gives an empty cell rather than 0.00, although the totals count it as zero.
QString hhrAmount(const std::optional<Money>& amount) { return amount ? amount->format(2) : QString(); }

// Switches a grid's drawing off for a scope, on again whatever happens.
class HhrRedrawOff {
public:
    explicit HhrRedrawOff(FlexGrid& grid) : grid_(grid) { grid_.setRedraw(false); }
    // Switches drawing on without looking at the earlier state, so with two of these nested on one
    // grid, the inner one's end would already resume drawing.
    ~HhrRedrawOff() { grid_.setRedraw(true); }
    // A copy would switch drawing back on when it was destroyed, while the first object was still
    // in scope.
    HhrRedrawOff(const HhrRedrawOff&) = delete;
    HhrRedrawOff& operator=(const HhrRedrawOff&) = delete;

private:
    FlexGrid& grid_;
};

} // namespace

// Builds the widgets, then run_, then the signal wiring, and calls Form_Load last because that
// fills the status bar, dates, combo box and grid created above it.
frm住户票据查询::frm住户票据查询(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm住户票据查询");
    setWindowTitle("住户票据查询");
    setFont(QFont(InstalledFontFamily("微软雅黑"), 9));
    // Stores the label under its index as well as creating it; later code reaches labels by that
    // number, such as Label1[8] for the office name and Label1[22] for the print size.
    auto label = [this](int index, const QString& caption, QWidget* owner) {
        Label1[size_t(index)] = named(new QLabel(caption, owner), "Label1", index);
        return Label1[size_t(index)];
    };

    Picture5 = named(new QFrame(this), "Picture5");
    label(9, "住户票据查询", Picture5);
    QFont titleFont = Label1[9]->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    Label1[9]->setFont(titleFont);
    label(5, "查询列表排序方式", Picture5);
    const char* orders[] = {"按开票日期升序", "按开票日期降序", "按开票部门", "按住户地址"};
    for (int i = 0; i < 4; ++i) Option1[size_t(i)] = named(new QRadioButton(orders[i], Picture5), "Option1", i);
    // Address order is the starting choice, and chosenOrder falls back to the same one.
    Option1[3]->setChecked(true);
    form::column(Picture5, {form::row({Label1[9], form::stretch, Label1[5], Option1[0], Option1[1], Option1[2],
                                       Option1[3]})});

    Picture1 = named(new QFrame(this), "Picture1");
    Picture1->setMinimumWidth(twipsToPixels(3960));
    label(0, "开票日期范围", Picture1);
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    label(1, "至", Picture1);
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* box : {DTPicker1, DTPicker2}) {
        box->setCalendarPopup(true);
        box->setDisplayFormat("yyyy-MM-dd");
    }
    label(2, "选择小区", Picture1);
    Combo1 = named(new ComboBox(Picture1), "Combo1");
    label(3, "选择业户", Picture1);
    Check1 = named(new QCheckBox("全选", Picture1), "Check1");
    TreeView1 = named(new KeyedTree(Picture1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    // Building nodes are added with image 1, the folder, and households with image 2, the file.
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    form::column(Picture1, {Label1[0], form::row({{DTPicker1, 1}, Label1[1], {DTPicker2, 1}}), Label1[2], Combo1,
                            form::row({Label1[3], form::stretch, Check1}), {TreeView1, 1}});

    Picture2 = named(new QFrame(this), "Picture2");
    Picture4 = named(new QFrame(Picture2), "Picture4");
    label(7, "住户票据数据", Picture4);
    label(8, QString(), Picture4);
    // Stays hidden until Combo1_Click has an office name to put in it.
    Label1[8]->hide();
    form::column(Picture4, {form::row({Label1[7], Label1[8]})});
    MSFlexGrid1 = named(new FlexGrid(Picture2), "MSFlexGrid1");
    form::column(Picture2, {form::row({form::stretch, Picture4, form::stretch}), {MSFlexGrid1, 1}});

    Picture3 = named(new QFrame(this), "Picture3");
    Command3 = named(new QPushButton("开始查询", Picture3), "Command3");
    Command2 = named(new QPushButton("导出Excel", Picture3), "Command2");
    Command1 = named(new QPushButton("退出", Picture3), "Command1");
    ProgressBar1 = named(new QProgressBar(Picture3), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    form::column(Picture3, {form::row({Command3, Command2, form::stretch, Command1}), ProgressBar1});

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {form::row({Picture5}), {form::row({Picture1, {form::column({{Picture2, 1}, Picture3}), 1}}), 1},
                        StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    // The e-invoice panel floats over the screen.
    Picture6 = named(new DragPanel("电子发票二维码", this), "Picture6");
    Label1[20] = named(Picture6->findChild<QLabel*>("caption"), "Label1", 20);
    Image2[0] = named(Picture6->closePicture(), "Image2", 0);
    Picture9 = named(new QFrame(Picture6), "Picture9");
    label(4, "微信下载地址", Picture9);
    label(6, "PDF下载地址", Picture9);
    form::column(Picture9, {form::row({Label1[4], form::stretch, Label1[6]})});
    Picture7 = named(new QLabel(Picture6), "Picture7");
    Picture8 = named(new QLabel(Picture6), "Picture8");
    for (QLabel* box : {Picture7, Picture8}) {
        box->setFixedSize(twipsToPixels(kHhrSymbolBoxTwips), twipsToPixels(kHhrSymbolBoxTwips));
        box->setStyleSheet("background: white");
    }
    Command4 = named(new QPushButton("打印", Picture6), "Command4");
    label(21, "二维码标签打印尺寸", Picture6);
    Text4 = named(new QLineEdit("45", Picture6), "Text4");
    Text4->setMaximumWidth(Text4->fontMetrics().horizontalAdvance("0000000"));
    label(22, "×45毫米", Picture6);
    Command15 = named(new QPushButton("关闭", Picture6), "Command15");
    for (int i = 0; i < 2; ++i) Text1[size_t(i)] = named(new QLineEdit(Picture6), "Text1", i);
    Command5 = named(new QPushButton("复制微信地址", Picture6), "Command5");
    Command6 = named(new QPushButton("复制PDF地址", Picture6), "Command6");
    // The cast is unchecked: it relies on DragPanel having a vertical box layout, and the rows
    // below are appended under whatever the panel already holds.
    auto* panel = static_cast<QVBoxLayout*>(Picture6->layout());
    panel->addWidget(Picture9);
    panel->addLayout(form::row({Picture7, Picture8}));
    panel->addLayout(form::row({Command4, Label1[21], Text4, Label1[22], form::stretch, Command15}));
    panel->addLayout(form::row({{Text1[0], 1}, {Text1[1], 1}}));
    panel->addLayout(form::row({Command5, form::stretch, Command6}));

    // Tied to Command3 so that the query button can also stop a running read; progress texts go to
    // the status bar.
    run_ = std::make_unique<reports::ReportRun>(
        Command3, [this](const QString& text) { StatusBar1->setPanelText(reports::kReportMessagePanel, text); });

    Combo1->Click = [this] { Combo1_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    // clicked also fires when the user presses the option already chosen, which repeats the query,
    // but not when code calls setChecked.
    for (int i = 0; i < 4; ++i)
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    Image2[0]->Click = [this] { Command15_Click(); };
    // Lets eventFilter see the box lose focus, which refreshes the size label beside it.
    Text4->installEventFilter(this);
    // Command3 has two roles: during a read the click goes to the cancel, and a query starts only
    // when nothing was running.
    form::onClicks({{Command3, [this] { if (!run_->cancelIfRunning()) Command3_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command15, [this] { Command15_Click(); }}});
    Form_Load();
}

// Defined here, where the types behind run_ and encoder_ are complete, as deleting them through
// their pointers requires.
frm住户票据查询::~frm住户票据查询() = default;

void frm住户票据查询::Form_Load()
{
    ShowOperator(*StatusBar1);
    // addMonths settles on the month's last day when needed: on 31 March 2023 the range starts at
    // 28 February.
    DTPicker1->setDate(Today().addMonths(-1));
    DTPicker2->setDate(Today());
    LoadOfficeList();
    InitReceiptGrid();
}

void frm住户票据查询::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frm住户票据查询::Form_Activate() { MaximiseWhenActive(*this); }

void frm住户票据查询::closeEvent(QCloseEvent* event)
{
    // When run_ refuses the close, the base handler is skipped so that it can't override the
    // decision left in the event.
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

void frm住户票据查询::LoadOfficeList()
{
    // The hourglass lives inside the handler, so a failure's box shows with the normal cursor.
    RunHandler([this] {
        WaitCursor hourglass;
        Combo1->Clear();
        // Residential and mixed offices by code as text; without the right, then the granted ones.
        OfficeFilter filter = OfficeFilter::residentialOrMixed();
        filter.codeAsText = true;
        // The code is stored as the item's data, and Combo1_Click reads it back to load the tree;
        // the visible entry is used there just for the office name.
        for (const data::reference::Office& office : BuildOffices(filter)) Combo1->AddItem(office.entry(), office.code);
    }, hhrErrorBox("错误码: "));
}

// Leaves the grid with its heading row alone. The format string fixes the 16 columns, and the row
// lists built in QueryReceipts and the column indexes in HouseholdReceiptWorkbookSettings depend
// on the same order.
void frm住户票据查询::InitReceiptGrid()
{
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(ColumnCount);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFormatString("^序|<入库单编号|<票据编号|<开票部门|<开票日期|<付款人|>金额|>税额|<开票人|<收款日期|"
                                 "收款方式|<收款人|<付款人地址|^电子发票||");
    for (int c = 0; c < ColumnCount; ++c) MSFlexGrid1->setCellAlignment(0, c, flex::AlignCenterCenter);
    // Zero width keeps the two links out of sight while openInvoicePanel can still read them from
    // the clicked row.
    MSFlexGrid1->setColWidth(ColPhoneUrl, 0);
    MSFlexGrid1->setColWidth(ColPdfUrl, 0);
}

void frm住户票据查询::Combo1_Click()
{
    if (Combo1->Text().isEmpty()) return;
    const QString entry = Combo1->Text();
    const QString office = Combo1->ItemData(Combo1->ListIndex()).toString();
    TreeView1->clear();
    // Hidden while it fills, so the nodes aren't drawn one by one. The matching show() stands
    // after the handler so that the tree also comes back when loading fails.
    TreeView1->hide();
    RunHandler([&] {
        WaitCursor hourglass;
        for (const household_receipts::TreeBuilding& b : household_receipts::HouseholdTree(db(), office)) {
            // Building 12 gets the key "L12", and household 45 in it a key such as "L12S3Z45".
            // ChosenHouseholds parses these keys, so their format can't change on one side alone.
            const QString key = "L" + QString::number(b.L_ID);
            TreeNode* building = TreeView1->addNode(nullptr, key, b.address, 1);
            std::vector<KeyedTree::NewNode> households;
            households.reserve(b.households.size());
            for (const household_receipts::TreeHousehold& h : b.households)
                households.push_back({key + "S" + QString::number(h.S_ID) + "Z" + QString::number(h.ZH_ID), h.text, 2});
            TreeView1->addNodes(building, households);
        }
        // The entry is split at its first space: "01 东区" leaves "东区", and an entry without a space
        // leaves the label empty. The export later takes the office name from this label.
        const qsizetype blank = entry.indexOf(' ');
        Label1[8]->setText(blank < 0 ? QString() : entry.mid(blank + 1));
        Label1[8]->show();
        // The new tree starts unticked, so the select-all box is reset to match; setChecked
        // doesn't emit clicked, so Check1_Click isn't run by this.
        Check1->setChecked(false);
    }, hhrErrorBox("错误号: "));
    TreeView1->show();
}

void frm住户票据查询::Check1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    const bool on = Check1->isChecked();
    // Sets buildings and households alike, so it doesn't depend on a building passing its tick
    // down.
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(on);
}

void frm住户票据查询::TreeView1_NodeCheck(TreeNode* node)
{
    // A building passes its tick to its households; a household's tick changes nothing else.
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

std::vector<qint64> frm住户票据查询::ChosenHouseholds() const
{
    std::vector<qint64> ids;
    for (const TreeNode* node : TreeView1->nodes()) {
        // Building keys contain no Z and are skipped, so a ticked building counts through its
        // ticked households. From "L12S3Z45" the digits after the Z give 45.
        const qsizetype z = node->key().indexOf('Z');
        if (z < 0 || !node->checked()) continue;
        bool whole = false;
        const qint64 id = node->key().mid(z + 1).toLongLong(&whole);
        // A tail that isn't entirely a number is dropped instead of being passed on as household
        // 0.
        if (whole) ids.push_back(id);
    }
    return ids;
}

// Checks dates, office and households in that order, stopping at the first problem. Equal dates
// pass, giving a one-day range. The grid keeps its earlier result when a check fails, since
// QueryReceipts is what clears it.
void frm住户票据查询::Command3_Click()
{
    if (DTPicker1->date() > DTPicker2->date()) {
        MsgBox("开始日期不能大于终止日期，请重新选择！", vb::vbInformation, kHhrTitle);
        DTPicker1->setFocus();
        return;
    }
    if (Combo1->ListIndex() < 0) {
        MsgBox("请选择区域!", vb::vbInformation, kHhrTitle);
        Combo1->setFocus();
        return;
    }
    if (ChosenHouseholds().empty()) {
        MsgBox("请勾选小区住户!", vb::vbInformation, kHhrTitle);
        return;
    }
    StatusBar1->setPanelText(7, QString());
    QueryReceipts();
}

// An order chosen while a run reads waits for the next query.
void frm住户票据查询::Option1_Click(int)
{
    // Rows are ordered by the query, not in the grid, so a new order means reading again, with the
    // same checks as the button.
    if (!run_->running()) Command3_Click();
}

household_receipts::ReceiptOrder frm住户票据查询::chosenOrder() const
{
    using household_receipts::ReceiptOrder;
    if (Option1[0]->isChecked()) return ReceiptOrder::IssueAscending;
    if (Option1[1]->isChecked()) return ReceiptOrder::IssueDescending;
    if (Option1[2]->isChecked()) return ReceiptOrder::Department;
    return ReceiptOrder::Address;
}

void frm住户票据查询::QueryReceipts()
{
    // Emptied before the read, so a read that brings nothing leaves the heading alone, and both
    // the export and a grid click then do nothing.
    MSFlexGrid1->setRows(1);
    // All choices are copied from the widgets before the read starts; the worker's function uses
    // this copy and its own Db, and touches no widget.
    const household_receipts::ReceiptQuery query{DTPicker1->date(), DTPicker2->date(), ChosenHouseholds(), chosenOrder()};
    RunHandler([&] {
        const auto read = run_->read(QStringLiteral("正在查询"), [&](Db& worker) {
            return household_receipts::HouseholdReceipts(worker, query);
        });
        // No result means there is nothing to show, so the handler ends without a message of its
        // own.
        if (!read) return;
        const std::vector<household_receipts::HouseholdReceipt>& receipts = *read;
        // Created after the read, so drawing is off just while rows are filled; its destructor
        // also covers the early return below and any exception.
        HhrRedrawOff redrawOff(*MSFlexGrid1);
        if (receipts.empty()) {
            StatusBar1->setPanelText(7, "无票据数据!");
            return;
        }
        // Rounding comes before adding: two amounts of 10.125 count as 10.13 each and total 20.26,
        // where adding first would give 20.25.
        Money amount;
        Money tax;
        FillGridFromQuery(*MSFlexGrid1, int(receipts.size()), [&](int i) {
            const household_receipts::HouseholdReceipt& r = receipts[size_t(i)];
            // The totals add the cells as shown, each rounded to cents.
            amount += r.amount.value_or(Money()).round(2, Rounding::HalfAwayFromZero);
            tax += r.tax.value_or(Money()).round(2, Rounding::HalfAwayFromZero);
            // The 16 values must stay in the heading's order. The invoice cell has text just for a
            // receipt with a PDF, and that text is what MSFlexGrid1_Click tests before opening the
            // panel.
            return QStringList{QString::number(i + 1), r.book, r.number, r.department, r.issued, r.payer,
                               hhrAmount(r.amount), hhrAmount(r.tax), r.issuer,
                               r.paidMissing ? QStringLiteral("预开") : r.paid, r.method, r.cashier, r.address,
                               r.hasPdf ? QStringLiteral("二维码") : QString(), r.phoneUrl, r.pdfUrl};
        });
        // Done before the totals row is added, so that row doesn't get the link colour.
        for (int row = 1; row < MSFlexGrid1->rows(); ++row) MSFlexGrid1->setCellForeColor(row, ColInvoice, kHhrLinkBlue);
        // The row count is also the index of the row about to be added: with five receipts rows()
        // is 6, the totals go to row 6 and the count becomes 7.
        const int totals = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(totals + 1);
        MSFlexGrid1->setTextMatrix(totals, ColBook, "合计");
        MSFlexGrid1->setTextMatrix(totals, ColAmount, amount.format(2));
        MSFlexGrid1->setTextMatrix(totals, ColTax, tax.format(2));
        // Runs after the totals are in so that their width counts too, and stops at ColInvoice so
        // that the two link columns stay at width zero.
        GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, ColNo, ColInvoice);
        StatusBar1->setPanelText(7, "查询完毕!");
        // Selects the first receipt across its whole width.
        MSFlexGrid1->setRow(1);
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setColSel(ColumnCount - 1);
    }, hhrErrorBox("错误码: "));
}

void frm住户票据查询::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    const int row = MSFlexGrid1->row();
    // The column is tested before the lines below widen the selection to the whole row, because
    // setCol(0) overwrites it. The totals row has no invoice text, so a click there opens nothing.
    if (MSFlexGrid1->col() == ColInvoice && !MSFlexGrid1->textMatrix(row, ColInvoice).isEmpty()) openInvoicePanel(row);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(ColumnCount - 1);
}

void frm住户票据查询::Command1_Click() { UnloadWindow(*this); }

void frm住户票据查询::openInvoicePanel(int row)
{
    Text1[0]->setText(MSFlexGrid1->textMatrix(row, ColPhoneUrl));
    Text1[1]->setText(MSFlexGrid1->textMatrix(row, ColPdfUrl));
    // Shows the start of a long link instead of its end.
    for (QLineEdit* box : Text1) box->setCursorPosition(0);
    DrawInvoiceQRCodes(Text1[0]->text(), Text1[1]->text());
    // The size must be settled before centring: on a screen 1000 wide, a panel 600 wide goes to x
    // = 200. A panel larger than the screen is held at 0 so its top left corner stays reachable.
    Picture6->adjustSize();
    Picture6->move(std::max(0, (width() - Picture6->width()) / 2), std::max(0, (height() - Picture6->height()) / 2));
    Picture6->show();
    Picture6->raise();
}

void frm住户票据查询::DrawInvoiceQRCodes(const QString& phoneUrl, const QString& pdfUrl)
{
    // Created on first use and kept for later invoices.
    if (!encoder_) encoder_ = std::make_unique<clsQRCode>();
    // Failures are collected and reported after both boxes are drawn, so one bad link neither
    // stops the other code nor leaves a message over a half-updated panel.
    QStringList failed;
    // Index 0 is the phone link and 1 the PDF link; symbols_, the picture boxes and the printed
    // positions use the same order.
    const QString links[] = {phoneUrl, pdfUrl};
    for (int box = 0; box < 2; ++box) {
        // Version 0 takes the smallest that holds the bytes; level 2 is M; mask -1 applies pattern 0.
        symbols_[size_t(box)] = encoder_->Encode(QStringEncoder("GBK").encode(links[box]), 0, 2, -1);
        if (symbols_[size_t(box)].isNull()) failed << links[box];
        showSymbol(box);
    }
    for (const QString& link : failed) MsgBox("二维码生成失败：" + link, vb::vbInformation, kHhrTitle);
}

void frm住户票据查询::showSymbol(int box)
{
    QLabel* target = box == 0 ? Picture7 : Picture8;
    const QImage& symbol = symbols_[size_t(box)];
    // Clearing matters because the panel is reused: the previous invoice's code would otherwise
    // stay beside the new links.
    if (symbol.isNull()) {
        target->clear();
        return;
    }
    // Stretched over the whole box, module edges kept sharp.
    target->setPixmap(QPixmap::fromImage(symbol.scaled(target->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void frm住户票据查询::copyLink(const QLineEdit& box)
{
    try {
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        // Takes the selected part of the link, not the whole box; with no selection, the clear
        // above leaves the clipboard empty.
        if (box.hasSelectedText()) clipboard->setText(box.selectedText());
    } catch (...) {
        // Copying is a convenience: a failure leaves the clipboard as it is.
    }
}

void frm住户票据查询::Command5_Click() { copyLink(*Text1[0]); }

void frm住户票据查询::Command6_Click() { copyLink(*Text1[1]); }

void frm住户票据查询::Command15_Click() { Picture6->hide(); }

// Repeats the typed side in the label, so 60 reads "×60毫米". The text isn't checked here;
// Command4_Click does that before printing.
void frm住户票据查询::Text4_LostFocus() { Label1[22]->setText("×" + Text4->text().trimmed() + "毫米"); }

void frm住户票据查询::Command4_Click()
{
    bool number = false;
    const double size = Text4->text().trimmed().toDouble(&number);
    if (!number || !std::isfinite(size) || size <= 0) {
        MsgBox("请输入正确的标签尺寸", vb::vbInformation, kHhrTitle);
        Text4->setFocus();
        return;
    }
    const bool printed = RunHandler([&] {
        Canvas& printer = Printer();
        try {
            // Set before anything is measured, since the text height, positions and picture sizes
            // below are all in millimetres.
            printer.setScaleMode(ScaleUnit::Millimeters);
            const double h = printer.TextHeight("打");
            // The spacing comes from the box on screen, not from the typed size: 3968 twips are
            // about 70 mm, so at size 45 the codes cover 0 to 45 mm and 70 to 115 mm across, about
            // 6.9 mm down.
            const double w = twipsToMm(kHhrSymbolBoxTwips);
            const double top = twipsToMm(kHhrCaptionStripTwips);
            // Each caption starts two text heights in from the left edge of its own code.
            printer.setCurrentX(2 * h);
            printer.setCurrentY(h);
            printer.Print(Label1[4]->text());
            printer.setCurrentX(2 * h + w);
            printer.setCurrentY(h);
            printer.Print(Label1[6]->text());
            for (int box = 0; box < 2; ++box) {
                const QImage& symbol = symbols_[size_t(box)];
                // A link that couldn't be encoded leaves its place blank, and the other code keeps
                // its position.
                if (symbol.isNull()) continue;
                // An image 29 pixels wide becomes 232 wide, with hard edges, before being fitted
                // to the label size.
                printer.PaintPicture(symbol.scaled(symbol.size() * kHhrPrintModulePixels, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation),
                                     QRectF(box * w, top, size, size));
            }
            printer.EndDoc();
        } catch (...) {
            // Drops the unfinished document. A failure while doing so is swallowed so that the
            // rethrow below still reports the error that stopped the printing.
            try {
                printer.KillDoc();
            } catch (...) {
            }
            throw;
        }
    }, hhrErrorBox("错误码: "));
    // Focus moves to the close button after a completed print; after an error it stays where it
    // was.
    if (printed) Command15->setFocus();
}

bool frm住户票据查询::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text4 && event->type() == QEvent::FocusOut) Text4_LostFocus();
    // The event is passed on, so the text box still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void frm住户票据查询::Command2_Click()
{
    // The caption and office name come from the labels above the grid. Command3 is among the
    // hidden buttons, so no new query can be started from it while the grid is being written out.
    ExportRegisterWorkbook(this, *MSFlexGrid1,
                           HouseholdReceiptWorkbookSettings(Label1[7]->text(), Label1[8]->text(), DTPicker1->date(),
                                                            DTPicker2->date()),
                           {Command1, Command2, Command3}, ProgressBar1);
}
