#include "receipts/vat_device/frm百旺增值税发票打印.h"

#include "data/claims/ActDriver.h"
#include "data/claims/ClaimHold.h"
#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/Twips.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/grid/CellEditor.h"
#include "platform/db/Transaction.h"
#include "receipts/vat_device/DeviceName.h"
#include "data/invoices/RequestSerialData.h"
#include "receipts/vat_device/SignerDefaults.h"
#include "receipts/vat_device/TaxDeviceLibrary.h"
#include "receipts/vat_device/TaxSettingsData.h"
#include "receipts/vat_device/WorkstationKey.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QGridLayout>
#include <QTimer>

using namespace vat_device;

namespace {

const QString kVdTitle = QStringLiteral("系统提示");
constexpr int kVdLineRows = 7;     // heading, five lines, totals
constexpr int kVdTotalsRow = 6;
constexpr int kVdCellMargin = 120;   // twips beside a cell's text

// A failure of the device or of the database: "错误代码：", the number, "错误描述：" and the description.
ErrorBox vdErrorBox()
{
    return {[](long n, const QString& d) { return QStringLiteral("错误代码：%1 错误描述：").arg(n) + d; }, vb::vbInformation,
            kVdTitle};
}

// A line's amount shown as the totals row shows its own, "0.00": a negative invoice hands its
// lines' amounts over as plain numbers ("-100"). The device gets them as handed over.
QString vdAmountCell(const QString& handed)
{
    const std::optional<Money> amount = Money::parse(handed);
    return amount ? amount->format(2) : handed;
}

} // namespace

bool vat_device::IsVatInvoiceOutcomeMode(const QString& mode)
{
    return mode == QStringLiteral("前台收款") || mode == QStringLiteral("票据调换") || mode == QStringLiteral("内换票处理") ||
           mode == QStringLiteral("大业主收款");
}

frm百旺增值税发票打印::frm百旺增值税发票打印(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("增值税发票打印"));
    buildControls();
    Form_Load();
}

void frm百旺增值税发票打印::buildControls()
{
    Picture1 = named(new QWidget(this), "Picture1");
    static const char* captions[] = {"发票类型", "发票代码", "发票号码", "开票日期", "收款人",
                                     "复核人",   "开票人",   "备注",     "价税合计", "开票类型"};
    for (int i = 0; i < 10; ++i) Text1[size_t(i)] = named(new QLineEdit(Picture1), "Text1", i);
    MSFlexGrid1 = named(new FlexGrid(Picture1), "MSFlexGrid1");
    MSFlexGrid2 = named(new FlexGrid(Picture1), "MSFlexGrid2");
    MSFlexGrid3 = named(new FlexGrid(Picture1), "MSFlexGrid3");
    Text5 = named(new QLineEdit(Picture1), "Text5");
    Text6 = named(new QLineEdit(Picture1), "Text6");
    Label3 = named(new QLabel(QStringLiteral("重要提示：在打印发票过程中请仔细阅读弹出对话框的提示内容，并根据实际情况做出正确的操作！"),
                              Picture1),
                   "Label3");
    Label3->setWordWrap(true);
    Command2 = named(new QPushButton(QStringLiteral("发票打印"), Picture1), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("发票重打"), Picture1), "Command3");
    Command8 = named(new QPushButton(QStringLiteral("发票作废"), Picture1), "Command8");
    Command4 = named(new QPushButton(QStringLiteral("打印机设置"), Picture1), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("打印页边距设置"), Picture1), "Command5");
    Command1 = named(new QPushButton(QStringLiteral("关闭"), Picture1), "Command1");

    form::Fields fields;
    fields.add(QString::fromUtf8(captions[0]), Text1[0]).add(QString::fromUtf8(captions[1]), Text1[1])
        .add(QString::fromUtf8(captions[2]), Text1[2]).next();
    fields.add(QString::fromUtf8(captions[3]), Text1[3]).add(QString::fromUtf8(captions[9]), Text1[9])
        .add(QString::fromUtf8(captions[8]), Text1[8]).next();
    fields.add(QString::fromUtf8(captions[4]), Text1[4]).add(QString::fromUtf8(captions[5]), Text1[5])
        .add(QString::fromUtf8(captions[6]), Text1[6]).next();
    fields.add(QString::fromUtf8(captions[7]), Text1[7], 3);
    form::column(Picture1, {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, fields.layout(), form::stretch, Label3,
                            form::row({Command2, Command3, Command8, form::stretch, Command4, Command5, Command1})});

    Picture3 = named(new QFrame(this), "Picture3");
    Picture3->setFrameShape(QFrame::Box);
    Picture3->setAutoFillBackground(true);
    for (int i = 0; i < 2; ++i) {
        Text4[size_t(i)] = named(new QLineEdit(Picture3), "Text4", i);
        Text3[size_t(i)] = named(new QLineEdit(Picture3), "Text3", i);
    }
    Text2 = named(new QLineEdit(Picture3), "Text2");
    Command6 = named(new QPushButton(QStringLiteral("保存"), Picture3), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("关闭"), Picture3), "Command7");
    Image1 = named(new QToolButton(Picture3), "Image1");
    Image1->setText(QStringLiteral("×"));
    Image1->setAutoRaise(true);
    auto* panelTitle = new QLabel(QStringLiteral("打印页边距设置"), Picture3);
    form::Fields panel;
    panel.add(QStringLiteral("开票部门"), Text4[0]).next();
    panel.add(QStringLiteral("开票终端地点"), Text4[1]).next();
    panel.add(QStringLiteral("当前打印机"), Text2).next();
    panel.add(QStringLiteral("打印页上边距"), {Text3[0], new QLabel(QStringLiteral("（整数，可正负）"), Picture3)}).next();
    panel.add(QStringLiteral("打印页左边距"), {Text3[1], new QLabel(QStringLiteral("（整数，可正负）"), Picture3)});
    form::column(Picture3, {form::row({panelTitle, form::stretch, Image1}), panel.layout(),
                            form::row({form::stretch, Command6, Command7})});

    auto* layout = new QGridLayout(this);
    layout->addWidget(Picture1, 0, 0);
    layout->addWidget(Picture3, 0, 0, Qt::AlignCenter);

    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}, {Command8, [this] { Command8_Click(); }},
                    {Command4, [this] { Command4_Click(); }}, {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}, {Command7, [this] { Command7_Click(); }},
                    {Image1, [this] { Command7_Click(); }}});
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    connect(Text5, &QLineEdit::returnPressed, this, [this] { Text5_KeyPress(13); });
    connect(Text6, &QLineEdit::returnPressed, this, [this] { Text6_KeyPress(13); });
    for (QPushButton* b : {Command1, Command2, Command3, Command8, Command4, Command5, Command6, Command7}) b->setAutoDefault(false);
    form::setStartingSize(*this, {1000, 700});
}

