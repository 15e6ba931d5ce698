/*
 * Runs the dialog that exports invoices to a print file and afterwards ties the printed receipts
 * to them. batchFlag selects the mode: empty for the single invoice in the form, "pcl" for a
 * loaded batch, "pclok" once receipt numbers are being assigned. The constructor builds the
 * controls, and a prepare overload fills in the request. The user then exports, opens the receipt
 * panel and confirms, which closes the dialog through accept(). In batch mode invoices_ holds the
 * data, the grid shows it, and the cell editors write back to it.
 */
#include "output/bill_file/frm打印文件导出.h"

#include "data/receipts/ReceiptData.h"
#include "platform/FlexGrid.h"

#include "output/bill_file/BatchNumbering.h"
#include "output/bill_file/BillFileChecks.h"
#include "output/bill_file/BillFileLists.h"
#include "output/bill_file/BillFileSettings.h"
#include "output/bill_file/BillPrintFile.h"
#include "platform/FileDialog.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/PrivateFiles.h"
#include "platform/Program.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/CanvasUnits.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>

using namespace bill_file;

namespace {

const QString kBillFileExcelFilter = QStringLiteral("Excel 文件|*.xls;*.xlsx|所有文件|*.*|");
const QString kBillFileBatchDone = QStringLiteral("批处理完成");
constexpr int kBillFileRowTwips = 303;   // five rows hold one picture

QLineEdit* billFileBox(QWidget* parent, const QString& name, int maxLength = 0, bool readOnly = false)
{
    // A maxLength of 0 leaves the default limit of QLineEdit in place; passing it on would allow
    // no text at all.
    auto* box = named(new QLineEdit(parent), name);
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setReadOnly(readOnly);
    return box;
}

// The parent handed in is the dialog and not the panel of the box: billFileDropUnder places a list
// relative to its parent, and a list inside a panel would be cut off at the panel's edge.
ListBox* billFileList(QWidget* parent, const QString& name, const QStringList& entries)
{
    auto* list = named(new ListBox(parent), name);
    for (const QString& e : entries) list->AddItem(e);
    list->hide();
    return list;
}

void billFileToggle(QWidget* w)
{
    w->setVisible(!w->isVisible());
    // Without raise() the list could open underneath a panel that was created or raised later.
    if (w->isVisible()) w->raise();
}

// A drop-down list floats over the window just below its box.
void billFileDropUnder(ListBox* list, QWidget* box)
{
    QWidget* window = list->parentWidget();
    // mapTo() needs the list's parent to be an ancestor of the box, which holds as long as the
    // lists belong to the dialog.
    list->move(box->mapTo(window, QPoint(0, box->height() + 2)));
    // At least as wide as the box, and ten entries high at most: 3 entries give 3 * 20 + 6 = 66
    // pixels, 10 or more give 206.
    list->resize(std::max(box->width(), list->sizeHintForColumn(0) + 24), std::min(list->count(), 10) * 20 + 6);
    billFileToggle(list);
}

// A label or box of an editor at its twip position.
template <class W>
W* billFilePlaced(W* w, double left, double top, double width = 0)
{
    // Positions and widths come in twips. Without a width the widget takes the size of its
    // content, as the labels and buttons do.
    w->move(twipsToPixels(left), twipsToPixels(top));
    if (width > 0) w->resize(twipsToPixels(width), w->sizeHint().height());
    else w->adjustSize();
    return w;
}

} // namespace

