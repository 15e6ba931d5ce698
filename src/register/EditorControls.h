// What the register editors' windows have in common.
#pragma once
#include "data/register/BuildingData.h"
#include "platform/ListControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QList>
#include <QPlainTextEdit>
#include <array>
#include <initializer_list>
#include <vector>

// The read-only title across the top of an editor: centred, bold and larger than the fields.
QLineEdit* editorTitle(QWidget* parent, const QString& objectName, const QString& styleSheet);

// Enter moves between the editor's fields, so no button is pressed by it.
void noEnterButtons(std::initializer_list<QPushButton*> buttons);

// The editors' arrow buttons Command3(0) and Command3(1): the next and the previous entry of the
// list, staying at either end.
void StepThroughList(ListBox& list, int Index);

// The boxes both building editors show: Text1(0) 幢编号, (5) 接管日期, (6) 接管验收, (7) 楼层数,
// (8) 建筑面积, (9) 住房面积, (10) 车位面积, the remark Text1(11), the attribute list and the eight
// Chinese and eight English address boxes (part and word of 地址1 … 地址4).
struct BuildingBoxes {
    const std::array<QLineEdit*, 11>& Text1;
    QPlainTextEdit* remark;
    ComboBox* kind;
    std::vector<QLineEdit*> chinese;
    std::vector<QLineEdit*> english;

    // The boxes in tab order, the remark last.
    QList<QWidget*> tabOrder() const;
    // Enter moves on through the boxes (not the English ones), a box selects its text when it gets
    // the focus, 楼层数 and 建筑面积 take digits and one point only.
    void attachKeys(QWidget& window) const;
    // The address parts and words into the boxes, and back into the record.
    void showAddresses(const data::registry::BuildingRecord& building) const;
    void readAddresses(data::registry::BuildingRecord& building) const;
};
