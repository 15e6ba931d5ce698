// The look-up list panels of the configuration editor: the office's equipment categories (or
// forms) and its owner and maintenance units, each row edited in place, added, saved and ended;
// closing a panel refills the item editor's choice list from what it shows.
#include "charges/rental/frm公租房套内设备设施及家俱设置.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"

namespace {

using namespace rental;

constexpr int kListCategoryIdCol = 1;
constexpr int kListUnitNameCol = 1;
constexpr int kListUnitContactCol = 3;
constexpr int kListUnitIdCol = 4;
const QString kListNewCaption = QStringLiteral("新增");
const QString kListCancelCaption = QStringLiteral("取消");
const QString kListCategoriesTitle = QStringLiteral("类别设置");
const QString kListFormsTitle = QStringLiteral("形式设置");
const QString kListOwnersTitle = QStringLiteral("产权设置");
const QString kListMaintainersTitle = QStringLiteral("维修设置");

QFrame* listPanel(QWidget* parent, const QString& name, QLabel*& title, FlexGrid*& grid, const QString& gridName,
                  QLineEdit*& editor, const QString& editorName, QPushButton* const (&buttons)[4])
{
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    title = new QLabel("配套设备设施清单", panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid = named(new FlexGrid(panel), gridName);
    editor = named(new QLineEdit(panel), editorName);
    editor->hide();
    form::column(panel, {title, {grid, 1}, form::row({buttons[0], buttons[1], buttons[2], buttons[3]})});
    panel->hide();
    return panel;
}

// Asks before a row is ended; true on Yes.
bool confirmEnd(const QString& name) { return MsgBox("确认要终止" + name + "的设置？", vb::vbYesNo) == vb::vbYes; }

void showOver(FlexGrid& grid, int row, int col, QLineEdit& editor)
{
    PlaceEditorOverCell(grid, row, col, editor);
    editor.show();
    editor.raise();
    editor.setFocus();
}

} // namespace

QFrame* frm公租房套内设备设施及家俱设置::buildCategoryPanel()
{
    Command16 = named(new QPushButton(kListNewCaption), "Command16");
    Command15 = named(new QPushButton("确定"), "Command15");
    Command14 = named(new QPushButton("终止"), "Command14");
    Command17 = named(new QPushButton("关闭"), "Command17");
    QFrame* panel = listPanel(this, "Picture3", Label1_8, MSFlexGrid2, "MSFlexGrid2", Text7, "Text7",
                              {Command16, Command15, Command14, Command17});
    Label1_8->setObjectName(controlArrayName("Label1", 8));
    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setCols(2);
    MSFlexGrid2->setRows(0);
    MSFlexGrid2->setMinimumSize(twipsToPixels(3600), twipsToPixels(4200));
    MSFlexGrid2->installEventFilter(this);
    Command14->setEnabled(false);
    return panel;
}

QFrame* frm公租房套内设备设施及家俱设置::buildUnitPanel()
{
    Command19 = named(new QPushButton(kListNewCaption), "Command19");
    Command20 = named(new QPushButton("确定"), "Command20");
    Command21 = named(new QPushButton("终止"), "Command21");
    Command18 = named(new QPushButton("关闭"), "Command18");
    QFrame* panel = listPanel(this, "Picture4", Label1_9, MSFlexGrid3, "MSFlexGrid3", Text8, "Text8",
                              {Command19, Command20, Command21, Command18});
    Label1_9->setObjectName(controlArrayName("Label1", 9));
    MSFlexGrid3->setFormatString("<序 |<单位名称" + QString(38, ' ') + "|<联系电话" + QString(36, ' ') + "|<联系人"
                                 + QString(12, ' ') + '|');
    MSFlexGrid3->setRows(1);
    int width = 0;
    for (int c = 0; c < kListUnitIdCol; ++c) width += MSFlexGrid3->colWidth(c);
    MSFlexGrid3->setMinimumSize(twipsToPixels(width + 600), twipsToPixels(4200));
    Command21->setEnabled(false);
    return panel;
}

// ---- categories and forms ----

LookupKind frm公租房套内设备设施及家俱设置::categoryKind() const
{
    return Label1_8->text() == kListFormsTitle ? LookupKind::Form : LookupKind::Category;
}

bool frm公租房套内设备设施及家俱设置::categoryAdding() const { return Command16->text() == kListCancelCaption; }

void frm公租房套内设备设施及家俱设置::Command10_Click() { openCategoryPanel(LookupKind::Category); }

void frm公租房套内设备设施及家俱设置::形式设置() { openCategoryPanel(LookupKind::Form); }

void frm公租房套内设备设施及家俱设置::openCategoryPanel(LookupKind kind)
{
    RunHandler([this, kind] {
        Label1_8->setText(kind == LookupKind::Form ? kListFormsTitle : kListCategoriesTitle);
        const auto rows = CategoriesOf(db(), officeCode(), kind);
        Command16->setText(kListNewCaption);
        Text7->hide();
        Command15->setEnabled(false);
        Command14->setEnabled(false);
        MSFlexGrid2->setRedraw(false);
        MSFlexGrid2->setRows(0);
        MSFlexGrid2->setRows(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            MSFlexGrid2->setTextMatrix(r, 0, rows[size_t(r)].content);
            MSFlexGrid2->setTextMatrix(r, kListCategoryIdCol, QString::number(rows[size_t(r)].id));
        }
        MSFlexGrid2->setRedraw(true);
        Picture3->show();
        Picture3->raise();
        if (rows.empty()) startCategoryAdding(true);
    });
}

// The adding state: a blank last row (the only one when `onlyRow`) current, the text box over it.
void frm公租房套内设备设施及家俱设置::startCategoryAdding(bool onlyRow)
{
    if (onlyRow) {
        MSFlexGrid2->setRows(0);
        MSFlexGrid2->setRows(1);
    } else {
        MSFlexGrid2->setRows(MSFlexGrid2->rows() + 1);
    }
    MSFlexGrid2->setRow(MSFlexGrid2->rows() - 1);
    MSFlexGrid2->setCol(0);
    Command16->setText(kListCancelCaption);
    Command15->setEnabled(true);
    Command14->setEnabled(false);
    Text7->clear();
    showOver(*MSFlexGrid2, MSFlexGrid2->row(), 0, *Text7);
}

void frm公租房套内设备设施及家俱设置::MSFlexGrid2_Click()
{
    const int rows = MSFlexGrid2->rows();
    if (rows == 0) return;
    if (categoryAdding()) {
        if (MSFlexGrid2->row() == rows - 1) return;
        MsgBox("新增状态，不能选择其他" + Label1_8->text());
        MSFlexGrid2->setRow(rows - 1);
        MSFlexGrid2->setCol(0);
        return;
    }
    const int row = MSFlexGrid2->row();
    MSFlexGrid2->setCol(0);
    Text7->setText(MSFlexGrid2->textMatrix(row, 0));
    showOver(*MSFlexGrid2, row, 0, *Text7);
    Command15->setEnabled(true);
    Command14->setEnabled(true);
}

void frm公租房套内设备设施及家俱设置::Command16_Click()
{
    if (!categoryAdding()) {
        startCategoryAdding(false);
        return;
    }
    if (MSFlexGrid2->rows() <= 1) return;
    Command16->setText(kListNewCaption);
    Text7->hide();
    Command15->setEnabled(false);
    Command14->setEnabled(false);
    MSFlexGrid2->setRows(MSFlexGrid2->rows() - 1);
}

void frm公租房套内设备设施及家俱设置::Command15_Click()
{
    const int row = categoryAdding() ? MSFlexGrid2->rows() - 1 : MSFlexGrid2->row();
    if (row < 0 || row >= MSFlexGrid2->rows()) return;
    RunHandler([this, row] {
        const QString name = Text7->text();
        qint64 id = MSFlexGrid2->textMatrix(row, kListCategoryIdCol).toLongLong();
        if (categoryAdding()) {
            id = AddCategory(db(), officeCode(), categoryKind(), name);
            Command16->setText(kListNewCaption);
            Command14->setEnabled(true);
        } else {
            SaveCategory(db(), id, name);
        }
        MSFlexGrid2->setTextMatrix(row, 0, name);
        MSFlexGrid2->setTextMatrix(row, kListCategoryIdCol, QString::number(id));
        Text7->hide();
    });
}

void frm公租房套内设备设施及家俱设置::Command14_Click()
{
    const int row = MSFlexGrid2->row();
    if (row < 0 || row >= MSFlexGrid2->rows()) return;
    if (!confirmEnd(MSFlexGrid2->textMatrix(row, 0))) return;
    Text7->hide();
    Command14->setEnabled(false);
    RunHandler([this, row] {
        EndCategory(db(), MSFlexGrid2->textMatrix(row, kListCategoryIdCol).toLongLong());
        if (MSFlexGrid2->rows() == 1) {
            startCategoryAdding(true);
            return;
        }
        MSFlexGrid2->removeItem(row);
        // No row is being edited now: a save would name another row.
        Command15->setEnabled(false);
    });
}

void frm公租房套内设备设施及家俱设置::Command17_Click()
{
    // The screen has no choice list of forms: closing the forms list fills nothing.
    const bool categories = categoryKind() == LookupKind::Category;
    if (categories) Combo2->Clear();
    if (categoryAdding()) {
        if (MSFlexGrid2->rows() > 1) {
            MsgBox("新增内容状态不能关闭");
            return;
        }
        Picture3->hide();
        return;
    }
    if (categories)
        for (int r = 0; r < MSFlexGrid2->rows(); ++r) Combo2->AddItem(MSFlexGrid2->textMatrix(r, 0));
    Picture3->hide();
}

// ---- owner and maintenance units ----

UnitKind frm公租房套内设备设施及家俱设置::unitKind() const
{
    return Label1_9->text() == kListOwnersTitle ? UnitKind::Owner : UnitKind::Maintainer;
}

bool frm公租房套内设备设施及家俱设置::unitAdding() const { return Command19->text() == kListCancelCaption; }

void frm公租房套内设备设施及家俱设置::Command12_Click() { openUnitPanel(UnitKind::Owner); }

void frm公租房套内设备设施及家俱设置::Command13_Click() { openUnitPanel(UnitKind::Maintainer); }

void frm公租房套内设备设施及家俱设置::openUnitPanel(UnitKind kind)
{
    RunHandler([this, kind] {
        Label1_9->setText(kind == UnitKind::Owner ? kListOwnersTitle : kListMaintainersTitle);
        const auto units = UnitsOf(db(), officeCode(), kind);
        Command19->setText(kListNewCaption);
        Text8->hide();
        Command20->setEnabled(false);
        Command21->setEnabled(false);
        MSFlexGrid3->setRedraw(false);
        MSFlexGrid3->setRows(1);
        MSFlexGrid3->setRows(int(units.size()) + 1);
        int r = 0;
        for (const RentalUnit& u : units) {
            ++r;
            const QString cells[] = {QString::number(r), u.name, u.phone, u.contact, QString::number(u.id)};
            for (int c = 0; c <= kListUnitIdCol; ++c) MSFlexGrid3->setTextMatrix(r, c, cells[c]);
        }
        MSFlexGrid3->setRedraw(true);
        Picture4->show();
        Picture4->raise();
        if (units.empty()) startUnitAdding(true);
    });
}

void frm公租房套内设备设施及家俱设置::startUnitAdding(bool onlyRow)
{
    MSFlexGrid3->setRows(onlyRow ? 1 : MSFlexGrid3->rows());
    MSFlexGrid3->setRows(MSFlexGrid3->rows() + 1);
    MSFlexGrid3->setRow(MSFlexGrid3->rows() - 1);
    MSFlexGrid3->setCol(kListUnitNameCol);
    Command19->setText(kListCancelCaption);
    Command20->setEnabled(true);
    Command21->setEnabled(false);
    Text8->clear();
    showOver(*MSFlexGrid3, MSFlexGrid3->row(), kListUnitNameCol, *Text8);
}

// The text box over the current cell, holding its text.
void frm公租房套内设备设施及家俱设置::placeUnitEditor()
{
    if (MSFlexGrid3->col() < kListUnitNameCol || MSFlexGrid3->col() > kListUnitContactCol) MSFlexGrid3->setCol(kListUnitNameCol);
    Text8->setText(MSFlexGrid3->textMatrix(MSFlexGrid3->row(), MSFlexGrid3->col()));
    showOver(*MSFlexGrid3, MSFlexGrid3->row(), MSFlexGrid3->col(), *Text8);
}

void frm公租房套内设备设施及家俱设置::MSFlexGrid3_Click()
{
    const int rows = MSFlexGrid3->rows();
    if (rows <= 1) return;
    if (unitAdding()) {
        if (MSFlexGrid3->row() != rows - 1) {
            MsgBox("新增状态不能选择该行");
            MSFlexGrid3->setRow(rows - 1);
        }
        placeUnitEditor();
        return;
    }
    placeUnitEditor();
    Command20->setEnabled(true);
    Command21->setEnabled(true);
}

void frm公租房套内设备设施及家俱设置::Text8_Change()
{
    const int row = MSFlexGrid3->row(), col = MSFlexGrid3->col();
    if (row >= 1 && row < MSFlexGrid3->rows() && col >= kListUnitNameCol && col <= kListUnitContactCol)
        MSFlexGrid3->setTextMatrix(row, col, Text8->text());
}

void frm公租房套内设备设施及家俱设置::Text8_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    const int col = MSFlexGrid3->col();
    if (col < kListUnitContactCol) {
        MSFlexGrid3->setCol(col + 1);
        MSFlexGrid3_Click();
        return;
    }
    Command20_Click();
    Text8->hide();
}

