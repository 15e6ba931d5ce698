// What the editors of coded lists with item grids share (graded standards, move-in charge lists):
// the check of a new list's code and name, and the removal of a numbered item row.
#pragma once
#include <QString>

class FlexGrid;

// False after "请输入代号" or "请输入名称" when the code or the name is empty or only blanks.
bool CodeAndNameTyped(const QString& code, const QString& name);
// Removes the item row: the grid keeps its header alone when it was the only one, else the rows
// below are renumbered in column 0.
void RemoveNumberedRow(FlexGrid& grid, int row);
