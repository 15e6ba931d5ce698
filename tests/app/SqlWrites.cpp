#include "SqlWrites.h"

#include "SourceTree.h"

#include <QRegularExpression>
#include <optional>

namespace sqlwrites {

namespace {

// The position after the string literal opening at pos.
qsizetype SkipString(const QString& text, qsizetype pos)
{
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        if (text[i] == u'\\') ++i;
        else if (text[i] == u'"') return i + 1;
    }
    return text.size();
}

// A C++ postfix expression from pos: names, ".", "->", "::" and bracketed parts ("kind.table",
// "ElementTableName(t)", "table()").
QString ReadExpression(const QString& text, qsizetype pos)
{
    qsizetype i = pos;
    int depth = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'"' && depth > 0) {
            i = SkipString(text, i);
            continue;
        }
        if (c == u'-' && text.mid(i, 2) == QStringLiteral("->")) {
            i += 2;
            continue;
        }
        if (c == u'(' || c == u'[') ++depth;
        else if (c == u')' || c == u']') {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && !c.isLetterOrNumber() && c != u'_' && c != u'.' && c != u':') break;
        ++i;
    }
    return text.mid(pos, i - pos).trimmed();
}

// The arguments of the call whose "(" is at open, split at its own commas.
QStringList CallArguments(const QString& text, qsizetype open)
{
    QStringList args;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            i = SkipString(text, i) - 1;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if ((c == u')' || c == u']' || c == u'}') && depth-- == 0) {
            args << text.mid(start, i - start).trimmed();
            break;
        } else if (c == u',' && depth == 0) {
            args << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return args;
}

// The argument that fills placeholder %n of a string at pos: the .arg calls that follow it, one
// argument per placeholder in order ("…%1…%2").arg(a, b) or ("…").arg(a).arg(b).
QString PlaceholderArgument(const QString& text, qsizetype pos, int n)
{
    static const QRegularExpression argCall(QStringLiteral(R"re(\.arg\s*\()re"));
    int first = 1;
    for (auto m = argCall.match(text, pos); m.hasMatch(); m = argCall.match(text, m.capturedEnd())) {
        const QStringList args = CallArguments(text, m.capturedEnd() - 1);
        if (n < first + args.size()) return args.value(n - first);
        first += int(args.size());
    }
    return {};
}

// The table named at pos, right after a write or CREATE keyword: a name spelt out (bare or quoted as
// "…", […] or `…`), a placeholder filled by .arg, or a string joined with an expression
// ("INSERT INTO " + table). A name that a placeholder or a joined expression completes ("WY%1",
// "WY" + suffix) is named at run time by that expression.
std::optional<TableWrite> TargetAt(const QString& text, qsizetype pos)
{
    constexpr auto anchored = QRegularExpression::AnchorAtOffsetMatchOption;
    static const QRegularExpression name(QStringLiteral(R"re((?:\\"|"(?!\s*\)?\s*\+)|\[|`)?([^\s(,;"'\\)%\[\]`]*)(?:\\"|"(?!\s*\)?\s*\+)|\]|`)?)re"));
    static const QRegularExpression placeholder(QStringLiteral(R"re(%(\d))re"));
    static const QRegularExpression joined(QStringLiteral(R"re("\s*\)?\s*\+\s*)re"));
    TableWrite w;
    w.line = LineAt(text, pos);
    const auto n = name.match(text, pos, QRegularExpression::NormalMatch, anchored);
    const qsizetype after = n.hasMatch() ? n.capturedEnd() : pos;
    if (const auto p = placeholder.match(text, after, QRegularExpression::NormalMatch, anchored); p.hasMatch()) {
        w.expression = PlaceholderArgument(text, pos, p.captured(1).toInt());
    } else if (const auto j = joined.match(text, after, QRegularExpression::NormalMatch, anchored); j.hasMatch()) {
        w.expression = ReadExpression(text, j.capturedEnd());
    } else if (n.hasMatch()) {
        w.table = n.captured(1);
    }
    if (w.table.isEmpty() && w.expression.isEmpty()) return std::nullopt;
    return w;
}

// What may stand between two words of a statement: blanks, escaped ones ("\t"), SQL comments
// ("/**/", "-- …\n"), and the end of one literal and the start of the next ("UPDATE " "WYZJ SET").
const QString kGap = QStringLiteral(R"re((?:\s|\\[tnrfv]|"\s*"|/\*(?:(?!\*/)[\s\S])*\*/|--[^"\n]*\\n)+)re");

} // namespace