void frm公租房套内设备设施及家俱设置::Command19_Click()
{
    if (!unitAdding()) {
        startUnitAdding(false);
        return;
    }
    if (MSFlexGrid3->rows() <= 2) return;
    Command19->setText(kListNewCaption);
    Text8->hide();
    Command20->setEnabled(false);
    MSFlexGrid3->setRows(MSFlexGrid3->rows() - 1);
}

void frm公租房套内设备设施及家俱设置::Command20_Click()
{
    const int row = unitAdding() ? MSFlexGrid3->rows() - 1 : MSFlexGrid3->row();
    if (row < 1 || row >= MSFlexGrid3->rows()) return;
    if (MSFlexGrid3->textMatrix(row, kListUnitNameCol).isEmpty()) {
        MsgBox("请输入单位名称");
        MSFlexGrid3->setCol(kListUnitNameCol);
        MSFlexGrid3_Click();
        return;
    }
    RunHandler([this, row] {
        RentalUnit unit;
        unit.name = MSFlexGrid3->textMatrix(row, kListUnitNameCol);
        unit.phone = MSFlexGrid3->textMatrix(row, 2);
        unit.contact = MSFlexGrid3->textMatrix(row, kListUnitContactCol);
        qint64 id = MSFlexGrid3->textMatrix(row, kListUnitIdCol).toLongLong();
        if (unitAdding()) {
            id = AddUnit(db(), officeCode(), unitKind(), unit);
            Command19->setText(kListNewCaption);
            Command21->setEnabled(true);
        } else {
            SaveUnit(db(), id, unit);
        }
        MSFlexGrid3->setTextMatrix(row, kListUnitIdCol, QString::number(id));
        Text8->hide();
    });
}

