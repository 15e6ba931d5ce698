/*
 * Builds the About box in its constructor, lays it out, and fills in the version and company texts
 * through Form_Load. 确定 and Escape both end in cmdOK_Click, which closes the box together with its
 * child frame. The company names are read from the globals once, when the box loads, so a later
 * change does not reach an open box.
 */
#include "shell/frmAbout.h"

#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLayout>

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("关于Tesmaro");
    lblTitle = named(new QLabel(this), "lblTitle");
    lblVersion = named(new QLabel("版本", this), "lblVersion");
    Label7 = named(new QLabel(this), "Label7");
    Label4 = named(new QLabel(this), "Label4");
    Label5 = named(new QLabel(this), "Label5");
    Label2 = named(new QLabel("警告：本计算机程序受著作权法和国际公约的保护，", this), "Label2");
    Label3 = named(new QLabel("未经授权擅自复制或传播本程序的全部或部分，将受到法律追究。", this), "Label3");
    lblDisclaimer = named(new QLabel(this), "lblDisclaimer");
    cmdOK = named(new QPushButton("确定", this), "cmdOK");
    cmdSysInfo = named(new QPushButton("系统信息", this), "cmdSysInfo");

    auto line = [this] {
        auto* l = new QFrame(this);
        l->setFrameShape(QFrame::HLine);
        return l;
    };
    QFont title = lblTitle->font();
    // Relative to the label's own font, so the title follows the application font: 9 points become
    // 13.
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    lblTitle->setFont(title);

    form::column(this, {lblTitle, form::row({lblVersion, {Label7, 1}}), Label4, Label5, line(), Label2, Label3, line(),
                        lblDisclaimer, form::row({form::stretch, form::column({cmdOK, cmdSysInfo})})});

    // A dialog: it keeps its own size whatever the other child windows do.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    cmdOK->setDefault(true);
    // Focus given to the box as a whole lands on 确定, so the keyboard reaches it at once.
    setFocusProxy(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    // Comes last because it writes into the labels created above.
    Form_Load();
}

void frmAbout::Form_Load()
{
    // During construction the box is not yet visible, so without a child frame the centring waits
    // for its first show.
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
