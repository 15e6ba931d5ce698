// The receipt register: the books the department may use, a book's receipts with their state
// words, a receipt found by number and shown in detail with its lines, and the void and reopen of
// a receipt. Modal; the front desk opens it through ShowReceiptRegister.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receipts/receipt_register/ReceiptRegisterData.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>

class FlexGrid;
class ClickLabel;

class frm票据查询 : public QDialog {
public:
    explicit frm票据查询(QWidget* parent = nullptr);

    // Panels built in files of their own (the pre-issued list, the fixed-value batches): each
    // factory makes its panel as a hidden child of the screen, connects the button that opens it
    // (Command9, Command17) and fills its own lists; the screen lays it over the receipt list
    // and detail. Run once per screen, after the screen's controls and before Form_Load.
    static inline std::function<QWidget*(frm票据查询&)> MakePreIssuedPanel;
    static inline std::function<QWidget*(frm票据查询&)> MakeFixedValuePanel;

    std::array<QLabel*, 28> Label1{};   // captions; only the indices the screen shows exist
    ClickLabel* Label1_27 = nullptr;    // Label1(27): the current page, clicked to type one
    ComboBox* Combo4;                   // books
    std::array<QPushButton*, 2> Command12;   // previous, next page
    QLineEdit* Text2;                   // the page typed
    ClickLabel* Label7;                 // "GO"
    QLabel* Label2;                     // "定额发票"
    QLabel* Label3;                     // face value
    QLabel* Label5;                     // current payment method
    ListBox* List1;                     // receipts

    QWidget* Picture1;                  // detail
    std::array<QLineEdit*, 9> Text3;    // 付款人, 开票日期, 开票人, 金额, 税额, 税号, 地址、电话, 银行账号, 备注
    FlexGrid* MSFlexGrid1;              // lines
    QComboBox* Combo1;                  // void reason, editable
    ComboBox* Combo2;                   // payment methods
    QDateEdit* DTPicker1;               // 收款日期
    ComboBox* Combo3;                   // payees

    QLineEdit* Text1;                   // a receipt number to locate
    QPushButton* Command5;              // 查询
    QCheckBox* Check1;                  // 只显示已使用票据
    QPushButton* Command9;              // 预开票据查询
    QPushButton* Command2;              // 预开发票收款确认
    QPushButton* Command3;              // 票据重开
    QPushButton* Command1;              // 票据作废
    QPushButton* Command17;             // 定额票批量处理
    QPushButton* Command4;              // 退出
    StatusBar* StatusBar1;

    QWidget* Picture2 = nullptr;        // the pre-issued panel, when installed
    QWidget* Picture3 = nullptr;        // the fixed-value panel, when installed

    // The department whose books and receipts the screen shows (the user's).
    QString deptCode() const { return deptCode_; }
    const std::vector<receipt_register::BookEntry>& bookTable() const { return books_; }
    int pageCount() const { return pageCount_; }
    int currentPage() const;
    // The chosen book, nullptr while none is chosen.
    const receipt_register::BookEntry* chosenBook() const;
    // The chosen book's number, "" while none is chosen.
    QString chosenBookNo() const;
    // The chosen receipt as listed, nullptr while none is chosen.
    const receipt_register::ListedReceipt* chosenReceipt() const;
    // Chooses the first listed receipt of that number; what is chosen is read from the listed
    // values, never from the entries' texts (which carry the outside acts' marks).
    void chooseListedReceipt(const QString& number);

    // Ticks Check1 before the modal show (the front desk's request).
    void prepare(bool usedOnly);

    void Form_Load();
    // Lists one page of the book table in Combo4.
    void 入库单列表(int page);
    void Combo4_Click();
    void Check1_Click();
    void Command12_Click(int index);
    void Label1_Click(int index);
    void Label7_Click();
    void Command5_Click();
    void Text1_KeyPress(int& keyAscii);
    void List1_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();

private:
    void buildControls();
    QWidget* buildDetailPanel();
    void listReceipts();
    void showLines(const std::vector<receipt_register::ReceiptLineCells>& lines);
    void emptyLinesGrid();
    void selectByText(ComboBox& combo, const QString& text);
    void receiptChangedMeanwhile();

    QString deptCode_;
    std::vector<receipt_register::BookEntry> books_;
    std::vector<receipt_register::ListedReceipt> listed_;   // parallel to List1
    int listedFrom_ = 0;                                      // the book table index of Combo4's first entry
    int pageCount_ = 0;
};
