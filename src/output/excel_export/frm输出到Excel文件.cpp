/*
 * Builds the older export dialog and writes the caller's grid through ExportGridOlder. The caller
 * sets SourceGrid and the text boxes directly; Command2_Click passes the grid to To_Execl, which
 * takes the path, both titles and the sheet name from the boxes. Success closes the dialog, while
 * a failure leaves it open under a fixed message without a reason.
 */
#include "output/excel_export/frm输出到Excel文件.h"
#include "shell/WindowHelpers.h"

#include "output/excel_export/ColumnChooser.h"
#include "platform/FileDialog.h"
#include "output/excel_export/OlderGridExport.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "shell/MDIForm1.h"

#include <QStyle>

using namespace excel_export;

namespace {
// Becomes null when the dialog is deleted on closing, so the next instance() call builds a fresh
// one with its starting texts.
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
        Label1[i] = named(new QLabel(captions[i], this), "Label1", i);
        // The path box starts empty, which To_Execl refuses; the other three hold a placeholder
        // until the caller replaces it.
        Text1[i] = named(new QLineEdit(i == 0 ? QString() : QStringLiteral("Text1"), this), "Text1", i);
    }
    Command1 = named(new QToolButton(this), "Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    Grid1 = named(new FlexGrid(this), "Grid1");
    Grid1->setRows(2);
    Grid1->setFixedCols(0);
    Check1 = named(new QCheckBox("启动Excel", this), "Check1");
    Check1->setChecked(true);
    Command2 = named(new QPushButton("输出", this), "Command2");
    Command3 = named(new QPushButton("取消", this), "Command3");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    // Top to bottom: path, main title, second title, sheet name; the tick grid at the right.
    form::Fields fields;
    fields.add(Label1[0], {{Text1[0], 1}, Command1}).next();
    // The second title has index 3 but stands above the sheet name, index 2, hence the order 1, 3,
    // 2.
    for (int i : {1, 3, 2}) fields.add(Label1[i], Text1[i]).next();
    fields.add(Check1).next();
    fields.add(form::row({form::stretch, Command2, Command3}));
    form::column(this, {{form::row({{form::column({fields.layout(), form::stretch}), 1}, Grid1}), 1}, StatusBar1});

    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Grid1->Click = [this] { Grid1_Click(); };
    Grid1->DblClick = [this] { Grid1_DblClick(); };
}

// The title and sheet name arguments are ignored; what stands in the boxes is written.
bool frm输出到Excel文件::To_Execl(FlexGrid* grid, const QString&, const QString&)
{
    const QString path = Text1[0]->text();
    if (path.isEmpty()) {
        MsgBox("请确定输出的文件名", vb::vbOKOnly);
        return false;
    }
    try {
        // SourceGrid is a QPointer, so this covers both a grid that was not set and one destroyed
        // since.
        if (!grid) return false;
        // The request takes path, title, subtitle and sheet name in that order, so box 3 comes
        // before box 2. The call also moves the grid's current cell to its last cell.
        ExportGridOlder(*grid, {path, Text1[1]->text(), Text1[3]->text(), Text1[2]->text()});
    } catch (const std::exception&) {
        return false;
    }
    // Reached after a successful save, so a failed export does not open an older workbook at the
    // same path.
    if (Check1->isChecked()) OpenWithDesktop(path);
    return true;
}

void frm输出到Excel文件::Command1_Click()
{
    // A failing dialog leaves the path as it was.
    RunHandler([this] {
        const QString name = ChooseSaveFile(this, {dataFolder(), QString(), "Excel Flie *.xlsx|*.xlsx|All flie *.*|*.*"});
        // An empty name keeps the path already in the box.
        if (!name.isEmpty()) Text1[0]->setText(name);
    });
}

void frm输出到Excel文件::Grid1_Click() { TickCurrentColumn(*Grid1); }

void frm输出到Excel文件::Grid1_DblClick() { UntickCurrentColumn(*Grid1); }

void frm输出到Excel文件::Command2_Click()
{
    // The dialog is unloaded as the last step, and no member is used after it.
    if (To_Execl(SourceGrid, Text1[1]->text(), Text1[2]->text())) UnloadWindow(*this);
    else MsgBox("输出到Execl失败", vb::vbOKOnly);
}

void frm输出到Excel文件::Command3_Click() { UnloadWindow(*this); }
