/*
 * Edits the elevator, pump and lighting settings of one office in one window. Choosing an office
 * in Combo1 loads its segments into the grid, which always ends in a blank row for a new one, and
 * its other settings from 管理处设置信息, a copy read at opening and indexed like Combo1. Text1 floats
 * over the current cell and writes each keystroke back to the grid, so saving reads the grid.
 * Saves write the database first and the copy after it, so a failed write leaves the copy as it
 * was.
 */
#include "meters/allocation/frm公寓电梯电费分摊段号设置.h"

#include "meters/allocation/ApartmentOffices.h"
#include "meters/allocation/ComputeShares.h"
#include "meters/allocation/ElevatorSegmentData.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/VatKeyPress.h"
#include "platform/db/DbError.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QGroupBox>
#include <QPainter>
#include <QPolygon>

using namespace allocation;

namespace {

QPixmap segmentMarker()
{
    // The same size as the fixed size of Picture1, which shows it.
    QPixmap p(19, 19);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygon({QPoint(6, 4), QPoint(14, 9), QPoint(6, 14)}));
    return p;
}

} // namespace

frm公寓电梯电费分摊段号设置::frm公寓电梯电费分摊段号设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm公寓电梯电费分摊段号设置");
    setWindowTitle("公寓电梯电费分摊段号设置");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(14);
    Combo3 = named(new ComboBox(this), "Combo3");
    Combo3->setMinimumContentsLength(10);
    auto* segments = new QGroupBox("电梯电费分摊段设置", this);
    MSFlexGrid1 = named(new FlexGrid(segments), "MSFlexGrid1");
    // Text1 and Picture1 are children of the grid, so they are placed in its coordinates and stay
    // within it.
    Text1 = named(new QLineEdit(MSFlexGrid1), "Text1");
    Text1->hide();
    Picture1 = named(new QLabel(MSFlexGrid1), "Picture1");
    Picture1->setPixmap(segmentMarker());
    Picture1->setFixedSize(19, 19);
    Picture1->hide();
    Combo2 = named(new ComboBox(segments), "Combo2");
    Command1 = named(new QPushButton("保存", segments), "Command1");
    Command2 = named(new QPushButton("删除", segments), "Command2");
    auto* pump = new QGroupBox("水泵电费设置", this);
    Text2 = named(new QLineEdit(pump), "Text2");
    Text2->setMaximumWidth(90);
    Combo4 = named(new ComboBox(pump), "Combo4");
    Command4 = named(new QPushButton("保存", pump), "Command4");
    auto* lighting = new QGroupBox("楼内照明电费分摊设置", this);
    Combo5 = named(new ComboBox(lighting), "Combo5");
    Command5 = named(new QPushButton("保存", lighting), "Command5");
    Command3 = named(new QPushButton("关闭", this), "Command3");

    form::column(segments, {{MSFlexGrid1, 1},
                            form::row({new QLabel("对应收费项目", segments), {Combo2, 1}, Command1, Command2})});
    form::column(pump, {form::row({new QLabel("水泵楼层", pump), Text2, new QLabel("对应收费项目", pump), {Combo4, 1},
                                   Command4})});
    form::column(lighting, {form::row({new QLabel("对应收费项目", lighting), {Combo5, 1}, Command5})});
    form::column(this, {form::row({new QLabel("管理项目", this), {Combo1, 1}, new QLabel("对应房屋选择", this), {Combo3, 1}}),
                        {segments, 1},
                        pump,
                        lighting,
                        form::row({form::stretch, Command3})});
    form::setStartingSize(*this, {620, 560});

    Combo1->Click = [this] { Combo1_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // textEdited fires for typing but not for setText, so loading a cell into the editor doesn't
    // write it back to the grid.
    connect(Text1, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
    vat_files::attachKeyPress(*Text1, [this](int& key) { Text1_KeyPress(key); });
    form::onClicks({{Command1, [this] { RunHandler([this] { Command1_Click(); }, ErrorBox::descriptionOnly()); }},
                    {Command2, [this] { RunHandler([this] { Command2_Click(); }, ErrorBox::descriptionOnly()); }},
                    {Command4, [this] { RunHandler([this] { Command4_Click(); }, ErrorBox::descriptionOnly()); }},
                    {Command5, [this] { RunHandler([this] { Command5_Click(); }, ErrorBox::descriptionOnly()); }},
                    {Command3, [this] { Command3_Click(); }}});
    // Last, because it uses the boxes, the grid and the buttons made above.
    Form_Load();
}

void frm公寓电梯电费分摊段号设置::Form_Load()
{
    MSFlexGrid1->setCols(5);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString("^序  |^段号    |>分摊系数  |<说明                              |");
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, 4);
    MSFlexGrid1->setColAlignment(kCode, 4);
    MSFlexGrid1->setColWidth(kRemark, 4200);
    // The column has no width but holds each segment's ID; an empty cell there marks a row not
    // saved yet.
    MSFlexGrid1->setColWidth(kId, 0);
    MSFlexGrid1->setRows(2);
    // There is nothing to save or delete until an office is chosen; Combo1_Click enables the
    // saves.
    for (QPushButton* b : {Command1, Command2, Command4, Command5}) b->setEnabled(false);
    RunHandler(
        [this] {
            // Both results run parallel to their boxes: the settings to Combo1, the nature codes
            // to Combo3.
            管理处设置信息 = FillApartmentOffices(*Combo1);
            房屋性质代号列表 = FillSettingsLists({Combo2, Combo4, Combo5}, *Combo3);
        },
        ErrorBox::descriptionOnly());
}

