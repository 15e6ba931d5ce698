/*
 * Edits the account-opening data of one room at a time and steps through the rows of a grid that
 * belongs to another window. prepare has to hand over the grid and its rooms first; until then
 * shown_ is 0 and both saving and stepping do nothing. Grid row n belongs to rooms_[n - 1], and
 * shown_ ties the boxes, the room and the row together. A save checks the boxes, stores them,
 * updates the room in rooms_ and redraws the grid row from it.
 */
#include "register/propertydata/frm添加与修改.h"

#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/StatusBar.h"
#include "register/propertydata/AccountOpeningData.h"
#include "shell/Globals.h"

namespace {

// The account box takes digits and Backspace; every other key is dropped without a word.
int accountOpeningKeyFilter(int keyAscii, const QString&)
{
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 ? keyAscii : 0;
}

} // namespace

frm添加与修改::frm添加与修改(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm添加与修改");
    setWindowTitle("修改开户数据");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1_2 = named(new QLabel(this), "Label1", 2);
    Label1_2->setStyleSheet("color: blue");
    const char* captions[8] = {"业主号", "业主姓名", "维修基金", "街坊基金", "水电基金", "购房日期", "分摊日期", "开户日期"};
    form::Fields fields;
    // The positions are fixed: fillFromRow and Command1_Click reach the funds as i + 2 and the
    // dates as i + 5.
    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = named(new QLineEdit(this), "Text2", i);
        box->setAlignment(i < 2 ? Qt::AlignLeft : Qt::AlignRight);
        box->setMinimumWidth(180);
        Text2[size_t(i)] = box;
        fields.add(captions[i], box).next();
    }
    Text2[0]->setMaxLength(18);
    Command3[0] = named(new QPushButton("▼", this), "Command3", 0);
    Command3[1] = named(new QPushButton("▲", this), "Command3", 1);
    Command1 = named(new QPushButton("确定", this), "Command1");
    Command2 = named(new QPushButton("取消", this), "Command2");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel();
    form::column(this, {Label1_2, fields.layout(), form::row({Command3[0], Command3[1], Command1, Command2}), StatusBar1});
    form::setStartingSize(*this, {300, 330}, true);

    attachKeyFilter(*Text2[0], &accountOpeningKeyFilter);
    for (int i = 2; i <= 4; ++i) attachDecimalKeyFilter(*Text2[size_t(i)]);
    QList<QWidget*> others;
    // The account box is left out because selectAccountTail sets its own selection there.
    for (int i = 1; i < 8; ++i) others << Text2[size_t(i)];
    selectAllOnFocus(others);
    // Shows the length while the user types, so an account of 12 digits reads 12位 and the required
    // 18 is easy to check.
    connect(Text2[0], &QLineEdit::textChanged, this,
            [this](const QString& text) { StatusBar1->setPanelText(1, QString::number(text.size()) + "位"); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3[0], [this] { Command3_Click(0); }}, {Command3[1], [this] { Command3_Click(1); }}});
}

void frm添加与修改::prepare(FlexGrid& ownerGrid, std::vector<OwnerRow> rooms, const QString& accountPrefix)
{
    // Held in a QPointer, which turns null when the grid is destroyed; the button handlers test
    // for that before they use it.
    grid_ = &ownerGrid;
    rooms_ = std::move(rooms);
    accountPrefix_ = accountPrefix;
    shown_ = 0;
    // The clamp turns a header row into the first room and a row past the end into the last: with
    // 5 rooms, row 0 gives 1 and row 9 gives 5. It needs at least one room, since std::clamp is
    // undefined when the upper bound lies below the lower.
    if (!rooms_.empty()) fillFromRow(std::clamp(ownerGrid.row(), 1, int(rooms_.size())));
}

void frm添加与修改::fillFromRow(int row)
{
    shown_ = row;
    const OwnerRow& room = rooms_[size_t(row - 1)];
    const AccountOpening& v = room.values;
    // A room without an account starts with the committee's prefix, so only the rest has to be
    // typed.
    Text2[0]->setText(v.account.isEmpty() ? accountPrefix_ : v.account);
    Text2[1]->setText(v.owner);
    for (int i = 0; i < 3; ++i) {
        Text2[size_t(i + 2)]->setText(v.funds[size_t(i)]);
        Text2[size_t(i + 5)]->setText(v.dates[size_t(i)]);
    }
    QString address = room.address[0];
    const char* words[4] = {"弄", "支弄", "号", "室"};
    // Empty parts are skipped together with their word: a street followed by 600, nothing, 1 and
    // 101 reads 600弄1号101室 after the street name.
    for (int i = 0; i < 4; ++i) {
        const QString& part = room.address[size_t(i + 1)];
        if (!part.isEmpty()) address += part + QString::fromUtf8(words[i]);
    }
    Label1_2->setText(address);
}

