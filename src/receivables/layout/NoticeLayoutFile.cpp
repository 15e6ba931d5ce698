/*
 * Turns page elements into comma-separated lines and back, and stores a layout as two GBK files
 * named after its type, one for the paper size and one for the elements. Saving runs from
 * LayoutLines to WriteLayout, which renames finished temporary files into place. Reading runs from
 * ReadLayout through ParseLayout to records, which ElementFromRecord makes into elements. Some
 * kinds swap fields or store their right edge, so layoutLine and ElementFromRecord must change
 * together. Unreadable content is flagged in the result, while unusable names and failed writes
 * throw LayoutFileError.
 */
#include "receivables/layout/NoticeLayoutFile.h"

#include "platform/Paths.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

namespace notice_layout {

namespace {

constexpr double kLayoutMaxCoordinate = 10000;
constexpr double kLayoutMaxFontSize = 1000;
constexpr double kLayoutMaxPaper = 2000;
constexpr int kLayoutMaxFileNameBytes = 255;

// The number of the kind's slot in the kind order 1..10.
int layoutKindNumber(ElementKind kind) { return int(kind); }

bool layoutWithinCoordinates(double value) { return std::fabs(value) <= kLayoutMaxCoordinate; }

QString layoutFontSizeText(const LayoutElement& element) { return FormatFontSize(element.fontSize); }

// Writes ten fields that layoutRecordFromFields reads back by position: caption, kind, shown flag,
// x, y, x2, y2, font name, font size, tag. There is no quoting, so FieldText has to keep commas
// out of the texts.
QString layoutLine(const LayoutElement& e, int positionInKind)
{
    const ElementKind kind = e.kind;
    QString caption = FieldText(e.caption);
    QString tag = FieldText(e.tag);
    QString x = FormatPosition(e.left);
    QString x2 = QStringLiteral("0");
    QString y2 = QStringLiteral("0");
    QString fontName = FieldText(e.fontName);
    QString fontSize = layoutFontSizeText(e);
    switch (kind) {
    case ElementKind::LineElement:
        caption = QStringLiteral("线%1").arg(positionInKind);
        x2 = FormatPosition(e.x2);
        y2 = FormatPosition(e.y2);
        fontName.clear();
        fontSize.clear();
        break;
    case ElementKind::FreeText:
        // The text itself travels in the tag field and a numbered label takes the caption's place;
        // ElementFromRecord swaps them back. The element's own tag is not written.
        tag = caption;
        caption = QStringLiteral("文字%1").arg(positionInKind);
        break;
    case ElementKind::PrintDate:
        caption = QStringLiteral("打印日期");
        break;
    case ElementKind::Barcode:
        caption = QStringLiteral("条码");
        break;
    default:
        break;
    }
    // Storing the right edge keeps it in place when the text measures differently on loading: left
    // 50 and width 20 write 70.
    if (AnchoredRight(kind, e.caption)) x = FormatPosition(e.left + e.width);
    return QStringList{caption,
                       QString::number(layoutKindNumber(kind)),
                       QStringLiteral("-1"),
                       x,
                       FormatPosition(e.top),
                       x2,
                       y2,
                       fontName,
                       fontSize,
                       tag}
        .join(',');
}

std::optional<LayoutRecord> layoutRecordFromFields(const QStringList& fields)
{
    // A stray comma in a text makes an eleventh field, and the whole line is refused.
    if (fields.size() != 10) return std::nullopt;
    std::array<double, 6> numbers{};
    for (int i = 0; i < 6; ++i) {
        const auto value = ParseDecimal(fields[i + 1]);
        if (!value) return std::nullopt;
        numbers[size_t(i)] = *value;
    }
    // Only x, y, x2 and y2 are held to the coordinate limit; an odd kind or flag is dealt with
    // below and does not refuse the line.
    for (int i = 2; i < 6; ++i)
        if (!layoutWithinCoordinates(numbers[size_t(i)])) return std::nullopt;
    LayoutRecord record;
    record.captionText = fields[0];
    // A kind or flag far outside its range is simply not one of ours.
    record.kind = std::fabs(numbers[0]) <= 1000 && numbers[0] == std::floor(numbers[0]) ? int(numbers[0]) : 0;
    // The flag as read; one too large for a whole number still counts as "not 0".
    record.shown = std::fabs(numbers[1]) <= 32767 && numbers[1] == std::floor(numbers[1]) ? int(numbers[1]) : 1;
    record.x = numbers[2];
    record.y = numbers[3];
    record.x2 = numbers[4];
    record.y2 = numbers[5];
    record.fontName = fields[7];
    record.tag = fields[9];
    // A size that is given must be above 0 and at most 1000, even for a line. An empty one also
    // passes for unknown kinds and for records whose flag is 0.
    if (!fields[8].isEmpty()) {
        const auto size = ParseDecimal(fields[8]);
        if (!size || *size <= 0 || *size > kLayoutMaxFontSize) return std::nullopt;
        record.fontSize = *size;
    } else if (record.kind != int(ElementKind::LineElement) && record.kind >= 1 && record.kind <= kKindCount &&
               record.shown != 0) {
        return std::nullopt; // every element but a line has a font
    }
    return record;
}

QString layoutFolderPath(const QString& fileName) { return besideProgramForWrite(fileName); }

// A file written beside its target, renamed into place by commit().
class LayoutPendingFile {
public:
    explicit LayoutPendingFile(const QString& fileName) : target_(layoutFolderPath(fileName))
    {
        // The temporary file is made in the target's folder so that the rename stays on one file
        // system.
        file_ = std::make_unique<QTemporaryFile>(QFileInfo(target_).absolutePath() + "/.layout-XXXXXX");
    }

