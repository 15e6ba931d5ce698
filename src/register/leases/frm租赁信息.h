// The lease screen: whether a household lets its room, and the household's lessees, opened
// modally by the estate dashboard for the current household of a room.
#pragma once
#include "register/leases/LeaseData.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

class FlexGrid;
struct LeaseRequest;

class frm租赁信息 : public QDialog {
public:
    explicit frm租赁信息(QWidget* parent = nullptr);

    QLineEdit* Text1;        // 业主信息: the room's address and the household's name
    QCheckBox* Check1;       // 已出租
    QLineEdit* Text2;        // 出租日期 as stored
    QDateEdit* DTPicker1;    // over Text2 once it has the focus
    QPushButton* Command1;   // 确定
    QPushButton* Command2;   // 关闭
    QCheckBox* Check2;       // 显示租赁历史数据
    FlexGrid* MSFlexGrid1;   // leases; the last column holds ZL_ID
    QLabel* Label1[9];       // 3: the heading over the boxes, 8: 退租日期's label (others null)
    QLineEdit* Text4;        // 租赁日期
    QLineEdit* Text5;        // 租赁人（单位）
    QLineEdit* Text6;        // 身份证（企业代码）
    QLineEdit* Text7;        // 合同编号
    QLineEdit* Text8;        // 退租日期
    QPushButton* Command3;   // 新增租赁人信息 / 取消新增
    QPushButton* Command4;   // 保存租赁人数据
    QPushButton* Command5;   // 退租
    QPushButton* Command6;   // 删除数据

    // The household and the room's address, as the dashboard hands them over.
    void prepare(const LeaseRequest& request);
    void Form_Activate();
    void Text2_GotFocus();
    void Command1_Click();
    void MSFlexGrid1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command2_Click();

    bool adding() const;
    // The lease whose details the boxes show; none before a row is clicked and after a delete.
    std::optional<qint64> selectedLease() const { return selected_; }

private:
    void fillList();
    void writeRow(int row, const Lease& lease);
    void browseMode();
    void enableLeaseActions(bool on);
    // The selected lease gone meanwhile: says so and fills the list again.
    void leaseGone();

    qint64 householdId_ = 0;
    QString roomTitle_;
    std::optional<qint64> selected_;
    // The listed leases beside MSFlexGrid1's rows after the heading; the boxes, saves and deletes
    // take these, never the cells.
    std::vector<Lease> leases_;
    // The grid row of the selected lease; -1 when none is listed.
    int selectedRow() const;
};

// Installs the dashboard's hand-off to this screen.
void InstallLeaseScreen();
