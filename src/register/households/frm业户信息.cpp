/*
 * Shows one room's household in a dialog and stores what is typed there, either as a move-in or as
 * a correction. The work runs in a fixed order: prepare resets the dialog for a request, the first
 * show after it loads the record, and result gives the household at the end. The member
 * householdId_ links these steps, with 0 meaning that the room has no household yet. Saving fills
 * it in, which opens the member panel and turns later saves into corrections.
 */
#include "register/households/frm业户信息.h"
#include "shell/WindowHelpers.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "register/EditorControls.h"
#include "shell/Globals.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

frm业户信息::frm业户信息(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm业户信息");
    setWindowTitle("业户信息");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1[0] = named(new QGroupBox("业户信息", this), "Frame1", 0);
    Frame1[1] = named(new QGroupBox("业户(成员)信息", this), "Frame1", 1);
    for (int i = 0; i < 10; ++i) Text2[i] = named(new QLineEdit(Frame1[0]), "Text2", i);
    Text2_10 = named(new QPlainTextEdit(Frame1[0]), "Text2", 10);
    Check1 = named(new QCheckBox("允许短信通知", Frame1[0]), "Check1");
    Command3 = named(new QPushButton("确定(&T)", Frame1[0]), "Command3");
    Command2 = named(new QPushButton("关闭", Frame1[0]), "Command2");
    Members = named(new HouseholdMembers(Frame1[1], MemberPanelKind::Dialog), "Members");
    Text2_10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2_10->setTabChangesFocus(true);
    // Three lines for each remark; the member list takes the rest of the height.
    for (QPlainTextEdit* remark : {Text2_10, Members->Text3_12})
        remark->setFixedHeight(remark->fontMetrics().lineSpacing() * 3 + 2 * remark->frameWidth()
                               + int(2 * remark->document()->documentMargin()));

    form::Fields fields;
    fields.add("业主姓名", Text2[0]).add("固定电话", Text2[1]).add("移动电话", Text2[2]).next();
    fields.add("身 份 证", Text2[3]).add("购房日期", Text2[4]).add("收房日期", Text2[5]).add("进户日期", Text2[6]).next();
    fields.add("开始收费日期", Text2[7]).add("职业信息", Text2[8]).add("户籍（国籍）", Text2[9]).next();
    fields.add("备    注", Text2_10, 3).add(Check1);
    form::column(Frame1[0], {form::row({{fields.layout(), 1}, form::column({Command3, Command2, form::stretch})})});
    form::column(Frame1[1], {{Members, 1}});
    form::column(this, {Frame1[0], {Frame1[1], 1}});
    form::setStartingSize(*this, {900, 640}, true);

    // Enter in a field presses no button.
    noEnterButtons({Command3, Command2, Members->Command6, Members->Command5, Members->Command7});
    QList<QWidget*> order(std::begin(Text2), std::end(Text2));
    order << Text2_10 << Check1 << Command3 << Command2 << Members->Grid2;
    // Each call links one neighbouring pair, so the 15 widgets need 14 calls, starting at index 1.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    prepare({});
}

// Must run before each new showing. The constructor calls it with an empty request, so the fields
// start in a defined state.
void frm业户信息::prepare(const HouseholdDialogRequest& request)
{
    roomId_ = request.roomId;
    householdId_ = request.householdId.value_or(0);
    viewOnly_ = request.viewOnly;
    // Clearing this flag lets the next show event load again; without it a reused dialog would
    // keep the emptied boxes.
    activated_ = false;
    ClearHousehold(householdBoxes());
    Check1->setChecked(false);
    Members->clear();
    Members->reset();
    Members->setHousehold(householdId_);
    Members->Command6->setEnabled(true);
    // Members are stored under a household id, so their frame stays locked until one is loaded or
    // saved.
    Frame1[1]->setEnabled(false);
    for (QPushButton* save : {Command3, Members->Command5, Members->Command6, Members->Command7})
        save->setVisible(!viewOnly_);
}

std::optional<qint64> frm业户信息::result() const
{
    if (householdId_ == 0) return std::nullopt;
    return householdId_;
}

HouseholdBoxes frm业户信息::householdBoxes() const
{
    HouseholdBoxes boxes{{}, Text2_10, Check1};
    std::copy(std::begin(Text2), std::end(Text2), boxes.text2.begin());
    return boxes;
}

void frm业户信息::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (activated_) return;
    // Show events can come more than once for one showing, for instance after minimising. The flag
    // keeps a later one from reloading over unsaved typing.
    activated_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        // move() places the outer frame, so the centred rectangle includes the title bar.
        move(frame.topLeft());
    }
    Form_Activate();
}

void frm业户信息::keyPressEvent(QKeyEvent* event)
{
    // The window closes by its button or its close box only.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void frm业户信息::Form_Activate()
{
    // Set here too, so that a direct call counts as the first activation and a later show does not
    // load twice.
    activated_ = true;
    RunHandler([this] {
        if (householdId_ == 0) {
            ClearHousehold(householdBoxes());
            Members->clear();
            return;
        }
        if (const auto household = data::registry::HouseholdById(db(), householdId_))
            ShowHousehold(householdBoxes(), *household);
        Members->load(householdId_);
        // A household without members goes straight into adding its first one.
        if (Members->memberCount() == 0) {
            Members->startAdding();
        } else {
            Members->Command7->setEnabled(false);
            Members->Command6->setEnabled(false);
        }
        Frame1[1]->setEnabled(true);
    });
}

void frm业户信息::Command3_Click()
{
    RunHandler([this] { saveSteps(); });
}

void frm业户信息::saveSteps()
{
    // The save button is hidden in this mode, but the public click handler can still be called
    // directly.
    if (viewOnly_) return;
    // The dialog shows no bank account: a correction leaves it, and renames the household.
    const auto saved = SaveHousehold(householdBoxes(), {}, roomId_, householdId_, {.name = true, .bankAccount = false});
    // Without a returned id the state stays as it was, so a failed move-in is still a move-in on
    // the next try.
    if (!saved) return;
    // If a move-in returns 57, the next click passes 57 and corrects that household instead of
    // creating a second one, and result() gives 57.
    householdId_ = *saved;
    Members->setHousehold(householdId_);
    Frame1[1]->setEnabled(true);
}

void frm业户信息::Command2_Click() { UnloadWindow(*this); }
