/*
 * Lets the user tick meters of one level in an office's tree, computes the shares of their
 * sub-meters and shows them as a grid and a pie. Choosing a kind in Combo1 empties the tree, and
 * choosing an office in Combo2 rebuilds it together with levels_, which records each meter node's
 * level. Command3_Click checks ticks and months, runs ComputeEnergyShares and publishes
 * shownResult once that has succeeded. The pies of both the screen and the preview are built from
 * MSFlexGrid1, so the grid has to be filled before either is drawn.
 */
#include "meters/charts/frm能耗分析统计图表.h"

#include "meters/charts/EnergyCharts.h"
#include "meters/charts/EnergyShareRows.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QStringBuilder>
#include <QStyle>

namespace {

// Appended part by part, without a string for each sum: the tree of a large office has tens of
// thousands of meters.
QString meterNodeText(const energy::MeterTreeRow& m)
{
    // Number 1001, name 总表 and attribute 电 give "1001 总表【电 非业户】"; a meter without a name loses the
    // blank as well.
    QString text = m.number;
    if (m.name) {
        text += u' ';
        text += *m.name;
    }
    text += u'【';
    text += m.attributeName;
    text += m.householdAttribute ? QStringView(u" 业户表】") : QStringView(u" 非业户】");
    return text;
}

void appendHouseholdLabel(QString& text, const QString& label)
{
    text += QStringView(u" 【");
    text += label;
    text += u'】';
}

} // namespace

// Creates the controls first, then connects the handlers, and loads the lists at the very end,
// because Form_Load works on the combo boxes and grids set up before it.
frm能耗分析统计图表::frm能耗分析统计图表(QWidget* parent)
    : EnergyChartFrame({QStringLiteral("能耗分析统计图表"), QStringLiteral("能耗分析统计条件设置"),
                        QStringLiteral("能耗分析统计饼图")},
                       parent)
{
    setObjectName("frm能耗分析统计图表");
    Frame1 = named(new QGroupBox(QStringLiteral("请勾选表具"), Picture1), "Frame1");
    Check1 = named(new QCheckBox(QStringLiteral("含负载损耗"), Frame1), "Check1");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setHeaderHidden(true);
    // Long node texts scroll sideways rather than being cut.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->setCheckBoxes(true);
    // The order is fixed by buildMeterTree, which refers to these icons by the numbers 1 to 4:
    // root, top-level meter, lower meter, meter not in use.
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_ComputerIcon), style()->standardIcon(QStyle::SP_DirIcon),
                             style()->standardIcon(QStyle::SP_FileIcon),
                             style()->standardIcon(QStyle::SP_DialogCancelButton)});
    form::column(Frame1, {form::row({form::stretch, Check1}), {TreeView1, 1}});

    Picture10 = named(new QWidget(Picture1), "Picture10");
    Label1[4] = named(new QLabel(QStringLiteral("统计月份"), Picture10), "Label1", 4);
    Label1[5] = named(new QLabel(QStringLiteral("至"), Picture10), "Label1", 5);
    Label1[1] = named(new QLabel(QStringLiteral("统计年度"), Picture10), "Label1", 1);
    Combo4 = named(new ComboBox(Picture10), "Combo4");
    Combo5 = named(new ComboBox(Picture10), "Combo5");
    Combo3 = named(new ComboBox(Picture10), "Combo3");
    Command3 = named(new QPushButton(QStringLiteral("开始统计"), Picture10), "Command3");
    auto* period = form::column(Picture10, {form::row({Label1[4], Combo4, Label1[5], Combo5, form::stretch}),
                                            form::row({Label1[1], Combo3, form::stretch, Command3})});
    period->setContentsMargins(0, 0, 0, 0);
    paneBody()->addWidget(Frame1, 1);
    paneBody()->addWidget(Picture10);

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    SetUpRun(Command3);
    // One button starts and cancels: while a run is going on, the click cancels it and goes no
    // further.
    form::onClicks({{Command3, [this] { if (!run().cancelIfRunning()) Command3_Click(); }}, {Command4, [this] { Command4_Click(); }}});
    printStrip = {420, 450, 75};
    lockedDuringExport = {Command3};
    Form_Load();
}

void frm能耗分析统计图表::Form_Load()
{
    BuildChartPalette();
    SetInitialResultHeader();
    SetPreviewResultHeader();
    FillPeriodLists();
    LoadMeterKinds();
    LoadOffices();
}

void frm能耗分析统计图表::FillPeriodLists() { FillYearAndMonths(*Combo3, *Combo4, *Combo5); }

void frm能耗分析统计图表::SetInitialResultHeader()
{
    SetGridHeading(*MSFlexGrid1, 4, energy::InitialEnergyShareHeading());
}

void frm能耗分析统计图表::SetPreviewResultHeader()
{
    SetGridHeading(*MSFlexGrid2, 4, energy::InitialEnergyShareHeading());
}

