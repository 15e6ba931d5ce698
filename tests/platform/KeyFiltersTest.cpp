/*
 * Checks the key filters first as plain functions and then attached to a QLineEdit. A filter takes
 * a character code and the text already in the box, and returns the code to keep it or 0 to
 * swallow it, in some cases with a message. Once attached, the decimal and integer filters judge
 * each typed or committed character in turn, while editing keys and shortcuts reach the box
 * untouched. MessageScript holds the messages, which the tests compare in order.
 */
#include "platform/KeyFilters.h"
#include "platform/Messages.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kDigitsAndPoint = QStringLiteral("只能输入数字和小数点");
const QString kPointExists = QStringLiteral("小数点已经存在");
const QString kDigitsOnly = QStringLiteral("只能输入数字");

} // namespace

TEST(KeyFilters, KeepOrSwallowEachKeyWithItsMessage)
{
    using Filter = int (*)(int, const QString&);
    // `text` is what the box holds before the key, which matters for the decimal point: on "125"
    // it is kept, on "12.5" it is refused as a second one. An empty `message` means that none may
    // be shown.
    struct Case { Filter filter; int key; const char* text; int result; QString message; };
    // Backspace (8) passes all three filters. Enter (13) passes the decimal and integer ones, but
    // DigitKeyFilter swallows it, and it refuses without a message. The minus sign is not checked
    // for position or number: "-1-" still takes another. Full-width digits are refused although
    // Unicode counts them as digits.
    const Case cases[] = {
        {DecimalKeyFilter, '0', "", '0', {}},
        {DecimalKeyFilter, '9', "12", '9', {}},
        {DecimalKeyFilter, 8, "12.5", 8, {}},
        {DecimalKeyFilter, 13, "12.5", 13, {}},
        {DecimalKeyFilter, '-', "-1-", '-', {}},
        {DecimalKeyFilter, '.', "125", '.', {}},
        {DecimalKeyFilter, '.', "12.5", 0, kPointExists},
        {DecimalKeyFilter, '.', ".", 0, kPointExists},
        {DecimalKeyFilter, 'a', "", 0, kDigitsAndPoint},
        {DecimalKeyFilter, ',', "1", 0, kDigitsAndPoint},
        {DecimalKeyFilter, ' ', "1", 0, kDigitsAndPoint},
        {DecimalKeyFilter, 0xFF10, "", 0, kDigitsAndPoint}, // full-width ０
        {DecimalKeyFilter, 22, "", 0, kDigitsAndPoint},     // Ctrl+V, as a Windows key press sees it
        {IntegerKeyFilter, '5', "", '5', {}},
        {IntegerKeyFilter, 8, "", 8, {}},
        {IntegerKeyFilter, 13, "", 13, {}},
        {IntegerKeyFilter, '-', "", '-', {}},
        {IntegerKeyFilter, '.', "", 0, kDigitsOnly},
        {IntegerKeyFilter, 'x', "", 0, kDigitsOnly},
        {DigitKeyFilter, '0', "", '0', {}},
        {DigitKeyFilter, '9', "2026", '9', {}},
        {DigitKeyFilter, 8, "2026", 8, {}},
        {DigitKeyFilter, 13, "202612", 0, {}},
        {DigitKeyFilter, '-', "", 0, {}},
        {DigitKeyFilter, '.', "", 0, {}},
        {DigitKeyFilter, 'x', "", 0, {}},
        {DigitKeyFilter, 0xFF11, "", 0, {}}, // full-width １
    };
    for (const Case& c : cases) {
        // A new script for each case, so a message cannot be counted against the next one.
        MessageScript script;
        EXPECT_EQ(c.filter(c.key, QString::fromUtf8(c.text)), c.result) << c.key << " on " << c.text;
        // Stops the test if the message is missing, because the lines below read element 0.
        ASSERT_EQ(script.shown().size(), c.message.isEmpty() ? 0u : 1u) << c.key;
        if (c.message.isEmpty()) continue;
        EXPECT_EQ(script.shown()[0].text, c.message);
        EXPECT_EQ(script.shown()[0].style, vb::vbOKOnly); // OK button, no icon
        EXPECT_EQ(script.shown()[0].title, AppTitle());
    }
}

TEST(KeyFilters, AttachedToABoxFilterTypedCharactersOnly)
{
    MessageScript script;
    QLineEdit amount;
    attachDecimalKeyFilter(amount);
    // The 'a' and the second point are refused, each with its own message, and typing goes on
    // after them: 1, 2, '.', 3 and 4 remain.
    QTest::keyClicks(&amount, QStringLiteral("1a2.3.4"));
    EXPECT_EQ(amount.text(), QStringLiteral("12.34"));
    EXPECT_EQ(script.texts(), QStringList({kDigitsAndPoint, kPointExists}));

    // Keys that type no character are the box's own business.
    script.clear();
    // Left puts the cursor before the 4 and Delete removes it, giving "12.3". End and Backspace
    // then take the 3.
    QTest::keyClick(&amount, Qt::Key_Left);
    QTest::keyClick(&amount, Qt::Key_Delete);
    QTest::keyClick(&amount, Qt::Key_Home);
    QTest::keyClick(&amount, Qt::Key_Tab);
    QTest::keyClick(&amount, Qt::Key_Escape);
    EXPECT_EQ(amount.text(), QStringLiteral("12.3"));
    QTest::keyClick(&amount, Qt::Key_End);
    QTest::keyClick(&amount, Qt::Key_Backspace);
    EXPECT_EQ(amount.text(), QStringLiteral("12."));
    EXPECT_TRUE(script.shown().empty());

    // Return must pass through the filter to the box, or its returnPressed signal would be lost.
    int returns = 0;
    QObject::connect(&amount, &QLineEdit::returnPressed, [&] { ++returns; });
    QTest::keyClick(&amount, Qt::Key_Return);
    EXPECT_EQ(returns, 1);

    QLineEdit count;
    attachIntegerKeyFilter(count);
    // The point and the 'x' are refused with the same message, hence two equal entries; "-125" is
    // left.
    QTest::keyClicks(&count, QStringLiteral("-12.5x"));
    EXPECT_EQ(count.text(), QStringLiteral("-125"));
    EXPECT_EQ(script.texts(), QStringList({kDigitsOnly, kDigitsOnly}));

    // Shortcuts type nothing: they select, copy and paste as in any box, without a message.
    script.clear();
    QTest::keyClick(&count, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(count.selectedText(), QStringLiteral("-125"));
    QTest::keyClick(&count, Qt::Key_C, Qt::ControlModifier);
    // End drops the selection and moves to the end of the text, so the paste appends instead of
    // replacing what was selected.
    QTest::keyClick(&count, Qt::Key_End);
    QTest::keyClick(&count, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(count.text(), QStringLiteral("-125-125"));
    EXPECT_TRUE(script.shown().empty());
}

// A commit delivers several characters in one event and without key presses, so it has to be
// filtered character by character. In "2元.3" the 元 is refused as no digit and the point because
// "1.5" has one, while 2 and 3 are inserted.
TEST(KeyFilters, InputMethodTextIsFilteredToo)
{
    MessageScript script;
    QLineEdit amount;
    attachDecimalKeyFilter(amount);
    amount.setText(QStringLiteral("1.5"));
    amount.setCursorPosition(3);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("2元.3"));
    QCoreApplication::sendEvent(&amount, &commit);
    EXPECT_EQ(amount.text(), QStringLiteral("1.523"));
    EXPECT_EQ(script.texts(), QStringList({kDigitsAndPoint, kPointExists}));
}