// Form_Load has to be the last call, because it writes into controls of several panels and decides
// which of them are visible.
frm打印文件导出::frm打印文件导出(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("打印文件导出"));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));

    // Settings panel.
    Picture2 = named(new QGroupBox(QStringLiteral("设置"), this), "Picture2");
    // Text1(0) is the template file and Text1(1) the output folder; the export and the settings
    // use them by these indexes.
    for (int i = 0; i < 2; ++i) Text1[size_t(i)] = named(new QLineEdit(Picture2), "Text1", i);
    Command6 = named(new QPushButton(QStringLiteral("浏览"), Picture2), "Command6");
    Command3 = named(new QPushButton(QStringLiteral("浏览"), Picture2), "Command3");
    Command7 = named(new QPushButton(QStringLiteral("保存"), Picture2), "Command7");
    Command2 = named(new QPushButton(QStringLiteral("取消"), Picture2), "Command2");
    auto* settingsFields = new form::Fields;
    settingsFields->add("模板文件路径及文件名", {{Text1[0], 1}, Command6}).next().add("导出文件保存文件夹", {{Text1[1], 1}, Command3});
    form::column(Picture2, {settingsFields->layout(), form::row({form::stretch, Command7, Command2})});

    // Invoice form.
    InvoiceForm = named(new QWidget(this), "InvoiceForm");
    QWidget* f = InvoiceForm;
    Label1_3 = named(new QLabel(f), "Label1(3)");
    Text3 = billFileBox(f, "Text3", 0, true);
    Text4 = billFileBox(f, "Text4", 0, true);
    Picture3 = named(new QToolButton(f), "Picture3");
    Picture4 = named(new QToolButton(f), "Picture4");
    Picture5 = named(new QToolButton(f), "Picture5");
    for (QToolButton* b : {Picture3, Picture4, Picture5}) b->setArrowType(Qt::DownArrow);
    List1 = billFileList(this, "List1", invoiceTypeList());
    List2 = billFileList(this, "List2", invoiceItemList());
    List3 = billFileList(this, "List3", payerIdTypeList());
    Option1[0] = named(new QRadioButton(QStringLiteral("单位"), f), "Option1", 0);
    Option1[1] = named(new QRadioButton(QStringLiteral("个人"), f), "Option1", 1);
    Option1[1]->setChecked(true);
    Text5 = billFileBox(f, "Text5", 13);
    Text6 = billFileBox(f, "Text6", 74);
    Text7 = billFileBox(f, "Text7", 0, true);
    Text8 = billFileBox(f, "Text8", 66);
    Text9 = billFileBox(f, "Text9");
    Text10 = billFileBox(f, "Text10");
    Text11 = billFileBox(f, "Text11");
    // The fifteen boxes are five invoice lines in three blocks: items 0 to 4, amounts 5 to 9,
    // remarks 10 to 14. Line k uses k, k + 5 and k + 10, so the third line (k = 2) is made of the
    // boxes 2, 7 and 12.
    for (int i = 0; i < 15; ++i) {
        Text12[size_t(i)] = named(new QLineEdit(f), "Text12", i);
        Text12[size_t(i)]->setReadOnly(true);
        if (i < 5) Text12[size_t(i)]->setMaxLength(110);
        if (i >= 5 && i < 10) Text12[size_t(i)]->setAlignment(Qt::AlignRight);
    }
    Text13 = billFileBox(f, "Text13", 100);
    Text14 = billFileBox(f, "Text14");
    Text14->setAlignment(Qt::AlignRight);

    form::Fields invoiceFields;
    invoiceFields.add("开票日期", Label1_3).next()
        .add("开票项目", {{Text3, 1}, Picture4}).add("发票种类", {{Text4, 1}, Picture3}).next()
        .add("付款方类型", {Option1[0], Option1[1], form::stretch}).add("付款方手机号码", Text5).next()
        .add("付款方名称", Text6, 2).next()
        .add("付款方证件号码", {{Text7, 1}, Picture5, {Text8, 2}}, 2).next()
        .add("收款方名称", Text9).add("收款方证件号码", Text10).next()
        .add("主管税务机关", Text11, 2).next();
    for (int k = 0; k < 5; ++k)
        invoiceFields.add(k == 0 ? form::Caption("开票项目说明 / 金额 / 备注") : form::Caption(""),
                          {{Text12[size_t(k)], 3}, {Text12[size_t(k + 5)], 1}, {Text12[size_t(k + 10)], 2}}, 2)
            .next();
    invoiceFields.add("合计金额(元)", Text14).next().add("附注", Text13, 2);
    form::column(InvoiceForm, {invoiceFields.layout(), form::stretch});

    // Receipt-book panel.
    Picture6 = named(new QGroupBox(QStringLiteral("票据打印完成处理"), this), "Picture6");
    Combo1 = named(new ComboBox(Picture6), "Combo1");
    Label1_7 = named(new QLabel(Picture6), "Label1(7)");
    Text16 = billFileBox(Picture6, "Text16", 0, true);
    Command11 = named(new QToolButton(Picture6), "Command11");
    Command11->setArrowType(Qt::DownArrow);
    List4 = billFileList(this, "List4", {});
    Command12 = named(new QPushButton(QStringLiteral("票据作废"), Picture6), "Command12");
    Text2 = billFileBox(Picture6, "Text2");
    Command10 = named(new QPushButton(QStringLiteral("确定"), Picture6), "Command10");
    form::Fields bookFields;
    bookFields.add("票据簿", Combo1).add(Label1_7).next()
        .add("票据", {{Text16, 1}, Command11}).add(Command12).next()
        .add("输入打印完成的票据编号", Text2).add(Command10);
    form::column(Picture6, {bookFields.layout()});

    // Batch panel: the grid with its editors laid over it.
    Picture7 = named(new QWidget(this), "Picture7");
    MSFlexGrid1 = named(new FlexGrid(Picture7), "MSFlexGrid1");
    MSFlexGrid1->setFixedCols(0);
    // The columns are invoice number, payer picture, item, amount, remark and number picture.
    // Form_Activate, gridRows and MSFlexGrid1_Click address them by these positions.
    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setFormatString(QStringLiteral("^序 |^开票信息%1|<项目%2|>金额%3|<备注%4|^票据信息%5")
                                     .arg(QString(46, u' '), QString(20, u' '), QString(8, u' '), QString(12, u' '),
                                          QString(20, u' ')));
    // Columns 1 and 5 are made wider than the pictures drawn in them, with 60 to spare.
    MSFlexGrid1->setColWidth(1, int(kPayerPictureWidth + 60));
    MSFlexGrid1->setColWidth(5, int(kNumberPictureWidth + 60));
    form::column(Picture7, {{MSFlexGrid1, 1}});

    // The two editors are children of the grid's viewport, so a cell's position can be used for
    // them directly and they are clipped to the visible cells.
    QWidget* cells = MSFlexGrid1->view()->viewport();
    Picture8 = named(new QFrame(cells), "Picture8");
    Picture8->setFrameShape(QFrame::Box);
    // A child widget paints no background by default; without this the grid cells would show
    // through the editor.
    Picture8->setAutoFillBackground(true);
    Picture8->resize(twipsToPixels(kPayerPictureWidth), twipsToPixels(kPayerPictureHeight));
    const char* payerCaptions[] = {"付款方式", "手机", "付款方", "证件"};
    const double payerCaptionAt[][2] = {{60, 60}, {1620, 60}, {60, 420}, {60, 780}};
    for (int i = 0; i < 4; ++i)
        Label2[size_t(i)] = billFilePlaced(named(new QLabel(QString::fromUtf8(payerCaptions[i]), Picture8), "Label2", i),
                                           payerCaptionAt[i][0], payerCaptionAt[i][1]);
    const double payerBoxAt[][3] = {{840, 60, 720}, {2010, 60, 1560}, {660, 420, 2900}, {480, 780, 1230}, {1770, 780, 1800}};
    // Text15 holds payer kind, phone, name, document type and document number, the order in which
    // DataToPicture8 delivers them and Picture9_Click takes them back.
    for (int i = 0; i < 5; ++i)
        Text15[size_t(i)] = billFilePlaced(named(new QLineEdit(Picture8), "Text15", i), payerBoxAt[i][0],
                                           payerBoxAt[i][1], payerBoxAt[i][2]);
    // The payer kind and the document type can only be picked from List5 and List3.
    Text15[0]->setReadOnly(true);
    Text15[3]->setReadOnly(true);
    Picture11 = named(new QFrame(cells), "Picture11");
    Picture11->setFrameShape(QFrame::Box);
    Picture11->setAutoFillBackground(true);
    Picture11->resize(twipsToPixels(kNumberPictureWidth), twipsToPixels(kNumberPictureHeight));
    Label3[0] = billFilePlaced(named(new QLabel(QStringLiteral("实际票据编号："), Picture11), "Label3", 0), 120, 600);
    Label3[1] = billFilePlaced(named(new QLabel(QStringLiteral("票据编号："), Picture11), "Label3", 1), 120, 30);
    Text17[0] = billFilePlaced(named(new QLineEdit(Picture11), "Text17", 0), 60, 300, 1300);
    Text17[1] = billFilePlaced(named(new QLineEdit(Picture11), "Text17", 1), 60, 870, 1600);
    Text17[0]->setReadOnly(true);
    const char* buttonTips[] = {"确定", "取消", "付款方式", "证件", "票据编号", "确定", "取消"};
    const double buttonAt[][2] = {{3000, 1140}, {3300, 1140}, {1560, 60}, {1710, 780}, {1380, 300}, {1080, 1200}, {1380, 1200}};
    // The index is what Picture9_Click switches on. Buttons 0 to 3 belong to the payer editor and
    // 4 to 6 to the number editor: 0 and 5 accept, 1 and 6 cancel, and 2, 3 and 4 open a list.
    for (int i = 0; i < 7; ++i) {
        QFrame* editor = i < 4 ? Picture8 : Picture11;
        Picture9[size_t(i)] = billFilePlaced(named(new QToolButton(editor), "Picture9", i), buttonAt[i][0], buttonAt[i][1]);
        Picture9[size_t(i)]->setToolTip(QString::fromUtf8(buttonTips[i]));
        if (i == 2 || i == 3 || i == 4) Picture9[size_t(i)]->setArrowType(Qt::DownArrow);
        else Picture9[size_t(i)]->setText(i == 0 || i == 5 ? QStringLiteral("√") : QStringLiteral("×"));
    }
    List5 = billFileList(this, "List5", payerKindList());
    List6 = billFileList(this, "List6", {});
    Picture8->hide();
    Picture11->hide();

    // Buttons.
    Command8 = named(new QPushButton(QStringLiteral("设置"), this), "Command8");
    Command4 = named(new QPushButton(QStringLiteral("生成导出文件"), this), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("浏览导出文件"), this), "Command5");
    Command1 = named(new QPushButton(QStringLiteral("处理结束"), this), "Command1");
    Command9 = named(new QPushButton(QStringLiteral("取消打印"), this), "Command9");
    Command13 = named(new QPushButton(QStringLiteral("批打印票据完成"), this), "Command13");

    form::column(this, {{Picture2, 0}, {InvoiceForm, 1}, {Picture7, 1}, {Picture6, 0},
                        form::row({Command8, Command4, Command5, Command1, Command13, form::stretch, Command9})});
    form::setStartingSize(*this, {900, 640});

    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}, {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }}, {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }}, {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }}, {Command12, [this] { Command12_Click(); }},
                    {Command13, [this] { Command13_Click(); }}, {Picture3, [this] { billFileDropUnder(List1, Text4); }},
                    {Picture4, [this] { billFileDropUnder(List2, Text3); }},
                    {Picture5, [this] { List3->setProperty("pcl", false); billFileDropUnder(List3, Text7); }}});
    for (int i = 0; i < 7; ++i) connect(Picture9[size_t(i)], &QToolButton::clicked, this, [this, i] { Picture9_Click(i); });
    List1->Click = [this] { if (List1->ListIndex() >= 0) { Text4->setText(List1->Text()); List1->hide(); } };
    List2->Click = [this] { if (List2->ListIndex() >= 0) { Text3->setText(List2->Text()); List2->hide(); } };
    // List3 serves two boxes. The button that opens it sets the property "pcl": true sends the
    // choice to the batch editor's Text15(3), false to Text7 of the invoice form.
    List3->Click = [this] {
        if (List3->ListIndex() < 0) return;
        (List3->property("pcl").toBool() ? Text15[3] : Text7)->setText(List3->Text());
        List3->hide();
    };
    List5->Click = [this] { if (List5->ListIndex() >= 0) { Text15[0]->setText(List5->Text()); List5->hide(); } };
    List4->Click = [this] { List4_Click(); };
    List6->Click = [this] { List6_Click(); };
    Combo1->Click = [this] { Combo1_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // An editor is positioned once, when its cell is clicked, so scrolling in either direction
    // closes it.
    connect(MSFlexGrid1->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->view()->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });

    Form_Load();
}

