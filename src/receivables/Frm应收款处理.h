// The receivable-processing screen: an estate's buildings, their households or lessees, the
// charge items, house natures and a month range, and the monthly generation over that selection.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

class Frm应收款处理 : public QWidget {
public:
    explicit Frm应收款处理(QWidget* parent = nullptr);

    ComboBox* cobGYD;          // estates
    ComboBox* Combo2;          // the same estates, for the notice list
    QGroupBox* Frame1[3];      // buildings, owner or lessee, households
    ListBox* List1;            // buildings: item data L_ID
    QCheckBox* Check1;
    QRadioButton* Option1[2];  // 业主, 租赁户
    ListBox* List4;            // households (ZH_ID) or leases (租赁ID)
    QCheckBox* Check4;
    QGroupBox* Frame2;
    ListBox* List2;            // charge items: item data SETUPSFXM.ID
    QCheckBox* Check2;
    ListBox* List3;            // house natures: item data FWXZ_ID
    QCheckBox* Check3;
    QLineEdit* Text5[2];       // first and last month
    QPushButton* Command2;
    QLabel* labText;
    StatusBar* StatusBar1;

    // The charge items' list texts in list order.
    QStringList ItemTexts;

    void Form_Load();
    void cobGYD_Click();
    void List1_Click();
    void Option1_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void ShouDatatoList4();
    void Command2_Click();

    bool generating() const { return generating_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void fillLists();
    void fillHouseholds();
    void generate();
    void setSelectAll(QCheckBox* box, ListBox* list);

    bool suppressList4_ = false;
    bool generating_ = false;
};
