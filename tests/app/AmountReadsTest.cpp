// Every amount read back from the database goes through platform/db/Amounts.h, which names the
// table and column of a value that is not an amount. A direct Money::fromVariant (whose nullopt a
// caller could turn into a silent 0), or a local reader of a database value returning Money that
// does not go through Amounts.h, fails here with its file and line.
#include "SourceTree.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The amount helpers themselves: Money, Amounts.h, and the reports' exact sums (whole
// ten-thousandths summed as integers in SQL, never text).
const QStringList kAmountHelpers{QStringLiteral("src/platform/Money."), QStringLiteral("src/platform/db/Amounts."),
                                 QStringLiteral("src/reports/frame/ReportSql.")};

int AmountReadLine(const QString& text, qsizetype at) { return int(text.left(at).count(u'\n')) + 1; }

bool AmountReadInComment(const QString& text, qsizetype at)
{
    const qsizetype lineStart = text.lastIndexOf(u'\n', at) + 1;
    const QString lead = text.mid(lineStart, at - lineStart).trimmed();
    return lead.startsWith(QStringLiteral("//")) || lead.startsWith(u'*') || lead.contains(QStringLiteral("//"));
}

// The text from the brace at `open` to its match.
QString AmountReadBody(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'{') ++depth;
        if (text[i] == u'}' && --depth == 0) return text.mid(open, i - open + 1);
    }
    return text.mid(open);
}

// "line: what" for each amount read of the text that bypasses Amounts.h.
QStringList AmountReadViolations(const QString& text)
{
    QStringList found;
    static const QRegularExpression direct(QStringLiteral(R"(\bMoney::fromVariant\s*\()"));
    for (auto it = direct.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!AmountReadInComment(text, m.capturedStart())) found << QStringLiteral("%1: Money::fromVariant").arg(AmountReadLine(text, m.capturedStart()));
    }
    // A function returning Money from a database value: a QVariant, a Row or a ResultReader.
    static const QRegularExpression reader(
        QStringLiteral(R"((?:std::optional<\s*Money\s*>|\bMoney)\s+(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?\{)"));
    static const QRegularExpression databaseValue(QStringLiteral(R"(\b(QVariant|Row|ResultReader)\s*&)"));
    for (auto it = reader.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (AmountReadInComment(text, m.capturedStart()) || !databaseValue.match(m.captured(2)).hasMatch()) continue;
        const QString body = AmountReadBody(text, m.capturedEnd() - 1);
        if (body.contains(QStringLiteral("AmountOrZero(")) || body.contains(QStringLiteral("OptionalAmount("))) continue;
        found << QStringLiteral("%1: local money reader %2").arg(AmountReadLine(text, m.capturedStart())).arg(m.captured(1));
    }
    return found;
}

} // namespace

TEST(AmountReadsTest, FindsReadsBypassingTheAmountHelpers)
{
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"const Money m = Money::fromVariant(r.value(\"ZJ_JE\")).value_or(Money());", {"1: Money::fromVariant"}},
        {"x = 1;\n    row.debit = Money::fromVariant(r.value(7));", {"2: Money::fromVariant"}},
        {"// Money::fromVariant(v) would read 'abc' as none\nint a;", {}},
        {"Money allocMoney(const Row& r, const QString& column) { return Decimal(r.value(column)).toMoney(); }",
         {"1: local money reader allocMoney"}},
        {"std::optional<Money> orsMoney(const QVariant& v)\n{\n    return v.isNull() ? std::nullopt : parse(v);\n}",
         {"1: local money reader orsMoney"}},
        {"Money linkMoney(const Row& r, const QString& column) { return AmountOrZero(r, \"T\", column); }", {}},
        {"Money cellValue(const ComprehensiveRow& r, int column) { return r.cells[column]; }", {}},
        {"std::optional<Money> typed(const QString& text) { return Money::parse(text); }", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(AmountReadViolations(QString::fromUtf8(c.text)), c.found) << c.text;
}

TEST(AmountReadsTest, EveryAmountReadGoesThroughTheAmountHelpers)
{
    QStringList violations;
    for (const QString& file : SourceFiles()) {
        if (std::any_of(kAmountHelpers.begin(), kAmountHelpers.end(), [&](const QString& h) { return file.startsWith(h); }))
            continue;
        for (const QString& v : AmountReadViolations(ReadSource(file))) violations << file + u':' + v;
    }
    EXPECT_TRUE(violations.isEmpty()) << violations.join(u'\n').toStdString();
}
