/*
 * Takes one prepared invoice through a file exchange with the invoicing program and ties the
 * issued number to a blank receipt. An export checks the folders, takes a document number and a
 * claim, writes the import file and waits for the result file. The answer is recorded on the
 * claim, its number is located in the department's books, and the user confirms the receipt. On
 * the manual road the file goes to another folder and the user types the number. A document
 * number, once taken, stays the same through every retry in the dialog.
 */
#include "receipts/vat_files/frm增值税发票打印.h"

#include "data/receipts/ReceiptData.h"
#include "data/reference/ReceiptTypes.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GbkTextFiles.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VatKeyPress.h"
#include "platform/WaitCursor.h"
#include "receipts/vat_files/ClaimedOriginals.h"
#include "receipts/vat_files/ExportResult.h"
#include "receipts/vat_files/ImportNumbering.h"
#include "receipts/vat_files/InterfaceFolders.h"
#include "receipts/vat_files/ResultWait.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "shell/Globals.h"

#include <QDir>
#include <QFileInfo>

using namespace vat_files;

namespace {

// The ninth column has width zero: it carries each line's goods code out of sight from prepare()
// to the check in numberReady() and on to the import file.
constexpr int kInvoiceGoodsCodeCol = 8;
constexpr int kInvoiceCellMargin = 120;   // twips beside a cell's text

// The code in front of the first blank: "01 阳光花园" gives "01", and a text without a blank comes
// back whole.
QString invoiceFirstWord(const QString& text) { return text.section(u' ', 0, 0); }

} // namespace

frm增值税发票打印::frm增值税发票打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm增值税发票打印"));
    setWindowTitle(QStringLiteral("增值税发票打印"));
    // Form_Load works on the widgets made here, so it has to come second.
    buildControls();
    Form_Load();
}

frm增值税发票打印::~frm增值税发票打印() = default;

void frm增值税发票打印::buildControls()
{
    const QStringList captions{QStringLiteral("增票类型"), QStringLiteral("发票项目明细"), QStringLiteral("合计："),
                               QStringLiteral("自动定位票据为："), QStringLiteral("票据"), QStringLiteral("自动定位票据为："),
                               QStringLiteral("可能是废票处理"), QStringLiteral("如果未能自动定位您可以输入票据编号。"),
                               QStringLiteral("票据入库单"), QString(), QStringLiteral("商品编码版本号")};
    // A caption's position is its label's index, and the code below uses those numbers directly: 5
    // is the locating caption, 7 the hint, 9 the red title. Reordering the list breaks them.
    for (int i = 0; i < 11; ++i) Label1[size_t(i)] = named(new QLabel(captions[i], this), "Label1", i);
    Label1[9]->setStyleSheet(QStringLiteral("color: red"));
    Combo1 = named(new ComboBox(this), "Combo1");
    MSFlexGrid2 = named(new FlexGrid(this), "MSFlexGrid2");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    Text2 = named(new QLineEdit(QStringLiteral("10.0"), this), "Text2");
    Command8 = named(new QPushButton(QStringLiteral("保存"), this), "Command8");
    Command1 = named(new QPushButton(QStringLiteral("批量导出文件"), this), "Command1");
    Command5 = named(new QPushButton(QStringLiteral("手动导出文件"), this), "Command5");
    Command3 = named(new QPushButton(QStringLiteral("取消打印"), this), "Command3");

    Picture1 = named(new QGroupBox(this), "Picture1");
    // It lies over the invoice: opaque, so that only its own captions show.
    Picture1->setAutoFillBackground(true);
    Combo2 = named(new ComboBox(Picture1), "Combo2");
    Text1 = named(new QLineEdit(Picture1), "Text1");
    List1 = named(new ListBox(Picture1), "List1");
    // A click toggles one entry and leaves the others selected, so several receipts can be voided
    // together.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command4 = named(new QPushButton(QStringLiteral("标志为废票"), Picture1), "Command4");
    Command6 = named(new QPushButton(QStringLiteral("导出成功"), Picture1), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("导出失败"), Picture1), "Command7");
    Command2 = named(new QPushButton(QStringLiteral("打印完成"), Picture1), "Command2");
    // Made as children of the dialog above; under the panel they hide, show and rise with it.
    for (int i : {3, 4, 5, 6, 7, 8}) Label1[size_t(i)]->setParent(Picture1);
    form::Fields locate;
    locate.add(Label1[8], Combo2).next().add(Label1[4], Text1);
    form::column(Picture1, {Label1[5], locate.layout(), Label1[6], {List1, 1}, form::row({Command4, form::stretch}),
                            Label1[7], form::row({Command6, Command7, form::stretch, Command2}), Label1[3]});

    QWidget* invoice = new QWidget(this);
    form::column(invoice, {form::row({Label1[0], {Combo1, 1}}), Label1[9], {MSFlexGrid2, 1}, Label1[1], {MSFlexGrid1, 2}, Label1[2]});
    form::column(this, {{form::overlay({invoice, Picture1}), 1},
                        form::row({Label1[10], Text2, Command8, form::stretch, Command1, Command5, Command3})});
    form::setStartingSize(*this, {820, 560});

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }}});
    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { 待作废票据列表(); };
    // Enter (13) locates the typed number the same way as a number read from a result file.
    attachKeyPress(*Text1, [this](int& key) {
        if (key != 13) return;
        key = 0;
        票据定位();
    });
}