void frm百旺增值税发票打印::Form_Load()
{
    for (QLineEdit* t : Text1) {
        t->clear();
        t->setReadOnly(true);
    }
    for (int i : {4, 5, 6, 7}) Text1[size_t(i)]->setReadOnly(false);
    setButtons(false, false, false);
    MSFlexGrid2->setRows(kVdLineRows);
    MSFlexGrid2->setCols(9);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(0);
    static const char* headings[] = {"项目", "规格型号", "单位", "数量", "单价", "金额", "税率", "税额", ""};
    for (int c = 0; c < 9; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, QString::fromUtf8(headings[c]));
        MSFlexGrid2->setColAlignment(c, flex::AlignCenterCenter);
    }
    MSFlexGrid2->setColWidth(8, 0);
    MSFlexGrid2->setTextMatrix(kVdTotalsRow, 0, QStringLiteral("合计"));
    MSFlexGrid2->setFixedHeight(twipsToPixels(kVdLineRows * MSFlexGrid2->rowHeight(1)) + 4);
    InitBuyerGrid();
    InitSellerGrid();
    Text5->hide();
    Text6->hide();
    Picture3->hide();
}

void frm百旺增值税发票打印::InitPartyGrid(FlexGrid* grid, const QString& title)
{
    grid->setRows(4);
    grid->setCols(3);
    grid->setFixedRows(0);
    grid->setFixedCols(1);
    grid->setMergeCells(flex::MergeRestrictColumns);
    grid->setMergeCol(0, true);
    grid->setColWidth(1, 2000);
    grid->setColWidth(2, 8000);
    grid->setColAlignment(2, flex::AlignLeftCenter);
    grid->setFixedAlignment(0, flex::AlignCenterCenter);
    static const char* rows[] = {"名称", "纳税人识别号", "地址及电话", "开户行及账号"};
    for (int r = 0; r < 4; ++r) {
        grid->setTextMatrix(r, 0, title);
        grid->setTextMatrix(r, 1, QString::fromUtf8(rows[r]));
        grid->setTextMatrix(r, 2, QString());
    }
    // The block is its four rows; the lines grid takes the spare height.
    grid->setFixedHeight(twipsToPixels(4 * grid->rowHeight(0)) + 4);
}

void frm百旺增值税发票打印::InitBuyerGrid() { InitPartyGrid(MSFlexGrid1, QStringLiteral("购买方")); }
void frm百旺增值税发票打印::InitSellerGrid() { InitPartyGrid(MSFlexGrid3, QStringLiteral("销售方")); }

