// The front-desk collection window: the office and the payer trees on the left; on the right
// the payer's details, the open receivables with their selection, and the posting half's
// panels, which the posting half fills and works through the PostingHalf interface.
#pragma once
#include "collection/frontdesk/DeskLayout.h"
#include "collection/frontdesk/DeskSession.h"
#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/ReceivableSelection.h"
#include "data/receipts/ReceiptDraft.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/OpenReceivables.h"

#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class Money;
class Decimal;
class FlexGrid;
class DeskView;
class ReceiptPanel;
namespace data::payments {
struct ScanPaymentOnRecord;
}

class frm前台收款处理 : public QWidget {
public:
    // The factory makes the window's posting half once its controls exist.
    explicit frm前台收款处理(PostingHalfFactory posting, QWidget* parent = nullptr);
    ~frm前台收款处理() override;

    // Office and payer trees.
    QLabel* Label6_0;            // 项目关键字
    QLineEdit* Text13;           // office search keyword
    QPushButton* Command27;      // 定位
    ComboBox* Combo3;            // "-- 按部门收款处理", then "code name" per office
    QLabel* Label5;              // 收款对象:
    QCheckBox* Check7;           // 显示已迁出户
    KeyedTree* TreeView1;        // households by building
    KeyedTree* TreeView2;        // parking payers by garage
    QWidget* Picture8;           // payer search strip
    QLineEdit* Text14;
    QPushButton* Command28;      // 查询

    // Payer details and payer kind.
    QGroupBox* Frame1;           // 业户概要信息: Text2(0)-(4), Text9
    QGroupBox* Frame9;           // 车主（车位产权人）信息: Text2(5)-(9)
    QGroupBox* Frame2;           // 租赁户信息: Text3(0)-(3)
    QGroupBox* Frame7;           // 收款对象选择
    QLineEdit* Text2[10];
    QLineEdit* Text9;            // 建筑面积
    QLineEdit* Text3[4];
    QPushButton* Command11;      // 合并收费 (households)
    QPushButton* Command21;      // 合并收费 (parking)
    QRadioButton* Option3[4];    // 本小区业户, 非本小区业户停车收费; the history's 按项目排序, 按年月排序
    QCheckBox* Check9;           // 按车位名称显示
    QCheckBox* Check10;          // 显示历史数据

    // Open receivables and the collection strip.
    QGroupBox* Frame3;           // 应收列表
    QCheckBox* Check1;           // 全部已到期的应收账
    QRadioButton* Option1[2];    // 按项目排序, 按应收年月排序
    QPushButton* Command20;      // 收款情况
    FlexGrid* MSFlexGrid1;
    QGroupBox* Frame4;           // 收费处理
    QLineEdit* Text1[6];         // (0) 合计金额; (1)-(3) the receipt's amounts; (4), (5) e-invoice contact
    QPushButton* Command17;      // 下一步    票据信息
    QPushButton* Command18;      // 退出日常收费

