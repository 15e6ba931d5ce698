#include "shell/frmAbout.h"

#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("关于Tesmaro");
    lblTitle = new QLabel(this);
    lblVersion = new QLabel("版本", this);
    Label7 = new QLabel(this);
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);
    Label2 = new QLabel("警告：本计算机程序受著作权法和国际公约的保护，", this);
    Label3 = new QLabel("未经授权擅自复制或传播本程序的全部或部分，将受到法律追究。", this);
    lblDisclaimer = new QLabel(this);
    cmdOK = new QPushButton("确定", this);
    cmdSysInfo = new QPushButton("系统信息", this);
    for (auto [w, name] : {std::pair<QWidget*, const char*>{lblTitle, "lblTitle"}, {lblVersion, "lblVersion"},
                           {Label7, "Label7"}, {Label4, "Label4"}, {Label5, "Label5"}, {Label2, "Label2"},
                           {Label3, "Label3"}, {lblDisclaimer, "lblDisclaimer"}, {cmdOK, "cmdOK"},
                           {cmdSysInfo, "cmdSysInfo"}})
        w->setObjectName(name);

    auto* line1 = new QFrame(this);
    line1->setFrameShape(QFrame::HLine);
    auto* line2 = new QFrame(this);
    line2->setFrameShape(QFrame::HLine);
    QFont title = lblTitle->font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    lblTitle->setFont(title);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblTitle, 0, 0, 1, 2);
    grid->addWidget(lblVersion, 1, 0);
    grid->addWidget(Label7, 1, 1);
    grid->addWidget(Label4, 2, 0, 1, 2);
    grid->addWidget(Label5, 3, 0, 1, 2);
    grid->addWidget(line1, 4, 0, 1, 2);
    grid->addWidget(Label2, 5, 0, 1, 2);
    grid->addWidget(Label3, 6, 0, 1, 2);
    grid->addWidget(line2, 7, 0, 1, 2);
    grid->addWidget(lblDisclaimer, 8, 0, 1, 2);
    grid->addWidget(cmdOK, 9, 1, Qt::AlignRight);
    grid->addWidget(cmdSysInfo, 10, 1, Qt::AlignRight);

    cmdOK->setDefault(true);
    setFocusProxy(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    Form_Load();
}

void frmAbout::Form_Load()
{
    CenterInMDI(*this);
    lblTitle->setText("Tesmaro的一部分");
    Label7->setText(QStringLiteral("Tesmaro系统%1.%2.%3")
                        .arg(TESMARO_VERSION_MAJOR).arg(TESMARO_VERSION_MINOR).arg(TESMARO_VERSION_PATCH));
    lblDisclaimer->setText("本系统仅供授权单位内部使用。");
    Label4->setText(gCompanyName);
    Label5->setText(gCompanyNameEn);
}

void frmAbout::cmdOK_Click() { UnloadWindow(*this); }

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) cmdOK_Click();
    else QWidget::keyPressEvent(event);
}

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() { MsgBox("此时系统信息不可用", vb::vbOKOnly); }
