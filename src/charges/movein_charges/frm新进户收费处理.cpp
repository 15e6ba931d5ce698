/*
 * Lists the households of one office with their move-in fee and lets the user enter or correct the
 * day it was collected. Option4 shows the unpaid ones and Option5 those collected in a period;
 * both load the grid through fill, which also keeps each date as read. Typed dates go from
 * MaskedEdit1 into the grid, and only Command2 sends them to the database, with the dates read,
 * before reloading. lastRow_ is the last filled grid row, the limit for selecting and saving.
 * Printing runs apart from the grid, from the choices in Picture1.
 */
#include "charges/movein_charges/frm新进户收费处理.h"

#include "charges/movein_charges/OlderFeeReports.h"
#include "data/reference/HouseNatures.h"
#include "data/register/HouseholdData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/VbConvert.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QKeyEvent>

using namespace movein;

frm新进户收费处理::frm新进户收费处理(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("新进户收费处理");
    Label1[0] = named(new QLabel("管理处(小区)", this), "Label1", 0);
    Label1[1] = named(new QLabel("收款日期", this), "Label1", 1);
    Label1[3] = named(new QLabel("日期", this), "Label1", 3);
    Combo1 = named(new ComboBox(this), "Combo1");
    Option4 = named(new QRadioButton("收费处理", this), "Option4");
    Option5 = named(new QRadioButton("查询修正", this), "Option5");
    for (int i = 0; i < 4; ++i) Text1[size_t(i)] = named(new QLineEdit(this), "Text1", i);
    // These two only show the address and name of the selected row.
    Text1[2]->setReadOnly(true);
    Text1[3]->setReadOnly(true);
    Grid1 = named(new FlexGrid(this), "Grid1");
    Grid1->setCols(ColumnCount);
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setFormatString("<序|<地址|<住户|<房屋性质|<进 户 日 期|<收 款 日 期|>收款金额|");
    Grid1->setFixedAlignment(ColId, 9);
    // Stays hidden: it only holds the "code name" entries that natureEntry searches.
    List1 = named(new ListBox(this), "List1");
    List1->hide();
    MaskedEdit1 = named(new QLineEdit(this), "MaskedEdit1");
    // Enter and the arrow keys are handled in eventFilter, so each box has to be registered with
    // it.
    MaskedEdit1->installEventFilter(this);
    for (QLineEdit* box : Text1) box->installEventFilter(this);
    Command1 = named(new QPushButton("刷新", this), "Command1");
    Command2 = named(new QPushButton("确定", this), "Command2");
    Command3 = named(new QPushButton("打印", this), "Command3");
    Picture1 = named(new QGroupBox(this), "Picture1");
    Label1[4] = named(new QLabel("打印选项", Picture1), "Label1", 4);
    auto* options = named(new QGroupBox(Picture1), "Frame1", 1);
    Option2 = named(new QRadioButton("收费", options), "Option2");
    Option1 = named(new QRadioButton("欠帐", options), "Option1");
    Option3 = named(new QRadioButton("按项目收费汇总", options), "Option3");
    form::column(options, {form::row({Option2, Option1, Option3})});
    auto* dates = named(new QGroupBox(Picture1), "Frame1", 0);
    Check1 = named(new QCheckBox("按日期", dates), "Check1");
    Label1[2] = named(new QLabel("输入日期", dates), "Label1", 2);
    for (int i = 0; i < 2; ++i) {
        MaskedEdit2[size_t(i)] = named(new QLineEdit(dates), "MaskedEdit2", i);
        // The mask keeps the commas in the text, giving "2026,01,05", the form the report formulas
        // put inside DATE( ).
        MaskedEdit2[size_t(i)]->setInputMask(QStringLiteral("9999,99,99;_"));
    }
    form::column(dates, {form::row({Check1, Label1[2], MaskedEdit2[0], MaskedEdit2[1]})});
    Command4 = named(new QPushButton("确定", Picture1), "Command4");
    Command5 = named(new QPushButton("取消", Picture1), "Command5");
    form::column(Picture1, {form::row({Label1[4], options}), dates, form::row({form::stretch, Command4, Command5})});
    Picture1->hide();
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);

    form::column(this, {form::row({Label1[0], {Combo1, 1}, Option4, Option5, Label1[3], Text1[0], new QLabel("至", this),
                                   Text1[1]}),
                        {Grid1, 1},
                        form::row({{Text1[2], 2}, {Text1[3], 1}, Label1[1], MaskedEdit1, Command1, Command2, Command3}),
                        Picture1,
                        StatusBar1});
    form::setStartingSize(*this, {900, 560});

    // setChecked does not emit clicked, so this sets the starting mode without loading a list.
    Option4->setChecked(true);
    Combo1->Click = [this] { Combo1_Click(); };
    Grid1->Click = [this] { Grid1_Click(); };
    connect(Option4, &QRadioButton::clicked, this, [this] { Option4_Click(); });
    connect(Option5, &QRadioButton::clicked, this, [this] { Option5_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}});
    // Runs last because it fills controls created above.
    Form_Load();
}

