#include "receivables/layout/NoticeLayoutSave.h"

#include "receivables/layout/NoticeTypeData.h"

namespace notice_layout {

SaveCheck CheckSave(const QString& typeName, const PaperSize& paper)
{
    if (!IsUsableTypeName(typeName)) return SaveCheck::UnusableName;
    if (!IsValidPaper(paper)) return SaveCheck::BadPaper;
    return SaveCheck::Ok;
}

void SaveNoticeLayout(Db& db, const QString& typeName, const PaperSize& paper,
                      const std::vector<LayoutElement>& elements)
{
    WriteLayout(typeName, paper, LayoutLines(elements));
    RegisterNoticeType(db, typeName);
}

} // namespace notice_layout
