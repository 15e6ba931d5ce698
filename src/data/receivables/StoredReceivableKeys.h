// The keys (household, item, month) of stored WYZJ rows among those a receivable writer is about
// to write on PostgreSQL, as compact keys: items and months numbered, so that a batch of tens of
// thousands of keys costs no text per key beyond what goes to the server.
#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class Db;

namespace data::receivables {

struct ReceivableKey {
    qint64 household = 0;
    int item = 0;                      // numbered by ReceivableKeyTexts
    int month = 0;
    friend bool operator==(const ReceivableKey&, const ReceivableKey&) = default;
};
inline size_t qHash(const ReceivableKey& k, size_t seed = 0) { return qHashMulti(seed, k.household, k.item, k.month); }

// Item and month texts numbered in the order they are met.
class ReceivableKeyTexts {
public:
    int item(const QString& text) { return number(items_, text); }
    int month(const QString& text) { return number(months_, text); }
    const QString& itemText(int n) const { return items_.texts[n]; }
    const QString& monthText(int n) const { return months_.texts[n]; }
    // The number of a text read back, or -1 when none was met.
    int knownItem(const QString& text) const { return items_.numbers.value(text, -1); }
    int knownMonth(const QString& text) const { return months_.numbers.value(text, -1); }
    // The quoted elements of a PostgreSQL array literal.
    const QString& quotedItem(int n) const { return items_.quoted[n]; }
    const QString& quotedMonth(int n) const { return months_.quoted[n]; }
    qsizetype items() const { return items_.texts.size(); }
    qsizetype months() const { return months_.texts.size(); }

private:
    struct Numbered {
        QHash<QString, int> numbers;
        QStringList texts;
        QStringList quoted;
    };
    static int number(Numbered& n, const QString& text);

    Numbered items_, months_;
};

// The stored keys among `keys`, read inside the caller's write batch. With `scanFirst`, months and
// items that hold no more stored rows than there are keys for the keys' lowest to highest
// household (a month not generated yet for them) are read from the index on month, item and
// household, one range each; otherwise, or when they hold more, each key is sought in the index on
// household, item and month. The result may hold stored keys beyond `keys`.
QSet<ReceivableKey> StoredReceivableKeys(Db& db, const ReceivableKeyTexts& texts, const std::vector<ReceivableKey>& keys,
                                         bool scanFirst);

} // namespace data::receivables