void frm打印文件导出::Form_Load()
{
    Label1_3->setText(QLocale().toString(Today(), QLocale::ShortFormat));
    const BillFileSettingLines lines = readBillFileSettings();
    // The order must match the one in Command7_Click, since the settings are told apart by
    // position alone: the third entry, for example, is written from Text3 and returns to it.
    QLineEdit* boxes[] = {Text1[0], Text1[1], Text3, Text4, Text9, Text10, Text11, Text7};
    for (size_t i = 0; i < lines.size(); ++i) boxes[i]->setText(lines[i]);
    // These buttons open up step by step: Command4 once both paths are set, Command5 and Command1
    // after an export, Command12 after a receipt has been picked.
    for (QPushButton* b : {Command4, Command5, Command1, Command12}) b->setEnabled(false);
    Picture6->hide();
    Picture7->hide();
    Command13->hide();
    const bool ready = !Text1[0]->text().isEmpty() && !Text1[1]->text().isEmpty();
    Command4->setEnabled(ready);
    // If either path is missing, the settings panel is open from the start and exporting stays
    // disabled.
    Picture2->setVisible(!ready);
    // One row means just the heading; the invoices follow in Form_Activate.
    MSFlexGrid1->setRows(1);
}

// batchFlag stays empty here, which keeps the dialog in single mode. The lines are spread over
// Text12 in blocks of five, and the request has to supply five of them.
void frm打印文件导出::prepare(const BillFileSingleRequest& request)
{
    Text6->setText(request.payerName);
    for (int k = 0; k < 5; ++k) {
        Text12[size_t(k)]->setText(request.lines[size_t(k)].item);
        Text12[size_t(k + 5)]->setText(request.lines[size_t(k)].amount);
        Text12[size_t(k + 10)]->setText(request.lines[size_t(k)].remark);
    }
    Text14->setText(request.total);
    ReceiptTypeCode = request.receiptTypeCode;
    ReceiptTypeName = request.receiptTypeName;
}

