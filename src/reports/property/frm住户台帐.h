// The household ledger screen: ticked offices and buildings, optional filters (house nature,
// move-in dates, contract unit), and two prints through the report engine, each from a work
// table of its own.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace reports { struct LedgerPrint; }

class frm住户台帐 : public QWidget {
public:
    explicit frm住户台帐(QWidget* parent = nullptr);

    KeyedTree* TreeView1;                     // "GYD"+office, "L"+L_ID
    QCheckBox* Check4;                        // 选择全部
    QGroupBox* Frame2;                        // 统计方法
    QCheckBox* Check1;                        // 选择房屋性质
    ComboBox* Combo2;
    QCheckBox* Check2;                        // 按进户日期
    std::array<QLineEdit*, 2> MaskedEdit1{};  // "####-##-##"
    QCheckBox* Check3;                        // 按合同单位
    QLineEdit* Text1;
    QPushButton* Command1;                    // 住户台帐打印
    QPushButton* Command3;                    // 楼室信息打印
    QPushButton* Command2;                    // 退出

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    bool Check_Input(int index);
    void Report_Print();
    void Command3_Click();
    // The building ids of the ticked building nodes, in node order.
    std::vector<qint64> TickedBuildings() const;
    // The title texts each print hands the report.
    QString HouseholdTitle() const;
    QString BuildingRoomTitle() const;

private:
    // Hands a print to the report with the program's connection and folder.
    void printLedger(reports::LedgerPrint& print);
};
