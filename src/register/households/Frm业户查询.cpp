/*
 * Shows the hits of a household search in a grid and sends the household screen to the chosen one.
 * showHits keeps a copy of the hits in step with the grid rows, and the confirm button picks from
 * that copy by row number. The window closes itself unless the household screen reports the room
 * as already in its tree.
 */
#include "register/households/Frm业户查询.h"

#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "shell/WindowHelpers.h"

namespace {
// The last of the twelve columns, which holds L_ID under an empty heading.
constexpr int kHitBuildingColumn = 11;
}

Frm业户查询::Frm业户查询(frm业主及使用人信息管理& households, QWidget* parent)
    : QWidget(parent), households_(&households)
{
    setObjectName("Frm业户查询");
    setWindowTitle("业户查询结果");
    Grid1 = named(new FlexGrid(this), "Grid1");
    Command2 = named(new QPushButton("确定", this), "Command2");
    Command1 = named(new QPushButton("退出", this), "Command1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    Grid1->setCols(12);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setRows(1);
    form::column(this, {{Grid1, 1}, form::row({form::stretch, Command2, Command1}), StatusBar1});
    form::setStartingSize(*this, {760, 420});

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    RunHandler([this] { CenterInMDI(*this); }, ErrorBox::procedure("Form_Load"));
}

void Frm业户查询::showHits(const std::vector<data::registry::HouseholdHit>& hits)
{
    // Drops the earlier hits but keeps the heading, so grid row n always matches hits_[n - 1].
    Grid1->setRows(1);
    hits_ = hits;
    Grid1->setFormatString("序|地址|姓名|联系方式|工作单位|购房日期|身份证|进户日期|开始收费日期|车牌号|备注|");
    for (const data::registry::HouseholdHit& h : hits) {
        Grid1->addItem(QString());
        const int row = Grid1->rows() - 1;
        // Exactly twelve texts in heading order, one for each column; the first is the running
        // number, starting at 1.
        const QString cells[] = {QString::number(row), h.address, h.name, h.contact, h.employer, h.purchaseDate,
                                 h.idCard, h.moveInDate, h.chargingStartDate, h.plate, h.remark,
                                 QString::number(h.L_ID)};
        for (int c = 0; c < 12; ++c) Grid1->setTextMatrix(row, c, cells[c]);
        Grid1->setRowData(row, h.S_ID);
    }
    // Measured in the household screen's font; columns only grow.
    GrowColumnWidths(*Grid1, households_ ? windowTextMeasure(*households_) : windowTextMeasure(*this));
    // Hidden only after the widths have grown, since growing could widen it again.
    Grid1->setColWidth(kHitBuildingColumn, 0);
    // Selects the first hit, so 确定 works at once.
    if (Grid1->rows() > 1) Grid1->setRow(1);
}

void Frm业户查询::Command2_Click()
{
    RunHandler([this] {
        const int row = Grid1->row();
        // The household screen may have been destroyed meanwhile, which empties the QPointer. Row
        // 0 is the heading, so row 1 takes hits_[0].
        if (!households_ || row < 1 || row > int(hits_.size())) return;
        const data::registry::HouseholdHit hit = hits_[size_t(row - 1)];
        // A room already in the tree keeps this list open for the next hit.
        if (!households_->showRoom(hit.S_ID, hit.L_ID)) Command1_Click();
    });
}

void Frm业户查询::Command1_Click() { UnloadWindow(*this); }