QString frm公寓电梯电费分摊段号设置::office() const
{
    return Combo1->ListIndex() < 0 ? QString() : OfficeCodeOf(Combo1->currentText());
}

data::registry::ApartmentSettings* frm公寓电梯电费分摊段号设置::settings()
{
    const int i = Combo1->ListIndex();
    // Points into the copy itself, so the save handlers change it in place. Null without a chosen
    // office, which every caller has to test.
    return i >= 0 && size_t(i) < 管理处设置信息.size() ? &管理处设置信息[size_t(i)] : nullptr;
}

void frm公寓电梯电费分摊段号设置::appendNewRow()
{
    MSFlexGrid1->setRows(MSFlexGrid1->rows() + 1);
    const int r = MSFlexGrid1->rows() - 1;
    // Row 0 is the heading, so the row index is also the running number.
    MSFlexGrid1->setTextMatrix(r, kNo, QString::number(r));
}

void frm公寓电梯电费分摊段号设置::goToNewRow()
{
    MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    MSFlexGrid1->setCol(kCode);
    // Called directly so that the marker and the editor move along with the new position.
    MSFlexGrid1_Click();
}

void frm公寓电梯电费分摊段号设置::Combo1_Click()
{
    RunHandler(
        [this] {
            MSFlexGrid1->setRedraw(false);
            // Keeps the heading alone; the previous office's rows go before the new ones are
            // appended.
            MSFlexGrid1->setRows(1);
            for (const ElevatorSegmentRecord& s : ElevatorSegmentsOfOffice(db(), office())) {
                appendNewRow();
                const int r = MSFlexGrid1->rows() - 1;
                MSFlexGrid1->setTextMatrix(r, kCode, s.code);
                MSFlexGrid1->setTextMatrix(r, kCoefficient, s.coefficient ? PlainDecimal(*s.coefficient) : QString());
                MSFlexGrid1->setTextMatrix(r, kRemark, s.remark);
                MSFlexGrid1->setTextMatrix(r, kId, QString::number(s.id));
            }
            // The blank last row that MSFlexGrid1_Click, 重复 and goToNewRow count on; with no
            // segments it is the only row.
            appendNewRow();
            MSFlexGrid1->setRedraw(true);
            goToNewRow();
            Command1->setEnabled(true);
            Command2->setEnabled(false);
            if (const auto* s = settings()) {
                SelectEntryByCode(*Combo2, s->elevatorItem);
                const int nature = 房屋性质代号列表.indexOf(s->elevatorNature);
                // A nature missing from the list gives index -1 and so no choice, as does an empty
                // one.
                Combo3->setListIndex(s->elevatorNature.isEmpty() ? -1 : nature);
                Text2->setText(s->pumpFloor);
                SelectEntryByCode(*Combo4, s->pumpItem);
                SelectEntryByCode(*Combo5, s->lightingItem);
            }
            Command4->setEnabled(true);
            Command5->setEnabled(true);
        },
        ErrorBox::descriptionOnly());
}

