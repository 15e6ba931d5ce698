// The receivables screen's notice panel: an office's buildings, a building's households, a
// household's notices with their rows, and the deletion of notices.
#include "platform/FlexGrid.h"
#include "receivables/Frm应收款处理.h"
#include "shell/Globals.h"

#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receivables/MonthlyGeneration.h"
#include "receivables/NoticeDeletion.h"
#include "register/RegisterData.h"
#include "shell/OfficeScope.h"

namespace {

// The last of Grid2's four columns, given width 0 in buildNoticePanel. Clicks and deletions take
// the ID from listedNotices_, not from this cell.
constexpr int kListColNotice = 3;   // HB_ID, hidden

// The number immediately followed by the description, OK only, the program's title.
ErrorBox noticeListErrorBox()
{
    ErrorBox box;
    box.text = [](long number, const QString& description) { return QString::number(number) + description; };
    box.style = vb::vbOKOnly;
    return box;
}

// Pads with zeros on the left: 42 becomes 00000042. The width is a minimum, so an ID of nine
// digits is shown whole.
QString noticeEightDigits(qint64 id) { return QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')); }

} // namespace

// Returns the panel hidden, for buildControls to lay over the main area. Command1 is a child of
// the form and not of Picture1, so it stays visible while the panel is hidden and can open it.
QWidget* Frm应收款处理::buildNoticePanel()
{
    Command1 = named(new QPushButton("通知单删除", this), "Command1");
    Picture1 = named(new QWidget(this), "Picture1");
    // A child widget normally paints no background of its own, so the generation controls
    // underneath would show through the panel.
    Picture1->setAutoFillBackground(true);
    Command3 = named(new QPushButton("返回生成界面", Picture1), "Command3");
    Combo3 = named(new ComboBox(Picture1), "Combo3");
    List5 = named(new ListBox(Picture1), "List5");
    Check6 = named(new QCheckBox("显示已退户的业户", Picture1), "Check6");
    for (int i = 0; i < 2; ++i) {
        Text6[i] = named(new QLineEdit(Picture1), "Text6", i);
        Text6[i]->setReadOnly(true);
    }
    Grid2 = named(new FlexGrid(Picture1), "Grid2");
    Grid3 = named(new FlexGrid(Picture1), "Grid3");
    Command11 = named(new QPushButton("删除所选通知单", Picture1), "Command11");
    Check7 = named(new QCheckBox("同时删除应收账", Picture1), "Check7");
    Frame4 = named(new QGroupBox("批处理删除", Picture1), "Frame4");
    const char* scopes[3] = {"按小区/管理处", "按所选门牌", "按所选住户"};
    for (int i = 0; i < 3; ++i) Option2[i] = named(new QRadioButton(scopes[i], Frame4), "Option2", i);
    // Starting with one button checked means Command4_Click finds a scope even if the user never
    // touches the group.
    Option2[2]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        Text8[i] = named(new QLineEdit(Frame4), "Text8", i);
        Text8[i]->setMaxLength(6);
    }
    Command4 = named(new QPushButton("开始批处理删除", Frame4), "Command4");

    for (FlexGrid* grid : {Grid2, Grid3}) {
        grid->setCols(4);
        grid->setRows(2);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
    }
    // Bars separate the columns, ^ centres a column and > aligns it right. The fourth segment has
    // no caption because its column is hidden.
    Grid2->setFormatString("^序  |^年月    |^号码        |");
    Grid2->setColWidth(kListColNotice, 0);
    Grid3->setFormatString("^序  |^年月    |^收费项目                |>应收金额    ");

