// Standard-change requests of one office: the register with its filters and derived states, the
// request panel (household list, new amounts, save, submission, approval trail, processing,
// voiding) and the household selection panel. The database work is ChangeRequestData's.
#pragma once
#include "charges/standard_changes/ChangeRequestData.h"
#include "platform/DragPanel.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <vector>

class FlexGrid;

// A line of the household list as the screen holds it: the grid shows it, the editor changes its
// new amount and the save takes it.
struct RequestListLine {
    std::optional<qint64> id;           // the saved line's ID
    qint64 roomId = 0;
    QString address;
    QString gradeCode;
    std::optional<Decimal> unitPrice;
    QString unitPriceText;              // as listed
    std::optional<Money> oldAmount;     // none: the room has no current standard (shown "0")
    std::optional<Money> newAmount;     // none until computed or typed, or typed empty
    QString newText;                    // the new amount as shown: computed, or as typed
    std::optional<Money> difference;    // none until a new amount is computed or typed
    int amountLocked = 0;               // 1: computed, not typed over
};

class frm日常收费标准调整签报 : public QWidget {
public:
    explicit frm日常收费标准调整签报(QWidget* parent = nullptr);

    // The register.
    ComboBox* Combo3;                        // 管理项目
    std::array<QRadioButton*, 5> Option2{};  // 默认, 未提交, 审批中, 未处理, 日期范围
    std::array<QLineEdit*, 2> Text3{};       // the date range
    QPushButton* Command10;                  // 刷新
    FlexGrid* MSFlexGrid1;
    QWidget* Picture1;                       // the bottom bar
    QPushButton* Command15;                  // 查看
    QPushButton* Command6;                   // 退出
    QPushButton* Command1;                   // 新签报
    StatusBar* StatusBar1;

    // The request panel.
    DragPanel* Picture3;
    QLabel* Label4;                          // 新签报
    std::array<QLabel*, 8> Label1{};         // (7) the request number
    QLineEdit* Text4;                        // 主题
    ComboBox* Combo1;                        // 调整项目
    QDateEdit* DTPicker1;                    // 新标准执行日期
    QLineEdit* Text1;                        // 签报事由
    QLabel* Label2;                          // precision
    FlexGrid* MSFlexGrid3;                   // the household list
    QLineEdit* Text5;                        // its cell editor
    QPushButton* Command7;                   // 调整业户
    QPushButton* Command11;                  // 清空列表
    QPushButton* Command12;                  // 删除一行
    QPushButton* Command2;                   // 保存
    QPushButton* Command3;                   // 提交
    QPushButton* Command14;                  // 审批情况
    QPushButton* Command4;                   // 处理
    QPushButton* Command5;                   // 作废
    QPushButton* Command13;                  // 关闭
    ClickLabel* Image1;
    QFrame* Shape1;                          // the void stamp, with Label3
    QLabel* Label3;

    // The household selection panel.
    DragPanel* Picture2;
    KeyedTree* TreeView1;
    QCheckBox* Check1;                       // 选择全部
    ComboBox* Combo2;                        // grades
    FlexGrid* MSFlexGrid4;                   // the chosen grade's lines
    std::array<QRadioButton*, 3> Option1{};  // modes
    QLineEdit* Text2;                        // 单价
    QGroupBox* Frame3;                       // 金额精度
    std::array<QRadioButton*, 3> Option3{};  // 元, 角, 分
    QCheckBox* Check2;                       // 四舍五入
    QPushButton* Command8;                   // 确定
    QPushButton* Command9;                   // 关闭

    // The approval panel.
    DragPanel* Picture4;
    FlexGrid* MSFlexGrid2;
    ClickLabel* Image2;

    // Set by a save that stopped with a message.
    bool SaveFailed = false;

    enum ListColumn { LNumber, LAddress, LOld, LNew, LDifference, LUnitPrice, LGrade, LRoom, LId, ListColumns };

    void Form_Load();
    void Command10_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void Command15_Click();
    void Command1_Click();
    void Command13_Click();
    void Command6_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Check1_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Option1_Click(int index);
    void Command7_Click();
    void Command9_Click();
    void Command8_Click();
    void MSFlexGrid3_Click();
    void Text5_KeyPress(int& keyAscii);
    void Command11_Click();
    void Command12_Click();
    void Command2_Click();
    void Command3_Click();
    void Command14_Click();
    void Command4_Click();
    void Command5_Click();

    void 分等标准();
    // Writes the keys of the saved lines into the hidden key column.
    void 保存调整明细(const SaveAnswer& saved);
    void 显示审批情况();
    void 按单价列表(const Decimal& unitPrice);
    void 业户列表();
    void 显示清单(const QString& number);

    // AmountLocked of a list line (1 for the first).
    int amountLocked(int line) const;
    // The grade rate of the listed grade lines, as text.
    QString gradeRate() const { return gradeRate_.toPlainString(); }
    const std::vector<RequestListLine>& listLines() const { return lines_; }

protected:
    // The layout of the bar's Resize: the register's 说明 column takes the width left over.
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitReasonColumn();
    QString officeCode() const;
    QString itemCode() const;
    RequestFilter filter() const;
    void setRegisterRow(int row, const ChangeRequestRecord& request);
    void showState(RequestState state);
    // The register row and the panel take the state a write found.
    void stateChanged(const RequestAnswer& answer);
    qint64 currentRequestId() const;
    // Computed lines when a unit price is given, lines to type otherwise.
    void appendLines(const std::optional<Decimal>& unitPrice);
    void showLine(int row);
    // The typed 单价, or none after its message.
    std::optional<Decimal> typedUnitPrice();
    void openEditor(int row);
    void renumberList();
    std::vector<qint64> tickedRooms() const;

    Decimal gradeRate_;
    bool newRequest_ = false;                // the tag "新" of the request panel
    std::vector<RequestListLine> lines_;     // per list line
};