// The writes of a source text, outside comments: INSERT (with OR REPLACE and the other conflict
// clauses), REPLACE, MERGE, UPDATE, DELETE, TRUNCATE and DROP TABLE statements (an upsert's
// "DO UPDATE", a lock's "FOR UPDATE", a trigger's "UPDATE OF" and "BEFORE UPDATE ON" and a MERGE's
// "THEN UPDATE" are not writes of their own),
// bulk inserts and Db's dropTableIfExists.
std::vector<TableWrite> TableWrites(const QString& text)
{
    static const QRegularExpression statement(
        QStringLiteral(R"re((?<![\w])(?<!DO\s)(?<!FOR\s)(?<!THEN\s)(?<!BEFORE\s)(?<!AFTER\s)(?:INSERT(?:%1OR%1\w+)?%1INTO|REPLACE%1INTO|MERGE%1INTO)re"
                       R"re(|UPDATE(?!%1OF\b)(?:%1OR%1\w+)?(?:%1ONLY\b)?|DELETE%1FROM(?:%1ONLY\b)?)re"
                       R"re(|TRUNCATE(?:%1TABLE)?(?:%1ONLY\b)?|DROP%1TABLE(?:%1IF%1EXISTS)?)(?:%1|(?=\\?"\w|\[|`)))re")
            .arg(kGap),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression call(QStringLiteral(R"re((?:\.|->)(?:insertRows(?:Returning)?|copyRows|bindRows|dropTableIfExists)\s*\(\s*)re"));
    static const QRegularExpression literalArgument(
        QStringLiteral(R"re((?:QStringLiteral\(\s*)?"([^"]+)"\s*\)?\s*[,)])re"));
    std::vector<TableWrite> found;
    for (auto it = statement.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (InComment(text, m.capturedStart())) continue;
        if (auto w = TargetAt(text, m.capturedEnd())) {
            w->at = m.capturedStart();
            w->inLiteral = true;
            found.push_back(*w);
        }
    }
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (InComment(text, m.capturedStart())) continue;
        TableWrite w;
        w.line = LineAt(text, m.capturedStart());
        w.at = m.capturedStart();
        const auto literal = literalArgument.match(text, m.capturedEnd(), QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchorAtOffsetMatchOption);
        if (literal.hasMatch()) w.table = literal.captured(1);
        else w.expression = ReadExpression(text, m.capturedEnd());
        found.push_back(w);
    }
    std::stable_sort(found.begin(), found.end(), [](const TableWrite& a, const TableWrite& b) { return a.line < b.line; });
    return found;
}

// The name a constant of the text holds when its whole value is one literal:
// const QString kReadings = QStringLiteral("单元抄表信息");
QString ConstantValue(const QString& name, const QString& text)
{
    static const QRegularExpression identifier(QStringLiteral(R"re(^\w+$)re"));
    if (!identifier.match(name).hasMatch()) return {};
    const QRegularExpression definition(
        QStringLiteral(R"re((?<![\w.>])%1\s*[={(]\s*(?:QStringLiteral\(\s*"([^"]+)"\s*\)|"([^"]+)")\s*[;,}])re")
            .arg(QRegularExpression::escape(name)));
    const auto m = definition.match(text);
    return m.hasMatch() ? m.captured(1) + m.captured(2) : QString();
}

// The work tables a text creates for its own run: every CREATE TEMPORARY TABLE, and a CREATE
// TABLE under a name made at run time (a print table named per run). By name where a constant
// holds it, else by the expression.
QSet<QString> WorkTables(const QString& text)
{
    static const QRegularExpression create(
        QStringLiteral(R"re((?<![\w])CREATE%1(TEMP(?:ORARY)?%1)?TABLE%1(?:IF%1NOT%1EXISTS%1)?)re").arg(kGap),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> tables;
    for (auto it = create.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const auto w = TargetAt(text, m.capturedEnd());
        if (!w || InComment(text, m.capturedStart())) continue;
        const bool temporary = !m.captured(1).isEmpty();
        const QString constant = w->expression.isEmpty() ? QString() : ConstantValue(w->expression, text);
        if (!w->table.isEmpty()) {
            if (temporary) tables.insert(w->table);
        } else if (!constant.isEmpty()) {
            if (temporary) tables.insert(constant);
        } else {
            tables.insert(w->expression);
        }
    }
    return tables;
}

QString StatementAt(const QString& text, qsizetype at, bool inLiteral)
{
    int depth = 0;
    qsizetype i = at;
    // A statement's keyword stands in a literal: the code resumes after its close.
    if (inLiteral) i = SkipString(text, i - 1);
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            i = SkipString(text, i) - 1;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth < 0) break;
        } else if (c == u';' && depth <= 0) {
            break;
        }
    }
    return text.mid(at, i - at);
}

} // namespace sqlwrites
