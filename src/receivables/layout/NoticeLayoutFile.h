// The printed-notice layout of one notice type and its two GBK text files beside the program:
// "<type>.INI" holds the paper's width and height, "<type>Print.INI" one line of ten
// comma-separated fields per element. The designer writes them and the notice printing reads them,
// so this module is the only code that knows the format.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace notice_layout {

enum class ElementKind {
    DataField = 1,
    OfficeItem = 2,
    LineElement = 3,
    FreeText = 4,
    ItemColumn = 5,
    PrintDate = 6,
    Total = 7,
    TotalInCapitals = 8,
    Barcode = 9,
    DetailColumn = 10,
};
inline constexpr int kKindCount = 10;

// One element as the designer holds it, in millimetres (single precision) and points.
struct LayoutElement {
    ElementKind kind = ElementKind::DataField;
    QString caption;  // a label's caption; the text itself for FreeText
    float left = 0;   // X1 for a line
    float top = 0;    // Y1 for a line
    float width = 0;  // the label's automatic width; needed for right-anchored columns
    float height = 0; // the label's automatic height; not stored
    float x2 = 0;     // lines only
    float y2 = 0;
    QString fontName;
    float fontSize = 0;
    QString tag;
};

// One line of the element file, as read.
struct LayoutRecord {
    QString captionText;
    int kind = 0;
    int shown = 0;  // the flag as read: the designer places any but 0, notices draw only -1
    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;
    QString fontName;
    std::optional<double> fontSize; // empty field (lines)
    QString tag;
};

// Kinds 5 (except 备注 and 收费项目 columns) and 7 are stored by their right edge, so that a
// column of amounts stays aligned whatever the font.
bool AnchoredRight(ElementKind kind, const QString& caption);

// "#.0": one decimal, halves away from zero, no digit before the point when the whole part is 0.
QString FormatPosition(float value);
// The shortest decimal text that reads back as the same single-precision value.
QString FormatFontSize(float points);
// A plain decimal number: optional sign, digits, at most one point, at least one digit.
std::optional<double> ParseDecimal(const QString& text);

// A caption, text, font name or tag as it can stand in one field: commas become "，" and line
// breaks blanks.
QString FieldText(const QString& text);

// The elements' file lines. `elements` holds each kind's elements in register order; lines are
// grouped by kind 1 to 10, lines and free texts numbered by their position within their kind.
QStringList LayoutLines(const std::vector<LayoutElement>& elements);

// The result of reading an element file: the records to place and the numbers (from 1) of lines
// that could not be read.
struct ReadResult {
    std::vector<LayoutRecord> records;
    QList<int> badLines;
};
// Parses the lines. A kind outside 1-10 is dropped without a complaint; the flag is kept as read.
ReadResult ParseLayout(const QString& text);

// An element as a record places it. A barcode keeps its template's font (applyFont false). For a
// right-anchored element `left` holds the right edge until the caller, having measured the caption
// in its font, subtracts the width.
struct PlacedElement {
    LayoutElement element;
    bool applyFont = true;
    bool leftIsRightEdge = false;
};
// `today` is the print date's caption in the system's short date form.
PlacedElement ElementFromRecord(const LayoutRecord& record, const QString& today);

// A paper size as the boxes hold it.
struct PaperSize {
    QString width = QStringLiteral("100");
    QString height = QStringLiteral("100");
};
// A width or height the page can take: a plain decimal above 0 and at most 2,000 mm.
std::optional<double> PaperLength(const QString& text);
bool IsValidPaper(const PaperSize& paper);
// The paper file's line "width,height"; nullopt when it does not hold two valid sizes.
std::optional<PaperSize> ParsePaper(const QString& text);

// The type name can stand as the stem of both file names in the layout folder.
bool IsUsableTypeName(const QString& name);
inline const QString kUnusableTypeName = QStringLiteral("单据类型名称不能用作文件名，请重新输入！");

QString PaperFileName(const QString& typeName);   // "<type>.INI"
QString ElementFileName(const QString& typeName); // "<type>Print.INI"
inline const QString kLastPaperFileName = QStringLiteral("ZhiZhang.INI");

inline constexpr qint64 kMaxElementFileBytes = 1024 * 1024;

// A layout file that could not be written; the error number and description go into the box.
class LayoutFileError : public std::runtime_error {
public:
    LayoutFileError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// Text as GBK bytes; throws LayoutFileError when GBK cannot hold a character.
QByteArray EncodeGbk(const QString& text);
QString DecodeGbk(const QByteArray& bytes);
// Lines each ended by CR LF.
QString JoinLines(const QStringList& lines);

// Reading a type's files; a missing paper file is created with "100,100". Throws LayoutFileError for
// a type name that cannot stand as a file name.
struct LoadedLayout {
    PaperSize paper;
    bool paperFileCreated = false;
    bool paperFileBad = false;     // named in the unreadable-lines box
    bool elementFileTooLarge = false;
    ReadResult elements;
};
LoadedLayout ReadLayout(const QString& typeName);
// The element file's text for the raw editor; empty when there is none.
QString ReadElementFileText(const QString& typeName);
QByteArray ReadElementFileBytes(const QString& typeName, bool* tooLarge = nullptr);

inline const QString kElementFileTooLarge = QStringLiteral("格式文件过大，不能读取！");
// The box after a load that skipped lines or a bad paper file: "格式文件中以下行无法读取，已忽略："
// then the paper file's name and the element file's line numbers; nullopt when all was read.
std::optional<QString> UnreadableLinesMessage(const QString& typeName, const LoadedLayout& layout);
// "设置数据保存失败！", a line break, "错误码：", the number, " 错误描述：" and the description.
QString SaveFailedMessage(int number, const QString& description);
inline const QString kSaved = QStringLiteral("设置数据已保存！");

// Writes both files of a type: each to a temporary file in the layout folder, and both put in place
// only when both are complete. Throws LayoutFileError and then leaves the old files.
void WriteLayout(const QString& typeName, const PaperSize& paper, const QStringList& elementLines);
// Replaces one file beside the program whole.
void ReplaceFile(const QString& fileName, const QByteArray& bytes);
// The raw editor's text as the element file: one line break at its end dropped, CR LF endings.
QByteArray RawElementFileBytes(const QString& text);

} // namespace notice_layout
