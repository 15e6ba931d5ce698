#include "receivables/notices/NoticeRenderer.h"

#include "output/merged_bill/MergedBillCodabar.h"
#include "platform/AmountInCapitals.h"
#include "platform/Clock.h"
#include "platform/ValueFormat.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ImageCanvas.h"
#include "platform/Twips.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

namespace payment_notice {

using notice_layout::ElementKind;
using notice_layout::LayoutRecord;

namespace {

const QString kNoticeNumberColumn = QStringLiteral("通知单号码");
// The bars stand above the point BarPrint is given, so the element's top plus this.
constexpr double kNoticeBarHeight = 7;

std::optional<QVariant> noticeColumn(const QVariantMap& row, const QString& name)
{
    if (const auto exact = row.constFind(name); exact != row.constEnd()) return exact.value();
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return std::nullopt;
}

QString noticeValueText(const QVariant& value)
{
    if (value.isNull()) return QString();
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("yyyy-M-d"));
    if (value.typeId() == QMetaType::QDateTime) return DefaultDateTimeText(value.toDateTime());
    return value.toString();
}

// A date, or a six-digit month as its first day; nothing for any other value.
std::optional<QDate> noticeDateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (text.size() == 6 && std::all_of(text.cbegin(), text.cend(), isDigit)) {
        const QDate first(text.left(4).toInt(), text.mid(4).toInt(), 1);
        if (first.isValid()) return first;
        return std::nullopt;
    }
    for (const QString& form : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                QStringLiteral("yyyy/M/d H:mm:ss")}) {
        const QDateTime at = QDateTime::fromString(text, form);
        if (at.isValid()) return at.date();
        const QDate d = QDate::fromString(text, form);
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

QString decimalText(const Decimal& value, int decimals)
{
    return value.rescaled(decimals, Rounding::HalfAwayFromZero).toString();
}

const ItemLine* lineOfItem(const NoticeToDraw& notice, const QString& tag)
{
    for (const ItemLine& line : notice.lines)
        if (line.itemId == tag) return &line;
    return nullptr;
}

bool printsField(const QString& code)
{
    static const QStringList codes{"T", "N", "YYYY", "MM", "DD", "C", "L4", "R2"};
    return codes.contains(code);
}

// The caption under which an element is named in the refusal box.
QString elementName(const LayoutRecord& r)
{
    return ElementKind(r.kind) == ElementKind::FreeText ? r.tag : r.captionText;
}

// What a field, an office item or the bar code prints, or nothing when the notice lacks it; an
// element that reads no data (or a field of no printed form) gets an empty value.
std::optional<QVariant> elementData(const LayoutRecord& r, const NoticeToDraw& notice)
{
    switch (ElementKind(r.kind)) {
    case ElementKind::DataField: {
        const auto value = noticeColumn(notice.row, r.captionText);
        if (!value && !printsField(r.tag)) return QVariant();
        return value;
    }
    case ElementKind::OfficeItem:
        if (!notice.hasOffice) return std::nullopt;
        return noticeColumn(notice.office, r.captionText);
    case ElementKind::Barcode: {
        const auto number = noticeColumn(notice.row, kNoticeNumberColumn);
        if (number && number->isNull()) return std::nullopt;
        return number;
    }
    default:
        return QVariant();
    }
}

void printAt(Canvas& target, double x, double y, const QString& text)
{
    target.setCurrentX(x);
    target.setCurrentY(y);
    target.Print(text, false);
}

void printRightAligned(Canvas& target, double x, double y, const QString& text)
{
    printAt(target, x - target.TextWidth(text), y, text);
}

} // namespace

QString FieldText(const QVariant& value, const QString& code)
{
    if (value.isNull() || !printsField(code)) return QString();
    if (code == "T" || code == "N") return noticeValueText(value);
    if (code == "YYYY" || code == "MM" || code == "DD") {
        const auto date = noticeDateOf(value);
        if (!date) return noticeValueText(value);
        return FormatValue(*date, code == "YYYY" ? QStringLiteral("yyyy") : code == "MM" ? QStringLiteral("mm")
                                                                                          : QStringLiteral("dd"));
    }
    if (code == "C") {
        if (const auto number = Decimal::fromVariant(value)) return decimalText(*number, 2);
        return FormatValue(value, QStringLiteral("#0.00"));
    }
    const QString text = noticeValueText(value);
    if (code == "L4") return text.left(4);
    return text.right(2);
}

QString ItemColumnText(const QString& caption, const ItemLine& line)
{
    if (caption.startsWith(QStringLiteral("上月抄见数"))) return decimalText(line.lastReading, 2);
    if (caption.startsWith(QStringLiteral("本月抄见数"))) return decimalText(line.thisReading, 2);
    if (caption.startsWith(QStringLiteral("实耗数"))) return decimalText(line.consumption, 2);
    if (caption.startsWith(QStringLiteral("单价"))) return decimalText(line.unitPrice, 4);
    if (caption.startsWith(QStringLiteral("本月应收"))) return line.amount.format(2);
    if (caption.startsWith(QStringLiteral("单据年月"))) return line.month;
    if (caption.startsWith(QStringLiteral("倍率"))) return decimalText(line.multiplier, 2);
    if (caption.startsWith(QStringLiteral("表具编号"))) return line.meterNo.trimmed();
    if (caption.startsWith(QStringLiteral("抄表日期"))) return line.readingDate.trimmed();
    return QString();
}

