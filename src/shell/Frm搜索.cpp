#include "shell/Frm搜索.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "platform/HandlerErrors.h"
#include "shell/WindowHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

enum Column { ColNumber = 0, ColAddress, ColDate, ColItem, ColAmount, ColumnCount };


// The month as the number the box starts with; a box that starts with no whole number gives a
// value that matches no date.
QString monthParameter(const QString& typed)
{
    const DecimalDigits value = vbValDigits(typed);
    if (value.isZero() || value.negative || !value.fitsPlaces(0)) return QStringLiteral("0");
    const std::optional<qint64> month = value.toScaled(0);
    return month ? QString::number(*month) : QStringLiteral("0");
}

// 路, then 弄 and 支弄 unless missing or "0", then 号 and 室 unless missing.
QString addressOf(const Row& r)
{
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
    buildControls();
    Form_Load();
}

void Frm搜索::buildControls()
{
    setWindowTitle("搜索结果");
    Combo1 = new ComboBox(this);
    Combo2 = new ComboBox(this);
    Frame1 = new QGroupBox(this);
    Opt所有数据 = new QRadioButton("所有数据", Frame1);
    Opt已分摊数据 = new QRadioButton("已分摊数据", Frame1);
    Opt未分摊数据 = new QRadioButton("未分摊数据", Frame1);
    Check1 = new QCheckBox("包括室（单元）数据", this);
    const char* labels[4] = {"记录数", "金额合计", "管理处", "统计年月"};
    for (int i = 0; i < 4; ++i) {
        Text1[i] = new QLineEdit(this);
        Label1[i] = new QLabel(QString::fromUtf8(labels[i]), this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setBuddy(Text1[i]);
        Text1[i]->setReadOnly(i < 3);
    }
    Grid1 = new FlexGrid(this);
    Cmd刷新 = new QPushButton("刷新", this);
    cmd退出 = new QPushButton("退出", this);
    Cmd打印 = new QPushButton("打印", this);
    StatusBar1 = new StatusBar(this);

    Combo1->setObjectName("Combo1");
    Combo2->setObjectName("Combo2");
    Frame1->setObjectName("Frame1");
    Opt所有数据->setObjectName("Opt所有数据");
    Opt已分摊数据->setObjectName("Opt已分摊数据");
    Opt未分摊数据->setObjectName("Opt未分摊数据");
    Check1->setObjectName("Check1");
    Grid1->setObjectName("Grid1");
    Cmd刷新->setObjectName("Cmd刷新");
    cmd退出->setObjectName("cmd退出");
    Cmd打印->setObjectName("Cmd打印");
    StatusBar1->setObjectName("StatusBar1");

    // The item list only supplies the names of the 科目 column.
    Combo2->setVisible(false);
    Opt未分摊数据->setChecked(true);
    Check1->setChecked(false);

    Grid1->setCols(ColumnCount);
    Grid1->setFixedRows(1);
    Grid1->setFormatString("^序    |<地址                          |<日期                |科目            |>金额          ");
    Grid1->setRows(1);

    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(Opt所有数据);
    options->addWidget(Opt已分摊数据);
    options->addWidget(Opt未分摊数据);

    auto* filters = new QGridLayout;
    filters->addWidget(Combo1, 0, 0, 1, 2);
    filters->addWidget(Label1[3], 1, 0);
    filters->addWidget(Text1[3], 1, 1);
    filters->addWidget(Check1, 2, 0, 1, 2);
    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addLayout(filters, 1);

    auto* results = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        results->addWidget(Label1[i]);
        results->addWidget(Text1[i], 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Cmd刷新);
    buttons->addWidget(Cmd打印);
    buttons->addWidget(cmd退出);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(Grid1, 1);
    all->addLayout(results);
    all->addLayout(buttons);
    all->addWidget(StatusBar1);

    connect(Cmd刷新, &QPushButton::clicked, this, [this] { Cmd刷新_Click(); });
    connect(cmd退出, &QPushButton::clicked, this, [this] { cmd退出_Click(); });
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
        for (const Row& r : db().query("SELECT ID, XM FROM SETUPSFXM ORDER BY length(DH), DH"))
            Combo2->AddItem(r.text("XM"), r.value("ID"));
    }, ErrorBox::procedure("Form_Load"));
}

QString Frm搜索::itemName(const QVariant& itemId) const
{
    const QString id = itemId.toString();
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
        QVariantList params{OfficeCodeOf(Combo1->Text())};
        const QString inMonth = " AND replace(substr(y.YH_zfrq, 1, 7), '-', '') = ?";
        if (Opt未分摊数据->isChecked() || Opt已分摊数据->isChecked()) {
            sql += " AND y.YH_CLBZ = ?" + inMonth;
            params << (Opt已分摊数据->isChecked() ? 1 : 0) << monthParameter(Text1[3]->text());
        } else if (Opt所有数据->isChecked()) {
            sql += inMonth;
            params << monthParameter(Text1[3]->text());
        }
        if (!Check1->isChecked()) sql += " AND COALESCE(y.S_ID, 0) = 0";
        sql += " GROUP BY l.路, l.弄, l.支弄, l.号, y.MX_ID, y.YH_zfrq, s.室"
               " ORDER BY COALESCE(l.路, ''), length(COALESCE(l.弄, '')), COALESCE(l.弄, ''),"
               " length(COALESCE(l.支弄, '')), COALESCE(l.支弄, ''), length(COALESCE(l.号, '')), COALESCE(l.号, ''),"
               " length(COALESCE(s.室, '')), COALESCE(s.室, ''), y.YH_zfrq, y.MX_ID";
        const Rows rows = db().query(sql, params);

        Grid1->setRows(1);
        Money total;
        int line = 0;
        for (const Row& r : rows) {
            ++line;
            Grid1->setRows(line + 1);
            Grid1->setTextMatrix(line, ColNumber, QString::number(line));
            Grid1->setTextMatrix(line, ColAddress, addressOf(r));
            Grid1->setTextMatrix(line, ColDate, r.text("YH_zfrq"));
            Grid1->setTextMatrix(line, ColItem, itemName(r.value("MX_ID")));
            const std::optional<Money> amount = Money::fromVariant(r.value("金额"));
            Grid1->setTextMatrix(line, ColAmount, amount ? amount->toString() : QString());
            if (amount) total += *amount;
        }
        Text1[0]->setText(QString::number(line));
        Text1[1]->setText(total.toString());
        Text1[2]->setText(Combo1->Text());
    }, ErrorBox::procedure("cmd刷新_Click"));
}

void Frm搜索::cmd退出_Click() { close(); }
