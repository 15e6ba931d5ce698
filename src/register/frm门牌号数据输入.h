// The house-number editor: the buildings (楼表) of one management office, one at a time, with a
// list of the buildings its opener handed over. Inserts and updates buildings; deletes nothing.
#pragma once
#include "data/register/BuildingData.h"
#include "platform/ListControls.h"
#include "register/EditorControls.h"
#include "register/RegisterData.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <vector>

class frm门牌号数据输入 : public QDialog {
public:
    explicit frm门牌号数据输入(QWidget* parent = nullptr);

    QLineEdit* Text2;            // the house-number name across the top
    QPushButton* Command6;       // shows or hides the building list
    ListBox* List1;              // the buildings; item data L_ID
    QFrame* Frame1;
    // 0 幢编号, 5 接管日期, 6 接管验收, 7 楼层数, 8 建筑面积, 9 住房面积, 10 车位面积 (1-4 do not exist).
    std::array<QLineEdit*, 11> Text1{};
    QPlainTextEdit* Text1_11;    // 备注, several lines high
    ComboBox* cobLYSX;
    QLineEdit* txtDZ1;
    QLineEdit* txtDZ2;
    QLineEdit* txtDZ3;
    QLineEdit* txtDZ4;
    QLineEdit* txtZ1;
    QLineEdit* txtZ2;
    QLineEdit* txtZ3;
    QLineEdit* txtZ4;
    QLineEdit* txtDZ1_ENG;
    QLineEdit* txtDZ2_ENG;
    QLineEdit* txtDZ3_ENG;
    QLineEdit* txtDZ4_ENG;
    QLineEdit* txtZ1_ENG;
    QLineEdit* txtZ2_ENG;
    QLineEdit* txtZ3_ENG;
    QLineEdit* txtZ4_ENG;
    QLabel* lblHint;
    QCheckBox* Check1;           // 连续新增
    std::array<QPushButton*, 2> Command3{};   // 0 next, 1 previous
    QPushButton* Command4;       // 新增门牌 / 取消新增
    QPushButton* Command1;       // 确定(&R)
    QPushButton* Command5;       // 室数据处理
    QPushButton* Command2;       // 关闭(&C)

    // Opened from the estate dashboard: every building of the office in the dashboard's order;
    // the building of its current row is loaded (the first when none matches).
    void prepareForOffice(const QString& officeCode, const std::vector<BuildingEntry>& buildings,
                          qint64 currentBuildingId);
    // Opened from the room editor: only the room's building, which can be changed and saved.
    void prepareSingleBuilding(const QString& officeCode, qint64 buildingId, const QString& name);

    QString officeCode() const { return officeCode_; }
    bool addingMode() const;

    void Form_Load();
    void clearForm();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int Index);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void List1_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<QLineEdit*> chineseAddressBoxes() const;
    std::vector<QLineEdit*> englishAddressBoxes() const;
    BuildingBoxes buildingBoxes() const;
    void addressChanged();
    void areaChanged();
    void loadSelectedBuilding();
    void showBuildingList();
    void applyEditLock();
    // Reads the controls into a building of the office; false (after telling the user) when a
    // typed value cannot be saved.
    bool readBuilding(data::registry::BuildingRecord& building);

    QString officeCode_;
    bool loading_ = false;
};