void frm公寓电梯电费分摊段号设置::MSFlexGrid1_Click()
{
    Picture1->hide();
    Text1->hide();
    // With only the heading left there is no cell to edit, and the row lookups below would have no
    // data row.
    if (MSFlexGrid1->rows() <= 1) {
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        return;
    }
    const int r = MSFlexGrid1->row(), c = MSFlexGrid1->col();
    const QRect marker = MSFlexGrid1->cellRect(r, kNo);
    Picture1->move(marker.center() - QPoint(Picture1->width() / 2, Picture1->height() / 2));
    Picture1->show();
    Picture1->raise();
    const bool last = r == MSFlexGrid1->rows() - 1;
    // The code of a saved segment is fixed, so no editor opens over it; the blank last row alone
    // accepts one.
    if (!last && c == kCode) return;
    PlaceEditorOverCell(*MSFlexGrid1, r, c, *Text1);
    Text1->setText(MSFlexGrid1->textMatrix(r, c));
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    Text1->selectAll();
    Command1->setEnabled(true);
    // The last row is not stored yet, so it can't be deleted.
    Command2->setEnabled(!last);
}

void frm公寓电梯电费分摊段号设置::Text1_Change()
{
    // Writes to the grid's current cell, so row and column must still be those Text1 was placed
    // over.
    if (MSFlexGrid1->rows() > 1) MSFlexGrid1->setTextMatrix(MSFlexGrid1->row(), MSFlexGrid1->col(), Text1->text());
}

void frm公寓电梯电费分摊段号设置::Text1_KeyPress(int& keyAscii)
{
    const int c = MSFlexGrid1->col();
    if (keyAscii == 13) {
        // Clears the key so that Enter is used up here.
        keyAscii = 0;
        // Enter walks from code to coefficient to remark and saves there. It must not go further
        // right, where the hidden ID column would be opened for typing.
        if (c == kRemark) {
            RunHandler([this] { Command1_Click(); }, ErrorBox::descriptionOnly());
            return;
        }
        MSFlexGrid1->setCol(c + 1);
        MSFlexGrid1_Click();
        return;
    }
    // Only the coefficient is limited to number keys; code and remark take any text.
    if (c == kCoefficient) keyAscii = DecimalKeyFilter(keyAscii, Text1->text());
}

bool frm公寓电梯电费分摊段号设置::重复() const
{
    // Compares the blank row's code with the rows above it: with A1 and A2 saved, a new A1 is a
    // duplicate. The saved rows are not compared with each other.
    const int last = MSFlexGrid1->rows() - 1;
    const QString code = MSFlexGrid1->textMatrix(last, kCode);
    for (int r = 1; r < last; ++r)
        if (MSFlexGrid1->textMatrix(r, kCode) == code) return true;
    return false;
}