void frm打印文件导出::prepare(const BillFileBatchRequest& request)
{
    invoices_ = request.invoices;
    ReceiptTypeCode = request.receiptTypeCode;
    // Must be set before the call of Form_Activate, which returns at once while the flag is empty.
    batchFlag = QStringLiteral("pcl");
    Picture7->show();
    Command13->show();
    Form_Activate();
}

void frm打印文件导出::Form_Activate()
{
    if (batchFlag.isEmpty()) return;
    NextBatchRow = 1;
    // Cutting the grid back to its heading first drops the rows of an earlier batch.
    MSFlexGrid1->setRows(1);
    const std::vector<BatchGridRow> rows = batchGridRows(invoices_);
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = int(r) + 1;
        // The first row of the invoice's block of five. Row 7 gives 7 - 6 % 5 = 6, and rows 6 to
        // 10 all give 6.
        const int first = row - (row - 1) % kBatchRowsPerInvoice;
        MSFlexGrid1->setRowHeight(row, kBillFileRowTwips);
        MSFlexGrid1->setTextMatrix(row, 0, QString::number(rows[r].invoice));
        // Merging joins neighbouring cells of equal text. The blanks look empty, yet their count
        // is the same within one invoice and differs from the next (1, 6, 11), so each invoice
        // gets one merged cell for its picture.
        MSFlexGrid1->setTextMatrix(row, 1, QString(first, u' '));
        MSFlexGrid1->setTextMatrix(row, 2, rows[r].line.item);
        MSFlexGrid1->setTextMatrix(row, 3, rows[r].line.amount);
        MSFlexGrid1->setTextMatrix(row, 4, rows[r].line.remark);
        MSFlexGrid1->setTextMatrix(row, 5, QString(first, u' '));
    }
    for (int col : {0, 1, 5}) MSFlexGrid1->setMergeCol(col, true);
    MSFlexGrid1->setMergeCells(3);
    // The pictures are set last because they need the rows to exist.
    for (int i = 1; i <= int(invoices_.size()); ++i) showPayerPicture(i);
}

