/*
 * Lists one office's WYYH amounts for a typed month, summed per address, item and date. The
 * constructor builds the controls and ends with Form_Load, which fills the office and item lists;
 * no amounts are queried until 刷新 is clicked. Each refresh turns the filter controls into SQL and
 * positional parameters, then fills the grid and the three read-only result boxes. The hidden
 * Combo2 serves as the id-to-name table for the item column.
 */
#include "shell/Frm搜索.h"

#include "data/reference/ChargeItems.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/Money.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "platform/HandlerErrors.h"
#include "shell/WindowHelpers.h"

namespace {

// This order must match the headings in Grid1's format string and the values Cmd刷新_Click returns
// for each line.
enum Column { ColNumber = 0, ColAddress, ColDate, ColItem, ColAmount, ColumnCount };

// The month as the number the box starts with; a box that starts with no whole number gives a
// value that matches no date.
QString monthParameter(const QString& typed)
{
    const DecimalDigits value = vbValDigits(typed);
    // "202403" passes through unchanged, while a zero, negative or fractional value becomes "0",
    // which no six-digit year and month equals.
    if (value.isZero() || value.negative || !value.fitsPlaces(0)) return QStringLiteral("0");
    const std::optional<qint64> month = value.toScaled(0);
    return month ? QString::number(*month) : QStringLiteral("0");
}

// 路, then 弄 and 支弄 unless missing or "0", then 号 and 室 unless missing.
QString addressOf(const Row& r)
{
    // With 路 "中山路", 弄 "12", 支弄 "0", 号 "5" and 室 null the result is "中山路12弄5号".
    QString address = r.text("路");
    for (const char* part : {"弄", "支弄"}) {
        const QString name = QString::fromUtf8(part);
        if (!r.isNull(name) && r.text(name) != "0") address += r.text(name) + name;
    }
    for (const char* part : {"号", "室"}) {
        const QString name = QString::fromUtf8(part);
        if (!r.isNull(name)) address += r.text(name) + name;
    }
    return address;
}

} // namespace

Frm搜索::Frm搜索(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("搜索结果");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo2 = named(new ComboBox(this), "Combo2");
    Frame1 = named(new QGroupBox(this), "Frame1");
    Opt所有数据 = named(new QRadioButton("所有数据", Frame1), "Opt所有数据");
    Opt已分摊数据 = named(new QRadioButton("已分摊数据", Frame1), "Opt已分摊数据");
    Opt未分摊数据 = named(new QRadioButton("未分摊数据", Frame1), "Opt未分摊数据");
    Check1 = named(new QCheckBox("包括室（单元）数据", this), "Check1");
    const char* labels[4] = {"记录数", "金额合计", "管理处", "统计年月"};
    for (int i = 0; i < 4; ++i) {
        Text1[i] = named(new QLineEdit(this), "Text1", i);
        Label1[i] = named(new QLabel(QString::fromUtf8(labels[i]), this), "Label1", i);
        // Only the month box, index 3, accepts typing; the other three show results.
        Text1[i]->setReadOnly(i < 3);
    }
    Grid1 = named(new FlexGrid(this), "Grid1");
    Cmd刷新 = named(new QPushButton("刷新", this), "Cmd刷新");
    cmd退出 = named(new QPushButton("退出", this), "cmd退出");
    Cmd打印 = named(new QPushButton("打印", this), "Cmd打印");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");

    // The item list only supplies the names of the 科目 column.
    Combo2->setVisible(false);
    Opt未分摊数据->setChecked(true);
    Check1->setChecked(false);

    Grid1->setCols(ColumnCount);
    Grid1->setFixedRows(1);
    Grid1->setFormatString("^序    |<地址                          |<日期                |科目            |>金额          ");
    Grid1->setRows(1);

    form::column(Frame1, {Opt所有数据, Opt已分摊数据, Opt未分摊数据});
    form::Fields filters;
    filters.add(Combo1, 1).next().add(Label1[3], Text1[3]).next().add(Check1);
    form::Fields results;
    for (int i = 0; i < 3; ++i) results.add(Label1[i], Text1[i]);
    form::column(this, {form::row({Frame1, {filters.layout(), 1}}), {Grid1, 1}, results.layout(),
                        form::row({form::stretch, Cmd刷新, Cmd打印, cmd退出}), StatusBar1});

    connect(Cmd刷新, &QPushButton::clicked, this, [this] { Cmd刷新_Click(); });
    connect(cmd退出, &QPushButton::clicked, this, [this] { cmd退出_Click(); });

    // Runs last because it uses Grid1, Combo1 and Combo2, which must exist by then.
    Form_Load();
}

