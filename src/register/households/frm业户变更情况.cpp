/*
 * Lists the households of one room in a grid under the room's address. prepare only keeps the room
 * ID and puts the address in the label; the query runs in Form_Activate, so prepare has to come
 * first, or the list is built for room ID 0. Each activation starts again from the heading row,
 * which keeps households from appearing twice.
 */
#include "register/households/frm业户变更情况.h"

#include "data/register/HouseholdData.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

namespace {
constexpr VbColor kHouseholdCurrentShade = vbRgb(232, 255, 232);
}

frm业户变更情况::frm业户变更情况(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm业户变更情况");
    setWindowTitle("业户变更情况");
    Label1 = named(new QLabel(this), "Label1");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    Command1 = named(new QPushButton("关闭", this), "Command1");

    QFont heading(QStringLiteral("宋体"));
    heading.setPointSizeF(15.75);
    Label1->setFont(heading);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 128));
    Label1->setPalette(palette);

    MSFlexGrid1->setCols(11);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    // The eleven headings here, the count given to setCols and the order of cells in Form_Activate
    // belong together; a new column changes all three and the loop bounds there.
    MSFlexGrid1->setFormatString("<序|<注记日期   |<业户姓名（名称） |<户籍（国籍）  |<联系电话        |<职业情况           "
                                 "|<购房日期   |<进户日期   |<开始收费日期|<迁出日期   "
                                 "|<备注                                                 ");
    MSFlexGrid1->setRows(1);

    form::column(this, {Label1, {MSFlexGrid1, 1}, form::row({form::stretch, Command1})});
    form::setStartingSize(*this, {900, 480});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frm业户变更情况::prepare(qint64 roomId, const QString& address)
{
    roomId_ = roomId;
    Label1->setText(address);
}

void frm业户变更情况::Form_Activate()
{
    RunHandler([this] {
        WaitCursor hourglass;
        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setRedraw(false);
        for (const data::registry::HouseholdHistoryEntry& h : data::registry::HouseholdsOfRoom(db(), roomId_)) {
            MSFlexGrid1->addItem(QString());
            const int row = MSFlexGrid1->rows() - 1;
            // The heading takes row 0, so the row index doubles as the sequence number: the first
            // household lands in row 1 and shows 1. The phones are joined whatever they hold, so
            // an empty mobile number with the fixed number 123 shows as " / 123".
            const QString cells[] = {QString::number(row), h.current ? QStringLiteral("当前业户") : h.recordedOut,
                                     h.name, h.residence, h.mobilePhone + " / " + h.fixedPhone, h.employer,
                                     h.purchaseDate, h.moveInDate, h.chargingStartDate, h.moveOutDate, h.remark};
            for (int c = 0; c < 11; ++c) MSFlexGrid1->setTextMatrix(row, c, cells[c]);
            // Shading starts at column 1 and leaves the fixed number column as it is.
            if (h.current)
                for (int c = 1; c < 11; ++c) MSFlexGrid1->setCellBackColor(row, c, kHouseholdCurrentShade);
        }
        // Columns only grow, also when the list is built again.
        GrowColumnWidths(*MSFlexGrid1, windowTextMeasure(*this));
        MSFlexGrid1->setRedraw(true);
    });
}

void frm业户变更情况::Command1_Click() { UnloadWindow(*this); }