void frm增值税发票打印::Form_Load()
{
    Picture1->hide();
    Command4->setEnabled(false);
    Command6->hide();
    Command7->hide();
    // Finishing stays disabled until a number has been located or the user reports a manual export
    // as successful.
    Command2->setEnabled(false);
    MSFlexGrid2->setCols(2);
    MSFlexGrid2->setRows(6);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setColWidth(0, 1800);
    MSFlexGrid2->setColWidth(1, 7000);
    MSFlexGrid2->setTextMatrix(0, 0, QStringLiteral("内容名称"));
    MSFlexGrid2->setTextMatrix(0, 1, QStringLiteral("内容"));
    const QStringList rows{QStringLiteral("名称"), QStringLiteral("纳税人税别号"), QStringLiteral("地址、电话"),
                           QStringLiteral("开户行及账号"), QStringLiteral("备注")};
    for (int r = 0; r < 5; ++r) MSFlexGrid2->setTextMatrix(r + 1, 0, rows[r]);
    MSFlexGrid1->setCols(9);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedCols(0);
    const QStringList headers{QStringLiteral("项目"), QStringLiteral("规格型号"), QStringLiteral("单位"), QStringLiteral("数量"),
                              QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("税率"), QStringLiteral("税额")};
    for (int c = 0; c < 8; ++c) MSFlexGrid1->setTextMatrix(0, c, headers[c]);
    for (int c = 0; c < 9; ++c) MSFlexGrid1->setFixedAlignment(c, 4);
    for (int c = 0; c < 2; ++c) MSFlexGrid2->setFixedAlignment(c, 4);
    MSFlexGrid1->setColWidth(kInvoiceGoodsCodeCol, 0);
    RunHandler([this] {
        票据类型列表();
        if (const std::optional<QString> version = ReadBesideProgramValue(kGoodsCodeVersionFile)) Text2->setText(*version);
    });
}

// Call it before the dialog runs. The export later builds the import file from these grids, not
// from p, so whatever is not put into a cell here does not reach the file.
void frm增值税发票打印::prepare(const VatFileInvoicePreparation& p)
{
    mode_ = p.mode;
    officeText_ = p.officeText;
    purpose_ = p.purpose;
    MSFlexGrid1->setRows(int(p.lines.size()) + 1);
    // Row 0 holds the headers, so row r shows p.lines[r - 1]: three lines make four rows.
    for (int r = 1; r <= int(p.lines.size()); ++r) {
        const VatInvoiceLine& l = p.lines[size_t(r - 1)];
        // 建立接口文件 reads the cells back in this same order; change both together.
        const QStringList cells{l.name, l.modelSize, l.unit, l.quantity, l.unitPriceIncludingTax, l.amountIncludingTax,
                                l.rate, l.tax, l.goodsCode};
        for (int c = 0; c < 9; ++c) MSFlexGrid1->setTextMatrix(r, c, cells[c]);
    }
    // Every item name and figure whole on screen.
    GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*MSFlexGrid1), kInvoiceCellMargin, 0, kInvoiceGoodsCodeCol - 1);
    const QStringList buyer{p.buyer.name, p.buyer.taxNumber, p.buyer.addressPhone, p.buyer.bankAccount, p.buyer.remark};
    for (int r = 0; r < 5; ++r) MSFlexGrid2->setTextMatrix(r + 1, 1, buyer[r]);
    // An empty totals or type text keeps the built-in caption, whereas the title is set even when
    // empty, since most invoices have none to show.
    if (!p.totalsText.isEmpty()) Label1[2]->setText(p.totalsText);
    if (!p.typeText.isEmpty()) Label1[0]->setText(p.typeText);
    Label1[9]->setText(p.titleText);
    Command3->setVisible(p.cancelAllowed);
}

