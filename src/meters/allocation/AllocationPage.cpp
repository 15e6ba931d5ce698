/*
 * Builds the widgets of an allocation page from its shape and gives the page its grid, total and
 * pick-list operations. The shape selects a column map first, and the heading strings, hidden
 * columns and alignments must agree with it. The page struct holds plain pointers to widgets
 * created under Qt parents, so copying it copies handles, not widgets. On an estate page the
 * building controls stay null, so the building-list methods are for the other shapes. Two free
 * functions fill a month tree and switch its folder pictures.
 */
#include "meters/allocation/AllocationPage.h"

#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QStyle>

namespace {

// Each heading must stand at the index pageColumns gives its value. The trailing bars make the
// untitled id columns: here twelve headings and four blanks fill columns 0 to 15.
const char* const kSegmentHeads = "^序 |^室号              |^业主姓名   |^面积     |^段   |^分摊系数 |^分摊电量     |^电价     |^分摊金额   |^收费项目       |^财务科目       |^应收生成 ||||";
const char* const kPlainHeads = "^序 |^室号              |^业主姓名   |^面积     |^分摊电量     |^电价     |^分摊金额   |^收费项目       |^财务科目       |^应收生成 ||||";
const char* const kEstateHeads = "^序 |^室号              |^性质     |^业主姓名   |^面积     |^分摊量       |^单价     |^分摊金额   |^收费项目       |^财务科目       |^应收生成 |||||";

AllocationColumns pageColumns(const AllocationPageShape& shape)
{
    AllocationColumns c;
    // Segments is tested before estate, in the same order as the heading string is chosen, so map
    // and headings agree. A plain page keeps the struct's default indexes.
    if (shape.segments) {
        c.segment = 4, c.coefficient = 5, c.quantity = 6, c.price = 7, c.amount = 8, c.item = 9, c.account = 10,
        c.billed = 11, c.roomId = 12, c.householdId = 13, c.receivableId = 14, c.id = 15;
    } else if (shape.estate) {
        c.nature = 2, c.name = 3, c.area = 4, c.quantity = 5, c.price = 6, c.amount = 7, c.item = 8, c.account = 9,
        c.billed = 10, c.natureCode = 11, c.roomId = 12, c.householdId = 13, c.receivableId = 14, c.id = 15;
    }
    return c;
}

QLabel* pageValue(QWidget* parent)
{
    auto* l = new QLabel("0", parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

QString AllocationPage::precisionCaption() const
{
    static const char* captions[] = {"元", "角", "分"};
    for (int i = 0; i < 3; ++i)
        if (precision[size_t(i)]->isChecked()) return QString::fromUtf8(captions[i]);
    return {};
}

// Compares whole headings after trimming their padding and returns the first match. A heading the
// page lacks gives -1, which must be tested before it is used as a column.
int AllocationPage::col(const char* heading) const
{
    const QString h = QString::fromUtf8(heading);
    for (int c = 0; c < grid->cols(); ++c)
        if (grid->textMatrix(0, c).trimmed() == h) return c;
    return -1;
}

// Row 0 holds the headings, so a grid of one row is an empty one.
void AllocationPage::clearGrid() { grid->setRows(1); }

void AllocationPage::fitColumns()
{
    // The first rows show how wide the texts run; measuring every row of a large record costs more.
    constexpr int kMeasuredRows = 200;
    // With only the heading row there is nothing to measure. A grid of 500 rows measures rows 1 to
    // 200, since min(499, 200) is 200. Columns stop at cols.billed, which keeps the hidden id
    // columns at width 0.
    if (grid->rows() > 1)
        GrowColumnWidthsToCells(*grid, windowTextMeasure(*grid), 120, 0, cols.billed, 1,
                                std::min(grid->rows() - 1, kMeasuredRows));
}

void AllocationPage::resetNumbers()
{
    for (QLabel* l : {consumptionValue, priceValue, consumptionSum, amountSum, basisValue, costValue}) l->setText("0");
}

void AllocationPage::toggleBuildingList()
{
    // The list is a child of the panel while the box sits inside the input frame, so the box's
    // lower edge is mapped to panel coordinates at each call. Raising it keeps the list above the
    // input frame, its sibling.
    pick->move(buildings->mapTo(panel, QPoint(0, buildings->height() + 2)));
    pick->setVisible(pick->isHidden());
    pick->raise();
}

// Names and ids are gathered in one pass, so the nth id belongs to the nth name. With nothing
// selected it returns before changing the box, the ids or the open list.
bool AllocationPage::takeChosenBuildings()
{
    QStringList names, ids;
    for (int i = 0; i < pick->count(); ++i)
        if (pick->item(i)->isSelected()) {
            names << pick->item(i)->text();
            ids << QString::number(pick->ItemData(i).toLongLong());
        }
    if (names.isEmpty()) return false;
    buildings->setText(names.join(u','));
    buildingIds = ids.join(u',');
    pick->hide();
    return true;
}

AllocationPage BuildAllocationPage(QWidget* parent, const AllocationPageShape& shape)
{
    AllocationPage p;
    p.segments = shape.segments;
    p.estate = shape.estate;
    p.cols = pageColumns(shape);
    p.panel = new QFrame(parent);
    p.panel->setFrameShape(QFrame::Box);
    p.grid = new FlexGrid(p.panel);
    // The id column is the last one in each map, so its index plus one is the column count: 14 for
    // a plain page, 16 with segments or for the estate.
    p.grid->setCols(p.cols.id + 1);
    QString heads = QString::fromUtf8(shape.segments ? kSegmentHeads : shape.estate ? kEstateHeads : kPlainHeads);
    if (shape.water) heads.replace(QStringLiteral("分摊电量"), QStringLiteral("分摊水量")).replace(QStringLiteral("电价"), QStringLiteral("水价"));
    p.grid->setFormatString(heads);
    p.grid->setRows(1);
    for (int c = 0; c < p.grid->cols(); ++c) p.grid->setFixedAlignment(c, 4);
    // Columns right of the billed mark carry ids and codes for the program; zero width hides them
    // while their cells stay readable.
    for (int c = p.cols.billed + 1; c < p.grid->cols(); ++c) p.grid->setColWidth(c, 0);
    // Cell alignments: 1 left, 4 centre, 7 right; the estate grid centres every column.
    const std::vector<std::pair<const char*, int>> align = {{"室号", 1}, {"业主姓名", 1}, {"面积", 7}, {"段", 1},
                                                            {"分摊系数", 7}, {"分摊电量", 7}, {"分摊水量", 7}, {"电价", 7}, {"水价", 7}, {"分摊金额", 7},
                                                            {"收费项目", 1}, {"财务科目", 1}, {"应收生成", 4}};
    if (shape.estate)
        for (int c = 0; c < p.grid->cols(); ++c) p.grid->setColAlignment(c, 4);
    else
        for (const auto& [head, code] : align)
            if (const int c = p.col(head); c >= 0) p.grid->setColAlignment(c, code);

    p.buildingValue = new QLabel(p.panel);
    p.info = new QWidget(p.panel);
    p.consumptionValue = pageValue(p.info);
    p.priceValue = pageValue(p.info);
    p.consumptionSum = pageValue(p.info);
    p.amountSum = pageValue(p.info);
    p.basisValue = pageValue(p.info);
    p.costValue = pageValue(p.info);
    p.monthValue = pageValue(p.info);
    p.monthValue->setText(QString());
    auto* heading = new QLabel("分摊信息", p.info);
    heading->setAlignment(Qt::AlignCenter);
    const QString totalCaption = shape.estate ? "总耗量" : shape.water ? "总耗水量" : "总耗电量";
    const QString priceCaption = shape.estate ? "单价" : shape.water ? "水价" : "电价";
    form::Fields values;
    values.add(totalCaption, p.consumptionValue).next().add(priceCaption, p.priceValue)
        .next().add(shape.estate ? "分摊耗量合计" : shape.water ? "分摊水量合计" : "分摊电量合计", p.consumptionSum)
        .next().add("分摊金额合计", p.amountSum)
        .next().add(shape.basisCaption, p.basisValue)
        .next().add(shape.estate ? "总费用" : shape.water ? "总水费" : "总电费", p.costValue)
        .next().add("分摊年月", p.monthValue);
    form::column(p.info, {heading, values.layout(), form::stretch});

    p.input = new QFrame(p.panel);
    p.input->setFrameShape(QFrame::Panel);
    p.input->setFrameShadow(QFrame::Raised);
    p.input->setAutoFillBackground(true);
    if (shape.estate) {
        p.category = new ComboBox(p.input);
        p.category->AddItem("外景观用电");
        p.category->AddItem("清洁、绿化、景观池用水");
        // No category is preselected, so the first entry cannot be taken by oversight.
        p.category->setListIndex(-1);
    } else {
        p.buildings = new QLineEdit(p.input);
        p.buildings->setReadOnly(true);
        p.buildings->setMinimumWidth(twipsToPixels(3000));
        p.arrow = new QPushButton(p.input);
        p.arrow->setIcon(p.input->style()->standardIcon(QStyle::SP_ArrowDown));
        p.choose = new QPushButton("选定", p.input);
    }
    p.month = new QLineEdit(p.input);
    p.consumption = new QLineEdit(p.input);
    p.consumption->setAlignment(Qt::AlignRight);
    p.price = new QLineEdit(p.input);
    p.price->setAlignment(Qt::AlignRight);
    static const char* precisions[] = {"元", "角", "分"};
    for (int i = 0; i < 3; ++i) p.precision[size_t(i)] = new QRadioButton(precisions[i], p.input);
    // The three buttons share a parent, so Qt keeps them exclusive; starting with one checked
    // means precisionCaption has an answer from the outset.
    p.precision[2]->setChecked(true);
    p.ok = new QPushButton("确定", p.input);
    p.cancel = new QPushButton("取消", p.input);
    form::Fields inputs;
    if (shape.estate)
        inputs.add("能耗类别", p.category, 3);
    else
        inputs.add("楼栋", {{p.buildings, 1}, p.arrow, p.choose}, 3);
    inputs.next().add("年月", p.month).add(totalCaption, p.consumption).add(priceCaption, p.price);
    form::column(p.input, {inputs.layout(),
                           form::row({new QLabel("精度", p.input), p.precision[0], p.precision[1], p.precision[2],
                                      form::stretch, p.ok, p.cancel})});
    p.input->hide();

    if (!shape.estate) {
        // Made a child of the panel, not of the input frame, so that it can reach beyond the
        // frame's edges when open.
        p.pick = new ListBox(p.panel);
        p.pick->setSelectionMode(QAbstractItemView::MultiSelection);
        p.pick->setFixedSize(twipsToPixels(5535), twipsToPixels(3165));
        p.pick->hide();
    }

    QGridLayout* over = form::overlay({form::row({{p.grid, 1}, p.info}), p.input});
    over->setAlignment(p.input, Qt::AlignCenter);
    form::column(p.panel, {form::row({new QLabel(shape.estate ? "能耗类别" : "楼栋：", p.panel), {p.buildingValue, 1}}),
                           {over, 1}});
    return p;
}

void BuildMonthTree(KeyedTree& tree, const QString& year)
{
    tree.clear();
    for (int m = 1; m <= 12; ++m) {
        // Padded to two digits, so March of 2024 gets the key "N202403" and the text "202403".
        const QString month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        tree.addNode(nullptr, "N" + year + month, year + month, 1);
    }
}

void SetAllocationTreeImages(KeyedTree& tree)
{
    const QStyle* s = tree.style();
    tree.setImageList({s->standardIcon(QStyle::SP_DirClosedIcon), s->standardIcon(QStyle::SP_DirOpenIcon),
                       s->standardIcon(QStyle::SP_FileIcon)});
    // Picture numbers count from 1 in the order of the list above: 2 is the open folder, 1 the
    // closed one.
    tree.Expand = [](TreeNode* n) { n->setImage(2); };
    tree.Collapse = [](TreeNode* n) { n->setImage(1); };
}
