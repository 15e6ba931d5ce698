#include "reports/property/frm楼室台帐.h"

#include "data/reference/HouseNatures.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/FontChoiceDialog.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/workbook/Workbook.h"
#include "reports/frame/ReportFrame.h"
#include "shell/ReportRun.h"
#include "reports/frame/ReportSql.h"
#include "reports/property/RoomHistoryData.h"
#include "reports/property/RoomLedgerOutput.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>

using namespace reports;

namespace {
constexpr int kLedgerStatusPanel = 1;
const int kLedgerWidths[] = {1050, 1455, 1020, 1965, 3810};
} // namespace

frm楼室台帐::frm楼室台帐(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm楼室台帐");
    setWindowTitle("楼室台帐");
    Label1 = named(new QLabel("选择管理处", this), "Label1");
    Combo1 = named(new ComboBox(this), "Combo1");
    Frame2 = named(new QGroupBox("选择门牌", this), "Frame2");
    TreeView1 = named(new KeyedTree(Frame2), "TreeView1");
    form::column(Frame2, {{TreeView1, 1}});
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    QWidget* tab = new QWidget(SSTab1);
    SSTab1->addTab(tab, "台帐输出");
    Grid2 = named(new FlexGrid(tab), "Grid2");
    QFont gridFont(QStringLiteral("宋体"));
    gridFont.setPointSize(9);
    Grid2->setFont(gridFont);
    Check1 = named(new QCheckBox("启动Excel", tab), "Check1");
    Command1 = named(new QPushButton("输出至Excel", tab), "Command1");
    Command3D2 = named(new QPushButton("打印(&P)", tab), "Command3D2");
    Command2 = named(new QPushButton("退出", tab), "Command2");
    form::column(tab, {{Grid2, 1}, form::row({Check1, form::stretch, Command1, Command3D2, Command2})});
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    List1 = named(new ListBox(this), "List1");
    List1->hide();

    QWidget* left = new QWidget(this);
    form::column(left, {form::row({Label1, {Combo1, 1}}), {Frame2, 1}});
    left->layout()->setContentsMargins(0, 0, 0, 0);
    left->setMinimumWidth(twipsToPixels(3600));
    form::column(this, {{form::row({left, {SSTab1, 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(14400), twipsToPixels(7200)});

    // While a room is read, "退出" reads "取消" and stops the read.
    run_ = std::make_unique<ReportRun>(Command2, [this](const QString& text) {
        StatusBar1->setPanelText(kLedgerStatusPanel, text);
    });
    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!run_->cancelIfRunning()) UnloadWindow(*this);
    });
    Form_Load();
}

frm楼室台帐::~frm楼室台帐() = default;

void frm楼室台帐::closeEvent(QCloseEvent* event)
{
    // A room's reads go on in a worker: stop them before the window goes.
    if (run_->refusesClose(*event)) return;
    QWidget::closeEvent(event);
}

void frm楼室台帐::Form_Load()
{
    RunHandler([this] {
        FillOfficeList(*Combo1, OfficeFilter::residentialOrMixed());
        List1->Clear();
        for (const auto& n : data::reference::HouseNatures(db())) List1->AddItem(n.code + " " + n.name, n.id);
        Grid2->setCols(6);
        Grid2->setRows(3);
        Grid2->setFixedRows(2);
        Grid2->setFixedCols(1);
        Grid2->setMergeCells(flex::MergeFree);
        Grid2->setMergeRow(0, true);
        Grid2->setMergeRow(1, true);
        Grid2->setMergeCol(0, true);
        Grid2->setMergeCol(5, true);
        const char* heads[2][6] = {{"序", "房屋性质变更", "房屋性质变更", "住户变更", "住户变更", "住户变更"},
                                   {"序", "变更日期", "房屋性质", "变更日期", "变更说明", "住户"}};
        for (int c = 0; c < 6; ++c) {
            Grid2->setTextMatrix(0, c, heads[0][c]);
            Grid2->setTextMatrix(1, c, heads[1][c]);
            Grid2->setFixedAlignment(c, flex::AlignCenterCenter);
            Grid2->setColAlignment(c, flex::AlignLeftCenter);
            if (c > 0) Grid2->setColWidth(c, kLedgerWidths[c - 1]);
        }
        GridFontName = Grid2->font().family();
        GridFontSize = QString::number(Grid2->font().pointSizeF(), 'f', 2);
        Grid2->setRows(2);
    });
}

void frm楼室台帐::Combo1_Click()
{
    const QString entry = Combo1->Text();
    if (entry.isEmpty()) return;
    RunHandler([&] { FillOfficeBuildingTree(*TreeView1, db(), entry); });
}

void frm楼室台帐::TreeView1_NodeClick(TreeNode* node)
{
    RunHandler([&] {
        const QString key = node->key();
        if (node->children() == 0 && key.startsWith(u'L')) {
            const qint64 building = BuildingIdOfKey(key);
            std::vector<KeyedTree::NewNode> rooms;
            for (const LedgerRoom& r : LedgerRooms(db(), building))
                rooms.push_back({"S" + QString::number(r.id), r.number + "室 ", 2});
            TreeView1->addNodes(node, rooms);
        }
        if (key.startsWith(u'S')) Liebiao(key.mid(1));
    });
}

void frm楼室台帐::Liebiao(const QString& roomId)
{
    // One room at a time: a click on a room while another is read is passed over.
    if (run_->running()) return;
    // Header rows only until the room is read: nothing of the room before to export or print.
    Grid2->setRows(2);
    RunHandler(
        [&] {
            StatusBar1->setPanelText(kLedgerStatusPanel, "正在计算，请稍侯！");
            QStringList natures;
            for (int i = 0; i < List1->ListCount(); ++i) natures << List1->List(i);
            RoomHistory history;
            const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
                progress.step("正在计算，请稍侯！");
                history = ReadRoomHistory(worker, roomId.toLongLong());
            });
            if (!done) return;
            const auto rows = RoomLedgerRows(history, natures);
            Grid2->setRows(int(rows.size()) + 2);
            for (size_t i = 0; i < rows.size(); ++i)
                for (int c = 0; c < 6; ++c) Grid2->setTextMatrix(int(i) + 2, c, rows[i][c]);
            StatusBar1->setPanelText(kLedgerStatusPanel, "正在结束！");
        },
        ClearingBeforeBox(ErrorBox::numbered(), [this] {
            Grid2->setRows(2);
            StatusBar1->setPanelText(kLedgerStatusPanel, kReportRunFailed);
        }));
}

