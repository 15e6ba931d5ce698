/*
 * Answers the batch panel's questions in the order it asks them: which fixed-value types a
 * department can reach, which books of a type are open, and which receipts in those books can
 * still be handled. Types and books are found by joining issue records, issue lines, books and
 * receipt types, while receipts are read by book number alone. The book numbers
 * LoadFixedValueBooks returns are what LoadOpenFixedValueReceipts takes.
 */
#include "receipts/receipt_register/FixedValueBooks.h"

#include "data/reference/ListSql.h"
#include "platform/Money.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "receipts/exchange/ClaimedReceiptNodes.h"

#include <algorithm>

namespace receipt_register {

std::vector<FixedValueType> LoadFixedValueTypes(Db& db, const QString& deptCode)
{
    std::vector<FixedValueType> types;
    // The department code is bound twice, for its own records and for the sharing lookup. The
    // state of the books is not tested, so a type can be offered for which LoadFixedValueBooks
    // then finds nothing.
    for (const Row& r : db.query(
             QStringLiteral("SELECT 票据类型.票据类型 AS name, 票据类型.票据类型代号 AS code, 票据类型.面值 AS face FROM 票据领用记录"
                            " INNER JOIN 票据领用清单 ON 票据领用记录.票据领用记录编号 = 票据领用清单.领用记录编号"
                            " INNER JOIN 票据入库单 ON 票据领用清单.入库单编号 = 票据入库单.入库单编号"
                            " INNER JOIN 票据类型 ON 票据入库单.票据类型编号 = 票据类型.票据类型代号"
                            " WHERE 票据类型.定额 = 1 AND (票据领用记录.领用部门代号 = ? OR 票据领用记录.领用部门代号 IN"
                            " (SELECT TRIM(领用部门编号) FROM 票据共用设置 WHERE 共用部门编号 = ?))"
                            " GROUP BY 票据类型.票据类型, 票据类型.票据类型代号, 票据类型.面值"
                            " ORDER BY 票据类型.票据类型, 票据类型.票据类型代号"),
             {deptCode, deptCode})) {
        // Rounding comes before the integer division, which would otherwise cut 2.50 to 2 instead
        // of giving 3.
        const Money face = AmountOrZero(r.value("face"), QStringLiteral("票据类型"), QStringLiteral("面值")).round(0, Rounding::HalfAwayFromZero);
        types.push_back({r.text("code"), r.text("name"), face.raw() / Money::Scale});
    }
    return types;
}

QStringList LoadSharingDepartments(Db& db, const QString& deptCode)
{
    QStringList depts;
    for (const Row& r : db.query(QStringLiteral("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {deptCode}))
        depts << r.text(0).trimmed();
    return depts;
}

QStringList LoadFixedValueBooks(Db& db, const QString& deptCode, const QString& typeCode, const ReceiptNumberRange* numbers)
{
    QString sql = QStringLiteral("SELECT 票据入库单.入库单编号 FROM 票据入库单"
                                 " INNER JOIN 票据领用清单 ON 票据入库单.入库单编号 = 票据领用清单.入库单编号"
                                 " INNER JOIN 票据领用记录 ON 票据领用清单.领用记录编号 = 票据领用记录.票据领用记录编号"
                                 " INNER JOIN 票据类型 ON 票据入库单.票据类型编号 = 票据类型.票据类型代号"
                                 " WHERE 票据类型.定额 = 1 AND COALESCE(票据领用清单.核销日期, '') = ''"
                                 " AND COALESCE(票据领用清单.归还日期, '') = '' AND 票据领用记录.领用部门代号 = ?"
                                 " AND 票据类型.票据类型代号 = ? AND 票据入库单.状态 = '领用'");
    // Values must follow the order of the question marks, so each condition added below appends
    // its own at the same time.
    QVariantList params{deptCode, typeCode};
    if (numbers) {
        // The bounds compare as texts: 0098 to 0102 includes 0100, but 99 sorts after 100.
        if (numbers->to.isEmpty()) {
            sql += QStringLiteral(" AND 票据入库单.入库单编号 IN (SELECT 入库单编号 FROM 票据 WHERE 票据编号 = ?)");
            params << numbers->from;
        } else {
            sql += QStringLiteral(" AND 票据入库单.入库单编号 IN (SELECT 入库单编号 FROM 票据 WHERE 票据编号 >= ? AND 票据编号 <= ?)");
            params << numbers->from << numbers->to;
        }
    }
    QStringList books;
    for (const Row& r : db.query(sql + QStringLiteral(" ORDER BY 票据入库单.入库单编号"), params)) books << r.text(0);
    return books;
}

std::vector<ListedFixedValueReceipt> LoadOpenFixedValueReceipts(Db& db, const QStringList& bookNos)
{
    QStringList books = bookNos;
    // std::unique removes only neighbouring repeats, so the sort must come first. A repeated book
    // that fell into two chunks would list its receipts twice.
    std::sort(books.begin(), books.end());
    books.erase(std::unique(books.begin(), books.end()), books.end());
    std::vector<ListedFixedValueReceipt> receipts;
    std::vector<qint64> ids;
    // Books go as bound values, a bounded number per statement; sorted books keep the order whole.
    constexpr qsizetype kChunk = 500;
    // 1200 books go as 500, 500 and 200; an empty list runs no statement.
    for (qsizetype from = 0; from < books.size(); from += kChunk) {
        const QStringList chunk = books.mid(from, kChunk);
        QVariantList params;
        for (const QString& book : chunk) params << book;
        for (const Row& r : db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号 FROM 票据 WHERE 入库单编号 IN (%1)"
                                                    " AND COALESCE(开票日期, '') <> '' AND COALESCE(作废日期, '') = ''"
                                                    " AND COALESCE(核销日期, '') = '' AND COALESCE(收款凭证编号, '') = ''"
                                                    " AND COALESCE(税额凭证编号, '') = '' ORDER BY 入库单编号, 票据编号")
                                         .arg(data::reference::Placeholders(chunk.size())),
                                     params)) {
            receipts.push_back({r.toLongLong(QStringLiteral("ID")), {r.text(1), r.text(2)}, {}});
            ids.push_back(receipts.back().id);
        }
    }
    // The marks are fetched once for all chunks. An id without one yields an empty text, which the
    // panel reads as not held.
    const QHash<qint64, QString> marks = ClaimedReceiptMarks(db, ids);
    for (ListedFixedValueReceipt& r : receipts) r.claimedMark = marks.value(r.id);
    return receipts;
}

} // namespace receipt_register
