// The tax-control invoice screen: issues one VAT invoice through the tax-control device, prints it
// on the paper invoice in the printer, lets the user reprint or void it when the print went wrong,
// and hands back the book, number and receipt of the paper invoice. Modal; the caller prepares it
// and reads the outcome after it closes.
#pragma once
#include "receipts/vat_device/TaxExchange.h"
#include "receipts/vat_device/VatInvoiceHandOff.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <optional>

class FlexGrid;

class frm百旺增值税发票打印 : public QDialog {
public:
    explicit frm百旺增值税发票打印(QWidget* parent = nullptr);

    // Fills the invoice; more than five lines are refused (std::invalid_argument).
    void prepare(const vat_device::VatInvoicePreparation& preparation);
    // The paper invoice printed and confirmed, or voided; empty otherwise and in other modes.
    const std::optional<vat_device::VatInvoiceOutcome>& outcome() const { return outcome_; }
    const vat_device::TaxExchangeContext& context() const { return context_; }

    // Main panel.
    QWidget* Picture1;
    std::array<QLineEdit*, 10> Text1;   // 发票类型 … 开票类型
    FlexGrid* MSFlexGrid1;              // buyer
    FlexGrid* MSFlexGrid2;              // lines
    FlexGrid* MSFlexGrid3;              // seller
    QLineEdit* Text5;                   // buyer cell editor
    QLineEdit* Text6;                   // seller cell editor
    QLabel* Label3;
    QPushButton* Command2;              // 发票打印
    QPushButton* Command3;              // 发票重打
    QPushButton* Command8;              // 发票作废
    QPushButton* Command4;              // 打印机设置
    QPushButton* Command5;              // 打印页边距设置
    QPushButton* Command1;              // 关闭

    // Margin panel.
    QFrame* Picture3;
    std::array<QLineEdit*, 2> Text4;    // 开票部门, 开票终端地点
    QLineEdit* Text2;                   // 当前打印机
    std::array<QLineEdit*, 2> Text3;    // 打印页上边距, 打印页左边距
    QPushButton* Command6;              // 保存
    QPushButton* Command7;              // 关闭
    QToolButton* Image1;

    // Runs once, when the window is first shown.
    void Form_Activate();
    void MSFlexGrid1_Click();
    void MSFlexGrid3_Click();
    void Text5_KeyPress(int keyAscii);
    void Text6_KeyPress(int keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    // The exchange procedures.
    bool LoadWorkstationKey();
    // False (after its box) when the installation has no settings row.
    bool LoadTaxpayerSettings();
    void QueryCurrentInvoiceNo();
    bool SendServerParams();
    bool SendPrintMargins();
    // Claims what the invoice is for and a serial whose row records, before anything is sent, the
    // invoice asked for. Empty after its box when it cannot, or when another act holds any of it.
    QString NewRequestSerial(const QString& typeCode, const data::invoices::RequestCompletion& intended = {});
    void LoadSignerDefaults();
    QString GetHardDiskInfo(int drive, int selector);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void InitBuyerGrid();
    void InitSellerGrid();
    void InitPartyGrid(FlexGrid* grid, const QString& title);
    void placeEditor(QLineEdit* editor, FlexGrid* grid);
    void editorEnter(QLineEdit* editor, FlexGrid* grid, int lastRow);
    void hideEditors();
    void setButtons(bool print, bool reprint, bool voiding);
    int box(const QStringList& lines, int style = 64);
    // One exchange; nullopt after the failure box when the call gave no reply.
    std::optional<QString> exchange(const QString& request);
    vat_device::IssueInvoice readInvoice() const;
    void printIssued(const QString& typeCode, bool reprint);
    void enterInDoubt();
    void finish(const QString& result);
    QString shownInvoice() const;
    QString issuedInvoice() const;

    vat_device::TaxExchangeContext context_;
    vat_device::VatInvoicePreparation preparation_;
    std::optional<vat_device::VatInvoiceOutcome> outcome_;
    QString BookNo;
    qint64 ReceiptId = 0;
    QString invoiceNumberTag_;   // the book of the paper invoice, kept with 发票号码
    bool activated_ = false;
    bool issuedOpen_ = false;    // an issued invoice neither confirmed nor voided
    std::optional<data::invoices::PendingRequest> unrecorded_;   // its request row not completed
    qint64 claimId_ = 0;                      // the request's claim
    bool claimRefused_ = false;               // refused: another act holds what it is for, or it was taken
    std::shared_ptr<const void> held_;        // keeps recovery elsewhere off the issued invoice until stored
    bool closing_ = false;
};

// Prepares the screen, shows it modally and hands back what it printed or voided.
std::optional<vat_device::VatInvoiceOutcome> PrintVatDeviceInvoice(QWidget* parent, const vat_device::VatInvoicePreparation& preparation);