TreeNode* frm楼室台帐::selectedRoom() const
{
    TreeNode* node = TreeView1->selectedNode();
    return node && node->key().startsWith(u'S') ? node : nullptr;
}

bool frm楼室台帐::To_Execl(const QString& path)
{
    TreeNode* room = selectedRoom();
    const bool written = RunHandler(
        [&] {
            WriteRoomLedgerWorkbook(*Grid2, path, room && room->parentNode() ? room->parentNode()->text() : QString(),
                                    room ? room->text() : QString());
        },
        ErrorBox::descriptionOnly());
    if (written && Check1->isChecked()) {
        xl::Workbook book = xl::Workbook::open(path);
        xl::ShowWorkbook(book);
    }
    return written;
}

void frm楼室台帐::Command1_Click()
{
    RunHandler([this] {
        if (Grid2->rows() <= 2) return;
        if (!selectedRoom()) {
            MsgBox("请选择门牌！", vb::vbOKOnly, AppExeName());
            return;
        }
        const QString chosen = ChooseSaveFile(this, {QString(), QString(), "Exexl 文件 *.Xls|*.Xls"});
        if (chosen.isEmpty()) return;
        if (!To_Execl(xl::XlsxPathFor(chosen))) MsgBox("输出失败", vb::vbOKOnly, AppExeName());
    });
}

void frm楼室台帐::Command3D2_Click()
{
    RunHandler([this] {
        if (Grid2->rows() <= 2) return;
        TreeNode* room = selectedRoom();
        if (!room) return;
        const QString building = room->parentNode() ? room->parentNode()->text() : QString();
        PrintGridFitted(*Grid2, int(ScaleUnit::Twips), "楼 室 台 帐", building + " " + room->text(), false, 1);
    });
}

void frm楼室台帐::ShowPrinterSetup()
{
    RunHandler([] { ChoosePrinter(Printer(), {PrinterDialog::Setup}); });
}

void frm楼室台帐::ChooseGridFont()
{
    RunHandler([this] {
        const FontChoice chosen = ChooseFont({GridFontName, GridFontSize.toDouble()}, this);
        GridFontName = chosen.face;
        GridFontSize = QString::number(float(chosen.size));
        QFont f = Grid2->font();
        f.setFamily(chosen.face);
        f.setPointSizeF(chosen.size);
        Grid2->setFont(f);
    });
}

void frm楼室台帐::PrintRoomLedgerPages(const QString& title, const QString& subtitle)
{
    RunHandler([&] { reports::PrintRoomLedgerPages(*Grid2, title, subtitle, GridFontName, GridFontSize.toDouble()); });
}
