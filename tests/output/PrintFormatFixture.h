// A database with user print formats written row by row, and a recorder as the printer.
#pragma once
#include "DbFixture.h"
#include "output/print_formats/PrintEngine.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/db/Db.h"

// Every member but the kind has a default, so that a row names only what it sets.
struct PrintFormatItemRow {
    QString kind;
    // Millimetres, with T counted from the top of the band the item belongs to: the page, the
    // current list row or the footer.
    double T = 0, L = 0, W = 0, H = 0;
    // Depending on the kind, this is literal text, the name of a query column or the colour
    // numbers of a picture.
    QString content{};
    QString formatString{};
    int align = 0;
    QString font = QStringLiteral("宋体");
    QString size = QStringLiteral("10");
    bool wrap = false;
    // A multiple of the text height, used between the lines of a wrapped field.
    double spacing = 1;
};

class PrintFormatFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        recorder_.setPaperSizeMm(210, 277);
        // Makes TextWidth and TextHeight answer in millimetres, so that tests can add them to item
        // positions.
        recorder_.setScaleMode(ScaleUnit::Millimeters);
    }

    // The department is stored as code, blank and name, and windows is a list separated by
    // semicolons. Empty queries are stored as NULL.
    void addFormat(int id, const QString& name, const QString& dept, const QString& windows, const QString& sql,
                   const QString& lsql, double head = 60, double row = 8, double foot = 30)
    {
        exec("INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, PaperHeight, PaperWidth, 头部, 列表, 底部)"
             " VALUES (?, ?, ?, ?, ?, ?, 297, 210, ?, ?, ?)",
             {id, name, dept, windows, sql.isEmpty() ? QVariant() : QVariant(sql),
              lsql.isEmpty() ? QVariant() : QVariant(lsql), head, row, foot});
    }

    // Stores the row for a format already added under formatId. IDs rise with each call and are
    // not reused across formats, and empty texts become NULL.
    void addItem(int formatId, const PrintFormatItemRow& r)
    {
        exec("INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距,"
             " FormatString, 对齐, 内容) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, ?)",
             {++itemId_, formatId, r.kind, r.kind, r.T, r.L, r.W, r.H, r.font, r.size, r.wrap ? 1 : 0, r.spacing,
              r.formatString.isEmpty() ? QVariant() : QVariant(r.formatString), r.align,
              r.content.isEmpty() ? QVariant() : QVariant(r.content)});
    }

    // Builds directly what addItem would send through the database, for tests that call the engine
    // without the screen.
    static PrintItem toItem(const PrintFormatItemRow& r)
    {
        PrintItem item;
        item.类别 = r.kind;
        item.T = float(r.T), item.L = float(r.L), item.W = float(r.W), item.H = float(r.H);
        item.内容 = r.content;
        item.FormatString = r.formatString;
        item.对齐 = qint16(r.align);
        item.字体 = r.font;
        item.字号 = r.size;
        item.换行 = r.wrap;
        item.行间距 = float(r.spacing);
        return item;
    }
    static std::vector<PrintItem> toItems(std::initializer_list<PrintFormatItemRow> rows)
    {
        std::vector<PrintItem> items;
        for (const auto& r : rows) items.push_back(toItem(r));
        return items;
    }
    static PrintFormat formatOf(const QString& sql, const QString& lsql, float head = 60, float row = 8, float foot = 30)
    {
        PrintFormat f;
        f.ID = "1";
        f.Sql = sql;
        f.LSql = lsql;
        f.头部 = head, f.列表 = row, f.底部 = foot;
        return f;
    }

    // Rows of the list table 明细: 序 1…n, 户名 group + 序, 金额 1.10, 2.20, …
    void addListRows(int n, const QString& group = QStringLiteral("G"))
    {
        // Later calls add to the same table, so several groups can share it. 序 starts at 1 again
        // in each call.
        if (!db().tableExists("明细")) exec("CREATE TABLE 明细 (序 INTEGER, 组 VARCHAR(10), 户名 VARCHAR(50), 金额 NUMERIC(18,4))");
        // The amount is passed as text with two decimals, because i * 1.1 is not exact in binary:
        // 3 * 1.1 gives 3.3000000000000003.
        for (int i = 1; i <= n; ++i) exec("INSERT INTO 明细 (序, 组, 户名, 金额) VALUES (?, ?, ?, ?)", {i, group, group + QString::number(i), QString::number(i * 1.1, 'f', 2)});
    }

    // Texts printed on one page of one document.
    QStringList textsOn(int document, int page) const
    {
        QStringList texts;
        for (const CanvasOp& op : recorder_.ops())
            if (op.kind == CanvasOp::Kind::Text && op.document == document && op.page == page) texts << op.text;
        return texts;
    }
    // The pointers lead into the recorder's own operations, so use them before it is cleared or
    // prints more.
    std::vector<const CanvasOp*> opsOf(CanvasOp::Kind kind) const
    {
        std::vector<const CanvasOp*> found;
        for (const CanvasOp& op : recorder_.ops())
            if (op.kind == kind) found.push_back(&op);
        return found;
    }
    // The recorder keeps positions in twips whatever its scale mode. An inch is 1440 twips or 25.4
    // mm, so 1 mm is about 56.7 twips.
    static double mm(double twips) { return twips / (1440 / 25.4); }

    RecordingCanvas recorder_;
    int itemId_ = 0;
};