QString frm增值税发票打印::estateCode() const { return invoiceFirstWord(officeText_); }

void frm增值税发票打印::票据类型列表()
{
    Combo1->Clear();
    for (const data::reference::ReceiptType& type : data::reference::ReceiptTypes(db(), {.withoutFixedValue = true}))
        Combo1->AddItem(type.entry());
    const std::optional<QString> saved = ReadBesideProgramValue(kVatReceiptTypeFile);
    if (!saved) return;
    // Set before the selection below: Combo1_Click compares the chosen entry with it, and would
    // otherwise offer to save what was just read from the file.
    SavedVatType = *saved;
    // The whole entry has to match, code and name. If the saved type was renamed since, this loop
    // selects nothing.
    for (int i = 0; i < Combo1->ListCount(); ++i)
        if (Combo1->List(i) == SavedVatType) {
            Combo1->setListIndex(i);
            break;
        }
}

void frm增值税发票打印::Combo1_Click()
{
    RunHandler([this] {
        const QString entry = Combo1->Text();
        // Asked only when the choice differs from the saved one. After a no, the chosen type still
        // applies in this dialog, and its books are loaded all the same.
        if (entry != SavedVatType
            && MsgBox(QStringLiteral("您选择了") + entry
                          + QStringLiteral("这个票据类型，为增票的票据类型，是否要保存这个选择？\r\n(保存这个选择后，以后每次进入这个窗体时就不必选择了)\r\n\r\n[是] 保存     [否] 不保存"),
                      vb::vbYesNo)
                   == vb::vbYes) {
            WriteBesideProgramLine(kVatReceiptTypeFile, entry);
            // Follows the write, so that a write that throws leaves the old value and the question
            // comes up again.
            SavedVatType = entry;
        }
        可用票据簿列表();
    });
}

// Fills Combo2 with all the department's books for the code at the start of the chosen type. 票据定位
// narrows that list to the books that match, and calls this after a failed search so that the next
// try covers them all again.
void frm增值税发票打印::可用票据簿列表()
{
    Combo2->Clear();
    List1->Clear();
    for (const data::receipts::ReceiptBook& book : data::receipts::LoadReceiptBooks(db(), currentUser().gDeptCode, invoiceFirstWord(Combo1->Text())))
        Combo2->AddItem(book.bookNo);
}

// Reads the settings afresh for each export, so folders corrected between two tries take effect.
// On false the user has already been told why, and no number or claim has been taken.
bool frm增值税发票打印::readFolders(bool manual)
{
    if (Combo1->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择票据类型"));
        return false;
    }
    const QString cfgName = EstateCfgName(officeText_);
    // Without a configuration name nothing is read, and the message shows the office text in place
    // of a path.
    const QString path = cfgName.isEmpty() ? officeText_ : CfgReadPath(cfgName);
    const std::optional<FolderLines> lines = cfgName.isEmpty() ? std::nullopt : ReadFolderLines(cfgName);
    if (!lines) {
        MsgBox(QStringLiteral("未找到“") + QDir::toNativeSeparators(path)
               + QStringLiteral("”这个接口配置文件，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮，点击[接口文件目录设置]进行设置"));
        return false;
    }
    mExportFolder = FirstValue((*lines)[0]);
    mResultFolder = FirstValue((*lines)[1]);
    mBackupFolder = FirstValue((*lines)[2]);
    if (manual) {
        mManualFolder = FirstValue((*lines)[3]);
        if (mManualFolder.isEmpty()) {
            MsgBox(QStringLiteral("您未设置手动导入目录，暂时无法进行手动导入票据信息"));
            return false;
        }
    }
    // A relative path would depend on the program's working directory. An empty entry counts as
    // relative too, so an export or result folder left blank is refused here.
    for (const QString& folder : manual ? QStringList{mManualFolder} : QStringList{mExportFolder, mResultFolder})
        if (QDir::isRelativePath(folder)) {
            MsgBox(QStringLiteral("接口文件目录“") + folder + QStringLiteral("”不是完整的路径，请在[接口文件目录设置]中重新设置"));
            return false;
        }
    return true;
}

