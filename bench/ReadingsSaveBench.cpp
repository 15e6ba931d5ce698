// A month's readings of a large office on SQLite: one office of 400 buildings, 20,000 households
// with one meter link each under 40 master meters (half of them priced by the master's bill, a
// surcharge on every tenth link) and last month's readings. In one run it (1) fills the household
// grid for every building, (2) types this month's readings and amounts and saves them, ids written
// back, (3) bills them into receivables with their surcharge rows and marks, and (4) on a copy taken
// before (2), with the same indexes and durability, sends the same inserts in one bare transaction,
// one prepared statement run per row. Prints the times, the ratio of (2) + (3) to (4) and each
// step's statements; exits 1 above a ratio of kLimit, when the fill's statements grow with its
// rows, when the save sends more than one statement per 50 readings, or when billing sends more
// than one per receivable row plus two per 100 readings.
#include "EstateBenchData.h"
#include "ReadingsBenchData.h"
#include "data/meters/ReadingBilling.h"
#include "data/receivables/ReceivableData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

using namespace data::meters;
using namespace readings_bench;

namespace {

constexpr double kLimit = 3.0;

// This month's readings typed into the filled grid, with the amounts and surcharges it shows.
std::vector<ReadingBillRow> typeReadings(const std::vector<HouseholdMeterRow>& rows)
{
    std::vector<ReadingBillRow> out;
    out.reserve(rows.size());
    for (const HouseholdMeterRow& h : rows) {
        ReadingRecord r;
        r.link = h.link;
        r.household = h.household;
        r.meter = h.meter;
        r.lastReading = h.previousReading();
        r.reading = r.lastReading.value_or(Decimal()).plus(Decimal(40 + int(h.link % 61)));
        r.consumption = r.reading->minus(r.lastReading.value_or(Decimal()));
        r.readOn = QStringLiteral("2024-05-03");
        r.multiplier = h.multiplier().value_or(Decimal());
        r.price = h.unitPrice().value_or(Decimal());
        r.subsidy = h.subsidy();
        r.item = h.item;
        if (h.chargesSurcharge) {
            r.surchargeRate = h.linkSurchargeRate.value_or(Decimal()).rescaled(2, Rounding::HalfAwayFromZero);
            r.surchargeItem = h.linkSurchargeItem;
        }
        const ReadingChargeResult charge = ReadingCharge({r.multiplier, *r.consumption, r.price, Decimal(), Decimal(),
                                                          r.subsidy.value_or(Money()), r.surchargeRate.value_or(Decimal())},
                                                         2);
        r.amount = charge.amount;
        if (h.chargesSurcharge) r.surcharge = charge.surcharge;
        out.push_back({r, false});
    }
    return out;
}

QVariant bound(const std::optional<Decimal>& d) { return d && !d->isZero() ? QVariant(d->toString()) : QVariant(); }
QVariant bound(const std::optional<Money>& m) { return m && !m->isZero() ? m->toVariant() : QVariant(); }
QVariant text(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The rows (2) and (3) insert, as bare value lists: the readings, then the receivables.
struct BareRows {
    std::vector<QVariantList> readings, receivables;
};
BareRows bareRowsOf(const std::vector<ReadingBillRow>& rows)
{
    BareRows out;
    QHash<qint64, std::pair<Money, QString>> surcharges;
    std::vector<qint64> order;
    for (const ReadingBillRow& row : rows) {
        const ReadingRecord& r = row.cells;
        out.readings.push_back({*r.household, *r.link, "01", kMonth, "电表", r.meter, bound(r.lastReading), bound(r.reading),
                                QVariant(), QVariant(), r.readOn, bound(r.consumption), QVariant(), r.multiplier.toString(),
                                "bench", r.price.toString(), r.offPeakPrice.toString(), bound(r.subsidy), bound(r.amount),
                                bound(r.surchargeRate), bound(r.surcharge), text(r.item), text(r.surchargeItem)});
        const Money amount = r.amount.value_or(Money());
        const Money consumption = Money::fromDecimal(*r.consumption, Money::Decimals, Rounding::HalfAwayFromZero);
        const QString remark = "固定补贴金额：" + (r.subsidy ? r.subsidy->format(2) : QStringLiteral("0"));
        out.receivables.push_back({*r.household, r.item, kMonth, amount.toVariant(),
                                   data::receivables::AmountInCapitalsOfRow(amount), bound(r.lastReading), bound(r.reading),
                                   r.readOn, "电表", consumption.toVariant(),
                                   amount.dividedBy(Decimal(consumption), Money::Decimals, Rounding::HalfAwayFromZero).toVariant(),
                                   remark, remark});
        if (r.surcharge && !r.surcharge->isZero()) {
            if (!surcharges.contains(*r.household)) order.push_back(*r.household);
            auto& s = surcharges[*r.household];
            s = {s.first + *r.surcharge, "附加费金额：" + r.surcharge->format(2)};
        }
    }
    for (qint64 h : order) {
        const auto& [amount, remark] = surcharges.value(h);
        out.receivables.push_back({h, "062", kMonth, amount.toVariant(), data::receivables::AmountInCapitalsOfRow(amount),
                                   QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), remark, remark});
    }
    return out;
}

void bareInsert(Db& db, const QString& sql, const std::vector<QVariantList>& rows)
{
    QSqlQuery q(db.handle());
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) q.bindValue(i, row[i]);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        // Two copies of the generated database, so (2) and (3) and the bare inserts of (4) start
        // from the same file, indexes and durability.
        const QString programFile = QDir(dir.path()).filePath("program.db");
        const QString copyFile = QDir(dir.path()).filePath("bare.db");
        {
            auto generated = OpenBenchDatabase(dir.path());
            CreateReadingsBenchData(*generated);
            generated->exec("VACUUM INTO '" + programFile + "'");
            generated->exec("VACUUM INTO '" + copyFile + "'");
        }
        auto db = Db::open("Provider=SQLite;Data Source=" + programFile, 30);
        auto bareDb = Db::open("Provider=SQLite;Data Source=" + copyFile, 30);

