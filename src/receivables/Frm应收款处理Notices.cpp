// The receivables screen's notice printing: makes the missing notices of the selection, puts the
// matching notices into a fresh work table and shows them on the merged-bill screen.
#include "platform/db/Db.h"
#include "receivables/Frm应收款处理.h"
#include "shell/Globals.h"

#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/NoticeData.h"
#include "receivables/NoticePrint.h"
#include "shell/CurrentUser.h"
#include "shell/MergedBillHandOff.h"
#include "shell/OfficeScope.h"

#include <QDate>

namespace {

// Six digits reading as a year and a month.
bool noticeValidMonth(const QString& text)
{
    // Both tests are needed: the pattern fixes length and digits, the date settles the month.
    // "202412" becomes 20241201 and passes, "202413" becomes 20241301 and fails.
    static const QRegularExpression digits("^[0-9]{6}$");
    return digits.match(text).hasMatch() && QDate::fromString(text + "01", "yyyyMMdd").isValid();
}

QStringList noticeSelectedCodes(const ListBox& list)
{
    QStringList codes;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.item(i)->isSelected()) codes << OfficeCodeOf(list.List(i));
    return codes;
}

std::vector<qint64> noticeSelectedIds(const ListBox& list)
{
    std::vector<qint64> ids;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.item(i)->isSelected()) ids.push_back(list.ItemData(i).toLongLong());
    return ids;
}

// Months per merged notice: a whole number of at least 1.
std::optional<int> noticeMonthsPerNotice(const QString& text)
{
    // Blanks around the number are allowed, and three digits at most keep toInt far from overflow.
    // " 3 " gives 3; "0", "000", "1.5" and an empty field give none.
    static const QRegularExpression whole("^\\s*[0-9]{1,3}\\s*$");
    if (!whole.match(text).hasMatch()) return std::nullopt;
    const int n = text.trimmed().toInt();
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

QLayout* Frm应收款处理::buildNoticePrintControls()
{
    Frame3 = named(new QGroupBox("打印通知单", this), "Frame3");
    Check8 = named(new QCheckBox("只打印差额（备注为差额的应收）", Frame3), "Check8");
    Check5 = named(new QCheckBox("按月份合并", Frame3), "Check5");
    Text7 = named(new QLineEdit(Frame3), "Text7");
    Text7->setMaxLength(3);
    CmdPrint = named(new QPushButton("打印通知单", Frame3), "CmdPrint");
    form::column(Frame3, {Check8, form::row({Check5, form::stretch}),
                          form::row({new QLabel("合并月份数", Frame3), Text7, new QLabel("个月", Frame3), form::stretch,
                                     CmdPrint})});
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    return form::column({Frame3});
}

namespace {

// Both ways of making notices take their selection from here, so they cannot differ in what they
// cover. The house natures are not part of it; they enter only when CmdPrint_Click fills the work
// table.
NoticeSelection noticeSelectionOf(const ListBox& items, const ListBox& households, const QCheckBox& differenceOnly)
{
    NoticeSelection selection;
    selection.items = noticeSelectedCodes(items);
    selection.households = noticeSelectedIds(households);
    selection.differenceOnly = differenceOnly.isChecked();
    return selection;
}

} // namespace

void Frm应收款处理::按项目()
{
    RunHandler([this] {
        // Nothing in this method takes the cursor back; CmdPrint_Click does. Another caller would
        // have to restore it, as each setOverrideCursor adds one to Qt's stack.
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        MakeMonthlyNotices(db(), noticeSelectionOf(*List2, *List4, *Check8), Text5[0]->text(), Text5[1]->text(),
                           [this](int made) {
                               StatusBar1->setPanelText(7, "生成通知单...记录数" + QString::number(made));
                           });
    });
}

void Frm应收款处理::按项目年月()
{
    // CmdPrint_Click has already reported an unusable number, so this return is silent. With 3 in
    // Text7, the six months 202401 to 202406 make two groups.
    const auto months = noticeMonthsPerNotice(Text7->text());
    if (!months) return;
    RunHandler([&] {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        MakeMergedNotices(db(), noticeSelectionOf(*List2, *List4, *Check8), Text5[0]->text(), Text5[1]->text(),
                          *months, [this](int made) {
                              StatusBar1->setPanelText(7, "生成通知单...记录数" + QString::number(made));
                          });
    });
}

void Frm应收款处理::CmdPrint_Click()
{
    const QString title = QStringLiteral("系统提示");
    if (!noticeValidMonth(Text5[0]->text()) || !noticeValidMonth(Text5[1]->text())) {
        MsgBox("年月非法！", vb::vbInformation, title);
        return;
    }
    if (List2->selectedItems().isEmpty()) { MsgBox("请选择收费项目！", vb::vbInformation, title); return; }
    if (List3->selectedItems().isEmpty()) { MsgBox("请选择房屋性质！", vb::vbInformation, title); return; }
    if (List4->selectedItems().isEmpty()) { MsgBox("请选择室信息！", vb::vbInformation, title); return; }
    // A merged run walks the range in groups of this many months; it needs at least one.
    if (Check5->isChecked() && !noticeMonthsPerNotice(Text7->text())) {
        MsgBox("合并月份数必须是大于0的整数！", vb::vbInformation, title);
        Text7->setFocus();
        return;
    }

    // The printer (or a file) is chosen before any notice is numbered: a cancel makes nothing.
    if (ReadyMergedBill && !ReadyMergedBill()) return;
    StatusBar1->setPanelText(7, "准备打印单据");
    // The notice runs set the hourglass; it ends with this Click, however it ends.
    struct CursorReset {
        ~CursorReset()
        {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        }
    } cursorReset;
    // The notices have to be made before the work table is filled below, as that step picks from
    // the notices that exist by then.
    if (Check5->isChecked()) 按项目年月();
    else 按项目();

    RunHandler([this] {
        // Read from the same controls as the selection the notices were made with, so that the
        // print covers the same items, months and List4 entries, now narrowed by the house
        // natures.
        NoticePrintSelection print;
        print.itemText = NoticeItemText(noticeSelectedCodes(*List2));
        print.natures = noticeSelectedCodes(*List3);
        print.households = noticeSelectedIds(*List4);
        print.firstMonth = Text5[0]->text();
        print.lastMonth = Text5[1]->text();

        // Fills gBillFields, which ShowMergedBill receives further down, so it has to run first.
        SetNoticeBillFields(db(), OfficeCodeOf(cobGYD->Text()), Today(), gBillFields);
        // Kept before the global is overwritten, because the old suffix is the only way to name
        // the former work table.
        const QString previous = gWorkTableSuffix;
        gWorkTableSuffix = NoticeWorkTableSuffix(db(), currentUser().gPostCode, Now());
        FillNoticeWorkTable(db(), MergedBillWorkTable(gWorkTableSuffix), print);
        // The former table is dropped only after the new one has been filled. On the first print
        // there is no earlier suffix and nothing to drop.
        if (!previous.isEmpty()) db().dropTableIfExists(MergedBillWorkTable(previous));
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        // The override cursors are popped just before, so the bill screen opens with the normal
        // pointer. The call is skipped when no screen has been hooked in.
        if (ShowMergedBill) ShowMergedBill({gWorkTableSuffix, gBillFields});
        StatusBar1->setPanelText(7, "就绪");
    });
}