void frm公租房套内设备设施及家俱设置::Command21_Click()
{
    const int row = MSFlexGrid3->row();
    if (row < 1 || row >= MSFlexGrid3->rows()) return;
    if (!confirmEnd(MSFlexGrid3->textMatrix(row, kListUnitNameCol))) return;
    Text8->hide();
    Command21->setEnabled(false);
    RunHandler([this, row] {
        EndUnit(db(), MSFlexGrid3->textMatrix(row, kListUnitIdCol).toLongLong());
        if (MSFlexGrid3->rows() < 3) {
            startUnitAdding(true);
            return;
        }
        MSFlexGrid3->removeItem(row);
        for (int r = row; r < MSFlexGrid3->rows(); ++r) MSFlexGrid3->setTextMatrix(r, 0, QString::number(r));
        // No row is being edited now: a save would name another row.
        Command20->setEnabled(false);
    });
}

void frm公租房套内设备设施及家俱设置::Command18_Click()
{
    ComboBox& list = unitKind() == UnitKind::Owner ? *Combo4 : *Combo5;
    list.Clear();
    if (unitAdding()) {
        if (MSFlexGrid3->rows() > 2) {
            MsgBox("新增内容状态不能关闭");
            return;
        }
        Picture4->hide();
        return;
    }
    for (int r = 1; r < MSFlexGrid3->rows(); ++r)
        list.AddItem(MSFlexGrid3->textMatrix(r, kListUnitNameCol), MSFlexGrid3->textMatrix(r, kListUnitIdCol).toLongLong());
    Picture4->hide();
}