void frm百旺增值税发票打印::prepare(const VatInvoicePreparation& p)
{
    if (p.lines.size() > size_t(kVatInvoiceMaxLines)) throw std::invalid_argument("an invoice has at most five lines");
    preparation_ = p;
    Text1[0]->setText(p.invoiceType);
    Text1[3]->setText(p.issueDate);
    Text1[4]->setText(p.payee);
    Text1[5]->setText(p.checker);
    Text1[6]->setText(p.issuer);
    Text1[7]->setText(p.remark);
    Text1[8]->setText(p.totalWithTax);
    Text1[9]->setText(IssueKindText(p.kind));
    for (int r = 0; r < 4; ++r) MSFlexGrid1->setTextMatrix(r, 2, p.buyer[size_t(r)]);
    for (size_t k = 0; k < p.lines.size(); ++k) {
        const vat_device::InvoiceLine& l = p.lines[k];
        const QString cells[] = {l.name, l.model, l.unit, l.quantity, l.unitPrice, vdAmountCell(l.amount), l.taxRate, l.tax, l.goodsCode};
        for (int c = 0; c < 9; ++c) MSFlexGrid2->setTextMatrix(int(k) + 1, c, cells[c]);
    }
    MSFlexGrid2->setTextMatrix(kVdTotalsRow, 5, p.totalAmount);
    MSFlexGrid2->setTextMatrix(kVdTotalsRow, 7, p.totalTax);
    // Every figure whole on screen: a unit price to eight places is wider than the default column.
    GrowColumnWidthsIn(*MSFlexGrid2, windowTextMeasure(*MSFlexGrid2), kVdCellMargin, 0, 7);
}

void frm百旺增值税发票打印::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm百旺增值税发票打印::Form_Activate()
{
    if (activated_) return;
    activated_ = true;
    RunHandler([this] {
        setWindowState(windowState() | Qt::WindowMaximized);
        if (!LoadWorkstationKey()) {
            box({QStringLiteral("开票部门【") + currentUser().gDeptName + QStringLiteral("】"),
                 QStringLiteral("对应的税控钥匙在当前电脑上未被激活！"), QStringLiteral("请与系统管理员联系！")});
            setButtons(false, false, false);
            return;
        }
        if (!LoadTaxpayerSettings()) {
            setButtons(false, false, false);
            return;
        }
        QApplication::processEvents();
        QueryCurrentInvoiceNo();
        QApplication::processEvents();
        LoadSignerDefaults();
        QApplication::processEvents();
    });
}

QString frm百旺增值税发票打印::GetHardDiskInfo(int drive, int selector) { return vat_device::GetHardDiskInfo(drive, selector); }

bool frm百旺增值税发票打印::LoadWorkstationKey()
{
    bool found = false;
    RunHandler(
        [&] {
            context_.DiskId = GetHardDiskInfo(0, 2);
            const std::optional<WorkstationKeyRow> row = FindCurrentKeyRow(db(), currentUser().gDeptCode, context_.DiskId);
            if (!row) return;
            context_.TaxKeyId = row->keyId;
            context_.TaxKeyPassword = row->keyPassword;
            found = true;
        },
        vdErrorBox());
    return found;
}

bool frm百旺增值税发票打印::LoadTaxpayerSettings()
{
    const std::optional<TaxpayerSettings> s = LoadTaxpayerSettingsRow(db());
    if (!s) {
        // Without the server and the seller nothing can be issued; the row is kept outside the program.
        box({QStringLiteral("开票服务器及纳税人信息没有设置！")});
        return false;
    }
    context_.ServerDomain = s->ServerDomain;
    context_.ServerPort = s->ServerPort;
    context_.SellerTaxId = s->SellerTaxId;
    context_.SellerName = s->SellerName;
    context_.SellerAddrPhone = s->SellerAddrPhone;
    context_.SellerBankAccount = s->SellerBankAccount;
    MSFlexGrid3->setTextMatrix(0, 2, s->SellerName);
    MSFlexGrid3->setTextMatrix(1, 2, s->SellerTaxId);
    MSFlexGrid3->setTextMatrix(2, 2, s->SellerAddrPhone);
    MSFlexGrid3->setTextMatrix(3, 2, s->SellerBankAccount);
    return true;
}

int frm百旺增值税发票打印::box(const QStringList& lines, int style)
{
    return MsgBox(lines.join(QStringLiteral("\r\n")), style, kVdTitle);
}

void frm百旺增值税发票打印::setButtons(bool print, bool reprint, bool voiding)
{
    Command2->setEnabled(print);
    Command3->setEnabled(reprint);
    Command8->setEnabled(voiding);
}

std::optional<QString> frm百旺增值税发票打印::exchange(const QString& request)
{
    std::optional<QString> reply;
    RunHandler([&] { reply = TaxDeviceLibrary::PostAndRecvEx(request, TaxDeviceTimeLimit()); }, vdErrorBox());
    return reply;
}

