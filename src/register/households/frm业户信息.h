// The household of one room in a small modal window: a move-in when the room has none, or the
// correction of a given household, with its members.
#pragma once
#include "register/households/HouseholdBoxes.h"
#include "register/households/HouseholdMembers.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

struct HouseholdDialogRequest {
    qint64 roomId = 0;
    std::optional<qint64> householdId;   // empty: a move-in into the room
    bool viewOnly = false;               // shows the record, stores nothing
};

class frm业户信息 : public QDialog {
public:
    explicit frm业户信息(QWidget* parent = nullptr);
    void prepare(const HouseholdDialogRequest& request);
    // The household the dialog ends on: empty after a move-in closed unsaved.
    std::optional<qint64> result() const;

    QGroupBox* Frame1[2];        // 业户信息, 业户(成员)信息
    QLineEdit* Text2[10];        // name, phones, id card, four dates, employer, residence
    QPlainTextEdit* Text2_10;    // 备    注
    QCheckBox* Check1;           // 允许短信通知
    QPushButton* Command3;       // 确定(&T)
    QPushButton* Command2;       // 关闭
    HouseholdMembers* Members;   // in Frame1(1)

    // Loads the household and its members; runs when the dialog is first shown after prepare.
    void Form_Activate();
    // Saves the household: a move-in first, a correction of the same household afterwards.
    void Command3_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    HouseholdBoxes householdBoxes() const;
    void saveSteps();

    qint64 roomId_ = 0;
    qint64 householdId_ = 0;
    bool viewOnly_ = false;
    bool activated_ = false;
};