void frm新进户收费处理::Form_Load()
{
    RunHandler(
        [this] {
            CenterInMDI(*this);
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialCurrentDepartmentOnly()))
                Combo1->AddItem(entry);
            for (const auto& n : data::reference::HouseNatures(db())) List1->AddItem(n.code + u' ' + n.name);
            // Both ends start at today, so an unchanged query covers today's collections.
            const QString today = Today().toString("yyyy/MM/dd");
            Text1[0]->setText(today);
            Text1[1]->setText(today);
            lastRow_ = 0;
        },
        ErrorBox::procedure("Form_Load"));
}

// Compares the whole text before the first blank, so code "1" does not match an entry starting
// with "10". An empty or unknown code gives an empty text.
QString frm新进户收费处理::natureEntry(const QString& code) const
{
    if (code.isEmpty()) return {};
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->List(i).section(u' ', 0, 0) == code) return List1->List(i);
    return {};
}

void frm新进户收费处理::Combo1_Click()
{
    RunHandler(
        [this] {
            if (Combo1->ListIndex() < 0) {
                // Without an office only the heading row remains.
                Grid1->setRows(1);
                return;
            }
            // Choosing an office returns to the unpaid list. The handler is called directly
            // because setChecked does not trigger it.
            Option4->setChecked(true);
            Option4_Click();
        },
        ErrorBox::procedure("Combo1_Click"));
}

// Reloads the list of the current mode; saving ends here too.
void frm新进户收费处理::Command1_Click()
{
    if (Option4->isChecked()) Option4_Click();
    else if (Option5->isChecked()) Option5_Click();
}

// Rewrites the grid from row 1 and keeps readDates_ in step with it, so that readDates_[n] is the
// date read for grid row n and index 0 stands for the heading. `paid` tells whether the collection
// date is shown.
void frm新进户收费处理::fill(const std::vector<OlderFeeHousehold>& rows, bool paid)
{
    ClearGrid(*Grid1);
    lastRow_ = 0;
    readDates_.assign(2, std::nullopt);
    for (const OlderFeeHousehold& h : rows) {
        ++lastRow_;
        // The heading is row 0, so filling row n needs n + 1 rows.
        if (lastRow_ >= Grid1->rows()) Grid1->setRows(lastRow_ + 1);
        readDates_.resize(size_t(lastRow_) + 1);
        readDates_[size_t(lastRow_)] = h.paidOn;
        // The stored text is brought to one form; a text that cannot be read as a date shows
        // blank.
        const auto moveIn = parseVbDate(h.moveInDate);
        // The cells must stand in the order of the column constants and of the grid's format
        // string. The household ID goes last, where saving reads it back.
        const QStringList cells{QString::number(lastRow_),
                                h.address,
                                h.name,
                                natureEntry(h.nature),
                                moveIn ? moveIn->date().toString("yyyy-MM-dd") : QString(),
                                paid ? (h.paidOn ? h.paidOn->toString("yyyy/MM/dd") : QStringLiteral("____/__/__")) : QString(),
                                h.fee ? h.fee->toString() : QString(),
                                QString::number(h.id)};
        for (int c = 0; c < ColumnCount; ++c) Grid1->setTextMatrix(lastRow_, c, cells[c]);
    }
}

