/*
 * Fills the receipt tables in one transaction: first the books, then self-numbered receipts, then
 * the remaining receipts spread over the books, part of them issued. Rows pass through a writer
 * that buffers them and sends multi-row inserts.
 */
#include "ReceiptBenchData.h"

#include <QStringList>

namespace {

constexpr int kRowsPerStatement = 500;

QString benchNumber(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// Writes rows through one INSERT of many value lists at a time.
class BenchRowWriter {
public:
    BenchRowWriter(Db& db, QString head, int columns) : db_(db), head_(std::move(head)), columns_(columns) {}
    // Sends the last partial batch; after an explicit flush it finds no rows and does nothing.
    ~BenchRowWriter() { flush(); }
    void add(const QVariantList& row)
    {
        // Values are bound by position, so each row must hold exactly columns_ of them.
        params_ += row;
        if (++rows_ == kRowsPerStatement) flush();
    }
    void flush()
    {
        if (rows_ == 0) return;
        QStringList holders;
        const QString one = QStringLiteral("(") + QStringList(columns_, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        for (int i = 0; i < rows_; ++i) holders << one;
        db_.exec(head_ + holders.join(QLatin1Char(',')), params_);
        params_.clear();
        rows_ = 0;
    }

private:
    Db& db_;
    QString head_;
    int columns_;
    QVariantList params_;
    int rows_ = 0;
};

} // namespace

void GenerateReceiptBenchData(Db& db, const ReceiptBenchShape& shape)
{
    Transaction t(db);
    {
        // The inner scope ends this writer, so all books are written before the first receipt.
        BenchRowWriter books(db, QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES "), 2);
        for (int b = 1; b <= shape.books; ++b) books.add({QStringLiteral("RK%1").arg(b, 6, 10, QLatin1Char('0')), QStringLiteral("01")});
    }
    BenchRowWriter receipts(db, QStringLiteral("INSERT INTO 票据 (票据编号, 入库单编号, 流水号, 开票日期, 金额) VALUES "), 5);
    for (int s = 1; s <= shape.selfNumberedSerials; ++s)
        receipts.add({benchNumber(s), shape.selfNumberedCode, s, QStringLiteral("2024-05-06"), QStringLiteral("100.0000")});
    const int others = shape.receipts - shape.selfNumberedSerials;
    // Rounded up so that no receipt lands past the last book: 1000 receipts in 3 books give 334,
    // 334 and 332. Needs at least one book.
    const int perBook = (others + shape.books - 1) / shape.books;
    for (int i = 0; i < others; ++i) {
        const int book = i / perBook + 1;
        const bool issued = i % perBook < perBook / 2;   // the first half of each book is used
        // Numbers restart at 1 in each book, so only book and number together identify these
        // receipts.
        receipts.add({benchNumber(i % perBook + 1), QStringLiteral("RK%1").arg(book, 6, 10, QLatin1Char('0')),
                      QVariant(QMetaType(QMetaType::Int)), issued ? QVariant(QStringLiteral("2024-04-01")) : QVariant(QMetaType(QMetaType::QString)),
                      issued ? QVariant(QStringLiteral("80.0000")) : QVariant(QMetaType(QMetaType::QString))});
    }
    // The destructor would run only after the commit, leaving the last batch outside the
    // transaction.
    receipts.flush();
    t.commit();
}