bool frm增值税发票打印::numberReady()
{
    // Only a first export needs the numbering rule; a retry already has its number and goes
    // straight to the goods codes.
    if (mDocumentNo.isEmpty()) {
        const NumberingRule rule = LoadNumberingRule(db(), estateCode());
        if (!rule.estateExists || !rule.prefix || !rule.next) {
            MsgBox(QStringLiteral("未设置导出文件编号规则，请先设置规则。暂时无法导出文件"));
            return false;
        }
        if (*rule.next > kMaxSequenceNumber) {
            MsgBox(QStringLiteral("起始编号不能大于99999999"));
            return false;
        }
    }
    // Checked before ClaimDocumentNumber is called, so an item without a goods code does not use
    // up a number.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, kInvoiceGoodsCodeCol).isEmpty()) {
            MsgBox(QStringLiteral("未设置") + MSFlexGrid1->textMatrix(r, 0)
                   + QStringLiteral("项目的商品编号，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置"));
            return false;
        }
    // A retry keeps its number but is claimed again, since each export needs a claim of its own.
    if (!mDocumentNo.isEmpty()) return claimExport();
    // The number is the invoice's from its first export on: a retry writes the same number.
    const std::variant<ClaimedNumber, QString> claimed = ClaimDocumentNumber(db(), estateCode());
    if (const QString* refusal = std::get_if<QString>(&claimed)) {
        MsgBox(*refusal);
        return false;
    }
    mDocumentNo = std::get<ClaimedNumber>(claimed).documentNo;
    return claimExport();
}

bool frm增值税发票打印::claimExport()
{
    // Every export is claimed, named or not: the claim tells other runs whose result file it is.
    data::receipts::ExportClaimRequest request;
    request.documentNo = mDocumentNo;
    request.officeText = officeText_;
    request.receiptType = invoiceFirstWord(Combo1->Text());
    request.purpose = purpose_;
    request.holder = data::claims::ThisRunHolder(currentUser().gUserName);
    request.requestSeconds = kResultWaitSeconds;
    const auto claimed = data::receipts::ClaimExport(db(), request);
    // A refusal can name other claims, rows already taken, or both. Taken rows close the dialog;
    // claims alone leave it open, so the user can try again later.
    if (const auto* refused = std::get_if<data::receipts::ExportClaimRefused>(&claimed)) {
        if (!refused->claims.empty()) MsgBox(ClaimedOriginalsText(refused->claims));
        if (!refused->taken.empty()) {
            // Nothing is left to invoice as asked: the opener names what was taken and reads it again.
            outcome_ = VatFileInvoiceOutcome{};
            // The empty book says that nothing was issued, and the taken rows tell the opener why.
            outcome_->taken = refused->taken;
            reject();
        }
        return false;
    }
    claimId_ = std::get<qint64>(claimed);
    // The hold marks the claim as one whose holder still waits. It is shared because an exchange's
    // opener may keep it beyond this dialog, while claimId_ stays usable after the hold is gone.
    hold_ = std::make_shared<data::claims::ClaimHold>(claimId_, [] { return &db(); });
    return true;
}

// accept() and reject() both end here, so the dialog gives up its share of the hold either way. An
// exchange's outcome has a second share in inHand, which keeps the claim held after this reset.
void frm增值税发票打印::done(int result)
{
    hold_.reset();
    QDialog::done(result);
}

// Cancel goes with the two export buttons, so the dialog is not left by it while an export is
// under way. Command1's state also tells the click handlers whether an export had got as far as
// turning the buttons off.
void frm增值税发票打印::setExportButtons(bool enabled)
{
    Command1->setEnabled(enabled);
    Command5->setEnabled(enabled);
    Command3->setEnabled(enabled);
}

