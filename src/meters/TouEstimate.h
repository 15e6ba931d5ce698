// The arithmetic of the time-of-use bill screen: the boxes' products and sums, the estimated unit
// price per kWh, the contract-fee coefficient per m² and a link's share of the contract fee. Every
// box is read by the number rule into a Decimal; nothing passes a double.
#pragma once
#include <QString>
#include <QStringView>
#include <optional>

class Money;
class Decimal;

namespace tou {

// A box's number: the number at the start of its text, 0 for none. Throws std::overflow_error for
// more than 18 digits before the point.
Decimal BoxNumber(QStringView text);

// Rounded half away from zero to at most 15 significant digits (plain text through toPlainString).
Decimal Significant15(const Decimal& value);
// a × b and a + b + c, each exact before the one rounding to at most 15 significant digits.
Decimal BoxProduct(const Decimal& a, const Decimal& b);
Decimal BoxSum(const Decimal& a, const Decimal& b, const Decimal& c);

// The texts of the bill boxes.
struct TouBoxes {
    QString JB1, JB2, JB3;   // contract fee: kW, price, amount
    QString FS1, FS2, FS3;   // peak: kWh, price, amount
    QString GS1, GS2, GS3;   // off-peak
    QString PS1, PS2, PS3;   // flat
    QString LV;              // power-factor adjustment
};

// The estimate's checks of the kWh, price and decimals boxes, in order; the refusal's text, or
// empty when they pass.
QString EstimateInputRefusal(const TouBoxes& boxes, const QString& decimalsText);
// Decimals of the estimate: the whole number in the box, above 6 as 6, negative as 0.
int EstimateDecimals(QStringView decimalsText);

struct EstimateOutcome {
    QString refusal;   // the message when refused; empty otherwise
    QString price;     // the estimate as shown: N decimals, N = 0 with a trailing point ("13.")
};
// The estimate by the master meter's mode: 1 energy amounts plus the power-factor adjustment,
// 2 the contract fee plus the energy amounts, each over the total kWh, rounded once to `decimals`.
// Another mode, an empty operand of the mode or a total of 0 kWh refuses.
EstimateOutcome EstimatePrice(const TouBoxes& boxes, int mode, int decimals);

// Contract fee ÷ total floor area, at most 15 significant digits; 0 without a linked room or for
// an area summing to 0.
Decimal ContractFeeCoefficient(const Decimal& fee, const std::optional<Decimal>& totalArea);
// A link's share: its room's area × the coefficient, rounded half away from zero to cents.
Money AreaSubsidy(const Decimal& area, const Decimal& coefficient);

} // namespace tou