    auto* reminder = new QLabel("【提醒】\n对已经销账的应收帐将不删除，您可以在应收帐调整中删除。", Frame4);
    reminder->setWordWrap(true);
    form::column(Frame4, {form::row({Option2[0], Option2[1], Option2[2], form::stretch}),
                          form::row({new QLabel("年月范围：", Frame4), new QLabel("从", Frame4), Text8[0],
                                     new QLabel("到", Frame4), Text8[1], form::stretch, Command4}),
                          reminder});
    const auto households = form::column({form::Fields().add("小区", Combo2).next().add("门牌", Combo3).layout(),
                                          new QLabel("室/住户", Picture1), {List5, 1}, Check6,
                                          form::Fields().add("业户姓名", Text6[0]).next().add("通知单数量", Text6[1]).layout()});
    const auto grids = form::column({new QLabel("付款通知单列表", Picture1), {Grid2, 1},
                                     new QLabel("对应通知单应收明细列表", Picture1), {Grid3, 1}});
    form::column(Picture1, {{form::row({{households, 2}, {grids, 3}}), 1},
                            form::row({Command11, Check7, form::stretch, Command3}), Frame4});
    Picture1->hide();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Combo2->Click = [this] { Combo2_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    List5->Click = [this] { List5_Click(); };
    Grid2->Click = [this] { Grid2_Click(); };
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    return Picture1;
}

void Frm应收款处理::Command1_Click()
{
    // The caption doubles as the panel's open or closed state. Its wording must stay the same
    // here, in buildNoticePanel and in Command3_Click, or the button takes the wrong branch.
    if (Command1->text() == "通知单删除") {
        Command1->setText("返回");
        Picture1->show();
        // The panel shares its area with the generation controls, so it has to be on top of its
        // siblings to cover them.
        Picture1->raise();
    } else {
        Command1->setText("通知单删除");
        Picture1->hide();
    }
}

void Frm应收款处理::Command3_Click()
{
    Picture1->hide();
    // Without this reset the next click on Command1 would find 返回 and hide a panel that is already
    // hidden.
    Command1->setText("通知单删除");
}

void Frm应收款处理::Combo2_Click()
{
    RunHandler([this] {
        Combo3->Clear();
        for (const BuildingEntry& b : BuildingsOfOffice(db(), OfficeCodeOf(Combo2->Text()), BuildingOrder::ByAddress))
            Combo3->AddItem(b.name, b.L_ID);
    }, ErrorBox::numberedLines());
}

void Frm应收款处理::Combo3_Click()
{
    if (Combo3->ListIndex() < 0) return;
    RunHandler([this] {
        List5->Clear();
        // The list is emptied together with both grids, so no row of the former household can
        // still be clicked or deleted. Check6 is read at this point to decide whether former
        // households are included.
        listedNotices_.clear();
        ClearGrid(*Grid2);
        ClearGrid(*Grid3);
        for (const NoticeHousehold& h : HouseholdsOfBuilding(db(), Combo3->ItemData(Combo3->ListIndex()).toLongLong(),
                                                             Check6->isChecked()))
            List5->AddItem(h.room + "室 " + h.name, h.id);
        Text6[0]->clear();
        Text6[1]->clear();
    }, noticeListErrorBox());
}

void Frm应收款处理::List5_Click()
{
    if (List5->ListIndex() < 0) return;
    RunHandler([this] {
        // Emptied before the query: if that fails, the grid may still show the old rows, but
        // listedNotice finds nothing behind them and no deletion can start from them.
        listedNotices_.clear();
        const auto notices = NoticesOfHousehold(db(), List5->ItemData(List5->ListIndex()).toLongLong());
        ClearGrid(*Grid2);
        ClearGrid(*Grid3);
        // Stored before the grid is filled, in the same order, so that grid row i + 1 stands for
        // listedNotices_[i]. Sorting one without the other would make a click or a deletion hit a
        // different notice.
        listedNotices_ = notices;
        FillGridFromQuery(*Grid2, int(notices.size()), [&](int i) {
            const NoticeEntry& n = notices[size_t(i)];
            return QStringList{QString::number(i + 1), n.month, noticeEightDigits(n.id), QString::number(n.id)};
        });
        const QString entry = List5->List(List5->ListIndex());
        // Undoes the text built in Combo3_Click, which is the room, 室, a blank and the name. In
        // "501室 甲" the 室 is at index 3, so mid(5) skips it and the blank and leaves 甲.
        const qsizetype room = entry.indexOf(QStringLiteral("室"));
        Text6[0]->setText(room < 0 ? QString() : entry.mid(room + 2));
        Text6[1]->setText(QString::number(notices.size()));
    }, noticeListErrorBox());
}

const NoticeEntry* Frm应收款处理::listedNotice(int row) const
{
    // Grid row 0 is the header, hence the shift by one: with three notices, rows 1 to 3 give
    // elements 0 to 2, while rows 0 and 4 give null. An empty list gives null for the blank first
    // row too. The pointer lasts only until listedNotices_ is next changed.
    return row >= 1 && size_t(row) <= listedNotices_.size() ? &listedNotices_[size_t(row - 1)] : nullptr;
}

void Frm应收款处理::Grid2_Click()
{
    const int row = Grid2->row();
    if (row < 1) return;
    // Extends the selection from the first column to the last, so the whole row is marked
    // whichever cell was clicked.
    Grid2->setCol(0);
    Grid2->setColSel(Grid2->cols() - 1);
    const NoticeEntry* notice = listedNotice(row);
    if (!notice) return;
    RunHandler([&] {
        const auto rows = RowsOfNotice(db(), notice->id);
        ClearGrid(*Grid3);
        FillGridFromQuery(*Grid3, int(rows.size()), [&](int i) {
            const NoticeRowEntry& r = rows[size_t(i)];
            QString itemName;
            // The notice row carries only the item's code, so its name is looked up in the texts
            // loaded with List2. Both codes are trimmed, as surrounding blanks would defeat the
            // comparison. A code that is not among them leaves the name empty.
            for (const QString& entry : ItemTexts)
                if (OfficeCodeOf(entry).trimmed() == r.item.trimmed()) {
                    itemName = entry;
                    break;
                }
            return QStringList{QString::number(i + 1), r.month, itemName, r.amount.toString()};
        });
    }, noticeListErrorBox());
}

void Frm应收款处理::Command11_Click()
{
    // The notice as listed, never as its cells now read.
    const NoticeEntry* listed = listedNotice(Grid2->row());
    if (!listed) return;
    // A copy, because the pointer leads into listedNotices_, which List5_Click refills. The notice
    // named in the question is thus the one deleted.
    const NoticeEntry notice = *listed;
    if (MsgBox("删除" + noticeEightDigits(notice.id) + "单据?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
    RunHandler([&] {
        if (Check7->isChecked()) {
            MsgBox("提醒:已经销账的应收账将不删除", vb::vbOKOnly, AppExeName());
            // The closed test applies only when receivables are to be deleted as well, and is
            // skipped for a notice without a month, which gives nothing to test.
            if (!notice.month.isEmpty() && IsEstateClosedFrom(db(), OfficeCodeOf(Combo2->Text()), notice.month)) {
                MsgBox("该月已封帐,不能删除单据!", vb::vbInformation | vb::vbCritical, "警告!");
                return;
            }
        }
        DeleteNotice(db(), notice.id, Check7->isChecked());
    }, noticeListErrorBox());
    // Reads the household's notices again so that grid, count and listedNotices_ agree with the
    // database. This also happens when the closed test stopped the deletion, but not after a
    // refused confirmation.
    List5_Click();
}

void Frm应收款处理::Command4_Click()
{
    if (Combo2->ListIndex() < 0) {
        MsgBox("请选择管理处(小区)", vb::vbInformation | vb::vbExclamation, "警告！");
        return;
    }
    // A half-empty or reversed range would select the wrong notices, and the closed-period test
    // below needs a real month.
    if (!MonthRange(Text8[0]->text(), Text8[1]->text())) {
        MsgBox("请输入正确的年月范围", vb::vbInformation, AppExeName());
        return;
    }
    const QString office = OfficeCodeOf(Combo2->Text());
    RunHandler([&] {
        if (Check7->isChecked())
            MsgBox("提醒:对已经销账的应收帐将不删除\n您可以在应收帐调整中删除", vb::vbOKOnly, AppExeName());
        // Unlike the deletion of a single notice, the batch is tested whether or not Check7 is
        // checked, and it is the last month of the range that is passed.
        if (IsEstateClosedFrom(db(), office, Text8[1]->text())) {
            MsgBox("该月份范围已封帐,不能删除!", vb::vbOKOnly, "警告");
            return;
        }
        if (MsgBox("确定要删除单据?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
        // The variant's content depends on the scope: the office code as text for Office, the item
        // data of Combo3 for Building and that of List5 for Household. A scope without a chosen
        // entry ends the handler before anything is deleted.
        std::optional<std::pair<NoticeScope, QVariant>> scope;
        if (Option2[0]->isChecked()) {
            scope = {NoticeScope::Office, office};
        } else if (Option2[1]->isChecked()) {
            if (Combo3->ListIndex() < 0) {
                MsgBox("请确定门牌号", vb::vbOKOnly, AppExeName());
                return;
            }
            scope = {NoticeScope::Building, Combo3->ItemData(Combo3->ListIndex())};
        } else if (Option2[2]->isChecked()) {
            if (List5->ListIndex() < 0) {
                MsgBox("请确定住户", vb::vbOKOnly, AppExeName());
                return;
            }
            scope = {NoticeScope::Household, List5->ItemData(List5->ListIndex())};
        }
        if (scope)
            DeleteNotices(db(), scope->first, scope->second, Text8[0]->text(), Text8[1]->text(), Check7->isChecked());
        Combo2_Click();
    }, noticeListErrorBox());
}