void frm增值税发票打印::showPanel()
{
    // Raised as well as shown, because the panel shares its place with the invoice and could lie
    // behind it.
    Picture1->show();
    Picture1->raise();
}

// True is the only value returned: a caller's exported flag stays false after this call only when
// an exception leaves it.
bool frm增值税发票打印::建立接口文件(bool manual)
{
    ImportInvoice invoice;
    invoice.documentNo = mDocumentNo;
    invoice.buyer = {MSFlexGrid2->textMatrix(1, 1), MSFlexGrid2->textMatrix(2, 1), MSFlexGrid2->textMatrix(3, 1),
                     MSFlexGrid2->textMatrix(4, 1), MSFlexGrid2->textMatrix(5, 1)};
    invoice.checker = currentUser().gUserName;
    invoice.goodsCodeVersion = Text2->text();
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        auto cell = [&](int c) { return MSFlexGrid1->textMatrix(r, c); };
        invoice.lines.push_back({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8)});
    }
    const QString path = WriteImportFile(manual ? mManualFolder : mExportFolder, invoice);
    Label1[3]->setText((manual ? QStringLiteral("手动导入，导入文件：") : QStringLiteral("自动导入，导入文件："))
                       + QDir::toNativeSeparators(path));
    return true;
}

// Works in two handlers. The first prepares and writes the file, and the flags tell how far it
// got; the second waits for the answer, and runs only when a file was written.
void frm增值税发票打印::Command1_Click()
{
    bool exported = false;
    bool answered = false;
    RunHandler([&] {
        if (!readFolders(false)) return;
        // An earlier export of this number answered after its wait ended: that answer is recorded
        // first, and an invoice it issued is located, never issued again.
        if (!mDocumentNo.isEmpty() && QFileInfo::exists(resultPath())) {
            setExportButtons(false);
            // True means the user now has the panel to locate the receipt. False means the earlier
            // answer was a recorded refusal, so the export may go on under the same number.
            if (answerResult(true)) {
                answered = true;
                return;
            }
        }
        if (!numberReady()) return;
        setExportButtons(false);
        // The stand-in starts before the file is written: files older than it are not its own.
        if (!standIn_) standIn_ = SimulatedTaxProgram::fromInstallation(mExportFolder, mResultFolder);
        // Results of other open exports belong to other runs and are kept. This number's own old
        // result must go, or the wait below would take it for the new answer.
        QSet<QString> kept = data::receipts::OpenExportDocuments(db());
        kept.remove(mDocumentNo);
        EmptyResultFolder(mResultFolder, kept);
        // Written only after the folder is emptied: the program may answer at once, and that
        // answer must not be swept away.
        建立接口文件(false);
        Label1[7]->show();
        exported = true;
    });
    // The export buttons stay off here, because the invoice may already be issued and now only
    // needs its receipt.
    if (answered) return;
    if (!exported) {
        // Buttons that are off at this point mean the first handler stopped partway, by a refusal
        // or an error; an earlier refusal never touched them.
        if (!Command1->isEnabled()) setExportButtons(true);
        return;
    }
    RunHandler([this] {
        if (standIn_) standIn_->startPolling();
        if (WaitForResult(mResultFolder, mDocumentNo)) {
            解析回写文件();
            return;
        }
        // No answer within the wait leaves three ways on: no closes the dialog, yes and yes
        // switches to the manual road, yes and no gives the buttons back. In the last case the
        // next click looks first for a late result under the same number.
        if (MsgBox(QStringLiteral("税控盘软件无反应，请确定开票软件是否正常\r\n\r\n是否要继续打印？"), vb::vbYesNo) != vb::vbYes) {
            reject();
            return;
        }
        if (MsgBox(QStringLiteral("是否要转成手动导出模式？"), vb::vbYesNo) == vb::vbYes) {
            Command5_Click();
            return;
        }
        setExportButtons(true);
    });
}

// Means something only once readFolders has filled mResultFolder and a document number has been
// taken.
QString frm增值税发票打印::resultPath() const { return QDir(mResultFolder).filePath(ResultFileName(mDocumentNo)); }

void frm增值税发票打印::解析回写文件() { answerResult(false); }