    void write(const QByteArray& bytes)
    {
        if (!file_->open()) throw LayoutFileError(75, QStringLiteral("无法创建文件 %1").arg(target_));
        // Captions and fixed texts may carry payers' names and addresses: owner-only, as made.
        file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // flush() brings out errors still hidden by the buffer, such as a full disk, before
        // commit() can replace the target.
        if (file_->write(bytes) != bytes.size() || !file_->flush())
            throw LayoutFileError(61, QStringLiteral("无法写入文件 %1").arg(target_));
        file_->close();
    }

    void commit()
    {
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(file_->fileName().toStdString()),
                                std::filesystem::path(target_.toStdString()), error);
        if (error) throw LayoutFileError(75, QStringLiteral("无法替换文件 %1").arg(target_));
        // Until here the destructor deletes the temporary file, which cleans up after a failed
        // write or rename.
        file_->setAutoRemove(false);
    }

private:
    QString target_;
    std::unique_ptr<QTemporaryFile> file_;
};

// A layout file's bytes; nullopt when it is missing, unreadable or past the layout limit (then
// tooLarge is set).
std::optional<QByteArray> layoutReadBytes(const QString& path, bool* tooLarge = nullptr)
{
    if (tooLarge) *tooLarge = false;
    try {
        return ReadSmallFile(path, kMaxElementFileBytes);
    } catch (const FileTooLargeError&) {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
}

void layoutRequireUsableName(const QString& typeName)
{
    if (!IsUsableTypeName(typeName)) throw LayoutFileError(52, kUnusableTypeName);
}

} // namespace

// Saving and loading must get the same answer for an element; otherwise it would shift sideways by
// its width.
bool AnchoredRight(ElementKind kind, const QString& caption)
{
    if (kind == ElementKind::Total) return true;
    if (kind != ElementKind::ItemColumn) return false;
    return !caption.startsWith(QStringLiteral("备注")) && !caption.startsWith(QStringLiteral("收费项目"));
}

QString FormatPosition(float value)
{
    // Works in whole tenths: 12.34 gives 123 and then "12.3". A whole part of 0 is left out, so
    // 0.5 gives ".5", -0.25 gives "-.3" and 0 gives ".0", forms that ParseDecimal accepts. A small
    // negative value that rounds to zero gets no minus sign.
    const double tenths = std::round(double(value) * 10.0); // halves away from zero
    const bool negative = tenths < 0;
    const qint64 magnitude = qint64(std::fabs(tenths));
    const qint64 whole = magnitude / 10;
    QString text = negative ? QStringLiteral("-") : QString();
    if (whole != 0) text += QString::number(whole);
    text += '.' + QString::number(magnitude % 10);
    return text;
}

QString FormatFontSize(float points)
{
    std::array<char, 32> buffer{};
    // Without a precision this gives the shortest digits that read back as the same float, with a
    // point in any locale: 10.5 gives "10.5" and 12 gives "12".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), points, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
}

std::optional<double> ParseDecimal(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString FieldText(const QString& text)
{
    QString out = text;
    out.replace(',', QStringLiteral("，"));
    // The pair goes first, so that one line break becomes one space and not two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace('\r', ' ');
    out.replace('\n', ' ');
    return out;
}

QStringList LayoutLines(const std::vector<LayoutElement>& elements)
{
    QStringList lines;
    // Groups the elements by kind whatever their order in the input. The position starts at 0
    // within each kind, so the first line is labelled 线0.
    for (int kind = 1; kind <= kKindCount; ++kind) {
        int position = 0;
        for (const LayoutElement& element : elements)
            if (int(element.kind) == kind) lines << layoutLine(element, position++);
    }
    return lines;
}

ReadResult ParseLayout(const QString& text)
{
    ReadResult result;
    QStringList lines = text.split('\n');
    // Only the empty piece after a final break is dropped; an empty line elsewhere counts as bad.
    // Empty text leaves no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the final line break
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        const auto record = layoutRecordFromFields(line.split(','));
        if (!record) {
            result.badLines << i + 1;
            continue;
        }
        // Well-formed lines of unknown kinds are dropped without being listed as bad.
        if (record->kind < 1 || record->kind > kKindCount) continue;
        result.records.push_back(*record);
    }
    return result;
}

// The record's kind must already be a valid kind number, which ParseLayout ensures. When
// leftIsRightEdge is set, left still holds the right edge and the caller has to subtract the
// measured width, as LayoutPage::load does.
PlacedElement ElementFromRecord(const LayoutRecord& record, const QString& today)
{
    PlacedElement placed;
    LayoutElement& e = placed.element;
    e.kind = ElementKind(record.kind);
    e.left = float(record.x);
    e.top = float(record.y);
    if (e.kind == ElementKind::LineElement) {
        e.x2 = float(record.x2);
        e.y2 = float(record.y2);
        placed.applyFont = false;
        return placed;
    }
    e.caption = record.captionText;
    e.tag = record.tag;
    e.fontName = record.fontName;
    e.fontSize = float(record.fontSize.value_or(0));
    switch (e.kind) {
    case ElementKind::FreeText:
        e.caption = record.tag;
        e.tag = record.captionText;
        break;
    case ElementKind::PrintDate:
        // The file holds only a fixed label for this kind, so the day shown comes from the caller.
        e.caption = today;
        break;
    case ElementKind::Barcode:
        e.caption.clear();
        e.fontName.clear();
        e.fontSize = 0;
        placed.applyFont = false;
        break;
    default:
        break;
    }
    placed.leftIsRightEdge = AnchoredRight(e.kind, e.caption);
    return placed;
}

std::optional<double> PaperLength(const QString& text)
{
    const auto value = ParseDecimal(text);
    if (!value || *value <= 0 || *value > kLayoutMaxPaper) return std::nullopt;
    return value;
}

bool IsValidPaper(const PaperSize& paper) { return PaperLength(paper.width) && PaperLength(paper.height); }

std::optional<PaperSize> ParsePaper(const QString& text)
{
    // Lines after the first are ignored. The values stay text, so "210,297.0" is written back with
    // the same digits.
    QString line = text.section('\n', 0, 0);
    if (line.endsWith('\r')) line.chop(1);
    const QStringList values = line.split(',');
    if (values.size() != 2) return std::nullopt;
    PaperSize paper{values[0], values[1]};
    if (!IsValidPaper(paper)) return std::nullopt;
    return paper;
}

bool IsUsableTypeName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == "..") return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
    }
    // The element file has the longer suffix, so this covers the paper file too. Its 9 bytes leave
    // 246 for the name, or 82 Chinese characters of 3 bytes each in UTF-8.
    return ElementFileName(name).toUtf8().size() <= kLayoutMaxFileNameBytes;
}

