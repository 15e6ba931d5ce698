// The renovation registration of one household: the registration and its completion, its
// documents, its charge lines with their receipts, and the refund of a line by payment voucher.
// Opened modally from the estate dashboard through ShowRenovation.
#pragma once
#include "platform/ListControls.h"
#include "platform/TypedAmount.h"
#include "register/renovation/RenovationData.h"
#include "register/renovation/RenovationIssue.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <optional>
#include <vector>

class Money;
class Decimal;
class FlexGrid;
struct RenovationRequest;

namespace renovation {
// Columns of the charge grid the code names.
inline constexpr int kMarkCol = 7;
inline constexpr int kBookCol = 8;
inline constexpr int kNumberCol = 9;
inline constexpr int kFinishedCol = 10;
inline constexpr int kIdCol = 11;
} // namespace renovation

// The values of one grid row (the header row 0 has none); removed with its row.
struct RenovationLineValues {
    QString itemCode;                 // mLineItemCodes
    bool printFlag = false;           // mLinePrintFlags
    bool taxNumbered = false;         // mLineTaxNumbered
    QString printProgram;             // mLinePrintPrograms
    qint64 receiptId = 0;             // mLineReceiptIds
    renovation::LineMark mark = renovation::LineMark::NotPrinted;
    // Issued by a print screen but not stored yet: the next issue stores it without printing.
    std::optional<renovation::ReceiptWay> issuedWay;
    // Columns 3 to 5, read where they are typed (see ReadGridQuantity, ReadGridAmount).
    Decimal quantity;
    TypedAmount unitPrice{Money(), AmountFault::None};
    TypedAmount amount{Money(), AmountFault::None};
    // Columns 1, 2, 6, 8 and 9 as picked or typed, and the stored line's 装修收款.ID (0 for a new one).
    QString item;
    QString account;
    QString receiptType;
    QString book;
    QString number;
    qint64 storedId = 0;
};

// One line of a tax-control receipt (mPrintLines).
struct RenovationPrintLine {
    int row = 0;
    QString item;
    bool taxNumbered = false;
    Decimal quantity;
    Money unitPrice;
    Money amount;
    QString receiptType;
    QString itemCode;
};

// The figures typed in the charge grid. The quantity by its leading number (0 when it has none);
// the unit price and the amount strictly, with two decimals, a blank cell being 0.
Decimal ReadGridQuantity(const QString& text);
TypedAmount ReadGridAmount(const QString& text);

// The duplicate test of an added document: the chosen path contains an entry's text, in any
// letter case; the index of the first such entry, or -1.
int DuplicateAttachmentEntry(const QStringList& entryTexts, const QString& chosenPath);

class frm装修登记 : public QDialog {
public:
    explicit frm装修登记(QWidget* parent = nullptr);

    // What the dashboard sets before showing the screen.
    void prepare(const RenovationRequest& request);

    std::array<QLineEdit*, 8> Text1{};
    std::array<QCheckBox*, 3> Check1{};
    QPushButton* Command1;    // 登记 / 修改数据
    QPushButton* Command2;    // 关闭
    QPushButton* Command3;    // 装修结束
    QPushButton* Command4;    // 添加资料
    QPushButton* Command5;    // 删除资料
    QPushButton* Command8;    // 删除一行
    QPushButton* Command9;    // 票据打印/保存相关收费数据
    QPushButton* Command10;   // 退款处理
    QPushButton* Command16;   // 违章处理
    QListWidget* ListView1;
    FlexGrid* MSFlexGrid1;
    QLineEdit* Text2;         // the in-cell editor of columns 1 to 5
    ListBox* List1;           // charge items
    ListBox* List2;           // receipt types and custom formats
    ListBox* List3;           // receipt books
    ListBox* List4;           // free receipt numbers
    QToolButton* Command7;    // drop buttons of List1 to List4
    QToolButton* Command11;
    QToolButton* Command12;
    QToolButton* Command13;