// Returns false only when the program answered that it did not issue, and true whenever an invoice
// exists or may exist and its receipt has to be located. With beforeExport a refusal is passed
// over without a message, since a new export follows directly.
bool frm增值税发票打印::answerResult(bool beforeExport)
{
    const QString path = resultPath();
    const auto locateByHand = [this](const QString& why) {
        MsgBox(why);
        // Clears any number left from an earlier try, so that it cannot be confirmed for this
        // invoice by mistake.
        Text1->clear();
        Label1[5]->setText(QStringLiteral("请手动定位票据编号"));
        showPanel();
    };
    if (!QFileInfo::exists(path)) {
        locateByHand(QStringLiteral("未找到") + QDir::toNativeSeparators(path) + QStringLiteral("文件"));
        return true;
    }
    // A link is not followed, nor a file too large read.
    if (const QString unfit = ResultFileUnfit(path); !unfit.isEmpty()) {
        locateByHand(QStringLiteral("开票结果文件") + QDir::toNativeSeparators(path) + unfit
                     + QStringLiteral("，未读取\r\n请在开票程序中核对是否已开具发票，并手动定位票据编号"));
        return true;
    }
    const QString line = ReadResultFirstLine(path);
    // Recorded before it is located: no other copy voids or takes the number while this one waits.
    const ExportResultConcluded concluded = ConcludeExportResult(db(), claimId_, line);
    const InvoiceResult& result = concluded.result;
    if (result.kind == InvoiceResult::NotIssued) {
        // Nothing was issued, so there is nothing left to hold; the next export takes a new claim.
        hold_.reset();
        // Recorded: the export that follows clears the file.
        if (beforeExport) return false;
        MsgBox(QStringLiteral("批量导出失败"));
        Command1->setEnabled(true);
        Command5->setEnabled(true);
        return false;
    }
    // The program may have issued: a fresh export could issue a second invoice.
    if (result.kind == InvoiceResult::Unreadable) {
        locateByHand(QStringLiteral("开票结果无法识别：") + ResultExcerpt(line) + QStringLiteral("\r\n请在开票程序中核对是否已开具发票，并手动定位票据编号"));
        return true;
    }
    if (result.invoiceNumber.isEmpty()) {
        locateByHand(QStringLiteral("开票程序已开具发票，但开票结果中没有发票号码\r\n请在开票程序中核对发票号码，并手动定位票据编号"));
        return true;
    }
    // Kept on this machine, and on its claim where the database refused the record: recorded once
    // the fault is mended. A number no receipt can have is left to the locating, which refuses it.
    if (concluded.outcome.kind == data::claims::ActOutcome::Kind::NotRecorded) {
        // A failed record does not stop the locating: the invoice is issued and still needs its
        // receipt.
        const auto kept = data::claims::CarriedAnswerText([]() -> Db& { return db(); }, claimId_);
        MsgBox(QStringLiteral("开票结果未能记录：") + concluded.outcome.error + (kept ? QStringLiteral("\n") + *kept : QString()));
    }
    // 票据定位 takes the number from Text1, so it is filled in first. The panel comes up even when the
    // search fails, so the user can correct the number there.
    Text1->setText(result.invoiceNumber);
    票据定位();
    showPanel();
    return true;
}

void frm增值税发票打印::Command5_Click()
{
    bool exported = false;
    RunHandler([&] {
        if (!readFolders(true)) return;
        // Comes before numberReady, so that a failure in the folders takes neither a number nor a
        // claim.
        PrepareManualFolder(mManualFolder, mExportFolder, mBackupFolder);
        if (!numberReady()) return;
        setExportButtons(false);
        Command2->setEnabled(false);
        建立接口文件(true);
        exported = true;
    });
    // Command1_Click also comes here after a wait without an answer, with the buttons already off;
    // a refusal then turns them back on.
    if (!exported) {
        if (!Command1->isEnabled()) setExportButtons(true);
        return;
    }
    Label1[7]->hide();
    Label1[5]->setText(QStringLiteral("请定位票据"));
    // This road waits for no result file, so the user reports with these two buttons whether the
    // import succeeded.
    Command6->show();
    Command7->show();
    Command2->setEnabled(false);
    showPanel();
}

