// The custom receipt print screen: shows the receipt handed over by a collection screen in its
// custom format, numbers it under the format or takes a blank receipt of a book, records it with
// its lines, prints it and hands the book and number back. Modal; prepared by the caller.
#pragma once
#include "data/receipts/ReceiptData.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receipts/custom/ReceiptPage.h"
#include "shell/CustomReceiptHandOff.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <array>

class Money;

class frm自定义票据打印 : public QDialog {
public:
    explicit frm自定义票据打印(QWidget* parent = nullptr);

    // The caller's mode, receipt type and values; with a receipt type, 票据选择 is offered and
    // 打印 waits for a number.
    void prepare(const CustomReceiptRequest& request);
    // What was printed; empty when nothing was.
    const CustomReceiptOutcome& outcome() const { return outcome_; }

    QPushButton* Command1;   // 打印 / 重新打印
    QPushButton* Command2;   // 退出
    QPushButton* Command3;   // 选择打印机
    QPushButton* Command4;   // 票据选择
    QLabel* Label2;          // the printer
    StatusBar* StatusBar1;   // panel 6: the receipt type
    QFrame* Picture1;        // viewport
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QLabel* Picture2;        // the page
    QWidget* Picture3;       // button bar
    QFrame* Picture4;        // number chooser
    ComboBox* Combo1;        // books
    ComboBox* Combo2;        // blank numbers, each with its receipt's ID
    QPushButton* Command5;   // 确定
    QPushButton* Command6;   // 作废票据
    std::array<QLabel*, 4> Label3;

    // The page's elements; element 0 of each set is the hidden pattern.
    std::vector<custom_receipt::FormatLine> Line1;
    std::vector<custom_receipt::FormatText> Label1;
    std::vector<custom_receipt::FieldBox*> Text1, TextXM, TextZY, TextDW, TextSL, TextDJ, TextJE, TextSE, TextSLV;
    std::vector<custom_receipt::FieldBox*>& boxes(custom_receipt::BoxSet set);

    // The receipt in hand.
    QString mReceiptNo;
    Money mTotalAmount;
    Money mTotalTax;
    QString mBookNo;
    bool mBookManaged = false;
    QString mPayMethod;
    QString mIssueDate;
    QString mPayDate;
    int mPreIssued = 0;
    Money mTaxAmount;
    QString mHouseholdId;
    QString mParkingRegId;
    QString mParkingSpaceId;
    QString mAddress;
    std::vector<data::receipts::ReceiptLine> mLines;
    QStringList mSummaryLines;

    bool 初始化(const QString& formatName);
    void 获取前台收款数据();
    void 获取大业主收款数据();
    void 获取线上收费数据();
    void 获取内换票处理数据();
    void 获取调换票处理数据();
    void 获取装修票据数据();

    void 票据簿列表();
    void 空白票据列表();
    QString 获取编号();
    bool 更新票据信息();
    // False when the connection could not be regained and the program is ending.
    bool 票据作废();
    void 票据打印();
    void 规格型号处理(const QString& summary);

    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Combo1_Click();
    void Combo2_Click();
    void HScroll1_Change();
    void VScroll1_Change();
    void Picture1_Resize();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void runIntake();
    void clearPage();
    void placePage();
    // Shows receipt line n in the line boxes tagged n; false when the format has no 项目 box for it.
    bool showLine(int n, const QStringList& texts);
    QString firstFieldText(const QString& name) const;
    void refuse(const QString& message);
    // The intakes' common steps.
    bool loadOrRefuse(const QString& formatName);
    void takeCollectedLines(const std::vector<data::receipts::ReceiptLine>& lines, bool totalTax);
    bool takeCollectedLine(int n, const data::receipts::ReceiptLine& given, bool totalTax);
    void fillFields(const std::vector<std::pair<QString, QString>>& values);
    // Resets totals, lines and dates for an intake that brings its own lines.
    void startOwnIntake();
    // Each line as 项目, 摘要, 单位, 数量, 单价, 金额, 科目代号, 收费项目代号; the first six are shown.
    void takeOwnLines(const std::vector<data::receipts::ReceiptLine>& lines);
    void fillOwnFields(const QString& payer, bool withPayer);
    void fillCollectedFields(const QString& payer, const QString& remark, const QString& address, const QString& payMethod,
                             const QString& issueKind, std::vector<std::pair<QString, QString>> more);
    data::receipts::IssuedReceipt issuedReceipt(bool fromBook) const;
    void afterBadPrint();
    QString chosenBook() const;

    CustomReceiptRequest request_;
    CustomReceiptOutcome outcome_;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    double pageLeft_ = 0;   // mm in the viewport
    double pageTop_ = 0;
    bool loadReported_ = false;   // loading failed with a message of its own
    bool activated_ = false;
    bool refused_ = false;
    QSet<qint64> filledHere_;
};
