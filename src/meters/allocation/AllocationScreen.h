// The window shared by the allocation screens of three kinds and by the estate screen of one: for
// an office and a year the records of one kind under their months, a record's header and lines, a
// new allocation of the kind, its deletion and its receivables. A screen supplies its offices'
// settings, its kinds' records and its run.
#pragma once
#include "meters/allocation/AllocationPage.h"
#include "meters/allocation/AllocationRecordData.h"
#include "meters/allocation/ShopAllocation.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QStackedWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

struct AllocationScreenShape {
    const char* name;                            // object name
    const char* caption;
    std::array<const char*, 3> kindCaptions;     // Option1
    std::array<AllocationPageShape, 3> pages;
    // The estate screen: one estate page, no kind choice, its own tree texts and messages.
    bool estate = false;
    // Shop and estate screens report a failed step with its error number; the save keeps the
    // description alone on every screen.
    bool numberedErrors = false;
};

class AllocationScreen : public QWidget {
public:
    ComboBox* Combo1;                       // office
    KeyedTree* TreeView1;
    QLineEdit* Text1;                       // year
    std::array<QRadioButton*, 3> Option1{};     // none on the estate screen
    QPushButton* Command1;                  // 新分摊
    QPushButton* Command8;                  // 生成应收
    QPushButton* Command2;                  // 删除
    QPushButton* Command3;                  // 导出到Excel
    QPushButton* Command4;                  // 关闭
    StatusBar* StatusBar1;
    // The value labels by their indices; 25 is the record number.
    std::array<QLabel*, 70> Label1{};
    std::array<QRadioButton*, 9> Option2{};
    // Per kind: 0 elevator, 1 pump or water, 2 lighting; the estate screen has page 0 alone, and
    // only the members of page 0 below.
    std::array<AllocationPage, 3> pages;
    FlexGrid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3;
    QLineEdit *Text2, *Text3, *Text4, *Text5;          // elevator: buildings, month, total, price
    QLineEdit *Text9, *Text8, *Text7, *Text6;          // pump or water
    QLineEdit *Text13, *Text10, *Text11, *Text12;      // lighting
    ListBox *List1, *List2, *List3;
    QFrame *Picture3, *Picture6, *Picture10;           // input panels
    QPushButton *Command6, *Command10, *Command13;     // 确定
    QPushButton *Command7, *Command9, *Command14;      // 取消
    QPushButton *Command5, *Command11, *Command12;     // arrow buttons
    QPushButton *Command15, *Command17, *Command16;    // 选定

    void Form_Load();
    void Combo1_Click();
    void Option1_Click(int kind);
    void 刷新列表(int kind);
    void 楼栋列表();
    void arrowClick(int kind);
    void chooseClick(int kind);
    void cancelClick(int kind);
    void TreeView1_NodeClick(TreeNode* node);
    void Command1_Click();                  // 新分摊
    void Command6_Click();                  // elevator 确定
    void Command10_Click();                 // pump or water 确定
    void Command13_Click();                 // lighting 确定
    void 分摊记录详细列表(int kind, const QString& number);
    void Command2_Click();                  // 删除
    void Command8_Click();                  // 生成应收
    void Command3_Click();                  // 导出到Excel
    void Command4_Click();                  // 关闭

    // The kind chosen in Option1; -1 for none.
    int kind() const;
    QString 当前管理处;

protected:
    // The derived screen calls Form_Load once its own members exist.
    AllocationScreen(QWidget* parent, const AllocationScreenShape& shape);
    // Opens maximised in its child frame.
    void showEvent(QShowEvent* event) override;

    // The records of a kind.
    virtual const allocation::AllocationKind& recordKind(int kind) const = 0;
    // Fills Combo1 and keeps each entry's settings.
    virtual void loadOffices() = 0;
    // "新分摊" may refuse a kind whose settings are missing, after its own message.
    virtual bool newAllocationAllowed(int) { return true; }
    virtual void allocate(int kind) = 0;
    // FWXZ_DH of new receivable rows.
    virtual QString billingNature() const = 0;

    // The typed numbers of a 确定 and its precision.
    struct RunInputs {
        Decimal total, price;
        QString precision;
        int decimals = 2;
    };
    // The common checks and the year switch of a 确定; nullopt when refused.
    std::optional<RunInputs> runInputs(int kind);
    // The item and account texts of a daily item code; both empty when it is not listed.
    std::pair<QString, QString> itemTexts(const QString& itemCode) const;
    // One computed line in the grid before it is stored.
    void showComputedLine(int kind, int row, const allocation::AllocationLine& line, const QString& consumption,
                          const QString& price, int decimals);
    // Stores the record of the panel's run, shows it in the tree and its lines in the grid and
    // closes the panel; a failure keeps the panel after its error box.
    void storeRun(int kind, const RunInputs& in, const Money& cost, const Decimal& basis,
                  const std::vector<allocation::AllocationLine>& lines);
    // The summary of a run by area as typed, its basis 0 until the rooms are read; `label` goes
    // above the grid (buildings or category).
    void showRunInputs(int kind, const RunInputs& in, const QString& label);
    // Lists a run by area (shop, estate) and stores it; without rooms or area only the message.
    void storeAreaRun(int kind, const RunInputs& in, const std::optional<allocation::ShopRun>& run);
    void setRecordButtons(bool enabled);

private:
    bool shownOnce_ = false;
    bool estate_ = false;
    ErrorBox stepErrors_;   // the box of every handler but the save
    int kinds_ = 3;
    struct ItemInfo {
        QString DH, XM, 科目代号, 科目名称;
    };
    std::vector<ItemInfo> 收费项目信息;

    // The record lists of a kind under the month nodes of the year box.
    void 分摊记录列表(int kind);
    void showRecord(const QString& number);
};

// The building ids of a building box's tag.
std::vector<qint64> AllocationBuildingIds(const QString& tag);
// P × Q to two decimals, as the summary shows it.
Money AllocationCost(const Decimal& total, const Decimal& price);
