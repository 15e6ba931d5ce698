/*
 * Checks answer fields against one shared width and gathers every misfit into one message.
 */
#include "data/claims/AnswerFit.h"

#include <QStringList>

namespace data::claims {

QString FieldsNotFitting(const QString& table, int width, const std::vector<std::pair<QString, QString>>& fields)
{
    QStringList out;
    // Length counts UTF-16 units, so a character beyond the BMP counts twice; exactly `width`
    // still fits.
    for (const auto& [what, value] : fields)
        if (value.size() > width) out << QStringLiteral("%1“%2”超出%3可存的%4位").arg(what, value, table).arg(width);
    return out.join(QStringLiteral("；"));
}

} // namespace data::claims