    // The refund-voucher panel.
    QFrame* Picture2;
    QLabel* Label1_15;        // 退款凭证
    QLabel* Label1_19;        // the voucher number
    Money RefundAmount;       // of the voucher shown, refunded or read back; what its print shows
    QLabel* Label1_23;        // 制单人：
    QDateEdit* DTPicker1;
    QLineEdit* Text6;         // 相关情况说明
    QLineEdit* Text5;         // 收款人
    std::array<QRadioButton*, 2> Option2{};
    std::array<QLineEdit*, 4> Text3{};
    QPushButton* Command6;    // 确定
    QPushButton* Command15;   // 凭证打印
    QPushButton* Command14;   // 关闭/取消

    // Tags.
    qint64 registrationId = 0;        // Text1(0): 0 while there is none
    qint64 householdId = 0;           // Text1(1)
    qint64 dashboardHouseholdId = 0;  // Check1(1)
    QString formTag;                  // the first-activation guard

    // Per-entry data of the lists.
    std::vector<QString> mFormatPrefixes;
    std::vector<QString> mItemCodes, mItemSubjectCodes, mItemSubjectNames;
    std::vector<qint64> mFreeNumberIds;
    std::vector<RenovationLineValues> mLines;   // one per grid row, index = row
    std::vector<RenovationPrintLine> mPrintLines;

    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void ListView1_ItemClick();
    void ListView1_DblClick();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command16_Click();

    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void Text2_Change();
    void Text2_KeyPress(int keyAscii);
    void Command7_Click();
    void List1_Click();
    void List2_Click();
    void 票据簿列表(int row);
    QString 查找打印软件(const QString& receiptType);
    void List3_Click();
    void List4_Click();
    void Command8_Click();
    void 保存收费数据();

    void Command9_Click();
    void 票据打印(const std::vector<int>& rows);
    // False when the receipt's charges failed to store (after the error's box): the receipt printed
    // is voided, its lines wait for a print again, and the issue goes no further.
    bool 自定义票据打印(const std::vector<int>& rows, const QString& receiptType);
    void 自定义票据处理(const std::vector<int>& rows);
    void 票据处理(const std::vector<int>& rows);
    void 票据消耗();
    void 添加票据信息(int row);

    void Command10_Click();
    void 显示凭证(const QString& voucherNumber);
    void Command6_Click();
    void Command15_Click();

    // The grid's entry line and the mark of a row.
    int entryRow() const;
    renovation::LineMark markOf(int row) const;
    // Column 1, 2, 6, 8 or 9 of a line: kept in mLines and shown in its cell.
    void setLineText(int row, int col, const QString& text);
    void setStoredId(int row, qint64 id);
    void setMark(int row, renovation::LineMark mark);
    // The picture of a mark: boxes and ticks drawn in code, 13 × 12 pixels.
    static QPixmap markPicture(renovation::LineMark mark);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGrid();
    // Widens the shown columns to their texts; the hidden ones stay hidden.
    void fitColumns();
    void appendEntryLine();
    void loadAttachments();
    void storeQueuedAttachments();
    void showDropList(ListBox& list, bool rightAligned);
    void placeDropButton(QToolButton& button);
    void hideEditors();
    // Shows why the unit price (column 4) or the amount (column 5) of a new line cannot be taken:
    // not an amount, or with zeroRefused an amount of 0; false when it can.
    bool figureRefused(int row, int col, bool zeroRefused);
    renovation::NewChargeLine chargeLineOf(int row) const;
    // Stores the rows as one receipt issued in `way`, then marks them stored; false when the
    // receipt was taken (its lines stay new).
    bool storeReceipt(const std::vector<int>& rows, renovation::ReceiptWay way, const QString& book, const QString& number);
    void storeIssuedLines();
    void openRefundPanel(const renovation::ChargeLine& line);
};

// The refund voucher sheet.
class frm退款凭证打印 : public QDialog {
public:
    explicit frm退款凭证打印(QWidget* parent = nullptr);

    std::array<QLabel*, 12> Label1{};
    struct Line {
        double x1, y1, x2, y2;
    };
    std::array<Line, 10> Line1{};
    QPushButton* Command1;    // 打印
    QPushButton* Command2;    // 退出

    void Command1_Click();
    void Command2_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Installs ShowRenovation.
void RegisterRenovationScreens();
