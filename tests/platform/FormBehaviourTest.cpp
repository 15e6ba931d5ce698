/*
 * Checks keyboard focus in an entry form and the numbered panels of a status bar. The form tests
 * send simulated keys to a real dialog and then read which widget has the focus, so the dialog has
 * to be shown and active before a key goes out. The status bar test replaces the clock with a
 * fixed moment, which makes the date and time texts predictable.
 */
#include "platform/FormBehaviour.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog with three fields, a disabled one between the second and third, and an OK button
// that Qt would press on Enter.
struct EntryDialog : ::testing::Test {
    QDialog dialog;
    QLineEdit* first = new QLineEdit("一");
    QComboBox* second = new QComboBox;
    QLineEdit* skipped = new QLineEdit;
    QLineEdit* last = new QLineEdit("三");
    QPushButton* ok = new QPushButton("确定");
    int accepted = 0;

    // Adding the widgets to the dialog's layout makes the dialog their parent, so it deletes them.
    // The order of the list is also the order in which Tab walks through them.
    void SetUp() override
    {
        // An editable combo box by default adds its typed text to its list on Enter; the count of
        // 0 checked later relies on this.
        second->setEditable(true);
        skipped->setEnabled(false);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, skipped, last, ok}) layout->addWidget(w);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++accepted; });
    }
    // QApplication reports a focus widget only for an active window, so activation is awaited
    // before the focus is set.
    void showAndFocus(QWidget* w)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
};

TEST_F(EntryDialog, EnterMovesToTheNextFieldAsTabDoes)
{
    auto* enter = new EnterMovesFocus(&dialog);
    int saved = 0;
    enter->setEnterAction(last, [&] { ++saved; });
    showAndFocus(first);

    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    // Key_Return is the main key and Key_Enter the one on the keypad; both have to move the focus.
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), last) << "the disabled box is passed over";
    EXPECT_EQ(second->count(), 0) << "Enter added nothing to the list";
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(saved, 1) << "the last field's Enter runs the save";
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(accepted, 0) << "Enter never reached the default button";
}

TEST_F(EntryDialog, OnlyTheGivenFieldsMoveOn)
{
    new EnterMovesFocus(&dialog, {first});
    showAndFocus(second);
    // The second box is not in the given list, so Enter leaves the focus there, while the same key
    // in the first box moves it on.
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(EntryDialog, BoxesSelectTheirWholeTextOnFocus)
{
    selectAllOnFocus({last});
    showAndFocus(first);
    // Two Tabs are enough to go from the first to the last field, as the disabled one is skipped.
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QTest::keyClick(&dialog, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(last->selectedText(), "三");
    // Clears the selection so that the next check cannot pass on what Tab left behind. A line edit
    // selects its text by itself on Tab but not on mouse focus, so the second half depends on
    // selectAllOnFocus.
    last->deselect();
    first->setFocus(Qt::MouseFocusReason);
    last->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(last->selectedText(), "三");
}

TEST(StatusBar, PanelsCountFromOne)
{
    StatusBar bar;
    EXPECT_EQ(bar.addPanel(StatusBar::PanelStyle::Text, "操作员"), 1);
    EXPECT_EQ(bar.addPanel(), 2);
    const int date = bar.addPanel(StatusBar::PanelStyle::Date);
    const int time = bar.addPanel(StatusBar::PanelStyle::Time);
    // The clock is set after the panels exist, and they still show its moment: 8:07:06 reads
    // "08:07", without seconds.
    bar.setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)); });
    bar.setPanelText(2, "张三");
    EXPECT_EQ(bar.panelText(1), "操作员");
    EXPECT_EQ(bar.panelText(2), "张三");
    EXPECT_EQ(bar.panelText(date), "2024-03-05");
    EXPECT_EQ(bar.panelText(time), "08:07");
    // Four panels make 1 to 4 the valid numbers; 0 and 5 lie just outside.
    EXPECT_THROW(bar.panelText(0), std::out_of_range);
    EXPECT_THROW(bar.setPanelText(5, "x"), std::out_of_range);
}

} // namespace
