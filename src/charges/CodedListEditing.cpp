/*
 * Holds small helpers for list editors, checking the code before the name so one message appears
 * at a time.
 */
#include "charges/CodedListEditing.h"

#include "platform/FlexGrid.h"
#include "platform/Messages.h"

bool CodeAndNameTyped(const QString& code, const QString& name)
{
    if (code.trimmed().isEmpty()) {
        MsgBox("请输入代号");
        return false;
    }
    if (name.trimmed().isEmpty()) {
        MsgBox("请输入名称");
        return false;
    }
    return true;
}

void RemoveNumberedRow(FlexGrid& grid, int row)
{
    // The row count includes the header, so 2 means one item is left.
    if (grid.rows() == 2) {
        grid.setRows(1);
        return;
    }
    grid.removeItem(row);
    for (int r = row; r < grid.rows(); ++r) grid.setTextMatrix(r, 0, QString::number(r));
}
