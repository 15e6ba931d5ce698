/*
 * Parses a selection formula by recursive descent and writes it out as an SQL condition. An
 * expression is a chain of terms joined by AND, and a bracketed term holds an expression again;
 * all methods advance the one cursor pos_. Column names go into the SQL text, while dates are
 * appended to the values in the order of their question marks, an order binding relies on. Text
 * that does not fit the grammar ends in ReportError.
 */
#include "platform/report/SelectionFormula.h"

#include <QDate>
#include <QRegularExpression>

namespace {

class FormulaParser {
public:
    explicit FormulaParser(const QString& text) : text_(text) {}

    SelectionCondition parse()
    {
        SelectionCondition out;
        skipBlanks();
        if (atEnd()) return out;
        out.sql = expression(out.params);
        skipBlanks();
        // The expression ends quietly at whatever it cannot continue with, such as an OR after a
        // complete term; that remainder is refused here, not dropped.
        if (!atEnd()) refuse();
        return out;
    }

private:
    [[noreturn]] void refuse() const
    {
        throw ReportError(QStringLiteral("选择公式不能识别：") + text_);
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    void skipBlanks()
    {
        while (!atEnd() && text_[pos_].isSpace()) ++pos_;
    }
    // The keyword at the current place, as a whole word; consumed when found.
    bool keyword(const QString& word)
    {
        skipBlanks();
        if (text_.mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
        const int after = pos_ + int(word.size());
        // Without this check the start of a longer word would pass, as NOT in NOTE.
        if (after < text_.size() && (text_[after].isLetterOrNumber() || text_[after] == u'_')) return false;
        pos_ = after;
        return true;
    }
    void expect(QChar c)
    {
        skipBlanks();
        if (atEnd() || text_[pos_] != c) refuse();
        ++pos_;
    }
    QString field()
    {
        skipBlanks();
        static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z0-9_\\x{4e00}-\\x{9fff}]+)\\.([A-Za-z0-9_\\x{4e00}-\\x{9fff}]+)\\}"));
        // Anchored at pos_, since a free search would skip text to reach a later field.
        const auto m = pattern.match(text_, pos_, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) refuse();
        pos_ = int(m.capturedEnd());
        return m.captured(1) + u'.' + m.captured(2);
    }
    QDate date()
    {
        if (!keyword(QStringLiteral("DATE"))) refuse();
        expect(u'(');
        int parts[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) expect(u',');
            skipBlanks();
            const int start = pos_;
            while (!atEnd() && text_[pos_].isDigit()) ++pos_;
            if (pos_ == start) refuse();
            parts[i] = text_.mid(start, pos_ - start).toInt();
        }
        expect(u')');
        // A number too large for int has become 0, which is no valid year, month or day.
        const QDate d(parts[0], parts[1], parts[2]);
        if (!d.isValid()) refuse();
        return d;
    }
    QString expression(QVariantList& params)
    {
        QString sql = term(params);
        while (keyword(QStringLiteral("AND"))) sql += QStringLiteral(" AND ") + term(params);
        return sql;
    }
    QString term(QVariantList& params)
    {
        // NOT takes a single term: NOT x AND y becomes NOT (x) AND y.
        if (keyword(QStringLiteral("NOT"))) return QStringLiteral("NOT (") + term(params) + u')';
        if (keyword(QStringLiteral("ISNULL"))) {
            expect(u'(');
            const QString f = field();
            expect(u')');
            return u'(' + f + QStringLiteral(" IS NULL)");
        }
        skipBlanks();
        if (!atEnd() && text_[pos_] == u'(') {
            ++pos_;
            const QString inner = expression(params);
            expect(u')');
            return u'(' + inner + u')';
        }
        const QString f = field();
        if (!keyword(QStringLiteral("IN"))) refuse();
        const QDate from = date();
        if (!keyword(QStringLiteral("TO"))) refuse();
        const QDate to = date();
        // The upper bound is the day after, compared with <, so DATE(2024,1,1) TO DATE(2024,1,31)
        // binds 2024-01-01 and 2024-02-01 and a text with a time on the 31st still matches.
        params << from.toString(QStringLiteral("yyyy-MM-dd")) << to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        return u'(' + f + QStringLiteral(" >= ? AND ") + f + QStringLiteral(" < ?)");
    }

    QString text_;
    int pos_ = 0;
};

} // namespace

SelectionCondition ParseSelectionFormula(const QString& formula) { return FormulaParser(formula).parse(); }