void frm能耗分析统计图表::SetPeriodResultHeader(const QString& monthFrom, const QString& monthTo)
{
    SetGridHeading(*MSFlexGrid1, 4, energy::PeriodEnergyShareHeading(monthFrom, monthTo));
}

void frm能耗分析统计图表::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    // The tree belongs to a kind and an office together, so a new kind asks for a new choice of
    // office. Combo2_Click does nothing at index -1.
    Combo2->setListIndex(-1);
    TreeView1->clear();
    // The keys are node pointers, which lose their meaning once the tree is cleared; a stale one
    // could match a new node at the same address.
    levels_.clear();
}

void frm能耗分析统计图表::Combo2_Click()
{
    if (Combo1->ListIndex() < 0 || Combo2->ListIndex() < 0) return;
    RunHandler([this] { buildMeterTree(); }, ChartErrorBox());
}

// A node's key is L, its level and its number: meter 0105 on level 2 has the key L20105 and hangs
// under L1 followed by its master's number. With the level in the key, the same number can occur
// on two levels.
void frm能耗分析统计图表::buildMeterTree()
{
    TreeView1->clear();
    levels_.clear();
    // The root gets no entry in levels_, so nodeLevel gives 0 for it and Command3_Click passes
    // over it.
    TreeView1->addNode(nullptr, QStringLiteral("Root"), Combo1->Text(), 1);
    const auto rows = energy::EnergyMeterTree(db(), chosenOfficeCode(), chosenKind());
    // The rows come by level, so a level's parents are all in the tree before it: each level's
    // nodes are added at once, in the rows' order under each parent, a meter's links (its
    // following rows) appended to its text first.
    struct Pending {
        // The parent is held as a key and looked up at the flush.
        QString parentKey;
        KeyedTree::NewNode node;
        int level = 0;
    };
    std::vector<Pending> level;
    // Moves the collected rows of one level into the tree and empties the buffer. It reads
    // level.front(), so it must not be called with an empty buffer.
    auto flush = [&] {
        std::vector<QString> parents;
        QHash<QString, std::vector<KeyedTree::NewNode>> byParent;
        for (Pending& p : level) {
            // QHash keeps no order, so this vector remembers the parents in the order of their
            // first row.
            if (!byParent.contains(p.parentKey)) parents.push_back(p.parentKey);
            byParent[p.parentKey].push_back(std::move(p.node));
        }
        const int levelNumber = level.front().level;
        // Length of the L and the level's digits, 2 for level 2 and 3 for level 10; cutting it off
        // L20105 leaves the meter number 0105.
        const qsizetype prefix = 1 + QString::number(levelNumber).size();
        for (const QString& parentKey : parents) {
            TreeNode* parent = TreeView1->findNode(parentKey);
            // Rows whose parent isn't in the tree are dropped, and meters that hang only under
            // them are then dropped at their own flush in the same way.
            if (!parent) continue;
            for (TreeNode* node : TreeView1->addNodes(parent, byParent[parentKey])) {
                // The tag carries the bare meter number, which Command3_Click collects for the
                // query.
                node->setTag(node->key().mid(prefix));
                levels_.insert(node, levelNumber);
            }
        }
        level.clear();
    };
    QString lastNumber;
    for (const energy::MeterTreeRow& m : rows) {
        // A meter with several links comes as several consecutive rows; the later ones add their
        // label to the node already waiting instead of making a second node.
        const bool sameMeter = !level.empty() && m.number == lastNumber && m.level == level.back().level;
        if (!sameMeter) {
            // A change of level flushes first, so that the new level's parents can be found in the
            // tree.
            if (!level.empty() && level.back().level != m.level) flush();
            QString parentKey = m.level == 1 ? QStringLiteral("Root") : u'L' % QString::number(m.level - 1) % m.master;
            // A meter not in use gets icon 4 whatever its level.
            level.push_back({std::move(parentKey),
                             {u'L' % QString::number(m.level) % m.number, meterNodeText(m), !m.inUse ? 4 : m.level == 1 ? 2 : 3},
                             m.level});
            lastNumber = m.number;
        }
        if (!m.householdLabel.isEmpty()) appendHouseholdLabel(level.back().node.text, m.householdLabel);
    }
    // No further row follows the last level to trigger its flush, so it is done here; with no rows
    // at all there is nothing to flush.
    if (!level.empty()) flush();
    TreeView1->expandAll();
}

void frm能耗分析统计图表::TreeView1_NodeCheck(TreeNode* node)
{
    // The root stands for no meter, so its tick is turned back to what it was.
    if (node->key() == QStringLiteral("Root")) node->setChecked(!node->checked());
}

