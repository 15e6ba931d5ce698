// The receivables of rented and owned parking spaces, row by row: the office's spaces in two trees
// (households' spaces, and car parks with the spaces of no household), a space's rows of one
// parking charge item in the grid, the detail panel that adds, saves and deletes a row, and the
// batch payment date over the marked rows.
#pragma once
#include "data/receivables/ReceivableAdjustment.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/adjustments/BatchMarks.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <vector>

class FlexGrid;

namespace parking_adjust {
struct ParkingLine;
}

class frm停车应收帐款调整 : public QWidget {
public:
    explicit frm停车应收帐款调整(QWidget* parent = nullptr);
    ~frm停车应收帐款调整() override;

    QGroupBox* Frame2;
    ComboBox* Combo6;            // offices
    QRadioButton* Option1;       // "本小区业主": the household tree
    QRadioButton* Option2;       // "非本小区业主": the car-park tree
    KeyedTree* TreeView1;
    KeyedTree* TreeView3;
    QWidget* Picture3;
    QLabel* Label7;
    ComboBox* Combo3;            // parking charge items
    QCheckBox* Check1;           // "显示时包含已迁出业户"
    QPushButton* SSCommand7;     // "批量修改收款日期"
    FlexGrid* MSFlexGrid1;
    QGroupBox* Frame1;           // the detail panel
    // 0 应收年月, 1 编号, 2 应收, 3 收款日期, 4 大写, 5 结帐日期, 6 调整日期, 7 退款日期, 8 补打日期,
    // 9 开票日期, 10 票据编号, 11 备注
    QLineEdit* Text1[12];
    ComboBox* Combo1;            // payment methods (typing allowed)
    ComboBox* Combo2;            // house natures
    QLineEdit* TxtPZ;            // 票据簿编号
    ComboBox* Combo5;            // 说明 (typing allowed)
    QWidget* Picture2;
    QPushButton* SSCommand3;     // "新增" / "取消"
    QPushButton* SSCommand4;     // "确定"
    QPushButton* SSCommand5;     // "删除"
    QPushButton* Command3;       // "退出"
    QFrame* Picture1;            // the batch payment-date panel
    QLineEdit* Text4;            // marked lines
    QLineEdit* Text5;            // their sum
    QLineEdit* Text3;            // the date
    QPushButton* Command1;       // "确认"
    QPushButton* Command2;       // "取消"
    StatusBar* StatusBar2;

    void Form_Load();
    void Form_Activate();
    void Combo6_Click();
    void Check1_Click();
    void Option1_Click();
    void Option2_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void TreeView3_NodeClick(TreeNode* node);
    void 显示单据(qint64 householdId, qint64 ownedSpaceId, qint64 registrationId);
    void MSFlexGrid1_Click();
    void SSCommand3_Click();
    void SSCommand4_Click();
    void SSCommand5_Click();
    void Command3_Click();
    void SSCommand7_Click();
    void Command1_Click();
    void Command2_Click();

    // The space chosen last (0: none).
    qint64 householdId() const { return householdId_; }
    qint64 ownedSpaceId() const { return ownedSpaceId_; }
    qint64 registrationId() const { return registrationId_; }
    bool addMode() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Line {
        data::receivables::ReceivableState state;
        QString remark;          // 备注 as stored
        QStringList cells;       // as the list shows them: columns 2 … 16, then the house-nature code
        // The text of a list column of the line.
        QString cell(int column) const;
    };

    void buildLayout();
    // Empties the list, its lines and their marks.
    void emptyList();
    // The data lines whose receivables are marked, from the top.
    std::vector<int> markedRows() const;
    void ListSpaceReceivables(const QString& spaceId, const QString& kind, const QString& carParkName,
                              const QString& spaceText);
    void showLines(const std::vector<parking_adjust::ParkingLine>& lines);
    void writeLine(int row, const parking_adjust::ParkingLine& line);
    void growColumns();
    void clearPanel();
    // The line's mark and its colour, as the marks have it.
    void paintMark(int row);
    // A changed column of a listed line, in the line and its cell.
    void setLineCell(int row, int column, const QString& text);
    data::receivables::ReceivablePanel readPanel() const;
    bool chooseSpace(data::receivables::NewReceivableOwner& owner) const;
    // The rows found taken: the shared message, then the space listed again.
    void reportChanged(const std::vector<qint64>& ids);
    QString officeCode() const;
    QString itemCode() const;

    qint64 householdId_ = 0;
    qint64 ownedSpaceId_ = 0;
    qint64 registrationId_ = 0;
    QHash<qint64, Line> lines_;            // by ZJ_ID
    BatchMarks marks_;                     // the marked lines: the mark cells show them, the batch takes them
    std::function<void()> relist_;         // lists the space shown again
    bool treesLoaded_ = false;
};
