// Custom receipt formats and their elements: the one place that reads and writes the four format
// tables. Sizes and positions are millimetres on the page, font sizes points, as stored.
#pragma once
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

class Db;

namespace custom_receipt {

struct ReceiptFormat {
    qint64 id = 0;
    QString deptCode;        // 部门编号
    QString name;            // 格式名称
    double height = 290;     // 高
    double width = 210;      // 宽
    QString codeWord;        // 编号字
    bool bookManaged = false;  // 票据管理
    qint16 copies = 0;       // 份数
};

// An element without an id has not been stored yet.
struct FormatLine {
    std::optional<qint64> id;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;           // W, drawing width in device dots
};

struct FormatText {
    std::optional<qint64> id;
    QString text;            // 内容
    double left = 0, top = 0;
    QString fontName;        // 字体
    double fontSize = 9;     // 字号
    bool bold = false;       // 粗体
};

struct FormatField {
    std::optional<qint64> id;
    QString name;            // 内容, the field name
    double left = 0, top = 0, width = 0;
    int line = 0;            // 行, the receipt line of a line field
    QString fontName;
    double fontSize = 9;
    bool bold = false;
};

struct FormatElements {
    std::vector<FormatLine> lines;
    std::vector<FormatText> texts;
    std::vector<FormatField> fields;
};

enum class ElementTable { Lines, Texts, Fields };
QString ElementTableName(ElementTable table);

// A stored element row missing a value that drawing needs (written by some other tool).
class UnusableFormatRow : public std::runtime_error {
public:
    UnusableFormatRow(ElementTable table, qint64 id);
    ElementTable table;
    qint64 id;
};

// The formats of a department, as the database returns them.
std::vector<ReceiptFormat> ListFormats(Db& db, const QString& deptCode);
// Inserts the format and returns it as stored, with its new id.
ReceiptFormat CreateFormat(Db& db, const ReceiptFormat& format);
// Saving a format: 高, 宽, 编号字, 票据管理 and 份数 by id; false when the row is gone.
bool SaveFormatSettings(Db& db, const ReceiptFormat& format);
// Confirming the page settings: 高, 宽 and 编号字 alone; false when the row is gone.
bool SaveFormatPage(Db& db, qint64 formatId, double height, double width, const QString& codeWord);
// The elements of a format, each table in ID order. Throws UnusableFormatRow for a row with an
// empty column.
FormatElements ReadFormatElements(Db& db, qint64 formatId);
// Updates the elements that have an id and inserts the others, writing their new ids back. Rows
// written before a failure stay, as each element is its own statement.
void WriteFormatElements(Db& db, qint64 formatId, FormatElements& elements);
// Deletes one element at once.
void DeleteFormatElement(Db& db, ElementTable table, qint64 id);

// A new format whose name the department already uses.
class FormatNameTaken : public std::runtime_error {
public:
    FormatNameTaken() : std::runtime_error("format name taken") {}
};
// A stored row that a save meant to update is gone (deleted from another workstation).
class FormatRowGone : public std::runtime_error {
public:
    explicit FormatRowGone(const QString& table);
};
// Saving a designed format as one batch: the format row (inserted when its id is 0, after the
// name is checked against the department's formats, else updated) and every element, inserted
// or updated. On success returns the format as stored and writes the new element ids back;
// on any failure nothing is stored and the elements are left as they were.
ReceiptFormat SaveDesignedFormat(Db& db, const ReceiptFormat& format, FormatElements& elements);

// The current format (停用日期 empty) of that name that printing uses: of the department when one
// is given, else of any department, the lowest id when several qualify.
std::optional<ReceiptFormat> FindPrintFormat(Db& db, const QString& name, const std::optional<QString>& deptCode);

} // namespace custom_receipt
