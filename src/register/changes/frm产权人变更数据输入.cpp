/*
 * Checks one change entry, saves it by the procedure of the current mode and then passes the saved
 * values to the list behind it. prepare has to run before the entry is confirmed, as it sets the
 * mode and the IDs the procedures save under. Command1_Click makes the checks common to the modes
 * and picks the procedure, which adds its own tests, builds the record with entry() and writes the
 * database before it calls target_. A null target_ skips only the list update. A refused entry
 * keeps the dialog open for correction, while a finished one leaves through unload.
 */
#include "register/changes/frm产权人变更数据输入.h"

#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QEvent>

namespace {

const QString kChangeDialogCaption = QStringLiteral("业户变更数据输入");
const QString kChangeBracketMessage = QStringLiteral("请输入更名签报文号或有关部门的更名批准文件号。\r\n"
                                               "如非签报，请在备注中注明文件类型和批准单位的名称、批准日期等信息");

// Runs an action whenever the watched box gets the focus.
class ChangeDateFocus : public QObject {
public:
    // The parent owns the filter, so an action that captures the dialog cannot outlive it when the
    // dialog is that parent.
    ChangeDateFocus(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event is only observed: returning false lets the box handle its own focus event
        // afterwards.
        if (event->type() == QEvent::FocusIn) action_();
        return false;
    }

private:
    std::function<void()> action_;
};

// An empty text passes, which is what makes the dates tested with this optional.
bool typedButNoDate(const QString& text) { return !text.isEmpty() && !vbIsDate(text); }

} // namespace

frm产权人变更数据输入::frm产权人变更数据输入(ChangeListTarget* target, QWidget* parent)
    : QDialog(parent), target_(target)
{
    setObjectName("frm产权人变更数据输入");
    setWindowTitle(kChangeDialogCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = named(new QLabel("【提醒】 如果业主是通过交易变更的，", this), "Label1");
    Label2 = named(new QLabel("请用迁出和新进户处理。", this), "Label2");
    for (QLabel* l : {Label1, Label2}) l->setStyleSheet("color: red");
    // Index 8 gets no line edit, so a loop over all ten boxes must go through boxText and
    // setBoxText.
    for (int i = 0; i < 10; ++i) Text1[i] = i == kRemark ? nullptr : named(new QLineEdit(this), "Text1", i);
    Remark = named(new QPlainTextEdit(this), "Text1", kRemark);
    Remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Remark->setTabChangesFocus(true);
    Combo2 = named(new ComboBox(this), "Combo2");
    Combo2->setEditable(true);
    for (const char* item : {"更名", "迁出", "新进户"}) Combo2->AddItem(QString::fromUtf8(item));
    // Nothing stays preselected, so the check for an empty 说明 catches a box the user never
    // touched.
    Combo2->setListIndex(-1);
    Combo2->setEditText(QString());
    Command1 = named(new QPushButton("确定", this), "Command1");
    Command2 = named(new QPushButton("取消", this), "Command2");

    form::Fields f;
    f.add("签报文号", Text1[kDocument], 2).next();
    f.add("变更日期", Text1[kChangeDate]).add("说明", Combo2).next();
    f.add("业主名称", Text1[kName], 2).next();
    f.add("购房日期", Text1[kPurchase]).add("进户日期", Text1[kMoveIn]).next();
    f.add("起收日期", Text1[kChargingStart]).add("身份证", Text1[kIdCard]).next();
    f.add("联系方式", Text1[kContact], 2).next();
    f.add("工作单位", Text1[kEmployer], 2).next();
    f.add("备注", Remark, 2);
    form::column(this, {form::row({Label1, Label2, form::stretch}), {f.layout(), 1},
                        form::row({form::stretch, Command1, Command2})});

    // The tab order departs from the layout: 身份证 comes after 工作单位, and 起收日期 is reached only after
    // the two buttons.
    QWidget* order[] = {Text1[kDocument], Text1[kChangeDate], Combo2,   Text1[kName],    Text1[kPurchase],
                        Text1[kMoveIn],   Text1[kContact],    Text1[kEmployer], Text1[kIdCard], Remark,
                        Command1,         Command2,           Text1[kChargingStart]};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    form::setStartingSize(*this, {560, 400}, true);

    Text1[kChangeDate]->installEventFilter(new ChangeDateFocus(this, [this] { Text1_GotFocus(kChangeDate); }));
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }}});
}

QString frm产权人变更数据输入::boxText(int index) const
{
    return index == kRemark ? Remark->toPlainText() : Text1[index]->text();
}