void frm增值税发票打印::Command6_Click()
{
    // Only opens the way to finishing: Command2_Click still demands a book and a blank receipt of
    // the typed number.
    Command2->setEnabled(true);
    MsgBox(QStringLiteral("请输入票据编号"));
}

void frm增值税发票打印::Command7_Click()
{
    if (MsgBox(QStringLiteral("是否继续尝试打印？"), vb::vbYesNo) != vb::vbYes) {
        reject();
        return;
    }
    // Back to the invoice with the document number kept, so another export writes the same number.
    Picture1->hide();
    setExportButtons(true);
}

void frm增值税发票打印::票据定位()
{
    RunHandler([this] {
        if (Combo2->ListCount() == 0) {
            MsgBox(QStringLiteral("没有领用过 ") + Combo1->Text() + QStringLiteral(" 票据"));
            return;
        }
        // The search covers just the books now listed in Combo2, and an empty list is refused
        // above as a type with no books drawn.
        QStringList books;
        for (int i = 0; i < Combo2->ListCount(); ++i) books << Combo2->List(i);
        const std::vector<data::receipts::BlankReceipt> found = data::receipts::LocateBlankReceipts(db(), Text1->text(), books);
        if (found.empty()) {
            MsgBox(QStringLiteral("票据定位失败，请核对票据的编号是否正确"));
            可用票据簿列表();
            return;
        }
        // Leaves only the books with a blank receipt of this number. If two books both have
        // 00000505, both are listed and the first is preselected, which is why the user is asked
        // to check the book.
        Combo2->Clear();
        for (const data::receipts::BlankReceipt& r : found) Combo2->AddItem(r.bookNo);
        Combo2->setListIndex(0);
        MsgBox(QStringLiteral("请核对票据入库单编号"));
        Command2->setEnabled(true);
    });
}

// Offers for voiding the free receipts of the chosen book that come before the located number, as
// they may have been spoiled. With 00000505 located and 00000502 to 00000504 free, those three are
// listed, less any that another claim names or holds; 00000505 itself never is.
void frm增值税发票打印::待作废票据列表()
{
    RunHandler([this] {
        const WaitCursor hourglass;
        List1->Clear();
        // Reset before the early return, so no receipt id from a former book stays behind.
        Text1Tag = 0;
        if (Combo2->ListIndex() < 0) return;
        const QString book = Combo2->Text();
        const QString number = Text1->text();
        // What another invoice issued and not stored yet holds or names is no candidate.
        const std::vector<data::receipts::NamedInvoice> named = data::receipts::InvoicesNamedByOtherClaims(db(), claimId_);
        std::vector<data::receipts::FreeReceipt> candidates;
        for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), book))
            if (data::receipts::ReceiptNumberLess(r.number, number) && !data::receipts::NamedAmong(named, book, r.number))
                candidates.push_back(r);
        std::vector<qint64> ids;
        for (const data::receipts::FreeReceipt& r : candidates) ids.push_back(r.id);
        // The filter above went by book and number; this one drops the rows that a claim holds by
        // id.
        const std::vector<qint64> held = data::claims::ClaimedIds(db(), data::claims::ObjectKind::Receipt, ids);
        std::erase_if(candidates, [&](const data::receipts::FreeReceipt& r) { return std::find(held.begin(), held.end(), r.id) != held.end(); });
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto& a, const auto& b) { return data::receipts::ReceiptNumberLess(a.number, b.number); });
        // The row id travels with the entry, because voiding goes by id and not by the number
        // shown.
        for (const data::receipts::FreeReceipt& r : candidates) List1->AddItem(r.number, r.id);
        const std::vector<data::receipts::BlankReceipt> located = data::receipts::LocateBlankReceipts(db(), number, {book});
        if (!located.empty()) Text1Tag = located.front().id;
        Command4->setEnabled(List1->ListCount() > 0);
    });
}

