/*
 * Turns attribute totals into grid rows in two passes: the first collects labels and consumption
 * while summing them, the second works out shares and palette entries once the total is known. The
 * total row goes on last, so neither pass counts it.
 */
#include "meters/charts/EnergyShareRows.h"

namespace energy {

namespace {

QString shareBlanks(int n) { return QString(n, QLatin1Char(' ')); }

QString attributeLabel(const AttributeConsumption& a)
{
    if (!a.household) return a.name;
    return a.name + (*a.household ? QStringLiteral("【业户表】") : QStringLiteral("【非业户】"));
}

} // namespace

std::vector<EnergyShareRow> EnergyShareRows(const EnergyShareResult& result, bool withLoadLoss)
{
    std::vector<EnergyShareRow> rows;
    Decimal subTotal;
    for (const AttributeConsumption& a : result.attributes) {
        rows.push_back({attributeLabel(a), a.consumption, {}, -1});
        subTotal = subTotal.plus(a.consumption);
    }
    Decimal total = subTotal;
    if (withLoadLoss) {
        // A missing master total counts as 0, which leaves the shares empty even when the
        // attributes have consumption.
        const Decimal master = result.masterTotal.value_or(Decimal());
        const bool positive = master.mantissa() > 0;
        rows.push_back({QStringLiteral("负载损耗"), positive ? master.minus(subTotal) : Decimal(), {}, -1});
        total = master;
    }
    const int n = int(rows.size());
    // A zero total skips the loop, which also keeps an empty result away from the division by n.
    if (!total.isZero()) {
        Decimal remainder(100);
        for (int i = 1; i <= n; ++i) {
            EnergyShareRow& row = rows[size_t(i - 1)];
            if (i < n) {
                // Multiplying by 100 exactly first leaves a single rounding, in the division.
                const Decimal share = row.consumption.times(Decimal(100), row.consumption.scale(), Rounding::Exact)
                                          .dividedBy(total, 2, Rounding::HalfAwayFromZero);
                row.share = share.toString() + "%";
                remainder = remainder.minus(share);
            } else {
                // Three equal rows get 33.33%, 33.33% and 100 - 66.66 = 33.34%.
                row.share = remainder.rescaled(2, Rounding::Exact).toString() + "%";
            }
            // With n = 3 the entries are 46, 93 and 140.
            row.paletteIndex = i * 140 / n;
        }
    }
    rows.push_back({QStringLiteral("合计"), total, QStringLiteral("100%"), -1});
    return rows;
}

QString InitialEnergyShareHeading()
{
    return "^序" + shareBlanks(4) + "|<表具属性" + shareBlanks(46) + "|>起始月份耗量" + shareBlanks(4) + "|>能耗占比" + shareBlanks(4);
}

QString PeriodEnergyShareHeading(const QString& monthFrom, const QString& monthTo)
{
    return "^序" + shareBlanks(2) + "|<表具属性" + shareBlanks(49) + "|>" + monthFrom + "月至" + monthTo + "月耗量" + shareBlanks(4) +
           "|>耗量占比%" + shareBlanks(4);
}

} // namespace energy
