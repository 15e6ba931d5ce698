// The rows of the tenant's equipment panel as typed values. The panel's grid is drawn from them;
// saves, deletes, returns and exchanges take them, never the cells.
#pragma once
#include "charges/rental/FlatEquipmentData.h"
#include "charges/rental/RentalConfigurationData.h"
#include "platform/TypedAmount.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace rental {

// 数量 keeps four decimals.
constexpr int kQuantityDecimals = 4;

struct EquipmentRow {
    FlatEquipmentItem item;   // id 0 until saved; item.quantity is the text shown
    TypedAmount quantity;     // item.quantity read once, at the column's decimals
    bool edited = false;      // a stored row whose 编号, 数量 or 备注 changed since it was read or saved

    explicit EquipmentRow(FlatEquipmentItem from);
    // The quantity as typed: shown as it is, read once here.
    void setQuantity(const QString& text);
};

// The 14 cells an item shows in the panel and the bulk list, the first its row's number.
QStringList EquipmentCells(const FlatEquipmentItem& item, int position);

// A configuration item as a new row of the given 形式.
FlatEquipmentItem NewItemOf(const ConfigurationItem& item, const QString& form);

// What a save of the rows writes, with the rows the outcome goes back to; or the first row whose
// quantity is blank or not a quantity, with its message.
struct EquipmentRowsSave {
    EquipmentSave save;
    std::vector<size_t> newRows;      // by position, in the order of save.newRows
    std::vector<size_t> editedRows;
    std::optional<size_t> refused;
    QString message;
};
// New rows and edited stored rows go into the save; unchanged stored rows stay out.
EquipmentRowsSave SaveOfRows(const std::vector<EquipmentRow>& rows);

} // namespace rental