void frm产权人变更数据输入::setBoxText(int index, const QString& text)
{
    if (index == kRemark) Remark->setPlainText(text);
    else Text1[index]->setText(text);
}

// The suffix is added to the title already there, so a second call would append a second one. A
// new household has no entry in the table and keeps the plain caption.
void frm产权人变更数据输入::prepare(const ChangeDialogRequest& request)
{
    static const QHash<int, QString> suffixes = {{int(ChangeDialogMode::Correction), "-> 修改信息"},
                                                 {int(ChangeDialogMode::PastChanges), "-> 输入历史数据"},
                                                 {int(ChangeDialogMode::Rename), "-> 更名处理"}};
    setWindowTitle(windowTitle() + suffixes.value(int(request.mode)));
    mode_ = request.mode;
    // Only the keys the mode works with are taken over; the others keep their earlier values.
    if (request.mode == ChangeDialogMode::Correction) changeId_ = request.changeId;
    if (request.mode != ChangeDialogMode::Correction) roomId_ = request.roomId;
    if (request.mode == ChangeDialogMode::Rename) householdId_ = request.householdId;
    // A rename offers no list choices; its 说明 comes from the prefill or from typing.
    if (request.mode == ChangeDialogMode::Rename) Combo2->Clear();
    if (!request.prefill) return;
    const HouseholdChangeRecord& e = *request.prefill;
    // The order must follow the box constants 0 to 9, not the layout: employer is 5, ID card 6 and
    // contact 7.
    const QString texts[10] = {e.documentNo, e.changeDate, e.name,   e.purchaseDate, e.moveInDate,
                               e.employer,   e.idCard,     e.contact, e.remark,      e.chargingStartDate};
    // A rename does not take over the prefill's 起收日期; that box stays as it was.
    for (int i = 0; i < 10; ++i)
        if (request.mode != ChangeDialogMode::Rename || i != kChargingStart) setBoxText(i, texts[i]);
    // Set as text rather than by list index, because the kind need not be among the items and a
    // rename has just emptied the list.
    Combo2->setEditText(e.kind);
}

void frm产权人变更数据输入::Text1_GotFocus(int index)
{
    if (index != kChangeDate) return;
    const QString text = Text1[kChangeDate]->text();
    // A bracketed text counts as a placeholder and gives way to today's date; a date without
    // brackets is left alone.
    if (text.contains('<') || text.contains('>')) Text1[kChangeDate]->setText(Now().date().toString("yyyy-MM-dd"));
}

// The result is true whatever happens, so a test can return !refuse(...) to report failure in one
// statement. The focus moves after the message has been answered, ready for the correction.
bool frm产权人变更数据输入::refuse(const QString& message, QWidget* focus)
{
    MsgBox(message, vb::vbOKOnly, AppTitle());
    focus->setFocus();
    return true;
}

void frm产权人变更数据输入::Command1_Click()
{
    RunHandler([this] {
        // Trimmed first, so a number made of blanks alone counts as missing.
        if (Text1[kDocument]->text().trimmed().isEmpty()) return void(refuse("请输入签报文号！", Text1[kDocument]));
        if (Text1[kName]->text().isEmpty()) return void(refuse("请输入业主名称", Text1[kName]));
        if (Combo2->Text().isEmpty()) return void(refuse("请输入说明", Combo2));
        // The change date is compulsory, so an empty box fails here, unlike 购房日期 below, which may
        // stay empty.
        if (!vbIsDate(Text1[kChangeDate]->text())) return void(refuse("变更日期非法", Text1[kChangeDate]));
        if (typedButNoDate(Text1[kPurchase]->text())) return void(refuse("购房日期非法", Text1[kPurchase]));
        switch (mode_) {
        case ChangeDialogMode::Rename: return 更名处理();
        case ChangeDialogMode::PastChanges: return 历史数据输入();
        case ChangeDialogMode::Correction: return 修改信息();
        case ChangeDialogMode::NewHousehold: return 新进户处理();
        }
    });
}

void frm产权人变更数据输入::Command2_Click() { unload(); }

void frm产权人变更数据输入::unload()
{
    // Set before closing, so code that reacts to the close already finds unloaded() true.
    unloaded_ = true;
    close();
}