QString DetailColumnText(const QString& caption, const ItemLine& line, const std::map<qint64, QString>& itemNames)
{
    const QString column = caption.startsWith(QStringLiteral("明细")) ? caption.mid(2) : caption;
    if (column.startsWith(QStringLiteral("项目名称"))) {
        bool ok = false;
        const qint64 id = line.itemId.toLongLong(&ok);
        const auto name = ok ? itemNames.find(id) : itemNames.end();
        return name != itemNames.end() ? name->second : QString();
    }
    if (column.startsWith(QStringLiteral("应收年月"))) return line.month;
    if (column.startsWith(QStringLiteral("备注"))) return line.remarks.trimmed();
    if (column.startsWith(QStringLiteral("牌照号"))) return line.plateNo.trimmed();
    return ItemColumnText(column, line);
}

QStringList MissingNoticeData(const std::vector<LayoutRecord>& layout, const NoticeToDraw& notice)
{
    QStringList missing;
    for (const LayoutRecord& r : layout)
        if (r.shown == -1 && !elementData(r, notice)) missing << elementName(r);
    return missing;
}

QString MissingDataMessage(const QStringList& captions)
{
    return QStringLiteral("以下格式元素没有对应的数据，不能打印：\n") + captions.join('\n');
}

void PrintSource(Canvas& target, int divisor, const std::vector<LayoutRecord>& layout, const NoticeToDraw& notice)
{
    const double d = divisor;
    // The font last set by this drawing: setting it again would only make the surface measure anew.
    QString setName;
    double setSize = -1;
    for (const LayoutRecord& r : layout) {
        if (r.shown != -1) continue;
        const std::optional<QVariant> data = elementData(r, notice);
        if (!data) throw NoticeDataMissing(elementName(r));
        if (!r.fontName.isEmpty()) {
            const double size = r.fontSize.value_or(0) / d;
            if (r.fontName != setName || size != setSize) {
                target.setFontName(r.fontName);
                target.setFontSize(size);
                setName = r.fontName;
                setSize = size;
            }
        }
        const double x = r.x / d;
        const double y = r.y / d;
        switch (ElementKind(r.kind)) {
        case ElementKind::DataField:
            printAt(target, x, y, FieldText(*data, r.tag));
            break;
        case ElementKind::OfficeItem:
            printAt(target, x, y, noticeValueText(*data));
            break;
        case ElementKind::LineElement:
            target.Line(r.x / d, r.y / d, r.x2 / d, r.y2 / d);
            break;
        case ElementKind::FreeText:
            printAt(target, x, y, r.tag);
            break;
        case ElementKind::ItemColumn:
            if (r.captionText.startsWith(QStringLiteral("收费项目"))) {
                bool ok = false;
                const qint64 id = r.tag.trimmed().toLongLong(&ok);
                const auto name = ok ? notice.itemNames.find(id) : notice.itemNames.end();
                if (name != notice.itemNames.end()) printAt(target, x, y, name->second);
            } else if (r.captionText.startsWith(QStringLiteral("备注"))) {
                if (const ItemLine* line = lineOfItem(notice, r.tag)) printAt(target, x, y, line->remarks);
            } else if (!r.tag.isEmpty()) {
                if (const ItemLine* line = lineOfItem(notice, r.tag))
                    printRightAligned(target, x, y, ItemColumnText(r.captionText, *line));
            }
            break;
        case ElementKind::PrintDate:
            printAt(target, x, y, Today().toString(QStringLiteral("yyyy-M-d")));
            break;
        case ElementKind::Total:
            printRightAligned(target, x, y, Decimal(notice.total).toPlainString());
            break;
        case ElementKind::TotalInCapitals: {
            QString capitals = AmountInCapitals(notice.total);
            if (!capitals.endsWith(QStringLiteral("整"))) capitals += QStringLiteral("整");
            printAt(target, x, y, capitals);
            break;
        }
        case ElementKind::Barcode:
            BarPrint(target, divisor, noticeValueText(*data), r.x,
                     r.y + kNoticeBarHeight);
            break;
        case ElementKind::DetailColumn: {
            // The total adds every line, so every line is shown, one row each.
            const double pitch = target.TextHeight(QStringLiteral("8"));
            for (size_t i = 0; i < notice.lines.size(); ++i)
                printAt(target, x, y + double(i) * pitch, DetailColumnText(r.captionText, notice.lines[i], notice.itemNames));
            break;
        }
        default:
            break;
        }
    }
}

NoticeToDraw SpecimenNotice(const std::vector<LayoutRecord>& layout)
{
    NoticeToDraw n;
    n.hasOffice = true;
    n.row[kNoticeNumberColumn] = kNoticeNumberColumn;
    for (const LayoutRecord& r : layout) {
        if (ElementKind(r.kind) == ElementKind::DataField) n.row[r.captionText] = r.captionText;
        if (ElementKind(r.kind) == ElementKind::OfficeItem) n.office[r.captionText] = r.captionText;
    }
    return n;
}

QImage LayoutPreviewImage(const std::vector<LayoutRecord>& layout, double paperWidth, double paperHeight)
{
    ImageCanvas page(QSize(mmToPixels(paperWidth), mmToPixels(paperHeight)));
    page.setScaleMode(ScaleUnit::Millimeters);
    page.Cls();
    PrintSource(page, 1, layout, SpecimenNotice(layout));
    return page.image();
}

} // namespace payment_notice
