// The cell formats of one workbook, numbered as the cells refer to them. Formats read from a
// file keep their numbers; a changed format is looked up and, when new, appended.
#pragma once
#include "platform/workbook/CellFormat.h"

#include <QHash>
#include <vector>

namespace xl::detail {

class StyleTable {
public:
    StyleTable() { reset({CellFormat()}); }
    // Formats as read from a file (at least the default); baseCount of them are in the file already.
    void reset(std::vector<CellFormat> formats, int baseCount = 0);
    const CellFormat& at(int index) const;
    int size() const { return int(formats_.size()); }
    int baseCount() const { return baseCount_; }
    int intern(const CellFormat& f);

private:
    std::vector<CellFormat> formats_;
    QHash<QByteArray, int> index_;
    int baseCount_ = 0;
};

} // namespace xl::detail
