// The older register editor's building copy: a new building of the main window's office with a
// typed address, the source building's other stored values and a copy of every room of it.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

class Frm产业信息管理;

class frm单元复制 : public QDialog {
public:
    explicit frm单元复制(Frm产业信息管理& main, QWidget* parent = nullptr);

    QLineEdit* Text3;                    // 楼编号
    std::array<QLineEdit*, 8> Text1{};   // 地址1, 字1, … 地址4, 字4
    QCheckBox* Check1;                   // 复制房屋性质
    QPushButton* Command1;               // 复制确定
    QPushButton* Command2;               // 取消
    QPlainTextEdit* Text2;               // what is being copied

    // The source building: its address text shown, its number and address in the boxes (emptied
    // when it no longer exists).
    void prepare(qint64 sourceBuildingId, const QString& addressText);
    qint64 sourceBuildingId() const { return sourceId_; }

    void Command1_Click();
    void Command2_Click();

private:
    Frm产业信息管理& main_;
    qint64 sourceId_ = 0;
};