void frm增值税发票打印::Command4_Click()
{
    RunHandler([this] {
        std::vector<qint64> ids;
        for (int i = 0; i < List1->ListCount(); ++i)
            if (List1->item(i)->isSelected()) ids.push_back(List1->ItemData(i).toLongLong());
        if (ids.empty()) {
            MsgBox(QStringLiteral("您没有选择任何要标志为作废的票据"));
            return;
        }
        // The list may be out of date by now, so the store decides: it returns the claims in the
        // way, false when a receipt was used or voided meanwhile, or true when all were voided.
        // Each answer reloads the list.
        const auto voided = data::receipts::VoidUnclaimedReceipts(db(), ids, claimId_, currentUser().gUserId, Now());
        if (const auto* claims = std::get_if<std::vector<data::receipts::ExportClaim>>(&voided)) {
            MsgBox(ClaimedReceiptsText(*claims));
            待作废票据列表();
            return;
        }
        if (!std::get<bool>(voided)) {
            MsgBox(QStringLiteral("所选票据中有票据已被使用或作废，未作任何处理，请重新选择"));
            待作废票据列表();
            return;
        }
        待作废票据列表();
        MsgBox(QStringLiteral("作废处理完成"));
    });
}

void frm增值税发票打印::Command2_Click()
{
    // Tells an ordinary close from a stamp that threw. A stamp that returns false clears outcome_
    // and keeps the dialog open; one that throws leaves outcome_ set, and the line after the
    // handler hands it over.
    bool closed = false;
    RunHandler([&] {
        if (Combo2->ListIndex() < 0) {
            MsgBox(QStringLiteral("请定位票据"));
            return;
        }
        const QString book = Combo2->Text();
        // Located again at this moment, because the number may have been edited or the receipt
        // used since the list was filled.
        const std::vector<data::receipts::BlankReceipt> located = data::receipts::LocateBlankReceipts(db(), Text1->text(), {book});
        if (located.empty()) {
            MsgBox(QStringLiteral("票据定位失败，请核对票据的编号是否正确"));
            return;
        }
        const data::receipts::BlankReceipt& receipt = located.front();
        // In any other mode no outcome is set and no receipt is stamped; the dialog just closes.
        const bool opener = mode_ == kModeFrontDesk || mode_ == kModeMajorOwner || mode_ == kModeExchange || mode_ == kModeInternalExchange;
        // Set before the stamp: when the stamp fails the invoice is still issued, and the opener
        // stores it (its store fills the row, blank or stamped) or holds it until its retry does.
        if (opener) outcome_ = VatFileInvoiceOutcome{book, receipt.number, receipt.id, {}, claimId_};
        // Both modes count as openers, so outcome_ is set by now. This share outlives done(), and
        // the claim stays in hand until the opener lets go of it.
        if (mode_ == kModeExchange || mode_ == kModeInternalExchange) outcome_->inHand = hold_;
        // The front desk stamps the receipt itself when it posts.
        if (opener && mode_ != kModeFrontDesk && !data::receipts::StampReceiptIssued(db(), receipt.id, Today())) {
            // The row was taken between the locating and the stamp: the outcome is withdrawn, and
            // the user has to locate another receipt.
            outcome_.reset();
            MsgBox(QStringLiteral("票据") + receipt.number + QStringLiteral("已被使用，请重新定位票据"));
            return;
        }
        closed = true;
        accept();
    });
    // The stamp failed and its error is shown: the opener takes over the issued invoice.
    if (!closed && outcome_) accept();
}

void frm增值税发票打印::Command3_Click() { reject(); }

void frm增值税发票打印::Command8_Click()
{
    RunHandler([this] {
        if (Text2->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("请输入商品编码版本号"));
            return;
        }
        // Saved for later openings only: the export takes the version from Text2 as it stands,
        // saved or not.
        WriteBesideProgramLine(kGoodsCodeVersionFile, Text2->text());
    });
}

// Gives no outcome when the invoice is refused here, when the dialog is cancelled, or in a mode
// whose opener takes none. An outcome with an empty book means rows were taken meanwhile, so
// callers must look at the book before they store anything.
std::optional<vat_files::VatFileInvoiceOutcome> PrintVatFileInvoice(QWidget* parent, const vat_files::VatFileInvoicePreparation& preparation)
{
    // What another invoice under way or left unstored is for is not invoiced again.
    if (preparation.purpose.named() && RefuseClaimedOriginals(preparation.purpose)) return std::nullopt;
    frm增值税发票打印 screen(parent);
    // Has to precede ExecModal, which returns only after the dialog has closed.
    screen.prepare(preparation);
    ExecModal(screen);
    return screen.outcome();
}