        const ReadingScope everyBuilding{"01", "电表", kMonth, 0};
        const ReadingScope oneBuilding{"01", "电表", kMonth, 1};
        qint64 before = db->statementsSent();
        HouseholdMeterRows(*db, oneBuilding);
        const qint64 oneBuildingStatements = db->statementsSent() - before;
        QElapsedTimer timer;
        before = db->statementsSent();
        timer.start();
        const std::vector<HouseholdMeterRow> filled = HouseholdMeterRows(*db, everyBuilding);
        const double fillMs = timer.nsecsElapsed() / 1e6;
        const qint64 fillStatements = db->statementsSent() - before;

        std::vector<ReadingBillRow> rows = typeReadings(filled);
        std::vector<ReadingRecord> records;
        records.reserve(rows.size());
        for (const auto& r : rows) records.push_back(r.cells);
        before = db->statementsSent();
        timer.restart();
        const std::vector<qint64> ids = SaveReadings(*db, everyBuilding, records, "bench");
        for (size_t i = 0; i < rows.size(); ++i) rows[i].cells.id = ids[i];
        const double saveMs = timer.nsecsElapsed() / 1e6;
        const qint64 saveStatements = db->statementsSent() - before;

        const qint64 receivablesBefore = db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong();
        before = db->statementsSent();
        timer.restart();
        const BillingResult billing = BillReadings(*db, everyBuilding, rows);
        const double billMs = timer.nsecsElapsed() / 1e6;
        const qint64 billStatements = db->statementsSent() - before;
        const qint64 receivableRows = db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() - receivablesBefore;
        const qint64 surchargeRows = db->scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '062'").toLongLong();

        const BareRows bare = bareRowsOf(rows);
        timer.restart();
        {
            Transaction t(*bareDb);
            bareInsert(*bareDb,
                       "INSERT INTO 单元抄表信息 (ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, "
                       "上月谷时抄见数, 本月谷时抄见数, 抄表日期, 耗量, 谷时耗量, 倍率, 抄表人, 单价, 谷时单价, 固定补贴金额, 应收, "
                       "附加费率, 附加金额, 收费项目, 附加收费项目) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?)",
                       bare.readings);
            bareInsert(*bareDb,
                       "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, 上次抄见数, 本次抄见数, 抄表日期, 表具种类, 实耗数, "
                       "单价, ZJ_BZ, 备注) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       bare.receivables);
            t.commit();
        }
        const double bareMs = timer.nsecsElapsed() / 1e6;

        const qint64 readings = qint64(rows.size());
        const double ratio = (saveMs + billMs) / bareMs;
        const qint64 billLimit = receivableRows + 2 * readings / 100;
        std::printf("readings: %lld, billed: %d, receivable rows: %lld (surcharge rows %lld), bare inserts: %zu\n",
                    static_cast<long long>(readings), billing.billed, static_cast<long long>(receivableRows),
                    static_cast<long long>(surchargeRows), bare.readings.size() + bare.receivables.size());
        std::printf("(1) fill: %.1f ms, %lld statements (one building: %lld)\n", fillMs,
                    static_cast<long long>(fillStatements), static_cast<long long>(oneBuildingStatements));
        std::printf("(2) save: %.1f ms, %lld statements (limit %lld)\n", saveMs, static_cast<long long>(saveStatements),
                    static_cast<long long>(readings / 50));
        std::printf("(3) billing: %.1f ms, %lld statements (limit %lld)\n", billMs, static_cast<long long>(billStatements),
                    static_cast<long long>(billLimit));
        std::printf("(4) bare transaction: %.1f ms\n", bareMs);
        std::printf("ratio (2)+(3) to (4): %.2f (limit %.1f)\n", ratio, kLimit);
        const bool complete = billing.billed == readings && !billing.unsavedRow && surchargeRows == readings / kSurchargeEvery;
        if (!complete) std::printf("billing incomplete\n");
        const bool ok = complete && ratio <= kLimit && fillStatements <= oneBuildingStatements
                        && saveStatements * 50 <= readings && billStatements <= billLimit;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "readings-save-bench: %s\n", e.what());
        return 2;
    }
}
