/*
 * Turns equipment items into panel rows, grid cells and the data a save takes. A row holds its
 * quantity as text and as the value read from it, and setQuantity keeps the two in step.
 * SaveOfRows stops at the first new or edited row without a usable quantity.
 */
#include "charges/rental/EquipmentRows.h"

namespace rental {

EquipmentRow::EquipmentRow(FlatEquipmentItem from) : item(std::move(from)) { setQuantity(item.quantity); }

void EquipmentRow::setQuantity(const QString& text)
{
    // The constructor passes item.quantity itself, and assigning a QString to itself is harmless.
    item.quantity = text;
    quantity = text.trimmed().isEmpty() ? TypedAmount{} : ParseTypedAmount(text, kQuantityDecimals);
}

QStringList EquipmentCells(const FlatEquipmentItem& i, int position)
{
    return {QString::number(position), i.category, i.number,  i.name,       i.model,
            i.unit,                    i.quantity, i.form,    i.startDate,  i.endDate,
            i.remark,                  i.owner,    i.maintainer, i.id ? QString::number(i.id) : QString()};
}

FlatEquipmentItem NewItemOf(const ConfigurationItem& item, const QString& form)
{
    FlatEquipmentItem i;
    i.category = item.category;
    i.name = item.name;
    i.model = item.model;
    i.unit = item.unit;
    i.quantity = item.quantity;
    i.form = form;
    i.owner = item.owner;
    i.maintainer = item.maintainer;
    return i;
}

EquipmentRowsSave SaveOfRows(const std::vector<EquipmentRow>& rows)
{
    EquipmentRowsSave out;
    for (size_t k = 0; k < rows.size(); ++k) {
        const EquipmentRow& row = rows[k];
        // Skipped before the quantity check, so an untouched stored row with a blank quantity does
        // not block the save.
        if (row.item.id && !row.edited) continue;
        if (!row.quantity.value) {
            out.refused = k;
            // At four decimals the reader refuses a fifth as no number at all.
            const QString& text = row.item.quantity;
            out.message = text.trimmed().isEmpty() ? QStringLiteral("数据不完整，请核对！")
                                                   : TypedNumberMessage(QStringLiteral("数量"), text);
            return out;
        }
        const QString plain = Decimal(*row.quantity.value).toPlainString();
        if (!row.item.id) {
            FlatEquipmentItem i = row.item;
            i.quantity = plain;
            out.save.newRows.push_back(std::move(i));
            // Positions run parallel to save.newRows: with rows 0 and 3 new, this holds {0, 3}.
            out.newRows.push_back(k);
        } else {
            out.save.edited.push_back({row.item.id, plain, row.item.remark, row.item.number});
            out.editedRows.push_back(k);
        }
    }
    return out;
}

} // namespace rental