    // Panels shown over the right part when needed.
    QWidget* Picture3;           // 合并收款业户列表
    ListBox* List5;
    QWidget* Picture5;           // 车位合并收款列表
    ListBox* List1;
    QWidget* Picture6;           // 收款情况列表
    QCheckBox* Check8;           // 显示本业户其他收费
    FlexGrid* MSFlexGrid3;
    FlexGrid* MSFlexGrid4;
    QPushButton* Command12;      // 确定: the combined households' receivables
    QPushButton* Command13;      // 删除
    QPushButton* Command14;      // 退出
    QPushButton* Command25;      // 确定: the combined parking payers' receivables
    QPushButton* Command24;      // 删除
    QPushButton* Command23;      // 退出
    QLabel* Label1_23;           // 到期已收: the history's row colours are these labels' back colours
    QLabel* Label1_22;           // 到期未收
    QLabel* Label1_21;           // 未到期已收
    QLabel* Label1_20;           // 未到期未收
    QWidget* Picture4;           // 票据详细信息: the posting half's receipt panel
    ComboBox* Combo2;            // receipt types; the last entry is always "不记录票据信息"
    QLabel* Label1_18;           // 票据簿
    ComboBox* Combo5;            // the open books of the chosen type
    QLabel* Label1_19;           // 票据
    ComboBox* Combo8;            // the free numbers of the chosen book, each with its 票据.ID
    QLabel* Label3;              // 定位票据
    QLineEdit* Text10;           // a receipt number to locate
    QCheckBox* Check6;           // 无需打印票据
    QCheckBox* Check2;           // 预开票据
    QCheckBox* Check4;           // 票据记录对应业户信息 / 票据记录对应车主信息
    QRadioButton* Option2[2];    // 电子发票, 纸质发票: paper chosen, both usable once the service is set
    ComboBox* Combo1;            // payment methods
    QPushButton* Command26;      // 扫码收款: opens the scan-to-pay box
    ComboBox* Combo9;            // the fixed-value receipts' payment method, on Frame6
    ComboBox* Combo6;            // collectors
    ComboBox* Combo7;
    QDateEdit* DTPicker1;        // collection date
    QDateEdit* DTPicker2;        // issue date
    QLineEdit* Text5[5];         // receipt payer boxes
    QLabel* Label1_25;           // the receipt type's printing note
    FlexGrid* MSFlexGrid2;       // receipt lines
    QPushButton* Command1;       // 收款确定
    QPushButton* Command16;      // 票据打印
    QPushButton* Command4;       // 开具其他收费项目票据
    QPushButton* Command2;       // 添加其它项目
    QPushButton* Command15[2];   // 增行, 删行: the receipt lines' row buttons
    QPushButton* Command22;      // 开票项目设置
    QPushButton* Command3;       // 已开票据查询
    QWidget* Picture1;           // the other-items receipt
    // The receipt lines' editor, floating over Picture4: the box over the cell being edited, the
    // item button on an item cell's right edge and the charge-item tree it drops down.
    KeyedTree* TreeView3;
    QLineEdit* Text4;
    QPushButton* Command8;
    QPushButton* Command5;       // 新增收费项目, in Picture1
    QPushButton* Command6;       // 删除收费项目, in Picture1
    QPushButton* Command7;       // 票据数据保存, in Picture1
    QWidget* Picture2;           // 定额票据销账处理: the fixed-value receipts, shown by Check3
    QCheckBox* Check3;           // 采用定额发票
    KeyedTree* TreeView4;        // the charge items of the fixed-value receipts, in Picture2
    ComboBox* Combo10;           // 票面值: the fixed-value receipt types, "code name", in Picture2
    ComboBox* Combo4;            // 票据簿: the type's open books, "book name", each with its face value
    ListBox* List3;              // 票据号: the book's blank numbers, each with its 票据.ID
    QCheckBox* Check5;           // 全部
    QGroupBox* Frame6;           // 定额票据开票: Text6, Text7, Text11, Text8, Combo9, Command9, Command10
    QLineEdit* Text6;            // 起始编号; its Tag the 金额 of the last number listed
    QLineEdit* Text7;            // 张数
    QLineEdit* Text11;           // 合计金额
    QLineEdit* Text8;            // 摘要
    QPushButton* Command9;       // 定额发票销账
    QPushButton* Command10;      // 关闭
    QWidget* Picture7;           // the scan-to-pay overlay over the whole window
    QWidget* Picture9;           // the scan-to-pay box in it
    QLineEdit* Text12[3];        // in Picture9: 条码, 金额, the service's reply
    QPushButton* Command19;      // 取消, in Picture9
    QLabel* Image3;              // close pictures of Picture2, Picture4 and Picture6
    QLabel* Image4;
    QLabel* Image5;
    QLabel* Image1;              // the unselected mark
    QLabel* Image2;              // the selected mark
    StatusBar* StatusBar1;

    // Form-level values.
    // The session the window draws: listed receivables, selection, draft, payment, payer.
    DeskSession mSession;
    // No receipt lines, in the draft and in MSFlexGrid2; the totals are left to the caller.
    void ClearReceiptLines();
    // Command4's, Command2's and Check4's captions drawn from what the session makes the receipt of.
    void DrawReceiptMode();
    // DTPicker1 and DTPicker2 show the session's dates; the cashier's changes go back to it.
    void DrawDates();
    // Text5 and the e-invoice contact boxes show the payer's fields the receipt stores.
    void DrawReceiptPayer();
    // The payer panels show the session's payer; the boxes it does not keep are left alone.
    void DrawShownPayer();

    PostingHalf& posting() { return *posting_; }
    // The receipt panel as the posting half draws it.
    DeskView& view();

