// The monthly bills of an office's time-of-use master meters: the supplier's bill entered box by
// box, the estimated unit price per kWh worked out from it, and the contract fee spread over the
// households of the sub-meters by floor area when the bill is saved.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class FlexGrid;

class frm分时电表电费帐单输入 : public QWidget {
public:
    // Columns of the meter list.
    enum Column { ColNo = 0, ColMeterText = 1, ColPrice = 2, ColMeter = 3, ColDbId = 4, ColBillId = 5, ColMode = 6 };

    explicit frm分时电表电费帐单输入(QWidget* parent = nullptr);

    ComboBox* Combo1;          // 管理处
    QLineEdit* Text1;          // 总表年月
    QPushButton* Command1;     // 表具显示
    FlexGrid* MSFlexGrid1;
    QGroupBox* Frame1;         // 帐单信息
    QLabel* labShow;
    QLineEdit* txtJB1;
    QLineEdit* txtJB2;
    QLineEdit* txtJB3;
    QLineEdit* txtFS1;
    QLineEdit* txtFS2;
    QLineEdit* txtFS3;
    QLineEdit* txtGS1;
    QLineEdit* txtGS2;
    QLineEdit* txtGS3;
    QLineEdit* txtPS1;
    QLineEdit* txtPS2;
    QLineEdit* txtPS3;
    QLineEdit* Text2;          // 峰谷平金额
    QLineEdit* txtLV;
    QLineEdit* txtXS;          // 保留小数位数
    QLineEdit* labCS;          // the estimate, editable
    QLabel* labQYFY;           // the contract-fee coefficient
    QPushButton* comQi;
    QPushButton* comSum;
    QPushButton* comOK;
    StatusBar* StatusBar1;

    // The month the meter list was filled for, which a save stores.
    const QString& listedMonth() const { return listedMonth_; }

    void Form_Load();
    void Combo1_Click();
    void Command1_Click();
    void MSFlexGrid1_Click();
    void comQi_Click();
    void comSum_Click();
    void comOK_Click();

private:
    void ListMeters();
    void LoadBill();
    void ApplyMode(int mode);
    void ComputeProduct(QLineEdit* changed, QLineEdit* kwh, QLineEdit* price, QLineEdit* amount);
    void ComputeEnergyTotal(QLineEdit* changed);
    bool HasMeter() const;
    int CurrentMode() const;

    QString listedMonth_;
};
