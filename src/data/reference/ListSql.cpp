#include "data/reference/ListSql.h"

namespace data::reference {

QString OrderByList(const QString& idColumn, const QString& codeColumn, ListOrder order)
{
    switch (order) {
    case ListOrder::ById:
        return idColumn;
    case ListOrder::ByCode:
        return codeColumn;
    case ListOrder::ByCodeLength:
        break;
    }
    return "length(" + codeColumn + "), " + codeColumn;
}

QString NotEndedCondition(const QString& qualifier)
{
    const QString column = qualifier.isEmpty() ? QStringLiteral("终止日期") : qualifier + ".终止日期";
    return "COALESCE(" + column + ", '') = ''";
}

QString Placeholders(qsizetype count)
{
    QString s;
    for (qsizetype i = 0; i < count; ++i) s += i ? ", ?" : "?";
    return s;
}

QString LikeContainsPattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    return u'%' + escaped + u'%';
}

} // namespace data::reference
