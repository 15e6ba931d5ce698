// The cut-off month box of the reminder selection: digits and Backspace only, every other key
// dropped without a word, while shortcuts keep working.
#include "ReceivablesFixture.h"

#include "receivables/reminders/frm催缴通知单打印New.h"

#include <QTest>

using ReminderMonthBoxTest = ReceivablesFixture;

TEST_F(ReminderMonthBoxTest, TheCutOffMonthTakesDigitsAndBackspaceAndDropsOtherKeysSilently)
{
    frm催缴通知单打印New screen;
    QLineEdit& box = *screen.Text1;
    box.clear();
    int returns = 0;
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++returns; });
    QTest::keyClicks(&box, QStringLiteral("2026-1a2 ./"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "202612");
    EXPECT_EQ(returns, 0);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "20261");
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box.selectedText(), "20261") << "Ctrl+A selects";
    EXPECT_TRUE(messages_.shown().empty());

    // The month range boxes have no filter.
    screen.Text2->clear();
    QTest::keyClicks(screen.Text2, QStringLiteral("2026-x"));
    EXPECT_EQ(screen.Text2->text(), "2026-x");
}
