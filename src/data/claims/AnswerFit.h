// What of an outside party's answer a bounded column cannot keep. Such an answer is recorded whole
// on its claim and listed, never cut to fit.
#pragma once
#include <QString>
#include <utility>
#include <vector>

namespace data::claims {

// Each field (its name, its value) longer than `width`, named with its value and `table`, whose
// columns hold `width` characters; empty when all fit.
QString FieldsNotFitting(const QString& table, int width, const std::vector<std::pair<QString, QString>>& fields);

} // namespace data::claims