QString PaperFileName(const QString& typeName) { return typeName + QStringLiteral(".INI"); }
QString ElementFileName(const QString& typeName) { return typeName + QStringLiteral("Print.INI"); }

QByteArray EncodeGbk(const QString& text)
{
    QStringEncoder gbk("GBK");
    QByteArray bytes = gbk.encode(text);
    // Throwing here makes the save fail instead of storing a substitute for the character.
    if (gbk.hasError()) throw LayoutFileError(5, QStringLiteral("文字中有GBK无法表示的字符"));
    return bytes;
}

QString DecodeGbk(const QByteArray& bytes)
{
    QStringDecoder gbk("GBK");
    return gbk.decode(bytes);
}

QString JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

QByteArray ReadElementFileBytes(const QString& typeName, bool* tooLarge)
{
    layoutRequireUsableName(typeName);
    // A missing file and one past the limit both come back empty; tooLarge tells them apart.
    return layoutReadBytes(besideProgramForRead(ElementFileName(typeName)), tooLarge).value_or(QByteArray());
}

QString ReadElementFileText(const QString& typeName) { return DecodeGbk(ReadElementFileBytes(typeName)); }

LoadedLayout ReadLayout(const QString& typeName)
{
    layoutRequireUsableName(typeName);
    LoadedLayout layout;
    const QString paperPath = besideProgramForRead(PaperFileName(typeName));
    // A missing paper file is created with the default size, so reading a layout can also write
    // and throw. An existing file that cannot be parsed is left as it is and only flagged, and the
    // default size stays in use.
    if (!QFileInfo::exists(paperPath)) {
        layout.paperFileCreated = true;
        ReplaceFile(PaperFileName(typeName), EncodeGbk(JoinLines({layout.paper.width + ',' + layout.paper.height})));
    } else {
        const std::optional<QByteArray> bytes = layoutReadBytes(paperPath);
        const auto size = bytes ? ParsePaper(DecodeGbk(*bytes)) : std::nullopt;
        if (size)
            layout.paper = *size;
        else
            layout.paperFileBad = true;
    }
    layout.elements = ParseLayout(DecodeGbk(ReadElementFileBytes(typeName, &layout.elementFileTooLarge)));
    return layout;
}

