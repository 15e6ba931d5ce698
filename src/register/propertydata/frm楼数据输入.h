// The older register editor's building entry: adds a building to the office chosen in the main
// window, or changes one listed there, keeps the list of building attributes and writes the saved
// building into the main window's building grid.
#pragma once
#include "data/register/BuildingData.h"
#include "platform/ListControls.h"
#include "register/EditorControls.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <vector>

class Frm产业信息管理;
class StatusBar;

class frm楼数据输入 : public QDialog {
public:
    explicit frm楼数据输入(Frm产业信息管理& main, QWidget* parent = nullptr);

    QFrame* Frame1;
    // 0 幢编号, 5 接管日期, 6 接管验收, 7 楼层数, 8 建筑面积, 9 住房面积, 10 车位面积 (1-4 do not exist).
    std::array<QLineEdit*, 11> Text1{};
    QPlainTextEdit* Text1_11;    // 备注
    ComboBox* cobLYSX;           // 楼宇属性, editable
    QLineEdit *txtDZ1, *txtZ1, *txtDZ2, *txtZ2, *txtDZ3, *txtZ3, *txtDZ4, *txtZ4;
    QLineEdit *txtDZ1_ENG, *txtZ1_ENG, *txtDZ2_ENG, *txtZ2_ENG, *txtDZ3_ENG, *txtZ3_ENG, *txtDZ4_ENG, *txtZ4_ENG;
    QCheckBox* Check1;           // 连续新增 / 连续修改
    std::array<QPushButton*, 2> Command3{};   // 0 next (downward), 1 previous (upward)
    QPushButton* Command1;       // 确定(&R)
    QPushButton* Command2;       // 取消(&C)
    QLabel* Label3;
    QLabel* Label2;
    StatusBar* StatusBar1;

    // A new building of the main window's office.
    void prepareNew();
    // The building of the main window's building grid row, loaded into the boxes; its areas
    // read-only when the office is locked.
    void prepareChange(int gridRow, qint64 buildingId, bool areasReadOnly);

    bool adding() const { return adding_; }
    int gridRow() const { return gridRow_; }
    qint64 buildingId() const { return buildingId_; }

    void Form_Load();
    void FillAttributeList();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int Index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<QLineEdit*> chineseBoxes() const;
    std::vector<QLineEdit*> englishBoxes() const;
    BuildingBoxes buildingBoxes() const;
    void loadBuilding(const data::registry::BuildingRecord& building, bool missingAreaAsZero);
    void setAttributeText(const QString& text);
    bool attributeChosen() const;
    void clearBoxes();

    Frm产业信息管理& main_;
    bool adding_ = true;
    int gridRow_ = 0;
    qint64 buildingId_ = 0;
    bool attributeTyped_ = false;
};
