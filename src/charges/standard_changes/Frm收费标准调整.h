// The room records (WYZJ_TZ) of one room and daily item: the lazy office tree, the records list with
// its entry row, the household's current standards, and the entry, correction and deletion of
// records with their carrying into the household's standards. Nothing in the program opens it.
#pragma once
#include "data/receivables/AdjustmentData.h"
#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

// A typed sign (+ or -) goes in front of the text, or replaces a sign already there.
QString WithSign(const QString& text, QChar sign);
// What Enter in 标准金额 or 应收金额 puts in its change box on the entry row below a record: the
// absolute difference to that record's amount as a plain number. (A first record's change box
// takes the box's own text.)
QString ChangeFill(Money typed, Money recordAbove);

class Frm收费标准调整 : public QWidget {
public:
    explicit Frm收费标准调整(QWidget* parent = nullptr);

    QGroupBox* Frame2;
    KeyedTree* TreeView1;
    ComboBox* Combo2;                    // 收费项目
    FlexGrid* Grid3;                     // the records
    std::array<QLineEdit*, 6> Text1{};   // 调整日期, 标准金额, 应收金额, 标准金额调整数, 应收金额调整数, 签报文号
    ComboBox* Combo3;                    // 说明
    QPushButton* SSCommand2;             // 确定
    QPushButton* Command3D4;             // 删除
    QPushButton* SSCommand1;             // 查询
    QFrame* Frame1;                      // the current-standards panel
    QLabel* Label1_8;
    FlexGrid* Grid1;
    QPushButton* Command1;               // the panel's 确定
    StatusBar* StatusBar1;

    std::vector<QString> ItemCodes;
    // The tag of Grid3: the room whose records it shows; empty while no room is chosen.
    QString Grid3Tag;
    // The records listed, one per row of Grid3 above its entry row; the boxes and every write
    // take them, never the cells.
    const std::vector<data::receivables::RoomAdjustment>& records() const { return records_; }

    enum Column { CNumber, CDate, CStandard, CCharged, CKind, CStandardChange, CChargedChange, CDocument, CId, Columns };

    void Form_Load();
    void TreeView1_NodeClick(TreeNode* node);
    void Grid2_Click();
    void Grid3_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void Command3D4_Click();
    // index: the box; keyAscii 0 swallows the key.
    void Text1_KeyPress(int index, int& keyAscii);
    void 新增();
    void 修正();
    void 数据修正处理(int row, bool isNew);

private:
    // The entry boxes as read once by the store: an empty amount box is 0.
    struct TypedEntry {
        QDate date;
        Money standard, charged, standardChange, chargedChange;
    };
    void store();
    // The boxes read, or none after the message for the first one refused.
    std::optional<TypedEntry> typedEntry();
    // The typed entry into the record's columns, stamped today and not interacted.
    void entryIntoRecord(data::receivables::RoomAdjustment& record) const;
    QString itemCode() const;
    qint64 roomOfList() const { return Grid3Tag.toLongLong(); }
    bool onEntryRow() const { return Grid3->row() == Grid3->rows() - 1; }
    const data::receivables::RoomAdjustment* recordOfRow(int row) const;

    std::vector<data::receivables::RoomAdjustment> records_;
    std::optional<TypedEntry> entry_;   // what the running store read
};