void Frm搜索::Form_Load()
{
    RunHandler([this] {
        QFont font = Grid1->font();
        font.setFamily("宋体");
        font.setBold(false);
        Grid1->setFont(font);
        CenterInMDI(*this);

        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
        if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
        for (const data::reference::ChargeItem& item :
             data::reference::ChargeItems(db(), {false, {}, false, data::reference::ListOrder::ByCodeLength}))
            Combo2->AddItem(item.name, item.id);
    }, ErrorBox::procedure("Form_Load"));
}

QString Frm搜索::itemName(const QVariant& itemId) const
{
    const QString id = itemId.toString();
    // Ids are compared as text, so the variant types of the list and the query need not agree. An
    // id missing from the list leaves the item cell empty.
    for (int i = 0; i < Combo2->ListCount(); ++i)
        if (Combo2->ItemData(i).toString() == id) return Combo2->List(i);
    return QString();
}

void Frm搜索::Cmd刷新_Click()
{
    WaitCursor wait;
    RunHandler([this] {
        QString sql = "SELECT l.路 AS 路, l.弄 AS 弄, l.支弄 AS 支弄, l.号 AS 号, s.室 AS 室, y.MX_ID AS MX_ID, "
                      "y.YH_zfrq AS YH_zfrq, SUM(y.YH_je) AS 金额 "
                      "FROM 楼表 l JOIN WYYH y ON y.L_ID = l.L_ID LEFT JOIN 室表 s ON s.S_ID = y.S_ID "
                      "WHERE l.管理处 = ?";
        // Parameters bind by position: the office first, then the flag if one is used, then the
        // month, in the order the question marks are appended.
        QVariantList params{OfficeCodeOf(Combo1->Text())};
        // A date stored as "2024-03-15" is cut to "2024-03" and becomes "202403", the form typed
        // in the month box.
        const QString inMonth = " AND replace(substr(y.YH_zfrq, 1, 7), '-', '') = ?";
        if (Opt未分摊数据->isChecked() || Opt已分摊数据->isChecked()) {
            sql += " AND y.YH_CLBZ = ?" + inMonth;
            params << (Opt已分摊数据->isChecked() ? 1 : 0) << monthParameter(Text1[3]->text());
        } else if (Opt所有数据->isChecked()) {
            sql += inMonth;
            params << monthParameter(Text1[3]->text());
        }
        // Without the tick only amounts carrying no room remain, whether S_ID is null or 0.
        if (!Check1->isChecked()) sql += " AND COALESCE(y.S_ID, 0) = 0";
        // Sorting by length before text puts number "9" ahead of "10", which plain text order
        // would reverse. COALESCE treats missing parts as empty, so they come first.
        sql += " GROUP BY l.路, l.弄, l.支弄, l.号, y.MX_ID, y.YH_zfrq, s.室"
               " ORDER BY COALESCE(l.路, ''), length(COALESCE(l.弄, '')), COALESCE(l.弄, ''),"
               " length(COALESCE(l.支弄, '')), COALESCE(l.支弄, ''), length(COALESCE(l.号, '')), COALESCE(l.号, ''),"
               " length(COALESCE(s.室, '')), COALESCE(s.室, ''), y.YH_zfrq, y.MX_ID";
        // The rows are read before the grid is touched, so a failed query leaves the previous
        // results showing.
        const Rows rows = db().query(sql, params);

        Money total;
        FillGridFromQuery(*Grid1, int(rows.size()), [&](int i) {
            const Row& r = rows[size_t(i)];
            // A line without an amount shows an empty cell and adds nothing to the total.
            const std::optional<Money> amount = OptionalAmount(r.value("金额"), "WYYH", "YH_je");
            if (amount) total += *amount;
            return QStringList{QString::number(i + 1), addressOf(r), r.text("YH_zfrq"), itemName(r.value("MX_ID")),
                               amount ? amount->toString() : QString()};
        });
        // Counts grouped lines: several WYYH records merged into one line count once.
        Text1[0]->setText(QString::number(rows.size()));
        Text1[1]->setText(total.toString());
        // Copies the office queried, so the results still name it after another is picked in
        // Combo1.
        Text1[2]->setText(Combo1->Text());
    }, ErrorBox::procedure("cmd刷新_Click"));
}

void Frm搜索::cmd退出_Click() { UnloadWindow(*this); }