bool frm百旺增值税发票打印::SendServerParams()
{
    QString request;
    try {
        request = BuildServerParamsRequest(context_);
    } catch (const TaxRequestRefused& e) {
        box({e.message()});
        return false;
    }
    const std::optional<QString> reply = exchange(request);
    if (!reply) return false;
    if (!IsSuccessReply(*reply)) {
        box({QStringLiteral("参数设置报文返回错误信息："), QStringLiteral("【") + ParseReturnMsg(*reply) + QStringLiteral("】")});
        return false;
    }
    return true;
}

void frm百旺增值税发票打印::QueryCurrentInvoiceNo()
{
    if (!SendServerParams()) {
        box({QStringLiteral("获取税控服务器信息失败！"), QStringLiteral("请检查是否插入税控钥匙！"),
             QStringLiteral("税控钥匙标识是【") + context_.TaxKeyId + QStringLiteral("】")});
        setButtons(false, false, false);
        return;
    }
    std::optional<QString> reply;
    try {
        reply = exchange(BuildQueryRequest(context_, DeviceTypeCode(Text1[0]->text())));
    } catch (const TaxRequestRefused& e) {
        box({e.message()});
    }
    const bool ok = reply && IsSuccessReply(*reply) && ParseCurrentInvoiceNo(*reply, context_);
    if (ok) {
        Text1[1]->setText(context_.InvoiceCode);
        Text1[2]->setText(context_.InvoiceNumber);
    } else {
        if (reply)
            box({QStringLiteral("查询当前未开票号报文返回错误信息："), QStringLiteral("【") + ParseReturnMsg(*reply) + QStringLiteral("】"),
                 QString(), QStringLiteral("请关闭发票打印画面，重新调用打印画面！")});
        Text1[1]->clear();
        Text1[2]->clear();
    }
    setButtons(ok, false, false);
}

bool frm百旺增值税发票打印::SendPrintMargins()
{
    const std::optional<WorkstationKeyRow> row = FindCurrentKeyRow(db(), currentUser().gDeptCode, context_.DiskId);
    if (!row) {
        box({QStringLiteral("当前电脑的税控钥匙设置已被删除，无法读取打印页边距！")});
        return false;
    }
    std::optional<qint64> margins[2];
    const QString texts[2] = {row->topMargin, row->leftMargin};
    for (int i = 0; i < 2; ++i) {
        margins[i] = MarginForDevice(texts[i]);
        if (!margins[i] || *margins[i] < -32768 || *margins[i] > 32767) {
            box({QStringLiteral("打印页边距【") + texts[i] + QStringLiteral("】超出范围（-32768～32767）！")});
            return false;
        }
    }
    const std::optional<QString> reply = exchange(BuildMarginsRequest(DeviceTypeCode(Text1[0]->text()), *margins[0], *margins[1]));
    if (!reply) return false;
    if (!IsSuccessReply(*reply)) {
        box({QStringLiteral("打印页边距设置报文返回错误信息："), QStringLiteral("【") + ParseReturnMsg(*reply) + QStringLiteral("】")});
        return false;
    }
    return true;
}

QString frm百旺增值税发票打印::NewRequestSerial(const QString& typeCode, const data::invoices::RequestCompletion& intended)
{
    QString serial;
    claimId_ = 0;
    claimRefused_ = false;
    data::invoices::DeviceRequestClaim claim{preparation_.claimRows, data::claims::ThisRunHolder(currentUser().gUserName),
                             int(std::chrono::duration_cast<std::chrono::seconds>(TaxDeviceTimeLimit()).count()),
                             preparation_.mode, preparation_.storeContent};
    std::vector<data::claims::ActClaim> holding;
    data::receipts::RowsTaken taken;
    RunHandler([&] {
                   const auto made = data::invoices::ClaimDeviceRequest(db(), currentUser().gDeptCode, typeCode, Today().year(), intended,
                                                        context_.DiskId, claim);
                   if (const auto* refused = std::get_if<data::receipts::ClaimRefused>(&made)) {
                       claimRefused_ = true;
                       holding = refused->claims;
                       taken = refused->taken;
                       return;
                   }
                   serial = std::get<data::invoices::ClaimedRequest>(made).serial;
                   claimId_ = std::get<data::invoices::ClaimedRequest>(made).claimId;
               },
               {[](long n, const QString& d) {
                    return QStringLiteral("发票请求流水号函数出错！\r\n错误代码: %1 错误描述: ").arg(n) + d;
                },
                vb::vbInformation, kVdTitle});
    if (!holding.empty())
        box({data::claims::ClaimedRefusalText(holding), QStringLiteral("本次发票未开具，切勿重复开具！")}, vb::vbExclamation);
    if (!taken.empty()) {
        // Nothing is left to invoice as asked: the opener names what was taken and reads it again.
        outcome_ = VatInvoiceOutcome{};
        outcome_->taken = std::move(taken);
        closing_ = true;
        reject();
    }
    return serial;
}

