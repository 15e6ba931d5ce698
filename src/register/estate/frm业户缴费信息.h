// A household's receivables with its arrears total, in a modal window of its own; every other
// item's rows are tinted.
#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class FlexGrid;

class frm业户缴费信息 : public QDialog {
public:
    explicit frm业户缴费信息(QWidget* parent = nullptr);

    FlexGrid* MSFlexGrid1;
    QLineEdit* Text1;          // 欠缴合计
    QPushButton* Command1;     // 关闭

    void prepare(qint64 householdId) { householdId_ = householdId; }

    void Form_Activate();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    qint64 householdId_ = 0;
};