    void Form_Load();
    void Combo3_Click();
    void Option3_Click(int index);
    void Check7_Click();
    void Check9_Click();
    void Check10_Click();
    // Builds the tree of kind 1 (households) or any other (parking) for the chosen office;
    // unless forced, a tree already built for the chosen entry stays as it is.
    void 收款对象列表(int kind, bool force = false);
    // Public: other handlers run them with the tree's selected node to reload the payer.
    void TreeView1_NodeClick(TreeNode* node);
    void TreeView2_NodeClick(TreeNode* node);
    // The node click of the shown tree with its selected node: the one way to reload the payer.
    void ReloadPayer();
    // Empties the texts and hidden values of Text1, Text2, Text3, Text5 and Text9.
    void 收款对象信息清空();

    // The open receivables of a household, or of parking spaces (kind "登记": registrations,
    // else owned spaces).
    void 业户应收列表(qint64 householdId);
    void 车位应收列表(const std::vector<qint64>& ids, const QString& kind);
    // The list read again as its last fill read it, the cashier's ticks and receipt lines kept: on
    // the replay tick and after a claim changed. Left as it is while a scan payment waits for its
    // collection, an other-items receipt is made or the scan box is open, and when a ticked row is
    // no longer open at its amount or is held now (the confirmation names it).
    void ReadListAgain();
    void Option1_Click(int index);
    void Check1_Click();
    // Check1 cleared, when ticked, which deselects every receivable it selected.
    void ClearDueTick();

    // Combined payers: a panel per payer kind listing payers whose receivables are listed together.
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command21_Click();
    void Command25_Click();
    void Command24_Click();
    void Command23_Click();

    // The payer's collection history and the lines of its receipts for other charge items.
    void Command20_Click();
    void Check8_Click();

    // Selection of receivables.
    void MSFlexGrid1_Click();
    void MSFlexGrid1_MouseDown(Qt::KeyboardModifiers modifiers);
    bool IsSelectedRow(int row) const;
    // The receivable listed on a row of MSFlexGrid1 (1 = first); only for rows holdsReceivable.
    const DeskListedRow& ListedAt(int row) const { return mSession.listedAt(size_t(row - 1)); }
    // Every marked receivable gets the unselected mark; the receipt lines are left alone.
    void ClearReceivableMarks();
    // The selected receivables in grid order.
    std::vector<SelectedReceivable> SelectedReceivables() const { return mSession.selected(); }
    // The exact sum of the selected amounts that Text1(0) shows.
    Money SelectedTotal() const { return mSession.selectedTotal(); }
    // Shows which of the marked receivables were collected or changed meanwhile and reloads the
    // payer; false (and nothing shown) when none was.
    bool ReportTakenReceivables();
    // The same for the ids a posting found taken; false when there are none. A notice (the receipt
    // printed for them voided) closes the first message shown.
    bool ReportTakenReceivables(const std::vector<qint64>& taken, const QString& notice = QString());
    // A posted collection's marked rows leave the list (the last one cuts it back to its header
    // row); the rest are numbered 1, 2, 3 … again.
    void RemovePaidReceivables();

    // Office search (Text13, Command27; Command27's Tag: the 1-based position of the next entry
    // to test) and payer search (Text14, Command28).
    int mPayerSearchHit = 0;   // 1-based position of the last hit among the searched tree's nodes; 0 none
    void Command27_Click();
    void Text13_Click();
    void Command28_Click();
    void Text14_Click();

