// The household receipt query: the receipts issued to ticked current households of one office
// within a range of issue days, in one of four orders with a totals row; an electronic invoice's
// two links shown as QR codes in a floating panel, copied to the clipboard or printed as a label.
#pragma once
#include "platform/DragPanel.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receipts/receipt_register/HouseholdReceiptData.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;
class clsQRCode;

class frm住户票据查询 : public QWidget {
public:
    // Grid columns.
    enum Column {
        ColNo, ColBook, ColNumber, ColDepartment, ColIssued, ColPayer, ColAmount, ColTax, ColIssuer, ColPaid,
        ColMethod, ColCashier, ColAddress, ColInvoice, ColPhoneUrl, ColPdfUrl, ColumnCount
    };

    explicit frm住户票据查询(QWidget* parent = nullptr);
    ~frm住户票据查询() override;

    QFrame* Picture5;                 // top bar
    std::array<QLabel*, 23> Label1{}; // 0 1 2 3 5 7 8 9 captions, 4 6 20 21 22 on the e-invoice panel
    std::array<QRadioButton*, 4> Option1{};
    QFrame* Picture1;                 // left panel
    QDateEdit* DTPicker1;             // first issue day
    QDateEdit* DTPicker2;             // last issue day
    ComboBox* Combo1;                 // offices, item data the code
    QCheckBox* Check1;                // "全选"
    KeyedTree* TreeView1;             // "L" + L_ID buildings, "L…S…Z" + ZH_ID households
    QFrame* Picture2;                 // main area
    QFrame* Picture4;                 // title strip: Label1(7), Label1(8)
    FlexGrid* MSFlexGrid1;
    QFrame* Picture3;                 // bottom bar
    QPushButton* Command3;            // "开始查询"
    QPushButton* Command2;            // "导出Excel": the workbook export plugs in here
    QPushButton* Command1;            // "退出"
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;

    // The e-invoice panel.
    DragPanel* Picture6;
    std::array<ClickLabel*, 1> Image2{};
    QFrame* Picture9;                 // caption strip
    QLabel* Picture7;                 // SPURL symbol
    QLabel* Picture8;                 // PDFURL symbol
    QPushButton* Command4;            // "打印"
    QLineEdit* Text4;                 // label size in millimetres
    QPushButton* Command15;           // "关闭"
    std::array<QLineEdit*, 2> Text1{};   // 0 SPURL, 1 PDFURL
    QPushButton* Command5;            // "复制微信地址"
    QPushButton* Command6;            // "复制PDF地址"

    void Form_Load();
    void Form_Activate();
    void Combo1_Click();
    void Check1_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command3_Click();
    // 导出Excel: the listed rows with their totals as a workbook.
    void Command2_Click();
    void Option1_Click(int index);
    void MSFlexGrid1_Click();
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command15_Click();
    void Text4_LostFocus();

    // The symbols drawn in the two boxes (null when a link did not fit a symbol).
    const QImage& phoneSymbol() const { return symbols_[0]; }
    const QImage& pdfSymbol() const { return symbols_[1]; }
    // The household ids of the ticked household nodes, in tree order.
    std::vector<qint64> ChosenHouseholds() const;

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadOfficeList();
    void InitReceiptGrid();
    void QueryReceipts();
    household_receipts::ReceiptOrder chosenOrder() const;
    void openInvoicePanel(int row);
    void DrawInvoiceQRCodes(const QString& phoneUrl, const QString& pdfUrl);
    void showSymbol(int box);
    void copyLink(const QLineEdit& box);

    std::unique_ptr<clsQRCode> encoder_;
    std::array<QImage, 2> symbols_;
    std::unique_ptr<reports::ReportRun> run_;
};