void frm公寓电梯电费分摊段号设置::Command1_Click()
{
    // Item and nature are required even when only a segment row is to be saved, because one button
    // stores both.
    if (!ItemAndNatureChosen(*Combo2, *Combo3)) return;
    auto* s = settings();
    // Before an office is chosen there is nothing to write to.
    if (!s) return;
    const QString item = EntryCode(*Combo2);
    // Written only when it differs from the copy, which is updated after the write so that the
    // next save skips it. Item and nature are stored before the row is examined and remain stored
    // if the row is then refused.
    if (item != s->elevatorItem) {
        data::registry::SaveElevatorApartmentItem(db(), office(), item);
        s->elevatorItem = item;
    }
    const QString nature = 房屋性质代号列表.value(Combo3->ListIndex());
    if (nature != s->elevatorNature) {
        data::registry::SaveApartmentNature(db(), office(), nature);
        s->elevatorNature = nature;
    }
    const int r = MSFlexGrid1->row();
    const QString coefficientText = MSFlexGrid1->textMatrix(r, kCoefficient);
    const auto coefficient = Decimal::parse(coefficientText);
    const QString id = MSFlexGrid1->textMatrix(r, kId);
    // An ID means the row is already stored and is updated; without one it is the new row and goes
    // on to the insert.
    if (!id.isEmpty()) {
        // A coefficient that is no number is refused rather than stored as nothing.
        if (!coefficient) {
            MsgBox("数据不完整，请核对！");
            return;
        }
        UpdateElevatorSegment(db(), id.toLongLong(), coefficient, MSFlexGrid1->textMatrix(r, kRemark));
        goToNewRow();
        return;
    }
    // 重复 looks at the last row, which is the one without an ID.
    if (重复()) {
        MsgBox("段号重复，请核对！");
        return;
    }
    if (MSFlexGrid1->textMatrix(r, kCode).isEmpty() || !coefficient) {
        MsgBox("数据不完整，请核对！");
        return;
    }
    qint64 newId = 0;
    // The grid knows only the codes read when the office was chosen. One added elsewhere since
    // then shows up as a unique violation and gets the same message; other database errors go on
    // to the handler's error box.
    try {
        newId = InsertElevatorSegment(
            db(), {0, office(), MSFlexGrid1->textMatrix(r, kCode), coefficient, MSFlexGrid1->textMatrix(r, kRemark)});
    } catch (const DbError& e) {
        if (!e.uniqueViolation()) throw;
        MsgBox("段号重复，请核对！");
        return;
    }
    // The ID turns the row into a saved one, so that saving it again updates it. A fresh blank row
    // must follow at once to keep the last row free for the next segment.
    MSFlexGrid1->setTextMatrix(r, kId, QString::number(newId));
    appendNewRow();
    goToNewRow();
}

void frm公寓电梯电费分摊段号设置::Command2_Click()
{
    const int r = MSFlexGrid1->row();
    const QString id = MSFlexGrid1->textMatrix(r, kId);
    // The blank row has no record behind it.
    if (id.isEmpty()) return;
    if (MsgBox("是否要删除 " + MSFlexGrid1->textMatrix(r, kCode) + " 这个段?", vb::vbYesNo) != vb::vbYes) return;
    DeleteElevatorSegment(db(), id.toLongLong());
    MSFlexGrid1->removeItem(r);
    // The rows below moved up by one, so their numbers are set again: after deleting row 2 the
    // former row 3 is numbered 2.
    for (int i = r; i < MSFlexGrid1->rows(); ++i) MSFlexGrid1->setTextMatrix(i, kNo, QString::number(i));
    goToNewRow();
}

void frm公寓电梯电费分摊段号设置::Command4_Click()
{
    if (Text2->text().isEmpty()) {
        MsgBox("请设置使用水泵开始楼层");
        return;
    }
    if (Combo4->ListIndex() < 0) {
        MsgBox("请选择收费项");
        return;
    }
    // The floor is stored as a whole number: any other text is refused before anything is written.
    bool whole = false;
    // Blanks around the number are accepted, "2.5" or "3F" is not; a negative whole number passes.
    const int floor = Text2->text().trimmed().toInt(&whole);
    if (!whole) {
        MsgBox("请设置使用水泵开始楼层");
        return;
    }
    auto* s = settings();
    if (!s) return;
    data::registry::SavePumpApartmentSettings(db(), office(), EntryCode(*Combo4), floor);
    s->pumpItem = EntryCode(*Combo4);
    // Keeps the number as stored, so " 03" comes back as "3" when the office is chosen again.
    s->pumpFloor = QString::number(floor);
}

void frm公寓电梯电费分摊段号设置::Command5_Click()
{
    if (Combo5->ListIndex() < 0) {
        MsgBox("请选择收费项");
        return;
    }
    auto* s = settings();
    if (!s) return;
    // Written on every click, without the comparison that Command1_Click makes.
    data::registry::SaveLightingApartmentItem(db(), office(), EntryCode(*Combo5));
    // Combo1_Click reads the item from the copy and not from the database, so without this line a
    // return to the office would show the old one.
    s->lightingItem = EntryCode(*Combo5);
}

void frm公寓电梯电费分摊段号设置::Command3_Click() { UnloadWindow(*this); }
