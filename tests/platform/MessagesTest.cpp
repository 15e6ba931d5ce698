/*
 * Tests message boxes and modal dialogs without a user. Two tests keep a script object alive while
 * MsgBox or ExecModal is called, and it supplies the answer and records what was asked. The last
 * test opens a real box and lets a timer callback measure and close it.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vb;

TEST(MessageScript, RecordsEveryBoxAndAnswersInOrder)
{
    MessageScript script;
    // Only the first box uses this answer; the later two fall back to their default buttons.
    script.answer(vbNo);
    EXPECT_EQ(MsgBox("是否删除？", vbYesNo + vbQuestion, "提示"), vbNo);
    // No scripted answer left: the default button, honouring vbDefaultButton2.
    EXPECT_EQ(MsgBox("继续？", vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("完成"), vbOK);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].title, "提示");
    // The style was passed as one sum, and icon() and buttons() take it apart again.
    EXPECT_EQ(script.shown()[0].icon(), vbQuestion);
    EXPECT_EQ(script.shown()[0].buttons(), vbYesNo);
    EXPECT_EQ(script.shown()[2].title, "Tesmaro");
    EXPECT_EQ(script.texts(), QStringList({"是否删除？", "继续？", "完成"}));
}

TEST(ModalScript, HandsTheWindowToTheDriverInsteadOfBlocking)
{
    QDialog dialog;
    dialog.setObjectName("frmX");
    QString seen;
    ModalScript modal([&](QWidget& w) { seen = w.objectName(); return QDialog::Accepted; });
    EXPECT_EQ(ExecModal(dialog), QDialog::Accepted);
    EXPECT_EQ(seen, "frmX");
    EXPECT_EQ(modal.count(), 1);
}

TEST(MsgBox, AShortPromptStillLeavesRoomForTheWholeTitle)
{
    const QString title = "Tesmaro 物业收费管理系统";
    int width = 0, needed = 0;
    // MsgBox blocks, so the callback has to be queued beforehand; it runs once the box's own event
    // loop is turning.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        needed = MessageBoxTitleWidth(title, box->fontMetrics());
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MsgBox("好", vb::vbOKOnly, title), vb::vbOK);
    // The title needs more than its bare text width, so a box fitted to the text alone would be
    // too narrow.
    EXPECT_GT(needed, QFontMetrics(QApplication::font()).horizontalAdvance(title));
    EXPECT_GE(width, needed);
}
