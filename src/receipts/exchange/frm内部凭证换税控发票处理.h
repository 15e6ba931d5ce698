// The internal-receipt exchange: a cashier gathers one payer's internal receipts of the
// department and exchanges them for one new tax invoice, a negative invoice first reversing each
// listed invoice marked for it.
#pragma once
#include "platform/ClickLabel.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "receipts/exchange/ChargeItemTaxTable.h"
#include "receipts/exchange/ExchangeLines.h"
#include "receipts/exchange/ExchangePrinters.h"
#include "receipts/exchange/ExchangeSearch.h"
#include "receipts/exchange/HeldControls.h"
#include "receipts/exchange/InternalNegative.h"

#include <QCheckBox>
#include <QHash>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class FlexGrid;

namespace data::receipts {
struct ReceiptLine;
struct ExchangeReceiptFill;
struct NegativeInvoiceRecord;
struct TakenReceipt;
}

class frm内部凭证换税控发票处理 : public QWidget {
public:
    // The kinds of a type entry (item data of Combo1 and Combo2).
    enum TypeClass { PlainType = 0, InvoiceType = 1, SelfNumberedFormat = 2, BookFormat = 3 };
    // Columns of the exchange list MSFlexGrid2.
    enum ListColumn {
        LcNo, LcBook, LcNumber, LcPayer, LcIssued, LcAmount, LcTax, LcMark, LcNegBook, LcNegNumber, LcNegId, LcType,
        LcKey, LcTypeClass, LcNodeText, ListColumns
    };
    // Columns of the new invoice's lines MSFlexGrid3.
    enum LineColumn {
        NcNo, NcItem, NcSummary, NcUnit, NcQuantity, NcPrice, NcAmount, NcRate, NcTax, NcAccount, NcTaxAccount, NcCode,
        NcSKDH, NcSKXM, NcNetPrice, NcNetAmount, LineColumns
    };

    explicit frm内部凭证换税控发票处理(QWidget* parent = nullptr);
    ~frm内部凭证换税控发票处理() override;

    // Tests print through scripted printers.
    void setPrinters(std::unique_ptr<internal_exchange::ExchangePrinters> printers);

    // Upper panel.
    QFrame* Picture3;
    KeyedTree* TreeView1;             // found receipts, key "ID" + 票据.ID
    ClickLabel* Label2;               // "展开" / "恢复"
    std::array<QLineEdit*, 10> Text2{};   // the shown receipt
    std::array<QString, 10> Text2Tag{};
    FlexGrid* MSFlexGrid1;            // its lines
    QLabel* Picture8;                 // electronic-invoice mark
    QPushButton* Command3;            // "↓   添加至换票列表中"
    QPushButton* Command12;           // "票据检索"
    QPushButton* Command6;            // "退出"
    QPushButton* Command2;            // "移除票据"
    QPushButton* Command4;            // "移除全部票据"
    QFrame* Picture5;
    FlexGrid* MSFlexGrid2;            // the exchange list
    QCheckBox* Check3;                // "按收费项目合并"
    QLineEdit* Text8;                 // cell editor of columns 8 and 9
    QPushButton* Command8;
    QPushButton* Command9;
    ListBox* List2;                   // books of a negative invoice
    ListBox* List3;                   // its numbers
    // Lower panel.
    QFrame* Picture1;
    QFrame* Picture4;
    std::array<QLineEdit*, 7> Text7{};    // payer, tax number, address, account, remark, total, tax
    FlexGrid* MSFlexGrid3;
    QFrame* Picture7;
    ComboBox* Combo6;                 // "税率标准"
    ComboBox* Combo2;                 // type of the new invoice
    ComboBox* Combo3;                 // its book
    QLineEdit* Text3;                 // its number
    QString Text3Tag;                 // 票据.ID of that number
    QPushButton* Command7;
    ListBox* List1;                   // free numbers of the book
    QDateEdit* DTPicker3;
    QCheckBox* Check1;                // "不打印票据"
    QPushButton* Command5;            // "换票确定"
    // The search panel.
    QFrame* Picture2;
    ComboBox* Combo1;
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    std::array<QRadioButton*, 4> Option1{};
    std::array<QLineEdit*, 4> Text1{};
    std::array<QString, 4> Text1Tag{};
    ComboBox* Combo4;
    QPushButton* Command10;           // "…"
    QPushButton* Command1;            // "检索"
    QPushButton* Command11;           // "取消"
    ClickLabel* Image3;               // closes the panel
    // The household chooser.
    QFrame* Picture6;
    ComboBox* Combo5;
    KeyedTree* TreeView2;
    QString TreeView2Tag;
    QLabel* Label1_35;
    QString Label1_35Tag;
    QPushButton* Command14;           // "确定"
    QPushButton* Command13;           // "取消"
    ClickLabel* Image4;
    // The two marks of column 7.
    QPixmap Image1;                   // not marked
    QPixmap Image2;                   // a negative invoice is to be issued

