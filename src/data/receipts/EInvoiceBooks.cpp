#include "data/receipts/EInvoiceBooks.h"

#include "platform/db/Db.h"

#include <QDate>

namespace data::receipts {

bool EnsureEInvoiceBook(Db& db, const QString& code, const QString& typeCode)
{
    // The key decides: a second writer of the code waits for the first and then adds nothing.
    return db.exec(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES (?, ?, ?)"
                                  " ON CONFLICT (入库单编号) DO NOTHING"),
                   {code, typeCode, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))})
        == 1;
}

} // namespace data::receipts