    // Layout: the pass over the window's size, the panels that follow Picture4 and Picture7, and
    // the close pictures.
    void Form_Resize();
    void Picture4_Resize();
    void Picture7_Resize();
    void Check3_Click();
    void Image3_Click();
    void Image4_Click();
    void Image4_MouseDown();
    void Image4_MouseUp();
    void Image5_Click();

private:
    void connectSearchHandlers();
    void addPanelPictures();
    void placeControls();
    void applyDeskPlacement();
    void resizeEvent(QResizeEvent* event) override;
    DeskPlacement mDesk_;                  // in twips, what the layout pass keeps from one resize to the next
    TwipRect mPicture2_{4710, 5955, 10725, 4935};
    TwipRect mPicture9_{360, 225, 9015, 6525};
    void buildControls();
    void connectHandlers();
    void showEvent(QShowEvent* event) override;
    void emptyGrids();
    // The end of a household click that got that far: totals, buttons, Check1, marking.
    void finishPayerClick(KeyedTree& tree);
    void applyAuditRight();
    void markSelectedNode(KeyedTree& tree);
    QString chosenOfficeCode() const;
    // Item texts are trimmed and padded with two blanks unless they are listed as stored.
    void fillReceivables(const std::vector<ListedReceivable>& rows, bool itemsAsStored = false);
    // The list's fill: how its rows are read and drawn, kept for ReadListAgain.
    using ListedRowsRead = std::function<std::vector<ListedReceivable>()>;
    using ListedRowsDrawn = std::function<void(const std::vector<ListedReceivable>&)>;
    struct ListFill {
        ListedRowsRead read;
        ListedRowsDrawn draw;
    };
    void showReceivables(ListedRowsRead read, ListedRowsDrawn draw);
    // A household's or the combined households' rows, banded by item or by month.
    void drawHouseholdReceivables(const std::vector<ListedReceivable>& rows, bool byItem, bool itemsAsStored);
    // By item the groups of one item alternate, the first coloured; by month every second row.
    void bandReceivables(const std::vector<ListedReceivable>& rows, bool byItem);
    void buildCombinedPanels();
    void buildHistoryPanel();
    // A new combined list drops the receivables and receipt lines of the payer shown.
    void startCombinedList();
    // A parking payer chosen while its panel is shown: one kind per list, each id once.
    void addToParkingList(const QString& kind, qint64 id);
    QString parkingListEntry() const;
    void colourRow(int row, int firstCol);
    void toggleRow(int row);
    void openSplit(int row);
    // Selects or unselects a row in the session and draws its mark and the total.
    void setRowMark(int row, bool selected);
    void drawRowMark(int row);
    bool holdsReceivable(int row) const;
    // Debit orders: a receivable on an unconfirmed order is the bank's to collect. The list marks
    // the rows held when it was filled; a click asks the database again.
    void markDebitHeld(const std::vector<ListedReceivable>& rows);
    bool listedAsDebitHeld(int row) const;
    // True, with a message naming the order, when a debit order holds the row's receivable now.
    bool refusedAsDebitHeld(int row, const QString& action);

    // Scan payments: rows a request claims, or that an order not yet posted paid (ScanHeldRows.cpp).
    // The list marks them as it is filled; a click asks the database again.
    void markScanHeld(const std::vector<ListedReceivable>& rows);
    bool listedAsScanHeld(int row) const;
    // True when the row is not selected as any other: a claim is shown (and may be released), an
    // order without its record refused, an order paid earlier taken for its rows.
    bool refusedAsScanHeld(int row);
    // Before the payer's rows are read: its scan payments recorded and not applied whose rows are
    // still open and of their amount are written on them; the first one's order number is
    // returned (empty: none), to be taken up.
    QString applyUnappliedScanPayments(const QString& payerColumn, const std::vector<qint64>& payerIds);
    // Once they are listed: the payer's scan payments still not applied, each told once a window;
    // then the payment applied now is taken up for its rows, as after a scan in this window.
    void tellUnappliedScanPayments(const QString& payerColumn, const std::vector<qint64>& payerIds, const QString& appliedOrder);
    void resumeScanPayment(const data::payments::ScanPaymentOnRecord& payment);
    // Rows any other outside act claims (ClaimedRows.cpp), marked as the list is filled; a click
    // asks the database again and names the claim.
    void markClaimed(const std::vector<ListedReceivable>& rows);
    bool listedAsClaimed(int row) const;
    bool refusedAsClaimed(int row, const QString& action);

    std::unique_ptr<ReceiptPanel> panel_;
    std::unique_ptr<PostingHalf> posting_;
    QHash<qint64, QString> mDebitHeld_;   // ZJ_ID → 扣缴单编号 of the rows listed as held
    QSet<qint64> mScanHeld_;              // ZJ_ID of the rows listed as held by a scan payment
    QSet<qint64> mUnappliedTold_;         // 认领ID of the unapplied scan payments told in this window
    QSet<qint64> mClaimed_;               // ZJ_ID of the rows listed as claimed by another outside act
    ListFill mListRead_;                  // the list's last fill; empty while no payer's rows are listed
    bool maximiseHooked_ = false;
    bool dropNextClick_ = false;   // a refused Ctrl press: its click selects nothing either
};