SingleInvoice frm打印文件导出::singleInvoice() const
{
    SingleInvoice inv;
    // InvoiceHeader takes the item first and the type second, hence Text3 before Text4.
    inv.header = {Text3->text(), Text4->text()};
    inv.payerIsCompany = Option1[0]->isChecked();
    inv.payerPhone = Text5->text();
    inv.payerName = Text6->text();
    inv.payerIdType = Text7->text();
    inv.payerIdNumber = Text8->text();
    for (size_t k = 0; k < 5; ++k) inv.lines[k] = {Text12[k]->text(), Text12[k + 5]->text(), Text12[k + 10]->text()};
    inv.total = Text14->text();
    inv.note = Text13->text();
    return inv;
}

std::vector<BatchGridRow> frm打印文件导出::gridRows() const
{
    std::vector<BatchGridRow> rows;
    // Row 0 is the heading. The rows are read from top to bottom, so those of one invoice stay
    // together, as ToExcel needs to recognise where a new invoice begins.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        rows.push_back({MSFlexGrid1->textMatrix(r, 0).toInt(),
                        {MSFlexGrid1->textMatrix(r, 2), MSFlexGrid1->textMatrix(r, 3), MSFlexGrid1->textMatrix(r, 4)}});
    return rows;
}

// The qualifier is needed: inside the class the plain name finds this member, which hides the
// function of the namespace.
bool frm打印文件导出::数据合法性检查() { return bill_file::数据合法性检查(singleInvoice()); }

bool frm打印文件导出::P数据合法性检查()
{
    return bill_file::P数据合法性检查({Text3->text(), Text4->text()}, invoices_, gridRows());
}

bool frm打印文件导出::导出文件()
{
    const PrintFileSettings settings{Text1[0]->text(), Text1[1]->text()};
    // Batch mode still takes invoice item and type from the form's Text3 and Text4, while the
    // lines come from the grid.
    const QString path = batchFlag.isEmpty()
                             ? bill_file::导出文件(settings, singleInvoice())
                             : bill_file::导出文件(settings, {Text3->text(), Text4->text()}, invoices_, gridRows());
    if (path.isEmpty()) return false;
    // Set only on success, so after a failed export the path of an earlier one remains.
    ExportFilePath = path;
    return true;
}

bool frm打印文件导出::票据冲突(const QString& receiptNo) const
{
    // editedInvoice counts from 1, while the function gets the position in invoices_, which counts
    // from 0.
    return bill_file::票据冲突(invoices_, editedInvoice - 1, chosenBook(), receiptNo);
}

void frm打印文件导出::Command8_Click()
{
    // The lists float over the whole dialog and would otherwise stay open on top of the settings.
    for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(List2), static_cast<QWidget*>(List3)}) w->hide();
    Picture2->show();
}

void frm打印文件导出::Command2_Click() { Picture2->setVisible(!Picture2->isVisible()); }

void frm打印文件导出::Command6_Click()
{
    const QString file = ChooseOpenFile(this, {QFileInfo(Text1[0]->text()).absolutePath(), QString(), kBillFileExcelFilter});
    // Cancelling the dialog gives an empty name and keeps the path already entered.
    if (!file.isEmpty()) Text1[0]->setText(QDir::toNativeSeparators(file));
}

void frm打印文件导出::Command3_Click()
{
    // The folder is chosen by picking a file inside it; folderOfChosenFile turns that file into
    // the folder text.
    const QString file = ChooseOpenFile(this, {Text1[1]->text(), QString(), kBillFileExcelFilter});
    if (!file.isEmpty()) Text1[1]->setText(folderOfChosenFile(file));
}

void frm打印文件导出::Command7_Click()
{
    const BillFileSettingLines lines = {Text1[0]->text(), Text1[1]->text(), Text3->text(), Text4->text(),
                                        Text9->text(),    Text10->text(),   Text11->text(), Text7->text()};
    if (!saveBillFileSettings(lines)) MsgBox(QStringLiteral("无法保存票据模板文件.ini"), vb::vbExclamation);
    // Does not depend on whether saving worked, as the export reads the paths from the text boxes
    // and not from the settings file.
    if (!Text1[0]->text().isEmpty() && !Text1[1]->text().isEmpty()) Command4->setEnabled(true);
}

