// The search-results dialog: the amounts recorded in WYYH for one office and one month, one line
// per building or room, item and date, with the line count and the total. No menu item opens it.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class FlexGrid;

class Frm搜索 : public QDialog {
public:
    explicit Frm搜索(QWidget* parent = nullptr);

    // Offices ("code name", from the user's office scope) and charge items (names, each item's id
    // as its item data).
    ComboBox* Combo1;
    ComboBox* Combo2;
    QGroupBox* Frame1;
    QRadioButton* Opt所有数据;
    QRadioButton* Opt已分摊数据;
    QRadioButton* Opt未分摊数据;
    QCheckBox* Check1;
    QLineEdit* Text1[4];   // 0 line count, 1 total, 2 office, 3 month "yyyymm"
    QLabel* Label1[4];
    FlexGrid* Grid1;
    QPushButton* Cmd刷新;
    QPushButton* cmd退出;
    QPushButton* Cmd打印;
    StatusBar* StatusBar1;

    void Form_Load();
    void Cmd刷新_Click();
    void cmd退出_Click();

private:
    QString itemName(const QVariant& itemId) const;
};
