/*
 * Finds months for which rooms lack a receivable and creates the missing ones. The user ticks
 * rooms in a tree, DJHD searches them and puts the result into listed_ and the grid, rows can be
 * struck off with the delete key, and Command1_Click writes the rest to the database. Grid row n
 * shows listed_[n - 1] and a total row comes last; each step that removes rows does so in both
 * places and then calls showTotals. The list can also be exported in two ways.
 */
#include "receivables/frm日常应收数据完整性核对.h"

#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"
#include "platform/db/Db.h"
#include "platform/workbook/Workbook.h"
#include "receivables/CompletenessWorkbook.h"
#include "receivables/MonthlyGeneration.h"
#include "register/RegisterData.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringEncoder>
#include <QStyle>
#include <QTableView>

namespace {

// Matches the header string in the constructor and the string list in DJHD by position. The
// household and nature columns have blank titles and are hidden in Form_Load.
enum CheckColumn { ChkColNo, ChkColAddress, ChkColName, ChkColMonth, ChkColAmount, ChkColHousehold, ChkColNature,
                   ChkColumnCount };

} // namespace

frm日常应收数据完整性核对::frm日常应收数据完整性核对(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm日常应收数据完整性核对");
    setWindowTitle("日常应收数据完整性核对");
    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Check2 = named(new QCheckBox("全选", this), "Check2");
    Combo2 = named(new ComboBox(this), "Combo2");
    for (int i = 0; i < 4; ++i) Text1[i] = named(new QLineEdit(this), "Text1", i);
    Text1[0]->setReadOnly(true);
    Text1[1]->setReadOnly(true);
    // Six characters hold a year and a two-digit month, as in 202401.
    Text1[2]->setMaxLength(6);
    Text1[3]->setMaxLength(6);
    Command3 = named(new QPushButton("重新搜索", this), "Command3");
    Grid1 = named(new FlexGrid(this), "Grid1");
    Check1 = named(new QCheckBox("注记补生成日期", this), "Check1");
    Command1 = named(new QPushButton("应收生成", this), "Command1");
    Command4 = named(new QPushButton("导出Excel", this), "Command4");
    Command2 = named(new QPushButton("退出", this), "Command2");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    Grid1->setCols(ChkColumnCount);
    Grid1->setRows(1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setFormatString("<序  |<地址                                  |<住户          |<单据年月    |>金额        ||");

    auto* tip = new QLabel("提示\n用鼠标在清单表中选择不要生成的单据，然后按[DELETE]键删除一行", this);
    tip->setWordWrap(true);
    const auto left = form::column({form::Fields().add("管理处(小区)", Combo1).layout(), new QLabel("楼室信息", this),
                                    {TreeView1, 1}, Check2});
    const auto right = form::column(
        {form::Fields().add("收费项目", Combo2, 2).next().add("起始年月", Text1[2]).add("终止年月", Text1[3]).layout(),
         form::row({form::stretch, Command3}), new QLabel("未生成的应收清单", this), {Grid1, 1},
         form::Fields().add("单据数量", Text1[1]).add("合计金额", Text1[0]).layout(), tip,
         form::row({Check1, form::stretch, Command1, Command4, Command2})});
    form::column(this, {{form::row({{left, 2}, {right, 5}}), 1}, ProgressBar1, StatusBar1});
    form::setStartingSize(*this, {860, 600});

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    Grid1->Click = [this] { Grid1_Click(); };
    // Qt sends key events to the view but mouse events to its viewport, so the filter is installed
    // on both and eventFilter tells them apart.
    Grid1->view()->installEventFilter(this);
    Grid1->view()->viewport()->installEventFilter(this);
    form::onClicks({{Command3, [this] { Command3_Click(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command2, [this] { UnloadWindow(*this); }}});
    // The fill stays disabled until a search has listed at least one row.
    Command1->setEnabled(false);
    Form_Load();
}

void frm日常应收数据完整性核对::Form_Load()
{
    CenterInMDI(*this);
    ShowOperator(*StatusBar1);
    RunHandler([this] {
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
        Combo2->Clear();
        for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db(), {true, {}}))
            Combo2->AddItem(item.entry());
        // Offers the whole current year: in 2024 the range is 202401 to 202412.
        const QString year = QString::number(Today().year());
        Text1[2]->setText(year + "01");
        Text1[3]->setText(year + "12");
        listed_.clear();
        Grid1->setRows(1);
        for (int c = 0; c < ChkColumnCount; ++c) Grid1->setCellAlignment(0, c, flex::AlignCenterCenter);
        Grid1->setColWidth(ChkColHousehold, 0);
        Grid1->setColWidth(ChkColNature, 0);
    }, ErrorBox::procedure("Form_Load"));
}

void frm日常应收数据完整性核对::Combo1_Click()
{
    // Without a chosen estate the tree keeps its present content.
    if (Combo1->ListIndex() < 0) return;
    TreeView1->clear();
    RunHandler([this] {
        for (const BuildingEntry& b : BuildingsOfOffice(db(), OfficeCodeOf(Combo1->Text()), BuildingOrder::ByAddress)) {
            // The first character of a key tells the node's level, and the rest is the database
            // ID. DJHD depends on this to pick out the rooms.
            TreeNode* building = TreeView1->addNode(nullptr, "$" + QString::number(b.L_ID), b.name, 1);
            // Only rooms without an end date are listed. Sorting by length before text puts room
            // 902 ahead of 1001, which plain text order would reverse.
            for (const Row& r : db().query("SELECT S_ID, 室, 字 FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL "
                                           "ORDER BY length(室), 室, S_ID",
                                           {b.L_ID}))
                TreeView1->addNode(building, "@" + r.text("S_ID"), r.text("室") + r.text("字"), 2);
        }
    }, ErrorBox::numberedLines());
}

void frm日常应收数据完整性核对::TreeView1_NodeCheck(TreeNode* node)
{
    // Passes the tick down one level, which covers a building's rooms because the tree has just
    // two levels.
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
    if (!node->checked() && node->key().startsWith('S') && node->parentNode()) node->parentNode()->setChecked(false);
}

// Passes the given state down through all levels below the node, leaving the node itself to the
// caller.
void frm日常应收数据完整性核对::CheckSunItem(TreeNode* node, bool checked)
{
    for (int i = 0; i < node->children(); ++i) {
        node->childNode(i)->setChecked(checked);
        CheckSunItem(node->childNode(i), checked);
    }
}

void frm日常应收数据完整性核对::Check2_Click()
{
    const auto nodes = TreeView1->nodes();
    for (TreeNode* node : nodes) {
        node->setChecked(Check2->isChecked());
        TreeView1_NodeCheck(node);
        CheckSunItem(node, Check2->isChecked());
    }
}

void frm日常应收数据完整性核对::Command3_Click()
{
    // The old result goes before the range is checked, so after a rejected range no rows from an
    // earlier search can be filled.
    ClearGrid(*Grid1);
    listed_.clear();
    Command1->setEnabled(false);
    if (!IsMonthText(Text1[2]->text()) || !IsMonthText(Text1[3]->text())) {
        MsgBox("请输入正确的年月范围", vb::vbOKOnly, AppExeName());
        return;
    }
    StatusBar1->setPanelText(7, Command3->text());
    DJHD();
}

// Searches the ticked rooms and lists what is missing. Command3_Click must have emptied the grid
// and listed_ and checked the months beforehand.
void frm日常应收数据完整性核对::DJHD()
{
    Command1->setEnabled(false);
    std::vector<qint64> rooms;
    for (const TreeNode* node : TreeView1->nodes())
        if (node->checked() && node->key().startsWith('@')) rooms.push_back(node->key().mid(1).toLongLong());
    // Ticked buildings alone do not count: a search needs at least one ticked room, whose key such
    // as @1520 yields the ID 1520.
    if (rooms.empty()) {
        MsgBox("请选择楼室！", vb::vbOKOnly, "警告");
        return;
    }
    RunHandler([&] {
        WaitCursor hourglass;
        // The item code is the entry's text before its first blank.
        const QString item = OfficeCodeOf(Combo2->Text()).trimmed();
        // Kept for the fill, because the user may pick another charge item in the combo box after
        // the search.
        searchItem_ = item;
        listed_ = FindMissingReceivables(db(), rooms, item, CompletenessMonths(Text1[2]->text(),
                                                                                          Text1[3]->text()),
                                                    [this](int done, int total) {
                                                        ProgressBar1->setRange(0, total);
                                                        ProgressBar1->setValue(done);
                                                    });
        if (!listed_.empty()) {
            FillGridFromQuery(*Grid1, listedCount(), [&](int i) {
                const MissingReceivable& m = listed_[size_t(i)];
                // An empty nature is shown as 0, the same substitute that Command1_Click passes to
                // the fill.
                return QStringList{QString::number(i + 1), m.address, m.name, m.month, Decimal::fromMoney(m.amount).toPlainString(),
                                   QString::number(m.householdId), m.nature.isEmpty() ? "0" : m.nature};
            });
        }
        // The total row goes below whatever the grid now holds: with a header and 3 listed rows,
        // total is 4 and the grid grows to 5 rows. It is added even when nothing is missing.
        const int total = Grid1->rows();
        Grid1->setRows(total + 1);
        Grid1->setTextMatrix(total, ChkColAddress, "合计");
        showTotals();
        Command1->setEnabled(!listed_.empty());
    });
}

// Renumbers the listed rows and sums them from listed_, not from the cells. The sum goes into the
// last grid row, so a total row must already be there.
void frm日常应收数据完整性核对::showTotals()
{
    Money sum;
    for (int r = 1; r <= listedCount(); ++r) {
        Grid1->setTextMatrix(r, ChkColNo, QString::number(r));
        sum += listed_[size_t(r - 1)].amount;
    }
    Text1[0]->setText(Decimal::fromMoney(sum).toPlainString());
    Text1[1]->setText(QString::number(listedCount()));
    Grid1->setTextMatrix(Grid1->rows() - 1, ChkColAmount, sum.format(2));
}

void frm日常应收数据完整性核对::Grid1_Click()
{
    // Starting at the first column and extending to the amount marks the row across its visible
    // columns.
    Grid1->setCol(0);
    Grid1->setColSel(ChkColAmount);
}

// Takes a row off the list after a confirmation. The database is not touched, so the same row
// turns up again in the next search if it is still missing.
void frm日常应收数据完整性核对::Grid1_KeyUp(int keyCode)
{
    if (keyCode != Qt::Key_Delete) return;
    const int row = Grid1->row();
    // Only a listed row can be removed: the fill writes the first listed rows.
    if (row < 1 || row > listedCount()) return;
    // This reference points into listed_, so the question has to be built before the erase below.
    const MissingReceivable& m = listed_[size_t(row - 1)];
    if (MsgBox("是否要删除" + m.address + "/" + m.name + "[" + m.month + "]单据？",
               vb::vbYesNo, AppExeName())
        != vb::vbYes)
        return;
    RunHandler([&] {
        if (Grid1->rows() > 2) {
            Grid1->removeItem(row);
        } else {
            for (int c = 0; c < ChkColumnCount; ++c) Grid1->setTextMatrix(row, c, QString());
        }
        // Grid row n is element n - 1: deleting row 3 erases listed_[2]. Without this the fill
        // would still create the struck-off receivable.
        listed_.erase(listed_.begin() + (row - 1));
        showTotals();
    });
}

void frm日常应收数据完整性核对::Command1_Click()
{
    // Disabled before the work starts, since processEvents in the callback below lets clicks
    // through while the fill is running.
    Command1->setEnabled(false);
    // Built in list order, so the callback's number, counted from 1, finds its amount at
    // rows[number - 1].
    std::vector<FillRow> rows;
    for (const MissingReceivable& m : listed_)
        rows.push_back({m.householdId, m.month, m.amount, m.nature.isEmpty() ? QStringLiteral("0") : m.nature});
    // A failure offers an error report for the supplier.
    ErrorBox box{[](long, const QString& description) {
                     return "生成单据时出现问题：" + description + "\r\n如您不能解决这一问题，请按[是]";
                 },
                 vb::vbYesNo, AppExeName()};
    // Runs once the error box is answered. Only a yes writes the report, as GBK text beside the
    // program, and the file is opened only if the write succeeded.
    box.answered = [this](int answer, long, const QString& description) {
        if (answer != vb::vbYes) return;
        const QString path = besideProgramForWrite("Command1_Click出错信息.txt");
        QStringEncoder codePage("GBK");
        const QByteArray text = codePage.encode(FillErrorLog(windowTitle(), description, GetInstallationSetting("Supplier", "Fax"),
                                                             GetInstallationSetting("Supplier", "Email")));
        if (!WritePrivateFile(path, text)) return;
        OpenWithDesktop(path);
    };
    int done = 0;
    int stored = 0;
    Money storedSum;
    const bool finished = RunHandler([&] {
        // With the box ticked today's date goes along with the fill; otherwise no date is passed.
        FillMissingReceivables(db(), searchItem_, rows, Check1->isChecked() ? std::optional<QDate>(Today()) : std::nullopt,
                               [&](int number, bool rowStored) {
                                   // Two counts are kept: done covers each row reported, stored
                                   // only those actually written. If 5 rows are reported and 4
                                   // stored, 5 leave the list and the closing message says 4.
                                   done = number;
                                   if (rowStored) {
                                       ++stored;
                                       storedSum += rows[size_t(number - 1)].amount;
                                   }
                                   StatusBar1->setPanelText(7, "正在生成应收...  记录数" + QString::number(number));
                                   QCoreApplication::processEvents();
                               });
    }, box);
    // The rows dealt with are no longer missing: they leave the list, the rest stay for another try.
    for (int r = 0; r < done; ++r) Grid1->removeItem(1);
    // Drops as many elements as grid rows were removed above. There row 1 is removed again and
    // again because the rows below move up each time.
    listed_.erase(listed_.begin(), listed_.begin() + done);
    showTotals();
    // After a failure the panel keeps the last progress text.
    if (finished)
        StatusBar1->setPanelText(7, "应收生成完毕！记录数" + QString::number(stored) + "  金额" + storedSum.format(2));
}

void frm日常应收数据完整性核对::Command4_Click()
{
    // A grid with nothing but its header has nothing to export.
    if (Grid1->rows() <= 1) return;
    const QString title = QStringLiteral("系统提示");
    const QString chosen = ChooseSaveFile(this, {QString(),
                                                 "未生成的应收清单_" + Text1[2]->text() + "至" + Text1[3]->text() + "_"
                                                     + Today().toString("yyyy-MM-dd"),
                                                 "电子表|*.xls;*.xlsx"});
    if (chosen.isEmpty()) {
        MsgBox("您取消了导出操作！", vb::vbInformation, title);
        return;
    }
    const QString path = xl::XlsxPathFor(chosen);
    const ErrorBox box = ErrorBox::codeAndDescription(title);
    const bool written = RunHandler([&] {
        ProgressBar1->setRange(0, Grid1->rows());
        QCoreApplication::processEvents();
        const QString entry = Combo1->Text();
        // The estate's name is what follows the first blank of the entry: "01 East" gives "East".
        // An entry without a blank gives an empty name.
        const qsizetype blank = entry.indexOf(' ');
        WriteCompletenessWorkbook(path, *Grid1, listed_,
                                  {blank < 0 ? QString() : entry.mid(blank + 1), Text1[2]->text(), Text1[3]->text()},
                                  [this](int row) { ProgressBar1->setValue(row); });
    }, box);
    // Reported only when the workbook was written; a failure has already shown its own box.
    if (written) MsgBox("报表导出成功!", vb::vbInformation, title);
}

// A right click on the grid offers the other export, which hands the grid's content to a separate
// window.
void frm日常应收数据完整性核对::Grid1_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton) return;
    if (MsgBox("是否要输出到Execl文件?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
    RunHandler([this] {
        // The window is reached through a hook that may be unset. Throwing here sends that case
        // through RunHandler like any other failure.
        if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
        ShowExcelExport(GridExportRequest(*Grid1, QStringLiteral("核对表"), Combo1->Text() + windowTitle()));
    });
}

bool frm日常应收数据完整性核对::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid1->view() && event->type() == QEvent::KeyRelease)
        Grid1_KeyUp(static_cast<QKeyEvent*>(event)->key());
    if (watched == Grid1->view()->viewport() && event->type() == QEvent::MouseButtonRelease)
        Grid1_MouseUp(static_cast<QMouseEvent*>(event)->button());
    // The event is passed on after the handlers have run, so the grid still does its own key and
    // mouse handling.
    return QWidget::eventFilter(watched, event);
}
