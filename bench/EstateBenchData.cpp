#include "EstateBenchData.h"

#include "shell/SchemaScripts.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace {

// Bound values per statement: the SQLite driver looks each one up along the statement's list, so
// long statements cost more per row (200 measured fastest).
constexpr int kValuesPerStatement = 200;

QString padded(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Writes rows through one INSERT of many value lists at a time.
class BenchRowWriter {
public:
    BenchRowWriter(Db& db, const QString& head, int columns)
        : db_(db), head_(head + QStringLiteral(" VALUES ")), columns_(columns), rowsPerStatement_(std::max(1, kValuesPerStatement / columns))
    {
    }
    ~BenchRowWriter() { flush(); }
    void add(const QVariantList& row)
    {
        params_ += row;
        if (++rows_ == rowsPerStatement_) flush();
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
    int rowsPerStatement_;
    QVariantList params_;
    int rows_ = 0;
};

qint64 highest(Db& db, const QString& table, const QString& column)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(column, table)).toLongLong();
}

// Rows written with their ids given leave PostgreSQL's identity behind them.
void catchUpIdentity(Db& db, const QString& table, const QString& column)
{
    if (db.engine() != Db::Engine::PostgreSQL) return;
    db.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT MAX(%1) FROM %2))").arg(column, table),
              {table, column.toLower()});
}

QString itemCode(int item) { return padded(item, 3); }

// Months from 200001 on: 200001, 200002, …
QString monthFrom2000(int index) { return QString::number(2000 + index / 12) + padded(index % 12 + 1, 2); }

void generateEstate(Db& db, const EstateBenchShape& shape)
{
    const QVariant noText{QMetaType(QMetaType::QString)};
    {
        BenchRowWriter items(db, QStringLiteral("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目)"), 4);
        const int existing = db.scalar(QStringLiteral("SELECT count(*) FROM SETUPSFXM")).toInt();
        for (int i = existing + 1; i <= shape.items; ++i) items.add({itemCode(i), QStringLiteral("项目%1").arg(i), QStringLiteral("日常收费"), QStringLiteral("5101")});
    }
    if (shape.offices == 0) return;
    db.exec(QStringLiteral("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅') ON CONFLICT DO NOTHING"));

    const int firstOffice = db.scalar(QStringLiteral("SELECT count(*) FROM 设置管理处")).toInt() + 1;
    qint64 building = highest(db, QStringLiteral("楼表"), QStringLiteral("L_ID"));
    qint64 room = highest(db, QStringLiteral("室表"), QStringLiteral("S_ID"));
    qint64 household = highest(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"));
    BenchRowWriter offices(db, QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号)"), 4);
    BenchRowWriter buildings(db, QStringLiteral("INSERT INTO 楼表 (L_ID, 管理处, 地址1, 字1, 地址2, 字2)"), 6);
    BenchRowWriter rooms(db, QStringLiteral("INSERT INTO 室表 (S_ID, L_ID, 室, 房屋性质, 建筑面积)"), 5);
    BenchRowWriter households(db, QStringLiteral("INSERT INTO 业主表 (ZH_ID, S_ID, 说明, 姓名, 开始收费日期)"), 5);
    BenchRowWriter standards(db, QStringLiteral("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, Histroy)"), 5);
    BenchRowWriter receivables(db, QStringLiteral("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 备注)"), 5);
    qint64 receivable = 0;
    for (int o = firstOffice; o < firstOffice + shape.offices; ++o) {
        const QString office = padded(o, 2);
        offices.add({office, QStringLiteral("小区%1").arg(office), 0, QStringLiteral("D%1").arg(o)});
        for (int b = 1; b <= shape.buildingsPerOffice; ++b) {
            buildings.add({++building, office, QStringLiteral("长寿路"), QStringLiteral(""), QString::number(b), QStringLiteral("号")});
            for (int r = 0; r < shape.householdsPerBuilding; ++r) {
                rooms.add({++room, building, QString::number(r / 10 + 1) + padded(r % 10 + 1, 2), QStringLiteral("01"), QStringLiteral("88.50")});
                households.add({++household, room, QStringLiteral("新进户"), QStringLiteral("业户%1").arg(household), QStringLiteral("2020-01-01")});
                for (int i = 1; i <= std::min(shape.standardsPerHousehold, shape.items); ++i)
                    standards.add({household, QStringLiteral("2020-01-01"), itemCode(i),
                                   QStringLiteral("%1.50").arg(20 + (household % 37) * 3 + i), 0});
                const auto own = shape.receivableMonthsOf.find(household);
                const int months = own == shape.receivableMonthsOf.end() ? shape.receivableMonths : own->second;
                for (int m = 0; m < months; ++m)
                    for (int i = 1; i <= shape.items; ++i) {
                        ++receivable;
                        receivables.add({household, itemCode(i), monthFrom2000(m), QStringLiteral("%1").arg(100 + (receivable % 50) * 0.5, 0, 'f', 2),
                                         receivable % 7 == 0 ? QVariant(QStringLiteral("补收%1").arg(receivable)) : noText});
                    }
            }
        }
    }
    for (BenchRowWriter* w : {&offices, &buildings, &rooms, &households, &standards, &receivables}) w->flush();
    catchUpIdentity(db, QStringLiteral("楼表"), QStringLiteral("L_ID"));
    catchUpIdentity(db, QStringLiteral("室表"), QStringLiteral("S_ID"));
    catchUpIdentity(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"));
}

void generateReceipts(Db& db, const EstateBenchShape& shape)
{
    if (shape.receipts == 0) return;
    const QVariant noText{QMetaType(QMetaType::QString)};
    const auto book = [](int b) { return QStringLiteral("RK%1").arg(padded(b, 6)); };
    {
        BenchRowWriter books(db, QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号)"), 2);
        for (int b = 1; b <= shape.receiptBooks; ++b) books.add({book(b), QStringLiteral("01")});
    }
    BenchRowWriter receipts(db, QStringLiteral("INSERT INTO 票据 (票据编号, 入库单编号, 流水号, 开票日期, 金额)"), 5);
    for (int s = 1; s <= shape.selfNumberedSerials; ++s)
        receipts.add({padded(s, 8), shape.selfNumberedCode, s, QStringLiteral("2024-05-06"), QStringLiteral("100.0000")});
    const int others = shape.receipts - shape.selfNumberedSerials;
    const int perBook = (others + shape.receiptBooks - 1) / shape.receiptBooks;
    for (int i = 0; i < others; ++i) {
        const bool issued = i % perBook < perBook / 2;   // the first half of each book is used
        receipts.add({padded(i % perBook + 1, 8), book(i / perBook + 1), QVariant(QMetaType(QMetaType::Int)),
                      issued ? QVariant(QStringLiteral("2024-04-01")) : noText, issued ? QVariant(QStringLiteral("80.0000")) : noText});
    }
}

} // namespace

void GenerateEstateBenchData(Db& db, const EstateBenchShape& shape)
{
    Transaction t(db);
    generateEstate(db, shape);
    generateReceipts(db, shape);
    t.commit();
}

std::unique_ptr<Db> OpenBenchDatabase(const QString& folder)
{
    auto db = Db::open("Provider=SQLite;Data Source=" + QDir(folder).filePath("bench.db"), 30, true);
    upgradeSchema(*db, shellSchemaScripts());
    return db;
}

EstateBenchShape ReceiptBenchShape()
{
    EstateBenchShape shape;
    shape.offices = 0;
    shape.items = 0;
    shape.receipts = 1000000;
    shape.receiptBooks = 2000;
    shape.selfNumberedSerials = 20000;
    return shape;
}