void frm百旺增值税发票打印::LoadSignerDefaults()
{
    const SignerDefaults d = ReadSignerDefaults();
    if (!d.DefaultPayee.isEmpty()) Text1[4]->setText(d.DefaultPayee);
    if (!d.DefaultChecker.isEmpty()) Text1[5]->setText(d.DefaultChecker);
    if (!d.DefaultIssuer.isEmpty()) Text1[6]->setText(d.DefaultIssuer);
}

IssueInvoice frm百旺增值税发票打印::readInvoice() const
{
    IssueInvoice inv;
    inv.kind = preparation_.kind;
    inv.reversedCode = preparation_.reversedCode;
    inv.reversedNumber = preparation_.reversedNumber;
    // The buyer as the user may have edited it in its grid; the lines and totals as handed over,
    // never read back from the cells that show them.
    for (int r = 0; r < 4; ++r) inv.buyer[size_t(r)] = MSFlexGrid1->textMatrix(r, 2);
    size_t n = 0;
    for (const vat_device::InvoiceLine& l : preparation_.lines)
        if (!l.name.isEmpty() && l.name != QStringLiteral("合计")) ++n;
    inv.lines.assign(preparation_.lines.begin(), preparation_.lines.begin() + qsizetype(n));
    inv.totalAmount = preparation_.totalAmount;
    inv.totalTax = preparation_.totalTax;
    inv.totalWithTax = preparation_.totalWithTax;
    inv.remark = Text1[7]->text();
    inv.payee = Text1[4]->text();
    inv.checker = Text1[5]->text();
    inv.issuer = Text1[6]->text();
    return inv;
}

QString frm百旺增值税发票打印::shownInvoice() const
{
    return QStringLiteral("【代码：") + Text1[1]->text() + QStringLiteral(" ， 号码：") + Text1[2]->text() + QStringLiteral("】");
}

QString frm百旺增值税发票打印::issuedInvoice() const
{
    return QStringLiteral("【代码：") + context_.InvoiceCode + QStringLiteral(" ， 号码：") + context_.InvoiceNumber + QStringLiteral("】");
}

