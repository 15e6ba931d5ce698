/*
 * Lets an operator view, save or delete the acceptance record of one household in one room. The
 * caller runs prepare() before showing the window; it fixes the room and household ids that the
 * load, save and delete use, and fills the boxes from the stored record or starts a blank one
 * dated today. Command1_Click sends the three buttons to saveSteps(), to the delete or to a plain
 * close.
 */
#include "register/households/Frm新进户验收情况.h"

#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "register/households/AcceptanceRecordData.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

Frm新进户验收情况::Frm新进户验收情况(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frm新进户验收情况");
    setWindowTitle("新进户验收情况");
    Label1 = named(new QLabel(this), "Label1");
    for (int i = 0; i < 3; ++i) Text1[i] = named(new QLineEdit(this), "Text1", i);
    Text1_3 = named(new QPlainTextEdit(this), "Text1", 3);
    const char* captions[] = {"存  盘", "删  除", "退  出"};
    for (int i = 0; i < 3; ++i) Command1[i] = named(new QPushButton(QString::fromUtf8(captions[i]), this), "Command1", i);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label1->setPalette(palette);
    Label1->setAlignment(Qt::AlignCenter);
    // Tab leaves the findings box instead of being typed into it, so the keyboard can reach the
    // buttons.
    Text1_3->setTabChangesFocus(true);

    form::Fields fields;
    fields.add("验收日期", Text1[0]).next().add("物业验收人员", Text1[1]).next().add("开发商验收人员", Text1[2]).next();
    fields.add("验收情况", Text1_3);
    form::column(this, {Label1, {fields.layout(), 1}, form::row({form::stretch, Command1[0], Command1[1], Command1[2]}),
                        StatusBar1});
    form::setStartingSize(*this, {560, 420});
    for (int i = 0; i < 3; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

void Frm新进户验收情况::prepare(qint64 roomId, qint64 householdId, const QString& caption)
{
    // Set before the load below, which uses both ids, and kept for the later save and delete.
    roomId_ = roomId;
    householdId_ = householdId;
    Label1->setText(caption);
    RunHandler([this] {
        const auto stored = AcceptanceRecordOf(db(), roomId_, householdId_);
        if (!stored) {
            ClearText();
            // Without a stored record the form opens blank except for today's date, written in the
            // same yyyy-MM-dd form that the warning in saveSteps() asks for.
            Text1[0]->setText(Today().toString("yyyy-MM-dd"));
            return;
        }
        Text1[0]->setText(stored->date);
        Text1[1]->setText(stored->propertyInspectors);
        Text1[2]->setText(stored->developerInspectors);
        Text1_3->setPlainText(stored->findings);
    });
}

void Frm新进户验收情况::ClearText()
{
    for (QLineEdit* box : Text1) box->clear();
    Text1_3->clear();
}

void Frm新进户验收情况::Command1_Click(int index)
{
    switch (index) {
    case 0:
        RunHandler([this] { saveSteps(); });
        break;
    case 1:
        RunHandler([this] {
            DeleteAcceptanceRecord(db(), roomId_, householdId_);
            ClearText();
            UnloadWindow(*this);
        });
        break;
    default:
        UnloadWindow(*this);
    }
}

void Frm新进户验收情况::saveSteps()
{
    if (!vbIsDate(Text1[0]->text())) {
        MsgBox("请正确输入验收日期[yyyy-mm-dd]", vb::vbOKOnly, "警告");
        Text1[0]->setFocus();
        return;
    }
    // One group of inspectors is enough: the message comes only when both boxes are empty.
    if (Text1[1]->text().isEmpty() && Text1[2]->text().isEmpty()) {
        MsgBox("请正确输入验收人员", vb::vbOKOnly, "警告");
        return;
    }
    if (Text1_3->toPlainText().isEmpty()) {
        MsgBox("请正确输入验收情况", vb::vbOKOnly, "警告");
        Text1_3->setFocus();
        return;
    }
    // Reached only when all the checks pass. The window closes after the save, while a failed
    // check leaves it open with the typed text.
    SaveAcceptanceRecord(db(), roomId_, householdId_,
                         {Text1[0]->text(), Text1[1]->text(), Text1[2]->text(), Text1_3->toPlainText()});
    UnloadWindow(*this);
}
