// The About box: program, version and the operating company's names.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class frmAbout : public QWidget {
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* Label7;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    // There is no system-information tool on this platform.
    void StartSysInfo();

protected:
    // Escape closes the box as 确定 does.
    void keyPressEvent(QKeyEvent* event) override;
};
