// Every household a room has had, the earliest move-in first, the current one marked.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class FlexGrid;

class frm业户变更情况 : public QWidget {
public:
    explicit frm业户变更情况(QWidget* parent = nullptr);

    QLabel* Label1;          // the room's address
    FlexGrid* MSFlexGrid1;
    QPushButton* Command1;   // 关闭

    // The room whose households are listed and its address as the household tree shows it.
    void prepare(qint64 roomId, const QString& address);
    // Builds the list again; runs on opening and whenever the user comes back to the window.
    void Form_Activate();
    void Command1_Click();

private:
    qint64 roomId_ = 0;
};