void frm打印文件导出::Command4_Click()
{
    RunHandler([this] {
        // Open lists and the settings panel are closed before the checks, so they do not cover the
        // form while messages appear.
        for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(List2), static_cast<QWidget*>(List3),
                           static_cast<QWidget*>(Picture2)})
            w->hide();
        if (!QFileInfo::exists(Text1[0]->text())) {
            MsgBox(QStringLiteral("未找到 ") + Text1[0]->text() + QStringLiteral(" 模板文件，请核对"));
            return;
        }
        // A folder made here holds payers' details: its owner's alone.
        if (!QFileInfo(Text1[1]->text()).isDir() && !MakePrivateFolder(Text1[1]->text())) {
            MsgBox(QStringLiteral("无法建立导出文件保存文件夹：") + Text1[1]->text());
            return;
        }
        // The reason has already been shown, and the buttons for the following steps stay as they
        // were.
        if (!导出文件()) return;
        MsgBox(QStringLiteral("打印文件已保存为：") + ExportFilePath + QStringLiteral("\r\n\r\n您可以在票据打印软件中用该文件打印票据了"));
        // From here on ExportFilePath names a written file, which browsing and finishing rely on.
        Command5->setEnabled(true);
        Command1->setEnabled(true);
    });
}

void frm打印文件导出::Command5_Click()
{
    if (!OpenWithDesktop(ExportFilePath)) MsgBox(QStringLiteral("无法打开 ") + ExportFilePath);
}

void frm打印文件导出::Command1_Click()
{
    RunHandler([this] {
        // The books are read again on every click, so the free counts are current when the panel
        // opens.
        LoadReceiptBooks();
        Picture6->show();
        Picture6->raise();
    });
}

void frm打印文件导出::Command9_Click() { reject(); }

QString frm打印文件导出::chosenBook() const
{
    // An entry reads "book number, blank, type name" and the part before the first blank is taken:
    // "0012 X" gives "0012". A book number must therefore not contain a blank itself.
    return Combo1->ListIndex() < 0 ? QString() : Combo1->Text().section(u' ', 0, 0);
}

void frm打印文件导出::LoadReceiptBooks()
{
    Combo1->Clear();
    // The free count travels as item data, from which Combo1_Click shows it and which
    // Command12_Click updates after voiding.
    for (const data::receipts::ReceiptBook& book : data::receipts::LoadReceiptBooks(db(), currentUser().gDeptCode, ReceiptTypeCode))
        Combo1->AddItem(book.bookNo + u' ' + ReceiptTypeName, book.freeCount);
    // No book is preselected, so the user has to choose one before Command10_Click goes on.
    Combo1->setListIndex(-1);
}

void frm打印文件导出::fillFreeList(ListBox& list)
{
    WaitCursor wait;
    list.Clear();
    // The receipt's ID is stored with its number as item data; confirming, voiding and picking in
    // the number editor read it from there.
    for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), chosenBook())) list.AddItem(r.number, r.id);
    if (list.ListCount() > 0) list.setListIndex(0);
}

void frm打印文件导出::LoadFreeNumbers() { fillFreeList(*List4); }
void frm打印文件导出::LoadBatchFreeNumbers() { fillFreeList(*List6); }

void frm打印文件导出::Combo1_Click()
{
    // An index below 0 means that no book is selected, as after LoadReceiptBooks, and there is
    // nothing to list.
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        Label1_7->setText(QStringLiteral("票据剩余张数：") + Combo1->ItemData(Combo1->ListIndex()).toString());
        LoadFreeNumbers();
    });
}

void frm打印文件导出::Command11_Click() { billFileDropUnder(List4, Text16); }

void frm打印文件导出::List4_Click()
{
    if (List4->ListIndex() < 0) return;
    Text16->setText(List4->Text());
    List4->hide();
    // Voiding opens only after a pick, because Command12_Click takes the receipt from the
    // selection in List4.
    Command12->setEnabled(true);
}

bool frm打印文件导出::deletePrintFile()
{
    // True means that no print file is in the way: none was exported, it is already gone, or it
    // has just been removed. The conditions run from left to right, so the removal is tried last.
    if (ExportFilePath.isEmpty() || !QFileInfo::exists(ExportFilePath) || QFile::remove(ExportFilePath)) return true;
    MsgBox(ExportFilePath + QStringLiteral("导出的打印文件打开之中，无法删除，请先关闭"));
    return false;
}

