// Drawing one payment-request notice from a notice layout, element by element, in millimetres.
#pragma once
#include "platform/Money.h"
#include "receivables/layout/NoticeLayoutFile.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <stdexcept>
#include <vector>

class Canvas;

namespace payment_notice {

// One charge-item line of a notice.
struct ItemLine {
    QString itemId = QStringLiteral("0"); // SETUPSFXM.ID as text
    Decimal lastReading;
    Decimal thisReading;
    Decimal consumption;
    Decimal unitPrice;
    Money amount;
    Decimal multiplier;
    QString month = QStringLiteral("0");
    QString remarks;
    QString plateNo;
    QString meterNo;
    QString readingDate;
};

// Everything one notice draws from. Column names compare without regard to case.
struct NoticeToDraw {
    QVariantMap row;             // the notice row by column name
    std::vector<ItemLine> lines;
    Money total;                 // NoticeTotal
    bool hasOffice = false;
    QVariantMap office;          // the office's 设置管理处 row with 名称 and 地址
    std::map<qint64, QString> itemNames; // item name by SETUPSFXM.ID
};

// An element names data the notice does not hold; no page should carry it half-drawn.
class NoticeDataMissing : public std::runtime_error {
public:
    explicit NoticeDataMissing(const QString& caption)
        : std::runtime_error(caption.toStdString()), caption_(caption) {}
    const QString& caption() const { return caption_; }

private:
    QString caption_;
};

// The drawn elements whose data is missing (a column of the row or of the office row, the office
// row, a notice number), by caption in layout order; empty when the notice can be drawn whole.
QStringList MissingNoticeData(const std::vector<notice_layout::LayoutRecord>& layout, const NoticeToDraw& notice);
// "以下格式元素没有对应的数据，不能打印：" and the captions, one a line.
QString MissingDataMessage(const QStringList& captions);

// A field element's text by its field-type code; an unknown code gives nothing, Null empty text.
QString FieldText(const QVariant& value, const QString& code);
// An item column's text (right-aligned columns), or nothing when the caption has no form.
QString ItemColumnText(const QString& caption, const ItemLine& line);

// A detail element's text for one item line: the caption after "明细" names the column
// (项目名称, 应收年月, 本月应收, 备注, 牌照号 or an item column's); a column the lines do not hold
// gives nothing.
QString DetailColumnText(const QString& caption, const ItemLine& line, const std::map<qint64, QString>& itemNames);

// Draws the notice on the surface without clearing it, every position and font size divided by
// divisor (1 or 2). Only elements flagged -1 are drawn; a detail element draws one row per item
// line, stepping down a line of its font from its position. Throws NoticeDataMissing at the first
// element whose data is missing, leaving what was drawn before.
void PrintSource(Canvas& target, int divisor, const std::vector<notice_layout::LayoutRecord>& layout,
                 const NoticeToDraw& notice);

// A notice for the designer's preview: every named column holds its own name, no lines, total 0.
NoticeToDraw SpecimenNotice(const std::vector<notice_layout::LayoutRecord>& layout);
// The layout drawn for the specimen on a page of the paper's size (millimetres), at screen resolution.
QImage LayoutPreviewImage(const std::vector<notice_layout::LayoutRecord>& layout, double paperWidth, double paperHeight);

} // namespace payment_notice
