// The older move-in fee recorded on the household row: an office's current households with a fee,
// unpaid or collected in a period, their collection dates entered row by row and saved together.
#pragma once
#include "charges/movein_charges/OlderMoveInData.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class FlexGrid;

class frm新进户收费处理 : public QWidget {
public:
    explicit frm新进户收费处理(QWidget* parent = nullptr);

    std::array<QLabel*, 5> Label1{};
    ComboBox* Combo1;                 // the offices
    QRadioButton* Option4;            // 收费处理: the unpaid listing
    QRadioButton* Option5;            // 查询修正: the collected listing
    std::array<QLineEdit*, 4> Text1{};   // (0), (1) the period; (2), (3) address and name of the row
    FlexGrid* Grid1;
    ListBox* List1;                   // the house natures, hidden
    QLineEdit* MaskedEdit1;           // 收款日期 of the row
    QPushButton* Command1;            // 刷新
    QPushButton* Command2;            // 确定
    QPushButton* Command3;            // 打印: shows the print panel
    QGroupBox* Picture1;              // the print panel
    QRadioButton* Option2;            // 收费
    QRadioButton* Option1;            // 欠帐
    QRadioButton* Option3;            // 按项目收费汇总
    QCheckBox* Check1;                // 按日期
    std::array<QLineEdit*, 2> MaskedEdit2{};   // the reports' period, "####,##,##"
    QPushButton* Command4;            // 确定: prints
    QPushButton* Command5;            // 取消
    StatusBar* StatusBar1;

    enum Column { ColNumber, ColAddress, ColName, ColNature, ColMoveIn, ColPaid, ColFee, ColId, ColumnCount };

    void Form_Load();
    void Combo1_Click();
    void Command1_Click();
    void Option4_Click();
    void Option5_Click();
    void Grid1_Click();
    void Text1_KeyPress(int index, int keyAscii);
    void MaskedEdit1_KeyDown(int key);
    void MaskedEdit1_KeyPress(int keyAscii);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Check1_Click();
    int Grid1LastRow() const { return lastRow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const std::vector<movein::OlderFeeHousehold>& rows, bool paid);
    QString natureEntry(const QString& code) const;

    int lastRow_ = 0;
    std::vector<std::optional<QDate>> readDates_;   // zh_skrq as listed, by grid row
};
