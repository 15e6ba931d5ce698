#include "output/excel_export/frm输出到Excel文件.h"

#include "output/excel_export/ColumnChooser.h"
#include "output/excel_export/FileDialog.h"
#include "output/excel_export/OlderGridExport.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "shell/MDIForm1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

using namespace excel_export;

namespace {
QPointer<frm输出到Excel文件> gOpenExport;
}

frm输出到Excel文件& frm输出到Excel文件::instance()
{
    if (!gOpenExport) {
        gOpenExport = new frm输出到Excel文件(MDIForm1::exists() ? &MDIForm1::instance() : nullptr);
        gOpenExport->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *gOpenExport;
}

frm输出到Excel文件::frm输出到Excel文件(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm输出到Excel文件");
    setWindowTitle("输出到Excel文件");
    setFont(QFont("微软雅黑"));

    const char* captions[4] = {"Excel文件路径/文件名", "主标题", "Excel表名", "标题2"};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(captions[i], this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Text1[i] = new QLineEdit(i == 0 ? QString() : QStringLiteral("Text1"), this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    }
    Command1 = new QToolButton(this);
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    Grid1 = new FlexGrid(this);
    Grid1->setRows(2);
    Grid1->setFixedCols(0);
    Check1 = new QCheckBox("启动Excel", this);
    Check1->setChecked(true);
    Command2 = new QPushButton("输出", this);
    Command3 = new QPushButton("取消", this);
    StatusBar1 = new StatusBar(this);
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);
    for (auto [w, name] : {std::pair<QWidget*, const char*>{Command1, "Command1"}, {Grid1, "Grid1"}, {Check1, "Check1"},
                           {Command2, "Command2"}, {Command3, "Command3"}, {StatusBar1, "StatusBar1"}})
        w->setObjectName(name);

    // Top to bottom: path, main title, second title, sheet name; the tick grid at the right.
    auto* fields = new QGridLayout;
    const int order[4] = {0, 1, 3, 2};
    for (int row = 0; row < 4; ++row) {
        fields->addWidget(Label1[order[row]], row, 0);
        fields->addWidget(Text1[order[row]], row, 1);
    }
    fields->addWidget(Command1, 0, 2);
    fields->addWidget(Check1, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    fields->addLayout(buttons, 5, 0, 1, 3);
    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addWidget(Grid1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(body, 1);
    window->addWidget(StatusBar1);

    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Grid1->Click = [this] { Grid1_Click(); };
    Grid1->DblClick = [this] { Grid1_DblClick(); };
}

bool frm输出到Excel文件::To_Execl(FlexGrid* grid, const QString&, const QString&)
{
    const QString path = Text1[0]->text();
    if (path.isEmpty()) {
        MsgBox("请确定输出的文件名", vb::vbOKOnly);
        return false;
    }
    try {
        if (!grid) return false;
        ExportGridOlder(*grid, {path, Text1[1]->text(), Text1[3]->text(), Text1[2]->text()});
    } catch (const std::exception&) {
        return false;
    }
    if (Check1->isChecked()) OpenWithDesktop(path);
    return true;
}

void frm输出到Excel文件::Command1_Click()
{
    try {
        const QString name = ChooseSaveFile(this, {dataFolder(), QString(), "Excel Flie *.xlsx|*.xlsx|All flie *.*|*.*"});
        if (!name.isEmpty()) Text1[0]->setText(name);
    } catch (const std::exception&) {
        // A failing dialog leaves the path as it was, without a word.
    }
}

void frm输出到Excel文件::Grid1_Click() { TickCurrentColumn(*Grid1); }

void frm输出到Excel文件::Grid1_DblClick() { UntickCurrentColumn(*Grid1); }

void frm输出到Excel文件::Command2_Click()
{
    if (To_Execl(SourceGrid, Text1[1]->text(), Text1[2]->text())) close();
    else MsgBox("输出到Execl失败", vb::vbOKOnly);
}

void frm输出到Excel文件::Command3_Click() { close(); }