void frm百旺增值税发票打印::Command2_Click()
{
    RunHandler([this] {
        BookNo.clear();
        hideEditors();
        if (preparation_.kind == IssueKind::Negative && (preparation_.reversedCode.isEmpty() || preparation_.reversedNumber.isEmpty())) {
            box({QStringLiteral("负数票开具必须给出原发票代码和原发票号码！")});
            return;
        }
        const std::optional<data::receipts::BlankReceipt> paper = data::receipts::FirstBlankReceipt(db(), Text1[2]->text());
        if (!paper) {
            MsgBox(QStringList{QStringLiteral("发票号码【") + Text1[2]->text() + QStringLiteral("】"),
                               QStringLiteral("未做票据入库及领用处理！"), QStringLiteral("请先进行发票入库及领用操作！")}
                       .join(QStringLiteral("\r\n")));
            setButtons(false, false, false);
            return;
        }
        ReceiptId = paper->id;
        BookNo = paper->bookNo;
        invoiceNumberTag_ = BookNo;
        box({QStringLiteral("请检查打印机是否已连接，并且电源已打开！")}, vb::vbExclamation);
        if (box({QStringLiteral("请检查当前打印的发票"), shownInvoice(), QStringLiteral("是否与打印机中的第一张发票号码一致？")},
                vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
        if (box({QStringLiteral("您确定要打印发票吗？")}, vb::vbYesNo | vb::vbQuestion) != vb::vbYes) return;
        if (!SendServerParams()) {
            box({QStringLiteral("获取税控服务器信息失败！"), QStringLiteral("请检查是否插入税控钥匙！"),
                 QStringLiteral("税控钥匙标识是【") + context_.TaxKeyId + QStringLiteral("】")});
            return;
        }
        if (!SendPrintMargins()) {
            box({QStringLiteral("打印页边距设置失败！请重新设置打印页边距！")});
            return;
        }
        const std::optional<QString> typeCode = IssueTypeCode(Text1[0]->text());
        if (!typeCode) {
            box({QStringLiteral("发票类型不正确！"), QStringLiteral("程序只支持百旺金赋增值税发票打印!")});
            return;
        }
        const IssueInvoice invoice = readInvoice();
        const std::optional<Money> totalAmount = Money::parse(invoice.totalAmount);
        const std::optional<Money> totalTax = Money::parse(invoice.totalTax);
        if (!totalAmount || !totalTax) {
            box({QStringLiteral("合计金额或合计税额不是有效的金额！")});
            return;
        }
        try {
            BuildIssueRequest(context_, *typeCode, invoice);   // refuses what the device cannot take before a serial is used
        } catch (const TaxRequestRefused& e) {
            box({e.message()});
            return;
        }
        const QString shownCode = Text1[1]->text();
        const QString shownNumber = Text1[2]->text();
        data::invoices::RequestCompletion done;
        done.bookNo = BookNo;
        done.invoiceCode = shownCode;
        done.invoiceNumber = shownNumber;
        done.issueKind = Text1[9]->text();
        done.negative = invoice.kind == IssueKind::Negative;
        done.reversedCode = invoice.reversedCode;
        done.reversedNumber = invoice.reversedNumber;
        done.totalAmount = *totalAmount;
        done.totalTax = *totalTax;
        QString refusal;   // the device's words when it refused
        data::claims::ActRoad road;
        road.db = [] () -> Db& { return db(); };
        road.by = currentUser().gUserName;
        road.hold = [](qint64 claimId) { return std::make_shared<data::claims::ClaimHold>(claimId, [] { return &db(); }); };
        road.dbFailed = [](const std::exception& e) { ReopenIfConnectionLost(e); };
        road.claim = [&](Db&) -> std::variant<qint64, std::vector<data::claims::ActClaim>> {
            context_.RequestSerial = NewRequestSerial(*typeCode, done);
            if (claimRefused_) return std::vector<data::claims::ActClaim>{};
            if (context_.RequestSerial.isEmpty()) {
                box({QStringLiteral("发票请求流水号生成失败，请重新打印！")});
                return std::vector<data::claims::ActClaim>{};
            }
            return claimId_;
        };
        road.send = [&](qint64 claimId) {
            const std::optional<QString> reply = exchange(BuildIssueRequest(context_, *typeCode, invoice));
            if (reply && !IsSuccessReply(*reply)) {
                refusal = ParseReturnMsg(*reply);
                return data::claims::ActReply::notSent();
            }
            // The device may have issued it: the request and its claim stay.
            if (!reply || !ParseIssuedInvoiceNo(*reply, context_)) return data::claims::ActReply::lost(QStringLiteral("税控设备开具结果不明"));
            done.at = Now();
            done.invoiceCode = context_.InvoiceCode;
            done.invoiceNumber = context_.InvoiceNumber;
            return data::claims::ActReply::answered(data::invoices::DeviceAnswerEntry(claimId, context_.RequestSerial, done));
        };
        const data::claims::ActOutcome issued = data::claims::DriveAct(road);
        using Outcome = data::claims::ActOutcome::Kind;
        switch (issued.kind) {
        case Outcome::Barred: return;
        // The row still names the invoice when the failure could not be recorded: the next open shows it to be checked.
        case Outcome::NotSent:
            box({QStringLiteral("发票开具报文返回错误信息："), QStringLiteral("【") + refusal + QStringLiteral("】"), QString(),
                 QStringLiteral("发票【") + shownNumber + QStringLiteral("】开具失败！")});
            return;
        case Outcome::Lost:
            box({QStringLiteral("发票请求流水号【") + context_.RequestSerial + QStringLiteral("】的开具结果不明！"),
                 QStringLiteral("请核对发票【代码：") + shownCode + QStringLiteral(" ， 号码：") + shownNumber +
                     QStringLiteral("】是否已经开具！")});
            setButtons(false, false, false);
            QueryCurrentInvoiceNo();
            return;
        default: break;
        }
        issuedOpen_ = true;
        held_ = issued.held;
        unrecorded_.reset();
        if (issued.kind == Outcome::NotRecorded || !issued.recorded.recordId) {
            unrecorded_ = data::invoices::PendingRequest{context_.RequestSerial, done};
            // Refused by the database, the answer is kept on its claim and listed for every workstation.
            const auto kept = data::claims::CarriedAnswerText([]() -> Db& { return db(); }, issued.claimId);
            box({QStringLiteral("发票") + issuedInvoice() + QStringLiteral("已开具，但开票记录未能保存！"),
                 kept ? *kept : QStringLiteral("请与系统管理员联系！")});
        }
        if (context_.InvoiceCode != shownCode || context_.InvoiceNumber != shownNumber) {
            box({QStringLiteral("税控设备开具的发票") + issuedInvoice(),
                 QStringLiteral("与打印机中的发票【代码：") + shownCode + QStringLiteral(" ， 号码：") + shownNumber +
                     QStringLiteral("】不一致，未打印！"),
                 QStringLiteral("请选择【发票作废】操作！")});
            setButtons(false, false, true);
            return;
        }
        printIssued(*typeCode, false);
    });
}

void frm百旺增值税发票打印::printIssued(const QString& typeCode, bool reprint)
{
    const std::optional<QString> reply =
        exchange(BuildPrintRequest(context_, typeCode, context_.InvoiceCode, context_.InvoiceNumber));
    if (!reply || !IsSuccessReply(*reply)) {
        if (reply)
            box({QStringLiteral("发票打印报文返回错误信息："), QStringLiteral("【") + ParseReturnMsg(*reply) + QStringLiteral("】"), QString(),
                 QStringLiteral("发票【") + context_.InvoiceNumber + QStringLiteral("】打印失败！"),
                 QStringLiteral("请选择【发票重打】或者【发票作废】操作！")});
        enterInDoubt();
        return;
    }
    if (box({QStringLiteral("请检查发票打印是否正确？"), QStringLiteral("如果正确，程序将继续做票据最终处理！"),
             QStringLiteral("如果不正确，请选择【发票重打】或者【发票作废】操作！")},
            vb::vbYesNo | vb::vbQuestion) != vb::vbYes) {
        enterInDoubt();
        return;
    }
    if (reprint) BookNo = invoiceNumberTag_;
    finish(QStringLiteral("打印成功"));
}

void frm百旺增值税发票打印::enterInDoubt() { setButtons(false, true, true); }

void frm百旺增值税发票打印::finish(const QString& result)
{
    issuedOpen_ = false;
    if (IsVatInvoiceOutcomeMode(preparation_.mode)) {
        outcome_ = VatInvoiceOutcome{BookNo, context_.InvoiceNumber, ReceiptId, result, {}};
        if (result == QStringLiteral("打印成功")) {
            outcome_->unrecorded = unrecorded_;
            outcome_->claimId = claimId_;
            outcome_->held = held_;
        }
    }
    held_.reset();
    closing_ = true;
    accept();
}

void frm百旺增值税发票打印::Command3_Click()
{
    RunHandler([this] {
        if (box({QStringLiteral("【发票重打】说明："), QStringLiteral("重新打印发票是指在【发票打印】过程中出现打印机等故障"),
                 QStringLiteral("但是与发票号码对应的纸质发票是完好的，"),
                 QStringLiteral("这种情况下可以使用【发票重打】，否则使用【发票作废】！"), QString(),
                 QStringLiteral("您确定要重新打印发票吗？")},
                vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
        const std::optional<QString> typeCode = IssueTypeCode(Text1[0]->text());
        if (!typeCode) {
            box({QStringLiteral("发票类型不正确！")});
            return;
        }
        if (!SendPrintMargins()) {
            box({QStringLiteral("打印页边距设置失败！请重新设置打印页边距！")});
            return;
        }
        printIssued(*typeCode, true);
    });
}

void frm百旺增值税发票打印::Command8_Click()
{
    RunHandler([this] {
        if (box({QStringLiteral("【发票作废】说明："), QStringLiteral("发票作废是指在【发票打印】过程中出现卡纸等故障，"),
                 QStringLiteral("导致当前发票号码的纸质发票打印作废！"),
                 QStringLiteral("这种情况下可以使用【发票作废】，否则使用【发票重打】！"), QString(),
                 QStringLiteral("您确定要作废当前发票吗？")},
                vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
        const std::optional<QString> typeCode = IssueTypeCode(Text1[0]->text());
        if (!typeCode) {
            box({QStringLiteral("发票类型不正确！")});
            return;
        }
        if (box({QStringLiteral("当前已开具发票："), issuedInvoice(), QString(), QStringLiteral("您确定要作废当前已开具的发票吗？")},
                vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
        QString request;
        try {
            request = BuildVoidRequest(context_, *typeCode, context_.InvoiceCode, context_.InvoiceNumber,
                                       MSFlexGrid2->textMatrix(kVdTotalsRow, 5), Text1[6]->text());
        } catch (const TaxRequestRefused& e) {
            box({e.message()});
            return;
        }
        const std::optional<QString> reply = exchange(request);
        if (!reply || !IsSuccessReply(*reply)) {
            if (reply)
                box({QStringLiteral("发票作废报文返回错误信息："), QStringLiteral("【") + ParseReturnMsg(*reply) + QStringLiteral("】"),
                     QString(), QStringLiteral("当前已开具发票："), issuedInvoice() + QStringLiteral("作废失败！"),
                     QStringLiteral("请重新操作！")});
            setButtons(false, false, true);
            return;
        }
        box({QStringLiteral("当前已开具发票："), issuedInvoice() + QStringLiteral("已作废成功！")});
        BookNo = invoiceNumberTag_;
        bool recorded = false;
        try {
            Transaction t(db());
            recorded = data::invoices::VoidRequestAndReceipt(db(), context_.RequestSerial, BookNo, context_.InvoiceNumber, Text1[6]->text(), Now());
            // Voided on the device: nothing is left to store, and what it was for is free again.
            if (recorded) data::invoices::SettleVoidedDeviceAnswer(db(), claimId_, context_.InvoiceNumber, Text1[6]->text());
            if (recorded) t.commit();
        } catch (const std::exception& e) {
            recorded = false;   // said below in the screen's words
            ReopenIfConnectionLost(e);
        }
        if (!recorded)
            box({QStringLiteral("发票") + issuedInvoice() + QStringLiteral("已作废，但作废记录未能保存！"),
                 QStringLiteral("请与系统管理员联系！")});
        finish(QStringLiteral("发票作废"));
    });
}

void frm百旺增值税发票打印::Command1_Click() { reject(); }

void frm百旺增值税发票打印::reject()
{
    if (!closing_ && issuedOpen_ &&
        box({QStringLiteral("发票") + issuedInvoice() + QStringLiteral("已开具，尚未确认打印或作废。"),
             QStringLiteral("关闭后该发票保留为已开具，本次收款不入账。"), QString(), QStringLiteral("您确定要关闭吗？")},
            vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    closing_ = true;
    held_.reset();   // left issued: the next open of a screen of its road takes it up
    QDialog::reject();
}

void frm百旺增值税发票打印::hideEditors()
{
    Text5->hide();
    Text6->hide();
}

void frm百旺增值税发票打印::placeEditor(QLineEdit* editor, FlexGrid* grid)
{
    PlaceEditorOverCell(*grid, grid->row(), grid->col(), *editor);
    editor->setText(grid->textMatrix(grid->row(), 2));
    editor->show();
    editor->raise();
    editor->setFocus();
    editor->selectAll();
}

void frm百旺增值税发票打印::MSFlexGrid1_Click()
{
    Text6->hide();
    if (MSFlexGrid1->col() == 2) placeEditor(Text5, MSFlexGrid1);
}

void frm百旺增值税发票打印::MSFlexGrid3_Click()
{
    Text5->hide();
    if (MSFlexGrid3->row() < 2) {
        Text6->hide();
        return;
    }
    if (MSFlexGrid3->col() == 2) placeEditor(Text6, MSFlexGrid3);
}

void frm百旺增值税发票打印::editorEnter(QLineEdit* editor, FlexGrid* grid, int lastRow)
{
    grid->setTextMatrix(grid->row(), 2, editor->text());
    if (grid->row() >= lastRow) {
        editor->hide();
        return;
    }
    grid->setRow(grid->row() + 1);
    grid->setCol(2);
    placeEditor(editor, grid);
}

void frm百旺增值税发票打印::Text5_KeyPress(int keyAscii)
{
    if (keyAscii == 13) editorEnter(Text5, MSFlexGrid1, MSFlexGrid1->rows() - 1);
}

void frm百旺增值税发票打印::Text6_KeyPress(int keyAscii)
{
    if (keyAscii == 13) editorEnter(Text6, MSFlexGrid3, MSFlexGrid3->rows() - 1);
}

void frm百旺增值税发票打印::Command4_Click()
{
    bool accepted = false;
    try {
        PrinterDialogRequest request;
        request.kind = PrinterDialog::Setup;
        accepted = ChoosePrinter(Printer(), request).accepted;
    } catch (const std::exception&) {
        accepted = false;
    }
    if (!accepted) MsgBox(QStringLiteral("取消打印机设置!"), vb::vbInformation, kVdTitle);
}

void frm百旺增值税发票打印::Command5_Click()
{
    RunHandler([this] {
        Text2->clear();
        Text2->setReadOnly(true);
        for (QLineEdit* t : {Text3[0], Text3[1], Text4[0], Text4[1]}) t->clear();
        for (QLineEdit* t : Text4) t->setReadOnly(true);
        Picture3->show();
        Picture3->raise();
        Picture1->setEnabled(false);
        Text2->setText(GetDeviceName());
        const std::optional<WorkstationKeyRow> row = FindAnyKeyRow(db(), currentUser().gDeptCode, GetHardDiskInfo(0, 2));
        Command6->setEnabled(bool(row));
        if (!row) return;
        Text4[0]->setText(row->deptName);
        Text4[1]->setText(row->location);
        Text3[0]->setText(row->topMargin);
        Text3[1]->setText(row->leftMargin);
    });
}

void frm百旺增值税发票打印::Command6_Click()
{
    RunHandler([this] {
        for (QLineEdit* box : Text3) {
            const QString text = box->text().trimmed();
            if (!text.isEmpty() && !IsPlainNumber(text)) {
                MsgBox(QStringLiteral("必须输入数字！"), vb::vbInformation, kVdTitle);
                box->setFocus();
                return;
            }
        }
        SaveWorkstationPrinting(db(), currentUser().gDeptCode, GetHardDiskInfo(0, 2), Text2->text(), Text3[0]->text().trimmed(),
                                Text3[1]->text().trimmed());
        MsgBox(QStringLiteral("打印页边距设置已保存！"), vb::vbInformation, kVdTitle);
    });
}

void frm百旺增值税发票打印::Command7_Click()
{
    Picture3->hide();
    Picture1->setEnabled(true);
}

std::optional<vat_device::VatInvoiceOutcome> PrintVatDeviceInvoice(QWidget* parent, const vat_device::VatInvoicePreparation& preparation)
{
    frm百旺增值税发票打印 screen(parent);
    screen.prepare(preparation);
    ExecModal(screen);
    return screen.outcome();
}
