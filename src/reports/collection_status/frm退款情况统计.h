// The refund listing of one office: refunds on a range of days, of every item or one, those of
// the rooms' current households first; printed with a title block or exported. No menu opens it.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm退款情况统计 : public QWidget {
public:
    explicit frm退款情况统计(QWidget* parent = nullptr);
    ~frm退款情况统计() override;

    std::array<QLabel*, 3> Label1{};
    ComboBox* Combo1;        // offices
    ComboBox* Combo2;        // "全部项目（默认）", then the current items
    FlexGrid* MSFlexGrid1;
    std::array<QLineEdit*, 2> Text1{};   // first and last refund day
    QPushButton* Command1;   // 统计
    QPushButton* Command2;   // 打印
    StatusBar* StatusBar1;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void MSFlexGrid1_MouseUp(Qt::MouseButton button);

    QString PrintSubtitle() const;
    reports::ReportRun& run() { return *run_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<reports::ReportRun> run_;
};