void frm添加与修改::drawRow(int row)
{
    FlexGrid& grid = *grid_;
    const OwnerRow& room = rooms_[size_t(row - 1)];
    grid.setTextMatrix(row, ColAccount, room.values.account);
    grid.setTextMatrix(row, ColOwner, room.values.owner);
    for (int i = 0; i < 5; ++i) grid.setTextMatrix(row, ColStreet + i, room.address[size_t(i)]);
    for (int i = 0; i < 3; ++i) {
        grid.setTextMatrix(row, ColFirstFund + i, room.values.funds[size_t(i)]);
        grid.setTextMatrix(row, ColFirstDate + i, room.values.dates[size_t(i)]);
    }
    // The two IDs are placed by counting from the right edge, so they follow the grid's column
    // count and not the OwnerColumn values.
    grid.setTextMatrix(row, grid.cols() - 2, QString::number(room.S_ID));
    grid.setTextMatrix(row, grid.cols() - 1, room.SZ_ID ? QString::number(*room.SZ_ID) : QString());
}

void frm添加与修改::selectAccountTail()
{
    Text2[0]->setFocus();
    const int length = int(Text2[0]->text().size());
    // Keeps the first 8 characters out of the selection, so typing replaces only the tail: 18
    // characters select the last 10. With 8 or fewer the cursor goes to the end.
    if (length > 8) Text2[0]->setSelection(8, length - 8);
    else Text2[0]->setCursorPosition(length);
}

void frm添加与修改::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frm添加与修改::Form_Activate()
{
    raise();
    selectAccountTail();
}

void frm添加与修改::Command3_Click(int Index)
{
    if (!grid_ || shown_ < 1) return;
    FlexGrid& grid = *grid_;
    const int row = shown_;
    int next = row;
    if (Index == 0 && row < int(rooms_.size())) ++next;
    if (Index == 1 && row > 1) --next;
    // At the first or last room nothing is refilled, so unsaved typing survives the click. A real
    // step replaces it with the next room's values.
    if (next != row) {
        grid.setRow(next);
        grid.setCol(0);
        grid.setRowSel(next);
        grid.setColSel(grid.cols() - 1);
        fillFromRow(next);
    }
    selectAccountTail();
}

void frm添加与修改::Command1_Click()
{
    if (!grid_ || shown_ < 1) return;
    AccountOpening values;
    values.account = Text2[0]->text();
    values.owner = Text2[1]->text();
    for (int i = 0; i < 3; ++i) {
        values.funds[size_t(i)] = Text2[size_t(i + 2)]->text();
        values.dates[size_t(i)] = Text2[size_t(i + 5)]->text();
    }
    // The check runs before the database is touched, and each failure puts the focus on the box to
    // correct.
    const AccountOpeningCheckResult check = CheckAccountOpening(values, accountPrefix_);
    switch (check.check) {
    case AccountOpeningCheck::AccountLength:
        MsgBox("业主帐号是18位", vb::vbInformation);
        Text2[0]->setFocus();
        return;
    case AccountOpeningCheck::CommitteePrefix:
        MsgBox("业主帐号前7位与业主委员会代号不符", vb::vbInformation);
        Text2[0]->setFocus();
        Text2[0]->setSelection(0, 7);
        return;
    case AccountOpeningCheck::OwnerMissing:
        MsgBox("业主姓名必须输入", vb::vbInformation);
        Text2[1]->setFocus();
        return;
    case AccountOpeningCheck::BadDate:
        MsgBox("请输入正确的日期！", vb::vbInformation);
        // dateIndex counts the three dates from 0, so 1 leads to Text2[6], the 分摊日期 box.
        Text2[size_t(5 + check.dateIndex)]->setFocus();
        return;
    case AccountOpeningCheck::Passed:
        break;
    }
    RunHandler(
        [this, &values] {
            const int row = shown_;
            OwnerRow& room = rooms_[size_t(row - 1)];
            const AccountOpeningSave saved = SaveAccountOpening(db(), room.SZ_ID, room.S_ID, values);
            // Leaves before rooms_ and the grid are changed, so both still show the earlier
            // values.
            if (saved.roomWithoutNature) {
                MsgBox("该室无房屋性质,请修改后重试!", vb::vbOKOnly, "警告");
                return;
            }
            // Kept for the next save of this room, which then passes the ID of the stored row
            // instead of none.
            room.SZ_ID = saved.SZ_ID;
            // Has to come before drawRow, which takes its texts from rooms_ and not from the
            // boxes.
            room.values = values;
            drawRow(row);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm添加与修改::Command2_Click() { close(); }
