// The searches of the front desk step through a list of texts (the office entries, the nodes of a
// payer tree) to the next one that contains a keyword.
#pragma once
#include <QStringList>

// The 1-based position of the first text at or after position `from` that contains `keyword`,
// compared exactly (letter case counts); 0 when none does. An empty text contains nothing, so an
// empty keyword matches every text that is not empty.
int NextContaining(const QStringList& texts, const QString& keyword, int from);