std::optional<QString> UnreadableLinesMessage(const QString& typeName, const LoadedLayout& layout)
{
    // A file past the size limit has no bad lines, so it is not reported here; elementFileTooLarge
    // carries that.
    if (!layout.paperFileBad && layout.elements.badLines.isEmpty()) return std::nullopt;
    QStringList parts;
    if (layout.paperFileBad) parts << PaperFileName(typeName);
    if (!layout.elements.badLines.isEmpty()) {
        QStringList numbers;
        for (int line : layout.elements.badLines) numbers << QString::number(line);
        parts << ElementFileName(typeName) + QStringLiteral("：") + numbers.join(QStringLiteral("、"));
    }
    return QStringLiteral("格式文件中以下行无法读取，已忽略：\n") + parts.join('\n');
}

QString SaveFailedMessage(int number, const QString& description)
{
    // The number goes in first, so a "%1" or "%2" inside the description stays as it is.
    return QStringLiteral("设置数据保存失败！\n错误码：%1 错误描述：%2").arg(number).arg(description);
}

void WriteLayout(const QString& typeName, const PaperSize& paper, const QStringList& elementLines)
{
    layoutRequireUsableName(typeName);
    LayoutPendingFile paperFile(PaperFileName(typeName));
    LayoutPendingFile elementFile(ElementFileName(typeName));
    paperFile.write(EncodeGbk(JoinLines({paper.width + ',' + paper.height})));
    elementFile.write(EncodeGbk(JoinLines(elementLines)));
    // Both temporary files are written in full before either target is replaced, so a character
    // GBK lacks or a full disk leaves the old layout untouched.
    elementFile.commit();
    paperFile.commit();
}

void ReplaceFile(const QString& fileName, const QByteArray& bytes)
{
    LayoutPendingFile file(fileName);
    file.write(bytes);
    file.commit();
}

QByteArray RawElementFileBytes(const QString& text)
{
    QString body = text;
    // Pairs are reduced to "\n" first, or the later replacement would turn "\r\n" into "\r\r\n".
    // One final break is dropped and one added, so "a\nb" and "a\r\nb\r\n" both give "a\r\nb\r\n";
    // empty text gives a lone "\r\n".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (body.endsWith('\n')) body.chop(1);
    body.replace('\n', QStringLiteral("\r\n"));
    return EncodeGbk(body + QStringLiteral("\r\n"));
}

} // namespace notice_layout
