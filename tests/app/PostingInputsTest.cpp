// What reaches the database is never read back from a control: the data layer and the postings
// take typed values (drafts, payments, lines), which the screens fill where the user types.
// A control type, a grid cell read or a leading-number reader there fails with its file and line.
#include "SourceTree.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The postings outside the data layer: each builds and writes a collection from typed values.
const QStringList kPostingFiles{
    QStringLiteral("src/collection/posting/PostCollection."),
    QStringLiteral("src/collection/majorowner/MajorOwnerCollection."),
    QStringLiteral("src/collection/online/OrderPosting."),
    QStringLiteral("src/collection/online/OrderReceiptSaves."),
    QStringLiteral("src/collection/daily_closing/SettlementPosting."),
    QStringLiteral("src/receipts/exchange/NewReceiptStore."),
};

bool HoldsPostings(const QString& file)
{
    if (file.startsWith(QStringLiteral("src/data/"))) return true;
    for (const QString& prefix : kPostingFiles)
        if (file.startsWith(prefix)) return true;
    return false;
}

// "line: what" for each reach into a control.
QStringList ControlReads(const QString& text)
{
    static const QRegularExpression reach(QStringLiteral(
        R"re(#include\s+"platform/(?:FlexGrid|ListControls|GridHelpers|KeyedTree)\.h")re"
        R"re(|\b(?:FlexGrid|ComboBox|TextBox|ListBox|CheckBox|QLineEdit|QComboBox)\b)re"
        R"re(|\bTextMatrix\s*\(|\bvbVal\w*\s*\(|->text\s*\(\s*\))re"));
    QStringList found;
    for (auto it = reach.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!InComment(text, m.capturedStart())) found << QStringLiteral("%1: %2").arg(LineAt(text, m.capturedStart())).arg(m.captured());
    }
    return found;
}

} // namespace

TEST(PostingInputsTest, FindsReadsOfControls)
{
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"#include \"platform/FlexGrid.h\"\nvoid Post(const FlexGrid& g);",
         {"1: #include \"platform/FlexGrid.h\"", "2: FlexGrid"}},
        {"Money m = vbValMoney(grid.TextMatrix(r, 5));", {"1: vbValMoney(", "1: TextMatrix("}},
        {"const QString payer = w.Text2[0]->text();", {"1: ->text()"}},
        {"// the grid's FlexGrid cells are shown from the draft\nMoney total = draft.amount();", {}},
        {"QString text = line.text; Money amount = line.amount;", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ControlReads(QString::fromUtf8(c.text)), c.found) << c.text;
}

TEST(PostingInputsTest, PostingsTakeTypedValuesOnly)
{
    for (const QString& file : SourceFiles()) {
        if (!HoldsPostings(file)) continue;
        for (const QString& f : ControlReads(ReadSource(file)))
            ADD_FAILURE() << file.toStdString() << ":" << f.toStdString()
                          << ": postings and the data layer take typed values, never a control";
    }
}
