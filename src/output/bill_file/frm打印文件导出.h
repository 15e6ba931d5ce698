// The bill print-file screen: writes the print file for the receipt-printing program from the
// front desk's invoice (single mode) or the bank direct debit's batch (batch mode), then records
// which receipts of the cashier's books were printed. Modal; the caller prepares it and reads
// the outcome after it closes.
#pragma once
#include "output/bill_file/BillFileHandOff.h"
#include "output/bill_file/BillFilePictures.h"
#include "output/bill_file/BillInvoice.h"
#include "platform/ListControls.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>

class FlexGrid;

class frm打印文件导出 : public QDialog {
public:
    explicit frm打印文件导出(QWidget* parent = nullptr);

    void prepare(const bill_file::BillFileSingleRequest& request);
    void prepare(const bill_file::BillFileBatchRequest& request);
    // Single mode: the receipt confirmed (empty when none). Batch mode: "批处理完成" once the
    // numbers are confirmed, with the invoices carrying them.
    const bill_file::BillFileReceipt& receipt() const { return receipt_; }
    const QString& batchResult() const { return batchResult_; }
    const bill_file::BatchInvoices& invoices() const { return invoices_; }

    QString ReceiptTypeCode;
    QString ReceiptTypeName;
    QString ExportFilePath;
    int NextBatchRow = 1;

    // Settings panel.
    QGroupBox* Picture2;
    std::array<QLineEdit*, 2> Text1;       // template, output folder
    QPushButton* Command6;                 // 浏览 (template)
    QPushButton* Command3;                 // 浏览 (folder)
    QPushButton* Command7;                 // 保存
    QPushButton* Command2;                 // 取消

    // Invoice form.
    QWidget* InvoiceForm;
    QLabel* Label1_3;                      // 开票日期
    QLineEdit* Text3;                      // 开票项目
    QLineEdit* Text4;                      // 发票种类
    QToolButton* Picture3;                 // drops List1
    QToolButton* Picture4;                 // drops List2
    QToolButton* Picture5;                 // drops List3
    ListBox* List1;
    ListBox* List2;
    ListBox* List3;
    std::array<QRadioButton*, 2> Option1;  // 单位, 个人
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QLineEdit* Text10;
    QLineEdit* Text11;
    std::array<QLineEdit*, 15> Text12;     // items 0-4, amounts 5-9, remarks 10-14
    QLineEdit* Text13;
    QLineEdit* Text14;

    QPushButton* Command8;                 // 设置
    QPushButton* Command4;                 // 生成导出文件
    QPushButton* Command5;                 // 浏览导出文件
    QPushButton* Command1;                 // 处理结束
    QPushButton* Command9;                 // 取消打印
    QPushButton* Command13;                // 批打印票据完成

    // Receipt-book panel.
    QGroupBox* Picture6;
    ComboBox* Combo1;
    QLabel* Label1_7;
    QLineEdit* Text16;
    QToolButton* Command11;
    ListBox* List4;
    QPushButton* Command12;                // 票据作废
    QLineEdit* Text2;
    QPushButton* Command10;                // 确定

    // Batch panel, its grid and the two editors over it.
    QWidget* Picture7;
    QString batchFlag;                     // "", "pcl", "pclok"
    FlexGrid* MSFlexGrid1;
    QFrame* Picture8;
    std::array<QLabel*, 4> Label2;
    std::array<QLineEdit*, 5> Text15;
    std::array<QToolButton*, 7> Picture9;  // payer: accept, cancel, List5, List3; number: List6, accept, cancel
    ListBox* List5;
    QFrame* Picture11;
    std::array<QLabel*, 2> Label3;
    std::array<QLineEdit*, 2> Text17;
    QString Text17Tag;                     // the ID of the receipt shown in Text17(0)
    ListBox* List6;
    int editedInvoice = 0;                 // the open editor's invoice, counted from 1

    bool 数据合法性检查();
    bool P数据合法性检查();
    bool 导出文件();
    bool 票据冲突(const QString& receiptNo) const;

    void Form_Activate();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command1_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Combo1_Click();
    void List4_Click();
    void List6_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void Picture9_Click(int index);

private:
    void Form_Load();
    bill_file::SingleInvoice singleInvoice() const;
    std::vector<bill_file::BatchGridRow> gridRows() const;
    QString chosenBook() const;
    void LoadReceiptBooks();
    void LoadFreeNumbers();
    void LoadBatchFreeNumbers();
    void fillFreeList(ListBox& list);
    void showPayerPicture(int invoice);
    void showNumberPicture(int invoice);
    void placeEditor(QFrame& editor, int invoice, int col);
    void hideEditors();
    bool deletePrintFile();

    bill_file::BatchInvoices invoices_;
    bill_file::BillFileReceipt receipt_;
    QString batchResult_;
};