void frm打印文件导出::Command10_Click()
{
    if (Combo1->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择票据簿"));
        return;
    }
    RunHandler([this] {
        // A batch gets its numbers assigned here and stays open for corrections, to be confirmed
        // by Command13. A single invoice is confirmed and closes the dialog.
        if (!batchFlag.isEmpty()) {
            LoadBatchFreeNumbers();
            std::vector<data::receipts::FreeReceipt> free;
            for (int i = 0; i < List6->ListCount(); ++i) free.push_back({List6->List(i), List6->ItemData(i).toLongLong()});
            // This ends the editing of payers and opens the editing of numbers: MSFlexGrid1_Click
            // accepts column 1 only under "pcl" and column 5 only under "pclok".
            batchFlag = QStringLiteral("pclok");
            Picture6->hide();
            // NextBatchRow is the grid row to continue from. Row 1 gives (1 - 1) / 5 = 0, the
            // first invoice; row 11 gives 10 / 5 = 2, the third.
            const int first = (NextBatchRow - 1) / kBatchRowsPerInvoice;
            const int stop = AssignBatchNumbers(invoices_, first, chosenBook(), free);
            for (int i = first; i < stop; ++i) showNumberPicture(i + 1);
            // The book ran out before the batch did. If it served two of four invoices, stop is 2
            // and the next row is 2 * 5 + 1 = 11, so the next click continues with the third
            // invoice and keeps the numbers already given.
            if (stop < int(invoices_.size())) {
                NextBatchRow = stop * kBatchRowsPerInvoice + 1;
                MsgBox(Combo1->Text() + QStringLiteral(" 的票据已经用完，请选择另外的票据簿"));
                Picture6->show();
                Picture6->raise();
                // Moves on to the following book if there is one; the user still has to press the
                // button again.
                if (Combo1->ListIndex() < Combo1->ListCount() - 1) Combo1->setListIndex(Combo1->ListIndex() + 1);
            }
            return;
        }
        if (List4->ListIndex() < 0) {
            MsgBox(QStringLiteral("请选择票据"));
            return;
        }
        // Comes before the receipt is confirmed, so a print file that is still open elsewhere
        // stops the step with nothing written to the database.
        if (!deletePrintFile()) return;
        const qint64 id = List4->ItemData(List4->ListIndex()).toLongLong();
        const std::optional<QString> number = data::receipts::ConfirmReceipt(db(), id, Text2->text());
        if (!number) {
            MsgBox(QStringLiteral("这张票据已经被使用或作废，请选择其他票据"));
            // Loads the list again so that the user chooses among receipts that are free now; the
            // dialog stays open.
            LoadFreeNumbers();
            return;
        }
        // Filled before accept(), so the result is in place when the dialog closes.
        receipt_ = {chosenBook(), *number, id};
        MsgBox(QStringLiteral("打印处理完成！"));
        accept();
    });
}