void frm能耗分析统计图表::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->setCol(0);
    // In MSFlexGrid, setting the column collapses the selection to one cell, so the far corner is
    // set afterwards to stretch it over the whole row.
    MSFlexGrid1->setRowSel(row);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void frm能耗分析统计图表::Command3_Click()
{
    if (Combo2->ListIndex() < 0) return;
    Picture7->hide();
    // 0 means no ticked meter yet; the first one found sets the level that the others must share.
    int level = 0;
    QStringList ticked;
    for (const TreeNode* node : TreeView1->nodes()) {
        const int nodeLevel = this->nodeLevel(node);
        if (nodeLevel == 0 || !node->checked()) continue;
        if (level == 0) {
            level = nodeLevel;
        } else if (nodeLevel != level) {
            MsgBox(QStringLiteral("勾选的表具存在不同层级，请重新勾选表具，必须是同级勾选！"), vb::vbInformation, kChartMessageTitle);
            return;
        }
        ticked << node->tag();
    }
    if (ticked.isEmpty()) {
        MsgBox(QStringLiteral("请勾选表具，必须是同级勾选！"), vb::vbInformation, kChartMessageTitle);
        return;
    }
    // Stored before the months are checked, so a refused month range still leaves the new ticks
    // here.
    SelectedMeters = ticked;
    // Compared as numbers, since as text 9 would come after 10; equal months are allowed.
    if (vbVal(Combo4->Text()) > vbVal(Combo5->Text())) {
        MsgBox(QStringLiteral("截至月份必须大于或等于开始月份!"), vb::vbInformation, kChartMessageTitle);
        Label2->hide();
        Combo4->setFocus();
        return;
    }
    SetPeriodResultHeader(Combo4->Text(), Combo5->Text());
    // Dropped before the run, so that a cancelled or failed one doesn't leave the previous result
    // paired with the new heading.
    shownResult.reset();
    if (!ComputeEnergyShares()) return;
    ShownResult shown;
    shown.texts.title = QStringLiteral("能耗统计分析饼图数据");
    shown.texts.officeEntry = Combo2->Text();
    shown.texts.periodLine = " 分析年度: " + Combo3->Text() + "年    月份: " + Combo4->Text() + " 至 " + Combo5->Text() + " 月";
    // The running number and the attribute label stand before the figures.
    shown.texts.textColumns = 2;
    shown.texts.wholeNumbers = false;
    shown.texts.fillLastRow = false;
    shown.defaultName = "能耗分析饼图数据" + Combo3->Text() + "年" + Combo4->Text() + "至" + Combo5->Text() + "月";
    shown.successText = QStringLiteral("能耗统计分析饼图数据导出成功！");
    shownResult = shown;
    DrawPieChart(screenChart(), 1);
}

// Works in two stages: the controls are copied into the query and the database is read into a
// local result, then the grid is filled from it. If the first stage doesn't finish, the grid's
// rows stay untouched.
bool frm能耗分析统计图表::ComputeEnergyShares()
{
    energy::EnergyShareQuery query;
    query.officeCode = chosenOfficeCode();
    query.kind = chosenKind();
    // Year text followed by month text: 2023 and 04 give 202304.
    query.fromMonth = Combo3->Text() + Combo4->Text();
    query.toMonth = Combo3->Text() + Combo5->Text();
    query.meters = SelectedMeters;
    query.withLoadLoss = Check1->isChecked();
    energy::EnergyShareResult result;
    if (!RunAnalysis([&](Db& worker, reports::ReportProgress& progress) {
            progress.step(QStringLiteral("正在分析"));
            result = energy::EnergyShares(worker, query);
        }))
        return false;
    return RunHandler(
        [&] {
            if (query.withLoadLoss) MasterTotal = result.masterTotal;
            const auto rows = energy::EnergyShareRows(result, query.withLoadLoss);
            MSFlexGrid1->setRedraw(false);
            MSFlexGrid1->setRows(1);
            for (const energy::EnergyShareRow& row : rows) {
                const int r = MSFlexGrid1->rows();
                MSFlexGrid1->setRows(r + 1);
                MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
                MSFlexGrid1->setTextMatrix(r, 1, row.label);
                MSFlexGrid1->setTextMatrix(r, 2, row.consumption.toPlainString());
                MSFlexGrid1->setTextMatrix(r, 3, row.share);
                // A negative index marks a row without a colour. For the others the index is also
                // kept as row data, from which the pie takes the sector's colour, so row and
                // sector match.
                if (row.paletteIndex >= 0) {
                    MSFlexGrid1->setRowData(r, row.paletteIndex);
                    for (int c = 1; c <= 3; ++c)
                        MSFlexGrid1->setCellBackColor(r, c, chartPalette[size_t(row.paletteIndex)].vb());
                }
            }
            MSFlexGrid1->setRedraw(true);
        },
        ChartErrorBox());
}

void frm能耗分析统计图表::DrawPieChart(QChart& chart, int mode)
{
    // Mode 1 is the screen and any other value the preview; both read the screen's grid, not the
    // preview's copy.
    energy::BuildPieChart(chart, *MSFlexGrid1, chartPalette, mode == 1 ? energy::PieMode::Screen : energy::PieMode::Preview);
    Picture6->show();
}

void frm能耗分析统计图表::Command4_Click()
{
    if (!previewCanOpen()) return;
    openPreview();
    copyResultToPreview();
    DrawPieChart(previewChart(), 2);
}
