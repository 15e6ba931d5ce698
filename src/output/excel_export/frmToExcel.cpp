/*
 * Builds the export dialog and runs an export from it. Config stores the caller's grid and fills
 * the column chooser and two of the boxes; Tag is left for the caller to set. The export button
 * leads through Toolbar1_ButtonClick to To_Execl, which reads the boxes and the ticks at that
 * moment and hands them to ExportGrid. A true result closes the dialog; a false one leaves it open
 * and shows the reason kept in exportError_.
 */
#include "output/excel_export/frmToExcel.h"

#include "output/excel_export/ColumnChooser.h"
#include "platform/HandlerErrors.h"
#include "platform/FileDialog.h"
#include "output/excel_export/GridExport.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/WindowHelpers.h"

#include <QStyle>

using namespace excel_export;

namespace {
// Turns null by itself when the dialog is deleted, which is how instance() knows that it has to
// build a new one.
QPointer<frmToExcel> gInstance;
// The two keys are stored as the actions' data and compared in Toolbar1_ButtonClick; the captions
// carry extra spaces and would not match them.
const QString kExport = QStringLiteral("输出");
const QString kQuit = QStringLiteral("退出");
} // namespace

frmToExcel& frmToExcel::instance()
{
    if (!gInstance) {
        gInstance = new frmToExcel(MDIForm1::exists() ? &MDIForm1::instance() : nullptr);
        // Set here and not in the constructor, so a dialog constructed directly is not deleted by
        // closing it.
        gInstance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *gInstance;
}

frmToExcel::frmToExcel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmToExcel");
    setWindowTitle("输出到Excel表");

    Picture1 = named(new QWidget(this), "Picture1");
    const char* captions[3] = {"Excel文件路径和名称", "文档标题", "工作表名称"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = named(new QLabel(captions[i], Picture1), "Label1", i);
        Text1[i] = named(new QLineEdit(Picture1), "Text1", i);
    }
    Command1 = named(new QToolButton(Picture1), "Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    Check1 = named(new QCheckBox("输出时启动Microsoft Excel程序", Picture1), "Check1");
    Check1->setChecked(true);
    Toolbar1 = named(new QToolBar(Picture1), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Stacked beside the fields, so both buttons show in the window's small width.
    Toolbar1->setOrientation(Qt::Vertical);
    for (const auto& [key, caption, icon] : {std::tuple{kExport, " 输  出 ", QStyle::SP_DialogSaveButton},
                                             std::tuple{kQuit, " 退  出 ", QStyle::SP_DialogCloseButton}}) {
        QAction* a = Toolbar1->addAction(style()->standardIcon(icon), caption);
        a->setData(key);
        // The key is captured by copy, because the tuples it refers to are gone once the loop has
        // ended.
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    Shape1 = named(new QFrame(Picture1), "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Grid1 = named(new FlexGrid(Shape1), "Grid1");
    Grid1->setRows(2);
    Grid1->setFixedCols(0);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "提示: 打“√”表示要输出的列，双击可取消选择。", 0, true);

    form::Fields fields;
    fields.add(Label1[0], {{Text1[0], 1}, Command1}).next();
    fields.add(Label1[1], Text1[1]).next();
    fields.add(Label1[2], Text1[2]).next();
    fields.add(Check1);
    form::column(Shape1, {Grid1})->setContentsMargins(1, 1, 1, 1);
    form::column(Picture1, {form::row({{fields.layout(), 1}, form::column({Toolbar1, form::stretch})}), {Shape1, 1}});
    auto* window = form::column(this, {{Picture1, 1}, StatusBar1});
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    // A twip is 1/1440 inch, so at 96 dots per inch 6555 by 2385 twips are 437 by 159 pixels.
    form::setStartingSize(*this, {twipsToPixels(6555), twipsToPixels(2385)}, true);

    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    Grid1->Click = [this] { Grid1_Click(); };
    Grid1->DblClick = [this] { Grid1_DblClick(); };
    Form_Load();
}

void frmToExcel::Form_Load() { CenterInMDI(*this); }

// Looks the button up by its stored key, not its caption; an unknown key gives null, which the
// caller has to check.
QAction* frmToExcel::toolbarButton(const QString& key) const
{
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

void frmToExcel::Config(FlexGrid& grid, const QString& sheetName, const QString& title)
{
    RunHandler([&] {
        // Held through a QPointer, so a grid destroyed while the dialog is open reads as null in
        // To_Execl instead of dangling.
        SourceGrid = &grid;
        FillColumnChooser(*Grid1, grid, windowTextMeasure(*this));
        Text1[1]->setText(title);
        Text1[2]->setText(sheetName);
    }, ErrorBox::numbered(AppTitle()));
}

bool frmToExcel::To_Execl(FlexGrid* grid, const QString&, const QString&)
{
    // Cleared first, so that the reason of an earlier attempt is not shown for this one.
    exportError_.clear();
    const QString path = Text1[0]->text();
    if (path.isEmpty()) {
        MsgBox("请确定输出的文件名", vb::vbOKOnly);
        return false;
    }
    try {
        // Thrown inside the try so that a missing grid ends like a failed export: the catch below
        // keeps the text of error 91 and the result is false.
        if (!grid) throw std::runtime_error(StandardErrorDescription(91).toStdString());
        ExportGrid(*grid, {path, Text1[1]->text(), Tag, Text1[2]->text(), Today(), TickedColumns(*Grid1, grid->cols())});
    } catch (const std::exception& e) {
        exportError_ = ErrorDescription(e);
        return false;
    }
    // Stands after the try because the workbook is already saved: an exception from opening it
    // goes to the caller's handler and is not recorded as an export failure.
    if (Check1->isChecked()) OpenWithDesktop(path);
    return true;
}

void frmToExcel::Command1_Click()
{
    RunHandler([this] {
        // Exports are written, so the dialog starts in the writable data folder.
        const QString name = ChooseSaveFile(this, {dataFolder(), QString(), "Excel Flie *.xlsx|*.xlsx|All flie *.*|*.*"});
        if (!name.isEmpty()) Text1[0]->setText(name);
    }, ErrorBox::numbered(AppTitle()));
}

// The ticks live in Grid1 itself; To_Execl collects them through TickedColumns when it exports.
void frmToExcel::Grid1_Click() { TickCurrentColumn(*Grid1); }

void frmToExcel::Grid1_DblClick() { UntickCurrentColumn(*Grid1); }

void frmToExcel::Toolbar1_ButtonClick(const QString& key)
{
    RunHandler([&] {
        if (key == kExport) {
            // The path is not tested here, since To_Execl has its own message for an empty one.
            if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty()) {
                MsgBox("请输入标题内容", vb::vbOKOnly);
                return;
            }
            if (To_Execl(SourceGrid, Text1[1]->text(), Text1[2]->text())) UnloadWindow(*this);
            else MsgBox("输出到Execl失败: " + exportError_, vb::vbInformation);
        } else if (key == kQuit) {
            UnloadWindow(*this);
        }
    }, ErrorBox::numbered(AppTitle()));
}