void frm新进户收费处理::Option4_Click()
{
    if (!Option4->isChecked()) return;
    RunHandler([this] {
        // The period boxes play no part in the unpaid list.
        for (int i : {0, 1}) Text1[size_t(i)]->setEnabled(false);
        if (Combo1->ListIndex() < 0) {
            MsgBox("请选定管理处(小区)");
            return;
        }
        fill(OlderFeeHouseholds(db(), OfficeCodeOf(Combo1->Text())), false);
        // Goes through Grid1_Click to put the focus in the date box, ready for typing. With no
        // household listed that handler returns at once.
        Grid1->setRow(1);
        Grid1_Click();
        FitColumnWidths(*Grid1, windowTextMeasure(*this));
        Text1[2]->clear();
        Text1[3]->clear();
    });
}

void frm新进户收费处理::Option5_Click()
{
    if (!Option5->isChecked()) return;
    RunHandler(
        [this] {
            // Must come before setFocus, since a disabled box cannot take the focus.
            for (int i : {0, 1}) Text1[size_t(i)]->setEnabled(true);
            Text1[0]->setFocus();
            if (Combo1->ListIndex() < 0) {
                MsgBox("请选定管理处(小区)");
                return;
            }
            const auto from = parseVbDate(Text1[0]->text());
            const auto to = parseVbDate(Text1[1]->text());
            // Both dates must be readable before the query runs; until then the grid keeps its
            // earlier rows.
            if (!from || !to) {
                MsgBox("查询日期非法");
                return;
            }
            fill(OlderFeeHouseholds(db(), OfficeCodeOf(Combo1->Text()), std::pair{from->date(), to->date()}), true);
            FitColumnWidths(*Grid1, windowTextMeasure(*this));
            Text1[2]->clear();
            Text1[3]->clear();
        },
        ErrorBox::procedure("Option5_Click"));
}

// Selects the current row for editing: it shows the household and moves the focus to the date box.
// The arrow keys and a fresh unpaid list come through here as well.
void frm新进户收费处理::Grid1_Click()
{
    RunHandler(
        [this] {
            const int row = Grid1->row();
            // The heading and rows below the last household cannot be edited.
            if (row < 1 || row > lastRow_) return;
            const QString paid = Grid1->textMatrix(row, ColPaid);
            // The cell is read from the grid, so a date entered but not yet saved also asks for
            // confirmation.
            if (!paid.isEmpty() && MsgBox("确定要修改所选定的收款日期?", vb::vbYesNo) != vb::vbYes) return;
            Grid1->setCol(0);
            Grid1->setColSel(Grid1->cols() - 1);
            Text1[2]->setText(Grid1->textMatrix(row, ColAddress));
            Text1[3]->setText(Grid1->textMatrix(row, ColName));
            // For an undated row the box keeps its text, so one date can be entered for several
            // rows with Down and Enter.
            if (!paid.isEmpty()) {
                const auto date = parseVbDate(paid);
                if (date) MaskedEdit1->setText(date->date().toString("yyyy/MM/dd"));
            }
            MaskedEdit1->setFocus();
            MaskedEdit1->selectAll();
        },
        ErrorBox::procedure("Grid1_Click"));
}

// Moves the selection while the focus stays in the date box. On the first or last grid row `next`
// stays equal to `row` and nothing happens.
void frm新进户收费处理::MaskedEdit1_KeyDown(int key)
{
    RunHandler([this, key] {
        const int row = Grid1->row();
        int next = row;
        if (key == Qt::Key_Up && row > 1) next = row - 1;
        if (key == Qt::Key_Down && row < Grid1->rows() - 1) next = row + 1;
        if (next == row) return;
        // The row has to change first, because Grid1_Click works on the grid's current row.
        Grid1->setRow(next);
        Grid1->setCol(ColPaid);
        Grid1_Click();
    });
}

// Enter puts the typed date into the current row of the grid; nothing is stored until Command2.
void frm新进户收费处理::MaskedEdit1_KeyPress(int keyAscii)
{
    if (keyAscii != 13) return;
    RunHandler([this] {
        if (lastRow_ < 1) return;
        const QString text = MaskedEdit1->text();
        if (!text.trimmed().isEmpty() && !vbIsDate(text)) {
            MsgBox("非法日期");
            return;
        }
        // A blank box empties the cell, which saving passes on as no date.
        Grid1->setTextMatrix(Grid1->row(), ColPaid, text.trimmed().isEmpty() ? QString() : text);
    });
}

