/*
 * Builds the monthly reading screen, connects its boxes and buttons to their handlers, and loads
 * one of two grids that share the same place. Check2 picks the path: ticked, meterReload and 总表显示
 * fill the non-household list by office, kind and month; unticked, householdReload and
 * LoadHouseholdMeters fill the household grid, which also needs a building. Both loaders copy the
 * boxes into a Fill, query with its scope, and keep that Fill beside the records of the rows.
 * Form_Load uses the finished widgets, so it ends the constructor.
 */
#include "meters/frm耗量输入.h"

#include "meters/MeterErrors.h"
#include "meters/MeterKindData.h"
#include "meters/ReadingGrids.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/VatKeyPress.h"
#include "platform/WaitCursor.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

using namespace reading_grid;

namespace {
// Goes into CbLou with item data 0, which becomes Fill::building 0 and makes LoadHouseholdMeters
// pass true for "all buildings" to FillHouseholdGrid.
const QString kReadingAllBuildings = QStringLiteral("全部楼层");
} // namespace

// Only the code part of the office entry enters the scope; the two flags of the fill stay out of
// it.
data::meters::ReadingScope frm耗量输入::Fill::scope() const { return {OfficeCodeOf(officeEntry), kind, month, building}; }

frm耗量输入::frm耗量输入(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm耗量输入");
    setWindowTitle("抄见数输入");
    const char* captions[] = {"区域", "表具种类", "年月", "金额精度", "楼号"};
    for (int i = 0; i < 5; ++i) Label1[size_t(i)] = named(new QLabel(captions[i], this), "Label1", i);
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(14);
    Combo2 = named(new ComboBox(this), "Combo2");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaximumWidth(90);
    Command7[0] = named(new QPushButton(this), "Command7", 0);
    Command7[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Command7[1] = named(new QPushButton(this), "Command7", 1);
    Command7[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    CbLou = named(new ComboBox(this), "CbLou");
    CbLou->setMinimumContentsLength(12);
    Check2 = named(new QCheckBox("非业户表抄见数", this), "Check2");

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid2 = named(new FlexGrid(this), "MSFlexGrid2");
    // Each editor is a child of its grid, so its position counts from the grid's corner and it
    // disappears when bringToFront hides that grid.
    Text2 = named(new QLineEdit(MSFlexGrid1), "Text2");
    Text2->hide();
    Text3 = named(new QLineEdit(MSFlexGrid2), "Text3");
    Text3->hide();

    Picture1 = named(new QWidget(this), "Picture1");
    for (int i = 0; i < 3; ++i) {
        static const char* precisions[] = {"元", "角", "分"};
        Option1[size_t(i)] = named(new QRadioButton(precisions[i], Picture1), "Option1", i);
    }
    // Set before the option buttons are connected, and setChecked emits no clicked signal anyway,
    // so Option1_Click does not run while the screen is being built.
    Option1[1]->setChecked(true);
    Label1[3]->setParent(Picture1);
    Command4 = named(new QPushButton("生成应收帐", Picture1), "Command4");
    Command1 = named(new QPushButton("存盘", Picture1), "Command1");
    Command2 = named(new QPushButton("打印", Picture1), "Command2");
    Command3 = named(new QPushButton("输出至Excel", Picture1), "Command3");
    Command5 = named(new QPushButton("删除", Picture1), "Command5");
    Command6 = named(new QPushButton("抄表数导入", Picture1), "Command6");
    Command8 = named(new QPushButton("退出", Picture1), "Command8");
    Picture1->setLayout(form::row({Command1, Command4, Label1[3], Option1[0], Option1[1], Option1[2], Command2, Command3,
                                   Command5, Command6, form::stretch, Command8}));

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {form::row({Label1[1], Combo2, Label1[0], Combo1, Label1[4], CbLou, Label1[2], Text1,
                                   Command7[0], Command7[1], Check2, form::stretch}),
                        {form::overlay({MSFlexGrid1, MSFlexGrid2}), 1},
                        Picture1,
                        StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    CbLou->Click = [this] { CbLou_Click(); };
    // clicked, unlike toggled, fires for the user's action only; code that sets the box does not
    // start a reload.
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        Text1_KeyPress(key);
    });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command7[0], [this] { Command7_Click(0); }},
                    {Command7[1], [this] { Command7_Click(1); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command8, [this] { Command8_Click(); }}});
    for (int i = 0; i < 3; ++i) connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });

    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    for (QScrollBar* bar : {MSFlexGrid1->view()->verticalScrollBar(), MSFlexGrid1->view()->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    for (QScrollBar* bar : {MSFlexGrid2->view()->verticalScrollBar(), MSFlexGrid2->view()->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { MSFlexGrid2_Scroll(); });
    selectAllOnFocus({Text2});
    vat_files::attachKeyPress(*Text2, [this](int& key) { Text2_KeyPress(key); });
    vat_files::attachKeyPress(*Text3, [this](int& key) { Text3_KeyPress(key); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    // Must stay last: it writes to the status bar, both grids, the month box and the combos
    // created above.
    Form_Load();
}

void frm耗量输入::Form_Load()
{
    ShowOperator(*StatusBar1);
    SetUpHouseholdGrid(*MSFlexGrid1);
    SetUpMeterGrid(*MSFlexGrid2);
    bringToFront(MSFlexGrid1);
    Text1->setText(Today().toString("yyyyMM"));
    // Both editors start from the day the screen was opened.
    Text2Tag = Text3Tag = Today();
    ErrorBox box = ErrorBox::codeAndDescription(QStringLiteral("系统提示"));
    box.style = vb::vbCritical;
    RunHandler(
        [this] {
            Combo2->Clear();
            for (const MeterKind& kind : ListMeterKinds(db(), KindOrder::ByName)) Combo2->AddItem(kind.name);
            // At this point of the first run Combo1 is still empty, so a Combo2_Click set off by
            // this selection returns at its first test and no rows are loaded.
            if (Combo2->ListCount() > 0) Combo2->setListIndex(0);
            Combo1->Clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
        },
        box);
}

void frm耗量输入::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frm耗量输入::Form_Activate() { MaximiseWhenActive(*this); }

// Empty without a selection, whatever text the box may show, so callers that need an office test
// ListIndex first.
QString frm耗量输入::officeEntry() const { return Combo1->ListIndex() < 0 ? QString() : Combo1->Text(); }

int frm耗量输入::precision() const
{
    for (int i = 0; i < 3; ++i)
        if (Option1[size_t(i)]->isChecked()) return i;
    return -1;
}

// Keeps one grid visible and records it in front_, which 总表显示 reads to decide whether the list may
// be shown again.
void frm耗量输入::bringToFront(FlexGrid* grid)
{
    FlexGrid* back = grid == MSFlexGrid1 ? MSFlexGrid2 : MSFlexGrid1;
    back->hide();
    grid->show();
    grid->raise();
    front_ = grid;
}

void frm耗量输入::hideEditors()
{
    Text2->hide();
    Text3->hide();
}

// Appends to the text already in panel 7, so the loader has to write its record count first: 120
// rows in 1532 ms read "记录数120 耗时1.532秒".
void frm耗量输入::appendDuration(const QDateTime& since)
{
    const double seconds = double(since.msecsTo(Now())) / 1000.0;
    StatusBar1->setPanelText(7, StatusBar1->panelText(7) + " 耗时" + QString::number(seconds) + "秒");
}

// Shows the grid and enables both buttons before loading, so they are on even when
// LoadHouseholdMeters returns early for a missing choice.
void frm耗量输入::householdReload()
{
    WaitCursor wait;
    bringToFront(MSFlexGrid1);
    Command4->setEnabled(true);
    Command5->setEnabled(true);
    const QDateTime start = Now();
    LoadHouseholdMeters();
    appendDuration(start);
}

// The counterpart of householdReload: the buttons turned off here come back with the next
// household reload.
void frm耗量输入::meterReload()
{
    WaitCursor wait;
    bringToFront(MSFlexGrid2);
    Command4->setEnabled(false);
    // It deletes the household grid's current row, which is hidden now.
    Command5->setEnabled(false);
    const QDateTime start = Now();
    总表显示();
    appendDuration(start);
}

// Follows the tick box and not front_, so a reload can also change which grid is in front.
void frm耗量输入::reloadGridInFront()
{
    if (Check2->isChecked()) meterReload();
    else householdReload();
}

void frm耗量输入::Combo1_Click()
{
    RunHandler(
        [this] {
            {
                // The inner block ends this wait cursor before meterReload opens its own.
                WaitCursor wait;
                CbLou->Clear();
                CbLou->AddItem(kReadingAllBuildings, 0);
                for (const BuildingEntry& b : BuildingsOfOffice(db(), OfficeCodeOf(officeEntry()), BuildingOrder::ByAddress))
                    CbLou->AddItem(b.name, b.L_ID);
            }
            // The non-household list needs no building and can follow the new office at once. The
            // household grid is not reloaded here, because the building list has just been
            // replaced and one has to be chosen from it.
            if (Check2->isChecked()) meterReload();
        },
        ReadingErrorBox(QStringLiteral("错误号: ")));
}

void frm耗量输入::Combo2_Click()
{
    if (Combo1->ListIndex() < 0) return;
    // The loaders hide the editors too; doing it here also closes an open one on the path that
    // ends at the message.
    hideEditors();
    if (Check2->isChecked()) return meterReload();
    if (CbLou->ListIndex() < 0) {
        MsgBox("请选择小区或者楼号！");
        return;
    }
    householdReload();
}

void frm耗量输入::CbLou_Click()
{
    hideEditors();
    if (Combo1->ListIndex() < 0) return;
    if (Check2->isChecked()) {
        // The list does not depend on a building; clearing it is no new choice.
        const QSignalBlocker block(CbLou);
        CbLou->setListIndex(-1);
        // The blocker lives until the handler returns, so CbLou stays silent during this reload as
        // well.
        return meterReload();
    }
    householdReload();
}

void frm耗量输入::Check2_Click()
{
    hideEditors();
    if (Check2->isChecked()) {
        const QSignalBlocker block(CbLou);
        CbLou->setListIndex(-1);
        return meterReload();
    }
    // Ticking the box cleared the building. While none is chosen, LoadHouseholdMeters returns
    // before its query, and the household grid comes back with the rows and the fill it last had.
    householdReload();
}

void frm耗量输入::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) reloadGridInFront();
}

// Needs an office and a kind; without either it returns and leaves the list and its fill
// untouched.
void frm耗量输入::总表显示()
{
    hideEditors();
    if (Combo1->ListIndex() < 0 || Combo2->ListIndex() < 0) return;
    RunHandler(
        [this] {
            // The boxes are read once, here. If the query throws, meterFill_ has not been assigned
            // yet, so the old rows keep the old fill.
            Fill fill{officeEntry(), Combo2->Text(), Text1->text(), 0, true, false};
            const auto rows = data::meters::NonHouseholdMeterRows(db(), fill.scope());
            StatusBar1->setPanelText(7, "记录数0");
            MSFlexGrid2->hide();
            // The list is hidden while it is filled. The guard shows it again on success and on an
            // exception alike, but only if it is still the front grid.
            const auto showAgain = qScopeGuard([this] {
                if (front_ == MSFlexGrid2) MSFlexGrid2->show();
            });
            // Set first: rows filled before a failure belong to this fill.
            meterFill_ = fill;
            FillMeterGrid(*MSFlexGrid2, rows, windowTextMeasure(*this), listRows_);
            StatusBar1->setPanelText(7, "记录数" + QString::number(rows.size()));
        },
        ReadingErrorBox(QStringLiteral("错误号: ")));
}

// All three choices are required, the building included. The count is set to 0 before the query,
// so a failed load does not leave the previous number standing.
void frm耗量输入::LoadHouseholdMeters()
{
    hideEditors();
    if (Combo1->ListIndex() < 0 || Combo2->ListIndex() < 0 || CbLou->ListIndex() < 0) return;
    StatusBar1->setPanelText(7, "记录数0");
    RunHandler(
        [this] {
            // The building is the item data of the chosen line, not its text: the first line gives
            // 0, any other the L_ID stored by Combo1_Click.
            Fill fill{officeEntry(), Combo2->Text(), Text1->text(), CbLou->ItemData(CbLou->ListIndex()).toLongLong(), true,
                      true};
            const auto rows = data::meters::HouseholdMeterRows(db(), fill.scope());
            // Set first: rows filled before a failure belong to this fill.
            householdFill_ = fill;
            // The amounts are laid out with the precision in effect at the time of the fill.
            FillHouseholdGrid(*MSFlexGrid1, rows, fill.building == 0, decimals(), windowTextMeasure(*this),
                              householdRows_);
            StatusBar1->setPanelText(7, "记录数" + QString::number(rows.size()));
        },
        ReadingErrorBox(QStringLiteral("错误号:")));
}

void frm耗量输入::合计行刷新() { RefreshTotalsRow(*MSFlexGrid1, householdRows_); }

void frm耗量输入::Command8_Click() { UnloadWindow(*this); }