// Makes no checks of its own: callers test the date boxes first, except 新进户处理, which clears the
// untested 起收日期 from the result.
HouseholdChangeRecord frm产权人变更数据输入::entry() const
{
    HouseholdChangeRecord e;
    e.documentNo = boxText(kDocument);
    e.changeDate = StoredDate(boxText(kChangeDate));
    e.kind = Combo2->Text();
    e.name = boxText(kName);
    e.purchaseDate = StoredDate(boxText(kPurchase));
    e.moveInDate = StoredDate(boxText(kMoveIn));
    e.chargingStartDate = StoredDate(boxText(kChargingStart));
    e.contact = boxText(kContact);
    e.employer = boxText(kEmployer);
    e.idCard = boxText(kIdCard);
    e.remark = boxText(kRemark);
    return e;
}

bool frm产权人变更数据输入::modeTestsPass(bool chargingStartRead)
{
    const QString document = Text1[kDocument]->text();
    // Brackets mean the number is still a placeholder. As refuse gives true, its negation makes
    // this function return false.
    if (document.contains('<') || document.contains('>')) return !refuse(kChangeBracketMessage, Text1[kDocument]);
    if (typedButNoDate(Text1[kMoveIn]->text())) return !refuse("输入了非法的进户日期", Text1[kMoveIn]);
    if (chargingStartRead && typedButNoDate(Text1[kChargingStart]->text()))
        return !refuse("输入了非法的起收日期", Text1[kChargingStart]);
    return true;
}

void frm产权人变更数据输入::新进户处理()
{
    // The move-in date is tested here too: stored as text, a wrong one would misplace the history.
    if (typedButNoDate(Text1[kMoveIn]->text())) return void(refuse("输入了非法的进户日期", Text1[kMoveIn]));
    HouseholdChangeRecord e = entry();
    // This mode neither tests nor stores 起收日期, so whatever the box holds is dropped before saving.
    e.chargingStartDate.clear();
    const auto saved = RecordNewHousehold(db(), roomId_, e);
    // Without a result nothing is listed and the dialog stays open with the entry intact.
    if (!saved) return void(refuse("该房间已有业户入住，请重新选择房间", Text1[kDocument]));
    if (target_) {
        // A copy goes to the list, so clearing its remark leaves the saved record alone. The ID
        // pair comes from the save, since the household did not exist before.
        HouseholdChange shown{saved->changeId, roomId_, saved->ZH_ID, e, {}};
        shown.record.remark.clear();   // the list row shows the household row, whose remark is not listed
        target_->appendChange(shown);
        target_->renameRoom(roomId_, saved->ZH_ID, e.name);
    }
    unload();
}

void frm产权人变更数据输入::更名处理()
{
    if (!modeTestsPass(true)) return;
    const HouseholdChangeRecord e = entry();
    // One entry feeds both arguments: the history record itself and the rename data, which also
    // carries the user and the time.
    const auto id = RecordRename(db(), roomId_, householdId_, e, RenameFromEntry(e, currentUser().gUserId, Now()));
    if (!id) return void(refuse("无业户，不能作更名处理！", Text1[kName]));
    if (target_) {
        target_->appendChange({*id, roomId_, householdId_, e, {}});
        // The household keeps its ID through a rename; only the name on the room's node changes.
        target_->renameRoom(roomId_, householdId_, e.name);
    }
    unload();
}

void frm产权人变更数据输入::修改信息()
{
    if (!modeTestsPass(true)) return;
    const HouseholdChangeRecord e = entry();
    // When the correction fails, the dialog closes without touching the list, and the typed values
    // are gone.
    if (!CorrectChange(db(), changeId_, e)) {
        MsgBox("致命错误，数据未保存", vb::vbOKOnly, AppTitle());
        unload();
        return;
    }
    // Read back by ID because prepare sets neither room nor household for a correction, so a
    // change built from the boxes alone would lack them.
    if (target_)
        if (const auto saved = ChangeById(db(), changeId_)) target_->rewriteChange(*saved);
    unload();
}

void frm产权人变更数据输入::历史数据输入()
{
    if (!modeTestsPass(true)) return;
    const HouseholdChangeRecord e = entry();
    // A past change is filed under the room without a household ID.
    const qint64 id = AddChange(db(), roomId_, std::nullopt, e);
    if (target_) target_->appendChange({id, roomId_, std::nullopt, e, {}});
    // The entry is already saved and listed at this point, so answering no only closes the dialog.
    if (MsgBox("是否要继续输入？", vb::vbYesNo, AppTitle()) != vb::vbYes) return unload();
    // Only the ten boxes are emptied. 说明, the mode and the room stay, so the next entry goes to
    // the same room.
    for (int i = 0; i < 10; ++i) setBoxText(i, QString());
    Text1[kDocument]->setFocus();
}
