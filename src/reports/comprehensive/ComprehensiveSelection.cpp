/*
 * Tests a selection in a fixed order and hands back the first refusal as a value, so nothing is
 * shown until a caller passes it to ShowRefusal. The VAT check runs the plain check and only
 * changes how its refusal looks, so both refuse the same selections.
 */
#include "reports/comprehensive/ComprehensiveSelection.h"

#include "platform/Messages.h"

#include <QRegularExpression>

namespace reports::comprehensive {

QStringList ComprehensiveSelection::itemCodes() const
{
    QStringList out;
    for (const ChargeItemChoice& i : items) out << i.code;
    return out;
}

QString ComprehensiveSelection::itemNames() const
{
    QStringList out;
    for (const ChargeItemChoice& i : items) out << i.name;
    return out.join(QStringLiteral("、"));
}

bool IsStatisticsMonth(const QString& month)
{
    // "202412" matches through the second branch; "202400" and "202413" match neither, and "20241"
    // is too short. The pattern is static, so it is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    return pattern.match(month).hasMatch();
}

std::optional<SelectionRefusal> CheckComprehensiveSelection(const ComprehensiveSelection& s)
{
    if (s.estateCodes.isEmpty()) return SelectionRefusal{QStringLiteral("请确定小区（项目）"), vb::vbInformation, false};
    if (s.items.empty()) return SelectionRefusal{QStringLiteral("请确定收费项目"), vb::vbInformation, false};
    if (s.kind == ChargeKind::Daily && s.natureCodes.isEmpty())
        return SelectionRefusal{QStringLiteral("请确定房屋性质目"), vb::vbInformation, false};
    if (!IsStatisticsMonth(s.month)) return SelectionRefusal{QStringLiteral("统计年月非法"), vb::vbOKOnly, true};
    if (s.kind == ChargeKind::Daily) {
        if (s.daily == DailyGrouping::Buildings && s.buildingRoomIds.empty())
            return SelectionRefusal{QStringLiteral("请选择要统计的门牌号"), vb::vbOKOnly, true};
        if (s.daily == DailyGrouping::Rooms && s.buildingRoomIds.empty())
            return SelectionRefusal{QStringLiteral("请选择要统计的室号"), vb::vbOKOnly, true};
    } else if (s.parking == ParkingGrouping::Spaces && s.garageCodes.isEmpty()) {
        return SelectionRefusal{QStringLiteral("请选择车库"), vb::vbOKOnly, false};
    }
    return std::nullopt;
}

std::optional<SelectionRefusal> CheckSelectionWithVat(const ComprehensiveSelection& s)
{
    auto r = CheckComprehensiveSelection(s);
    if (!r) return r;
    // Both tests are needed because an earlier refusal can hide a bad month: with no estates and
    // month "202413" the text is the estates' one, so that text and the information icon are used.
    const bool month = !IsStatisticsMonth(s.month) && r->text == QStringLiteral("统计年月非法");
    return SelectionRefusal{month ? QStringLiteral("统计年月非法！") : r->text, month ? vb::vbExclamation : vb::vbInformation,
                            false, QStringLiteral("系统提示")};
}

void ShowRefusal(const SelectionRefusal& r)
{
    // A refusal's own title wins over exeTitle, which matters only while the title is empty.
    MsgBox(r.text, vb::vbOKOnly | r.style, !r.title.isEmpty() ? r.title : r.exeTitle ? AppExeName() : AppTitle());
}

QString BuildingPickText(const std::vector<qint64>& ids)
{
    QStringList parts;
    for (qint64 id : ids) parts << "L_ID=" + QString::number(id);
    return parts.join(" OR ");
}

} // namespace reports::comprehensive
