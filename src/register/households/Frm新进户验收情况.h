// The move-in inspection of one room's household: date, inspectors and findings.
#pragma once
#include "platform/StatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class Frm新进户验收情况 : public QWidget {
public:
    explicit Frm新进户验收情况(QWidget* parent = nullptr);

    QLabel* Label1;              // the room's address and the household's name
    QLineEdit* Text1[3];         // date, the office's inspectors, the developer's inspectors
    QPlainTextEdit* Text1_3;     // findings
    QPushButton* Command1[3];    // save, delete, exit
    StatusBar* StatusBar1;

    // The room and household inspected; loads their record once, so that a message of the
    // screen's own never wipes what was typed.
    void prepare(qint64 roomId, qint64 householdId, const QString& caption);
    void ClearText();
    void Command1_Click(int index);

private:
    void saveSteps();

    qint64 roomId_ = 0;
    qint64 householdId_ = 0;
};