    // Parallel to Combo1: element 0 for "全部类型".
    QStringList TypeListCodes;
    QStringList TypeListNames;
    QString ShownPaymentMethod;

    void Form_Load();
    void Label2_Click();
    void Image3_Click();
    void Image4_Click();
    void 管理处列表();
    void Combo6_Click();
    // The search.
    void Command12_Click();
    void Command1_Click();
    void Command11_Click();
    void Command10_Click();
    void Combo5_Click();
    void 业户列表();
    void TreeView2_NodeClick(TreeNode* node);
    void Command14_Click();
    void Command13_Click();
    void TreeView1_NodeClick(TreeNode* node);
    // Type, book and number of the new invoice.
    void Check1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Command7_Click();
    void List1_Click();
    // The exchange list.
    void MSFlexGrid2_Click();
    void MSFlexGrid2_Scroll();
    void Text8_Change();
    void List2_Click();
    void List3_Click();
    void Command8_Click();
    void Command9_Click();
    // Gathering.
    void Command3_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void 清空新票据信息();
    void 清空原票据信息();
    // The exchange.
    void Command5_Click();

    // The rate, tax and device item of a new-invoice line from the office's settings for its item.
    void 增值税计算(int row);

    // Read by tests and the exchange.
    const internal_exchange::ChargeItemTaxTable& taxTable() const { return taxes_; }
    bool isMarked(int row) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A receipt of the exchange list with what its add read.
    struct Listed {
        internal_exchange::FoundReceipt found;
        QString typeText;
        int typeClass = -1;
        std::vector<internal_exchange::SourceLine> lines;
        QString payMethod;
        bool reversed = false;          // "已红冲"
        // Reversed by this exchange: the negative invoice's book and number as chosen.
        bool marked = false;
        QString negBook;
        QString negNumber;
        QString negId;
        internal_exchange::IssuedPrint negative;   // issued by the file screen
        bool negativeStored = false;
    };

    void buildUi();
    void placePanels();
    void setMark(int row, bool marked);
    void showNegative(int row);
    void showList();
    void rebuildInvoice();
    void showInvoice();
    void settingsTest();
    void addReceiptNode(const internal_exchange::FoundReceipt& found);
    void openCellEditor(int column);
    void resetExchange();
    using NegativeLine = internal_exchange::NegativeLine;
    bool takenAway();
    void dropTaken(const std::vector<data::receipts::TakenReceipt>& taken, const QStringList& toVoid);
    std::vector<data::receipts::ReceiptLine> newInvoiceLines() const;
    std::vector<NegativeLine> negativeLines(const Listed& listed) const;
    data::receipts::ExchangeReceiptFill newFill(bool notPrinted) const;
    data::receipts::NegativeInvoiceRecord negativeRecord(const Listed& listed, const QString& book, const QString& number,
                                                         bool printed) const;
    vat_files::VatFileInvoicePreparation negativePreparation(const Listed& listed) const;
    vat_files::VatFileInvoicePreparation newPreparation() const;
    void exchangeNotPrinted();
    void exchangePrinted();
    void exchangeDone();
    // Stores the listed receipt's issued negative invoice, naming it in `toVoid` when it is a second
    // reversal; false, with the notice, when it cannot be stored.
    bool storeNegative(Listed& listed, QStringList& toVoid);
    // The invoice of this exchange issued but not stored, if any.
    const internal_exchange::IssuedPrint* heldInvoice() const;
    // Shows the notice, puts the controls the retry takes back as they were when the store failed
    // and answers true while an invoice of this exchange is issued but not stored: nothing that
    // would change what the retry stores may run then.
    bool unsavedInvoiceKept();
    internal_exchange::IssuedPrint printNewInvoice();
    int chosenTypeClass() const;

    internal_exchange::ChargeItemTaxTable taxes_;
    internal_exchange::ExchangeInvoice invoice_;
    std::vector<Listed> listed_;
    std::map<qint64, internal_exchange::FoundReceipt> found_;   // by 票据.ID, the nodes of TreeView1
    QHash<qint64, QString> claimedMarks_;   // the search's marks of receipts an outside act holds, by 票据.ID
    std::vector<internal_exchange::SourceLine> shownLines_;
    std::unique_ptr<internal_exchange::ExchangePrinters> printers_;
    internal_exchange::IssuedPrint newIssued_;   // the new invoice issued but not yet stored
    std::optional<internal_exchange::HeldControls> held_;
    int editColumn_ = -1;
    bool suppressEditorWrite_ = false;
};
