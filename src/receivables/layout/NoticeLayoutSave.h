// Saving a notice type's layout as the designer does: the checks first, then both files, then the
// type's row.
#pragma once
#include "receivables/layout/NoticeLayoutFile.h"

class Db;

namespace notice_layout {

inline const QString kBadPaper = QStringLiteral("纸张尺寸非法，请重新输入！");

enum class SaveCheck { Ok, UnusableName, BadPaper };
SaveCheck CheckSave(const QString& typeName, const PaperSize& paper);

// Writes the type's files and registers the type when no row names it yet. Throws LayoutFileError
// when a file cannot be written (the old files stay) and DbError when the row cannot be added.
// The caller has passed CheckSave.
void SaveNoticeLayout(Db& db, const QString& typeName, const PaperSize& paper,
                      const std::vector<LayoutElement>& elements);

} // namespace notice_layout
