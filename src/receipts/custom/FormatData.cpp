/*
 * Stores receipt formats and their lines, texts and fields in the database and reads them back. A
 * format is one row, and its elements sit in three tables that refer to it by 格式ID.
 * SaveDesignedFormat is the combined route: it creates or updates the format row, writes the
 * elements through WriteFormatElements and commits both together. Reading is strict about the
 * numbers drawing needs and reports an unusable row by table and ID, and an update that finds its
 * row gone ends in an exception during a designed save.
 */
#include "receipts/custom/FormatData.h"

#include "platform/db/Db.h"

namespace custom_receipt {

namespace {

// Shared by each query whose rows go to formatDataFromRow, which reads the columns by these names;
// change the two together.
const QString kFormatColumns = QStringLiteral("ID, 部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数");

ReceiptFormat formatDataFromRow(const Row& row)
{
    ReceiptFormat f;
    f.id = row.toLongLong(QStringLiteral("ID"));
    f.deptCode = row.text(QStringLiteral("部门编号"));
    f.name = row.text(QStringLiteral("格式名称"));
    f.height = row.value(QStringLiteral("高")).toDouble();
    f.width = row.value(QStringLiteral("宽")).toDouble();
    f.codeWord = row.text(QStringLiteral("编号字"));
    f.bookManaged = row.toBool(QStringLiteral("票据管理"));
    f.copies = qint16(row.toInt(QStringLiteral("份数")));
    return f;
}

// A column drawing needs; an empty one makes the row unusable.
QVariant formatDataNeeded(const Row& row, const QString& column, ElementTable table)
{
    const QVariant v = row.value(column);
    // NULL and blank text both count as empty, while a stored 0 passes. The exception carries
    // table and row ID, so a handler can tell which element is meant.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        throw UnusableFormatRow(table, row.toLongLong(QStringLiteral("ID")));
    return v;
}

// An update that found no row: the element was deleted elsewhere.
void formatDataUpdated(int changed, ElementTable table);

} // namespace

QString ElementTableName(ElementTable table)
{
    switch (table) {
    case ElementTable::Lines: return QStringLiteral("票据自定义格式线");
    case ElementTable::Texts: return QStringLiteral("票据自定义格式文字");
    case ElementTable::Fields: return QStringLiteral("票据自定义格式内容");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

UnusableFormatRow::UnusableFormatRow(ElementTable t, qint64 rowId)
    : std::runtime_error("unusable format row"), table(t), id(rowId)
{
}

std::vector<ReceiptFormat> ListFormats(Db& db, const QString& deptCode)
{
    std::vector<ReceiptFormat> formats;
    // Disabled formats are listed too, unlike in FindPrintFormat, and no order is requested.
    for (const Row& row : db.query(QStringLiteral("SELECT ") + kFormatColumns + QStringLiteral(" FROM 票据自定义格式 WHERE 部门编号 = ?"),
                                   {deptCode}))
        formats.push_back(formatDataFromRow(row));
    return formats;
}

ReceiptFormat CreateFormat(Db& db, const ReceiptFormat& format)
{
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {format.deptCode, format.name, format.height, format.width, format.codeWord, format.bookManaged ? 1 : 0, int(format.copies)});
    // Read back so that the caller gets the new ID and the values as stored. If the row is not
    // found, the format comes back as it was passed in.
    const auto row = db.queryOne(QStringLiteral("SELECT ") + kFormatColumns + QStringLiteral(" FROM 票据自定义格式 WHERE ID = ?"), {id});
    return row ? formatDataFromRow(*row) : format;
}

bool SaveFormatSettings(Db& db, const ReceiptFormat& format)
{
    // Department and name are not written, so this cannot rename a format. False means that no row
    // has this ID.
    return db.exec(QStringLiteral("UPDATE 票据自定义格式 SET 高 = ?, 宽 = ?, 编号字 = ?, 票据管理 = ?, 份数 = ? WHERE ID = ?"),
            {format.height, format.width, format.codeWord, format.bookManaged ? 1 : 0, int(format.copies), format.id}) > 0;
}

bool SaveFormatPage(Db& db, qint64 formatId, double height, double width, const QString& codeWord)
{
    // Leaves 票据管理 and 份数 as stored, in contrast to SaveFormatSettings.
    return db.exec(QStringLiteral("UPDATE 票据自定义格式 SET 高 = ?, 宽 = ?, 编号字 = ? WHERE ID = ?"), {height, width, codeWord, formatId}) > 0;
}

FormatElements ReadFormatElements(Db& db, qint64 formatId)
{
    FormatElements e;
    // Ordering by ID gives the elements the same sequence on each read. One unusable row in any of
    // the three tables throws, so the caller never gets a partly read format.
    for (const Row& row : db.query(QStringLiteral("SELECT ID, 格式ID, X1, X2, Y1, Y2, W FROM 票据自定义格式线 WHERE 格式ID = ? ORDER BY ID"), {formatId})) {
        constexpr auto t = ElementTable::Lines;
        FormatLine l;
        l.id = row.toLongLong(QStringLiteral("ID"));
        l.x1 = formatDataNeeded(row, QStringLiteral("X1"), t).toDouble();
        l.y1 = formatDataNeeded(row, QStringLiteral("Y1"), t).toDouble();
        l.x2 = formatDataNeeded(row, QStringLiteral("X2"), t).toDouble();
        l.y2 = formatDataNeeded(row, QStringLiteral("Y2"), t).toDouble();
        // The line width is kept as a whole number: 1.5 becomes 2.
        l.width = qRound(formatDataNeeded(row, QStringLiteral("W"), t).toDouble());
        e.lines.push_back(l);
    }
    for (const Row& row : db.query(QStringLiteral("SELECT ID, 格式ID, 内容, L, T, 字体, 字号, 粗体 FROM 票据自定义格式文字 WHERE 格式ID = ? ORDER BY ID"), {formatId})) {
        constexpr auto t = ElementTable::Texts;
        FormatText x;
        x.id = row.toLongLong(QStringLiteral("ID"));
        // Text and font name may be empty; only position and size are required.
        x.text = row.text(QStringLiteral("内容"));
        x.left = formatDataNeeded(row, QStringLiteral("L"), t).toDouble();
        x.top = formatDataNeeded(row, QStringLiteral("T"), t).toDouble();
        x.fontName = row.text(QStringLiteral("字体"));
        x.fontSize = formatDataNeeded(row, QStringLiteral("字号"), t).toDouble();
        x.bold = row.toBool(QStringLiteral("粗体"));
        e.texts.push_back(x);
    }
    for (const Row& row : db.query(QStringLiteral("SELECT ID, 格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体 FROM 票据自定义格式内容 WHERE 格式ID = ? ORDER BY ID"), {formatId})) {
        constexpr auto t = ElementTable::Fields;
        FormatField f;
        f.id = row.toLongLong(QStringLiteral("ID"));
        f.name = row.text(QStringLiteral("内容"));
        f.left = formatDataNeeded(row, QStringLiteral("L"), t).toDouble();
        f.top = formatDataNeeded(row, QStringLiteral("T"), t).toDouble();
        f.width = formatDataNeeded(row, QStringLiteral("W"), t).toDouble();
        // An empty 行 becomes 0. WriteFormatElements stores that 0, so after a save the column is
        // no longer NULL.
        f.line = row.isNull(QStringLiteral("行")) ? 0 : row.toInt(QStringLiteral("行"));
        f.fontName = row.text(QStringLiteral("字体"));
        f.fontSize = formatDataNeeded(row, QStringLiteral("字号"), t).toDouble();
        f.bold = row.toBool(QStringLiteral("粗体"));
        e.fields.push_back(f);
    }
    return e;
}

void WriteFormatElements(Db& db, qint64 formatId, FormatElements& e)
{
    // Elements absent from the lists are not deleted here; that takes DeleteFormatElement.
    for (FormatLine& l : e.lines) {
        // The order is X1, X2, Y1, Y2, W, not point by point, and must match the placeholders of
        // both statements. The last parameter is appended separately: the row ID for an update,
        // the format ID for an insert.
        const QVariantList values{l.x1, l.x2, l.y1, l.y2, l.width};
        // An element with an ID is updated, and one without is inserted and receives its new ID in
        // the caller's object. A second write of the same elements therefore updates rather than
        // duplicates.
        if (l.id) formatDataUpdated(db.exec(QStringLiteral("UPDATE 票据自定义格式线 SET X1 = ?, X2 = ?, Y1 = ?, Y2 = ?, W = ? WHERE ID = ?"), values + QVariantList{*l.id}), ElementTable::Lines);
        else l.id = db.insert(QStringLiteral("INSERT INTO 票据自定义格式线 (X1, X2, Y1, Y2, W, 格式ID) VALUES (?, ?, ?, ?, ?, ?)"), values + QVariantList{formatId});
    }
    for (FormatText& x : e.texts) {
        const QVariantList values{x.text, x.left, x.top, x.fontName, x.fontSize, x.bold ? 1 : 0};
        if (x.id) formatDataUpdated(db.exec(QStringLiteral("UPDATE 票据自定义格式文字 SET 内容 = ?, L = ?, T = ?, 字体 = ?, 字号 = ?, 粗体 = ? WHERE ID = ?"), values + QVariantList{*x.id}), ElementTable::Texts);
        else x.id = db.insert(QStringLiteral("INSERT INTO 票据自定义格式文字 (内容, L, T, 字体, 字号, 粗体, 格式ID) VALUES (?, ?, ?, ?, ?, ?, ?)"), values + QVariantList{formatId});
    }
    for (FormatField& f : e.fields) {
        const QVariantList values{f.name, f.left, f.top, f.width, f.line, f.fontName, f.fontSize, f.bold ? 1 : 0};
        if (f.id) formatDataUpdated(db.exec(QStringLiteral("UPDATE 票据自定义格式内容 SET 内容 = ?, L = ?, T = ?, W = ?, 行 = ?, 字体 = ?, 字号 = ?, 粗体 = ? WHERE ID = ?"), values + QVariantList{*f.id}), ElementTable::Fields);
        else f.id = db.insert(QStringLiteral("INSERT INTO 票据自定义格式内容 (内容, L, T, W, 行, 字体, 字号, 粗体, 格式ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), values + QVariantList{formatId});
    }
}

FormatRowGone::FormatRowGone(const QString& table)
    : std::runtime_error(QStringLiteral("要保存的记录已被删除（%1）").arg(table).toStdString())
{
}

namespace {
void formatDataUpdated(int changed, ElementTable table)
{
    // The exception leaves WriteFormatElements at once, so the remaining elements are not written.
    // A caller without its own transaction would keep those already written.
    if (changed == 0) throw FormatRowGone(ElementTableName(table));
}
} // namespace

ReceiptFormat SaveDesignedFormat(Db& db, const ReceiptFormat& format, FormatElements& elements)
{
    // Work happens on a copy because WriteFormatElements puts new IDs into the elements as it
    // goes.
    FormatElements written = elements;
    ReceiptFormat stored = format;
    Transaction batch(db);
    // An ID of 0 marks a format that has not been stored yet.
    if (format.id == 0) {
        // Names need to be unique only within a department. Disabled formats count as well, since
        // 停用日期 is not looked at.
        const QVariant taken = db.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据自定义格式 WHERE 部门编号 = ? AND 格式名称 = ?"),
                                         {format.deptCode, format.name});
        if (taken.toInt() > 0) throw FormatNameTaken();
        stored = CreateFormat(db, format);
    } else if (!SaveFormatSettings(db, format)) {
        throw FormatRowGone(QStringLiteral("票据自定义格式"));
    }
    // Uses the ID from stored, because format.id is still 0 for a new format.
    WriteFormatElements(db, stored.id, written);
    batch.commit();
    // The IDs reach the caller only after the commit. If something throws earlier, its new
    // elements still have no ID, and a retry inserts them instead of updating rows that were never
    // committed.
    elements = std::move(written);
    return stored;
}

void DeleteFormatElement(Db& db, ElementTable table, qint64 id)
{
    // The table name comes from the enumeration and only the ID is bound. A row that is already
    // gone is not reported, unlike when updating.
    db.exec(QStringLiteral("DELETE FROM ") + ElementTableName(table) + QStringLiteral(" WHERE ID = ?"), {id});
}

std::optional<ReceiptFormat> FindPrintFormat(Db& db, const QString& name, const std::optional<QString>& deptCode)
{
    // COALESCE makes a NULL 停用日期 count like an empty one, so both mean the format is in use.
    QString sql = QStringLiteral("SELECT ") + kFormatColumns + QStringLiteral(" FROM 票据自定义格式 WHERE 格式名称 = ? AND COALESCE(停用日期, '') = ''");
    QVariantList params{name};
    // Without a department the name is searched across all of them, so several formats may match.
    if (deptCode) {
        sql += QStringLiteral(" AND 部门编号 = ?");
        params << *deptCode;
    }
    // With several matches the lowest ID comes first, which keeps the choice the same from call to
    // call.
    const auto row = db.queryOne(sql + QStringLiteral(" ORDER BY ID"), params);
    if (!row) return std::nullopt;
    return formatDataFromRow(*row);
}

} // namespace custom_receipt
