#include "data/receivables/StoredReceivableKeys.h"

#include "platform/db/Db.h"

#include <algorithm>

namespace data::receivables {

namespace {

// An element of a PostgreSQL array literal: quoted, its quotes and backslashes escaped.
QString keysArrayText(const QString& text)
{
    QString quoted(u'"');
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// Adds the key of each row read (household, item, month) whose item and month were met.
void keysTake(ResultReader& r, const ReceivableKeyTexts& texts, QSet<ReceivableKey>& out, qsizetype* rows = nullptr)
{
    while (r.next()) {
        if (rows) ++*rows;
        const int item = texts.knownItem(r.text(1));
        const int month = texts.knownMonth(r.text(2));
        if (item >= 0 && month >= 0) out.insert({r.value(0).toLongLong(), item, month});
    }
}

} // namespace

int ReceivableKeyTexts::number(Numbered& n, const QString& text)
{
    const auto found = n.numbers.constFind(text);
    if (found != n.numbers.constEnd()) return *found;
    n.texts << text;
    n.quoted << keysArrayText(text);
    return *n.numbers.insert(text, int(n.texts.size() - 1));
}

QSet<ReceivableKey> StoredReceivableKeys(Db& db, const ReceivableKeyTexts& texts, const std::vector<ReceivableKey>& keys,
                                         bool scanFirst)
{
    QSet<ReceivableKey> stored;
    if (keys.empty()) return stored;
    if (scanFirst) {
        // The months and items of the keys, each a range of the month index over the keys' lowest
        // to highest household (the limit inside keeps the planner from joining the whole table),
        // at most one row beyond the keys: a run's rows before these households lie outside it.
        std::vector<bool> itemUsed(size_t(texts.items())), monthUsed(size_t(texts.months()));
        qint64 lowest = keys.front().household, highest = lowest;
        for (const ReceivableKey& k : keys) {
            itemUsed[size_t(k.item)] = true;
            monthUsed[size_t(k.month)] = true;
            lowest = std::min(lowest, k.household);
            highest = std::max(highest, k.household);
        }
        QString items(u'{'), months(u'{');
        for (int i = 0; i < int(itemUsed.size()); ++i)
            if (itemUsed[size_t(i)]) items += (items.size() > 1 ? QStringLiteral(",") : QString()) + texts.quotedItem(i);
        for (int m = 0; m < int(monthUsed.size()); ++m)
            if (monthUsed[size_t(m)]) months += (months.size() > 1 ? QStringLiteral(",") : QString()) + texts.quotedMonth(m);
        const qint64 most = qint64(keys.size());
        ResultReader scan = db.read(
            "SELECT w.ZH_ID, w.ZJ_LX, w.ZJ_CNY FROM unnest(CAST(? AS text[])) AS m(month) CROSS JOIN "
            "unnest(CAST(? AS text[])) AS i(item) CROSS JOIN LATERAL (SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ "
            "WHERE ZJ_CNY = m.month AND ZJ_LX = i.item AND ZH_ID BETWEEN ? AND ? LIMIT ?) AS w LIMIT ?",
            {months + u'}', items + u'}', lowest, highest, most + 1, most + 1});
        qsizetype rows = 0;
        keysTake(scan, texts, stored, &rows);
        if (rows <= most) return stored;
        stored.clear();
    }
    // The keys as three arrays, each sought on its own (a lateral look-up of one row) in the index
    // on household, item and month, whatever the statistics know of the months being written: a
    // join of the arrays let the planner scan the month index instead, reading every row of the
    // months before (merging) or every row the run had written so far.
    QString households, items, months;
    households.reserve(qsizetype(keys.size()) * 8);
    items.reserve(qsizetype(keys.size()) * 6);
    months.reserve(qsizetype(keys.size()) * 9);
    households += u'{';
    items += u'{';
    months += u'{';
    for (const ReceivableKey& k : keys) {
        if (households.size() > 1) {
            households += u',';
            items += u',';
            months += u',';
        }
        households += QString::number(k.household);
        items += texts.quotedItem(k.item);
        months += texts.quotedMonth(k.month);
    }
    ResultReader k = db.read(
        "SELECT w.ZH_ID, w.ZJ_LX, w.ZJ_CNY FROM unnest(CAST(? AS bigint[]), CAST(? AS text[]), CAST(? AS text[])) "
        "AS k(household, item, month) CROSS JOIN LATERAL (SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ "
        "WHERE ZH_ID = k.household AND ZJ_LX = k.item AND ZJ_CNY = k.month LIMIT 1) AS w",
        {households + u'}', items + u'}', months + u'}'});
    keysTake(k, texts, stored);
    return stored;
}

} // namespace data::receivables
