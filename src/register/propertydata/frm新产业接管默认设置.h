// The takeover defaults of an office: the default owner name and house nature that new rooms of
// the office get (产业接管默认数据). Nothing opens it; it is reached through the screen registry.
#pragma once
#include "platform/ListControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>

class frm新产业接管默认设置 : public QWidget {
public:
    explicit frm新产业接管默认设置(QWidget* parent = nullptr);

    ComboBox* Combo1;          // offices: "code name"
    QLineEdit* Text1;          // 默认业主
    ComboBox* Combo2;          // house natures: code, tab, name
    QPushButton* Command1;     // 确定
    QPushButton* Command3;     // 删除
    QPushButton* Command2;     // 退出

    // The ID of the row shown; nothing when the office has none (a save adds one).
    std::optional<qint64> shownId() const { return shownId_; }
    // The office code of the chosen entry; empty when none is chosen.
    QString officeCode() const;

    void Form_Load();
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void showNoRow();
    void editChanged();

    std::optional<qint64> shownId_;
    bool loading_ = false;
};
