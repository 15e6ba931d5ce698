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

// The array literal of the texts flagged, `quoted` giving each one's element.
QString arrayOf(const ReceivableKeyTexts& texts, const std::vector<bool>& flagged,
                const QString& (ReceivableKeyTexts::*quoted)(int) const)
{
    QString array(u'{');
    for (int n = 0; n < int(flagged.size()); ++n)
        if (flagged[size_t(n)]) {
            if (array.size() > 1) array += u',';
            array += (texts.*quoted)(n);
        }
    return array + u'}';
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
    std::vector<qint64> households;
    households.reserve(keys.size());
    std::vector<bool> itemUsed(size_t(texts.items())), monthUsed(size_t(texts.months()));
    for (const ReceivableKey& k : keys) {
        households.push_back(k.household);
        itemUsed[size_t(k.item)] = true;
        monthUsed[size_t(k.month)] = true;
    }
    const QString items = arrayOf(texts, itemUsed, &ReceivableKeyTexts::quotedItem);
    const QString months = arrayOf(texts, monthUsed, &ReceivableKeyTexts::quotedMonth);
    if (scanFirst) {
        // The months and items of the keys, each look-up its own in the month index (the limit
        // inside keeps the planner from joining the whole table), at most one row beyond the keys.
        const qint64 most = qint64(keys.size());
        ResultReader scan = db.read(
            "SELECT w.ZH_ID, w.ZJ_LX, w.ZJ_CNY FROM unnest(CAST(? AS text[])) AS m(month) CROSS JOIN "
            "unnest(CAST(? AS text[])) AS i(item) CROSS JOIN LATERAL (SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ "
            "WHERE ZJ_CNY = m.month AND ZJ_LX = i.item LIMIT ?) AS w LIMIT ?",
            {months, items, most + 1, most + 1});
        qsizetype rows = 0;
        keysTake(scan, texts, stored, &rows);
        if (rows <= most) return stored;
        stored.clear();
    }
    // Each household sought once in the index on household, item and month, with every item and
    // month of the keys: one index look-up per key without a statement's step of its own, when the
    // households share their items and months (a run's debtors do). Whatever the statistics know of
    // the months being written, the look-up by household keeps the planner off the month index,
    // which the run's own rows fill.
    std::sort(households.begin(), households.end());
    households.erase(std::unique(households.begin(), households.end()), households.end());
    const auto used = [](const std::vector<bool>& flags) { return std::count(flags.begin(), flags.end(), true); };
    if (qint64(households.size()) * used(itemUsed) * used(monthUsed) <= 2 * qint64(keys.size())) {
        QString ids(u'{');
        ids.reserve(qsizetype(households.size()) * 8);
        for (const qint64 h : households) {
            if (ids.size() > 1) ids += u',';
            ids += QString::number(h);
        }
        ResultReader byHousehold = db.read(
            "SELECT w.ZH_ID, w.ZJ_LX, w.ZJ_CNY FROM unnest(CAST(? AS bigint[])) AS h(household) CROSS JOIN LATERAL "
            "(SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ WHERE ZH_ID = h.household AND ZJ_LX = ANY(CAST(? AS text[])) "
            "AND ZJ_CNY = ANY(CAST(? AS text[]))) AS w",
            {ids + u'}', items, months});
        keysTake(byHousehold, texts, stored);
        return stored;
    }
    // Households of scattered items and months: the keys as three arrays, each sought on its own.
    QString keyHouseholds(u'{'), keyItems(u'{'), keyMonths(u'{');
    keyHouseholds.reserve(qsizetype(keys.size()) * 8);
    keyItems.reserve(qsizetype(keys.size()) * 6);
    keyMonths.reserve(qsizetype(keys.size()) * 9);
    for (const ReceivableKey& k : keys) {
        if (keyHouseholds.size() > 1) {
            keyHouseholds += u',';
            keyItems += u',';
            keyMonths += u',';
        }
        keyHouseholds += QString::number(k.household);
        keyItems += texts.quotedItem(k.item);
        keyMonths += texts.quotedMonth(k.month);
    }
    ResultReader k = db.read(
        "SELECT w.ZH_ID, w.ZJ_LX, w.ZJ_CNY FROM unnest(CAST(? AS bigint[]), CAST(? AS text[]), CAST(? AS text[])) "
        "AS k(household, item, month) CROSS JOIN LATERAL (SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ "
        "WHERE ZH_ID = k.household AND ZJ_LX = k.item AND ZJ_CNY = k.month LIMIT 1) AS w",
        {keyHouseholds + u'}', keyItems + u'}', keyMonths + u'}'});
    keysTake(k, texts, stored);
    return stored;
}

} // namespace data::receivables