void frm打印文件导出::Command12_Click()
{
    if (MsgBox(QStringLiteral("确定要作废 ") + Text16->text() + QStringLiteral(" 这张票据？"), vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    RunHandler([this] {
        const qint64 id = List4->ItemData(List4->ListIndex()).toLongLong();
        if (!data::receipts::VoidReceipt(db(), id, currentUser().gUserId, Now()))
            MsgBox(QStringLiteral("这张票据已经被使用或作废，未作废"));
        // Done after a failed attempt too, since that shows the list to be out of date. The new
        // length of the list then corrects the count kept in Combo1 and the one on the label.
        LoadFreeNumbers();
        Combo1->setItemData(Combo1->ListIndex(), List4->ListCount());
        Label1_7->setText(QStringLiteral("票据剩余张数：") + QString::number(List4->ListCount()));
        // Clearing the box and disabling the button makes the user pick another receipt before
        // voiding again.
        Text16->clear();
        Command12->setEnabled(false);
    });
}

void frm打印文件导出::Command13_Click()
{
    // An empty text means that the batch can be confirmed; otherwise the message is shown before
    // the database is touched.
    if (const QString problem = batchConfirmationProblem(invoices_); !problem.isEmpty()) {
        MsgBox(problem);
        return;
    }
    RunHandler([this] {
        // A result above 0 is the number of the invoice, counted from 1, whose receipt was taken;
        // 0 lets the step go on.
        if (const int taken = data::receipts::ConfirmBatchReceipts(db(), batchConfirmations(invoices_)); taken > 0) {
            MsgBox(QStringLiteral("第%1份发票的票据已经被使用或作废，请重新选择票据编号").arg(taken));
            return;
        }
        // If the file cannot be deleted, the dialog stays open without a result, and the next
        // click runs the confirmation again.
        if (!deletePrintFile()) return;
        batchResult_ = kBillFileBatchDone;
        MsgBox(QStringLiteral("打印处理完成！"));
        accept();
    });
}

void frm打印文件导出::showPayerPicture(int invoice)
{
    // The first row of the invoice's block: invoice 1 gives 5 - 4 = 1, invoice 2 gives 10 - 4 = 6.
    // The 4 is one less than kBatchRowsPerInvoice and has to change with it, here and in the two
    // methods below.
    const int row = invoice * kBatchRowsPerInvoice - 4;
    MSFlexGrid1->setCellPicture(row, 1, payerPicture(DataToPicture8(invoices_[size_t(invoice - 1)])));
    MSFlexGrid1->setCellPictureAlignment(row, 1, 4);
}

void frm打印文件导出::showNumberPicture(int invoice)
{
    // The picture goes into the first of the five merged cells, and calling this again after an
    // edit replaces it.
    const int row = invoice * kBatchRowsPerInvoice - 4;
    MSFlexGrid1->setCellPicture(row, 5, numberPicture(DataToPicture11(invoices_[size_t(invoice - 1)])));
    MSFlexGrid1->setCellPictureAlignment(row, 5, 4);
}

void frm打印文件导出::placeEditor(QFrame& editor, int invoice, int col)
{
    MSFlexGrid1->setRow(invoice * kBatchRowsPerInvoice - 4);
    MSFlexGrid1->setCol(col);
    // The cell's position is asked for in the coordinates of the editor's parent, the viewport,
    // after the row has been set to the first one of the block.
    editor.move(CellRectIn(*MSFlexGrid1, MSFlexGrid1->row(), col, *editor.parentWidget()).topLeft());
    // 票据冲突 and Picture9_Click rely on this number to find the invoice being edited.
    editedInvoice = invoice;
    editor.show();
    editor.raise();
}

void frm打印文件导出::MSFlexGrid1_Click()
{
    for (QWidget* w : {static_cast<QWidget*>(List3), static_cast<QWidget*>(List5), static_cast<QWidget*>(List6)}) w->hide();
    const int row = MSFlexGrid1->row();
    const int invoice = MSFlexGrid1->textMatrix(row, 0).toInt();
    // The heading has no number in column 0, so toInt() gives 0 and the click is ignored. Any of
    // an invoice's five rows will do: row 8 holds a 2 and leads to invoices_[1].
    if (row < 1 || invoice < 1) return;
    const BatchInvoice& inv = invoices_[size_t(invoice - 1)];
    if (MSFlexGrid1->col() == 1 && batchFlag == u"pcl") {
        const PayerFields fields = DataToPicture8(inv);
        for (size_t i = 0; i < fields.size(); ++i) Text15[i]->setText(fields[i]);
        placeEditor(*Picture8, invoice, 1);
    } else if (MSFlexGrid1->col() == 5 && batchFlag == u"pclok") {
        const NumberFields fields = DataToPicture11(inv);
        Text17[0]->setText(fields.receiptNo);
        Text17[1]->setText(fields.actualReceiptNo);
        // The editor shows only the numbers, so the receipt's ID is kept beside it until the entry
        // is accepted.
        Text17Tag = fields.receiptId;
        placeEditor(*Picture11, invoice, 5);
    }
}

void frm打印文件导出::hideEditors()
{
    // The lists go with the editors, because a list left open would write into a box that is no
    // longer visible.
    for (QWidget* w : {static_cast<QWidget*>(Picture8), static_cast<QWidget*>(Picture11), static_cast<QWidget*>(List3),
                       static_cast<QWidget*>(List5), static_cast<QWidget*>(List6)})
        w->hide();
}

void frm打印文件导出::MSFlexGrid1_Scroll() { hideEditors(); }

void frm打印文件导出::List6_Click()
{
    // The list is also filled while no number editor is open, and then there is no box to take the
    // choice.
    if (List6->ListIndex() < 0 || !Picture11->isVisible()) return;
    const QString picked = List6->Text();
    // On a conflict the list stays open and the editor keeps its former number, so another one can
    // be picked straight away.
    if (票据冲突(picked)) {
        MsgBox(picked + QStringLiteral("号票据已经被选择，请选择其他编号票据"));
        return;
    }
    Text17[0]->setText(picked);
    // Number and ID change together; otherwise the invoice would carry the ID of a different
    // receipt.
    Text17Tag = List6->ItemData(List6->ListIndex()).toString();
    List6->hide();
}

void frm打印文件导出::Picture9_Click(int index)
{
    // editedInvoice is an index plus one, and this check keeps the access below within invoices_.
    if (editedInvoice < 1 || editedInvoice > int(invoices_.size())) return;
    BatchInvoice& inv = invoices_[size_t(editedInvoice - 1)];
    switch (index) {
    case 0:
        // Only the accept buttons write to invoices_. The picture is drawn again from the changed
        // invoice, since the grid holds a copy of the old image.
        inv.PayerKind = Text15[0]->text();
        inv.PayerPhone = Text15[1]->text();
        inv.PayerName = Text15[2]->text();
        inv.PayerIdType = Text15[3]->text();
        inv.PayerIdNumber = Text15[4]->text();
        showPayerPicture(editedInvoice);
        hideEditors();
        break;
    case 1:
    case 6:
        // Nothing typed has reached invoices_ yet, so cancelling only needs to hide the editor.
        hideEditors();
        break;
    case 2:
        // One list is closed before the other opens, so the two never overlap in the payer editor.
        List3->hide();
        billFileDropUnder(List5, Text15[0]);
        break;
    case 3:
        List5->hide();
        // Marks the batch editor as the target before the list opens; the button beside Text7 sets
        // the opposite.
        List3->setProperty("pcl", true);
        billFileDropUnder(List3, Text15[3]);
        break;
    case 4:
        RunHandler([this] {
            // Usually filled already by Command10_Click; it is loaded here only if empty, which
            // saves a query each time the list opens.
            if (List6->ListCount() == 0) LoadBatchFreeNumbers();
            billFileDropUnder(List6, Text17[0]);
        });
        break;
    case 5:
        inv.ReceiptNo = Text17[0]->text();
        inv.ActualReceiptNo = Text17[1]->text();
        inv.ReceiptId = Text17Tag;
        inv.BookNo = chosenBook();
        showNumberPicture(editedInvoice);
        hideEditors();
        break;
    default:
        break;
    }
}