void frm新进户收费处理::Text1_KeyPress(int index, int keyAscii)
{
    if (keyAscii != 13) return;
    RunHandler([this, index] {
        // Enter in the closing date runs the query; in the other boxes it moves on to the next
        // control.
        if (index == 1) {
            if (Option5->isChecked()) Option5_Click();
            return;
        }
        focusNextChild();
    });
}

bool frm新进户收费处理::eventFilter(QObject* watched, QEvent* event)
{
    // Queued so that the selection is made after the box has handled the focus event itself; a
    // direct call would come before that.
    if (event->type() == QEvent::FocusIn && watched == MaskedEdit1) QMetaObject::invokeMethod(MaskedEdit1, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 4; ++i)
            if (watched == Text1[size_t(i)] && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Both Enter keys are passed on as 13, the code the handlers test for. Returning
                // true keeps the key from reaching the box.
                Text1_KeyPress(i, 13);
                return true;
            }
    }
    if (watched == MaskedEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            MaskedEdit1_KeyDown(key);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MaskedEdit1_KeyPress(13);
            return true;
        }
    }
    // Other events, typed digits included, go on to their normal handling.
    return QWidget::eventFilter(watched, event);
}

// Sends every listed row, edited or not, with the date it had when read and the date it has now.
// IDs that come back are reported by name as not saved.
void frm新进户收费处理::Command2_Click()
{
    RunHandler([this] {
        if (lastRow_ < 1) return;
        std::vector<data::registry::MoveInFeeDate> rows;
        QHash<qint64, QString> names;
        for (int row = 1; row <= lastRow_; ++row) {
            const qint64 id = Grid1->textMatrix(row, ColId).toLongLong();
            const auto date = parseVbDate(Grid1->textMatrix(row, ColPaid));
            // A row read as unpaid and given 2026/01/05 goes out as its ID, none and that date. An
            // empty or unreadable cell gives none as the new date.
            rows.push_back({id, readDates_.at(size_t(row)), date ? std::optional<QDate>(date->date()) : std::nullopt});
            names.insert(id, Grid1->textMatrix(row, ColName));
        }
        const std::vector<qint64> changed = data::registry::SetMoveInFeeDates(db(), rows, currentUser().gUserId, Today());
        if (!changed.empty()) {
            QString text = QStringLiteral("下列业户的收款日期已被修改，未保存：");
            for (qint64 id : changed) text += u'\n' + names.value(id);
            MsgBox(text);
        }
        // Reloading also renews readDates_, so the next save compares with what is stored now.
        Command1_Click();
    });
}

void frm新进户收费处理::Command3_Click()
{
    Picture1->show();
    Picture1->raise();
}

void frm新进户收费处理::Command5_Click() { Picture1->hide(); }

void frm新进户收费处理::Check1_Click()
{
    // Only ticking the box moves to the first date; clearing it leaves the focus alone.
    if (!Check1->isChecked()) return;
    MaskedEdit2[0]->setFocus();
    // Ten characters are the whole of a date such as "2026,01,05", so typing replaces it.
    MaskedEdit2[0]->setSelection(0, 10);
}

// Prints the report of the chosen option; with none chosen nothing is printed. The panel stays
// open for another report until Command5 hides it.
void frm新进户收费处理::Command4_Click()
{
    RunHandler(
        [this] {
            const std::pair<QRadioButton*, OlderFeeReport> reports[] = {
                {Option2, OlderFeeReport::Charged}, {Option1, OlderFeeReport::InArrears}, {Option3, OlderFeeReport::ByItem}};
            for (const auto& [option, report] : reports) {
                if (!option->isChecked()) continue;
                // The full office entry is passed, not just its code, because the job prints it in
                // brackets as the subtitle.
                RunReport(db(),
                          OlderFeeReportJob(report, Combo1->Text(), Check1->isChecked(), MaskedEdit2[0]->text(),
                                            MaskedEdit2[1]->text(), programFolder()),
                          Printer());
            }
        },
        ErrorBox::procedure("Command4_Click"));
}
