// The parking adjustment screen's listings: a household's space from the household tree, a space
// of no household from the car-park tree.
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/adjustments/ParkingListings.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "shell/Globals.h"

#include <QScopeGuard>

using namespace parking_adjust;

// Reads first and shows afterwards: if the query throws, the list, relist_ and the buttons stay as
// the caller left them.
void frm停车应收帐款调整::显示单据(qint64 householdId, qint64 ownedSpaceId, qint64 registrationId)
{
    const auto lines = HouseholdSpaceReceivables(db(), officeCode(), itemCode(), householdId, ownedSpaceId, registrationId);
    // Captures the ids alone. Office and item are asked again at each relisting, so it follows the
    // choice made by then.
    relist_ = [this, householdId, ownedSpaceId, registrationId] { 显示单据(householdId, ownedSpaceId, registrationId); };
    for (QPushButton* b : {SSCommand3, SSCommand4, SSCommand5}) b->setEnabled(true);
    showLines(lines);
    clearPanel();
}

void frm停车应收帐款调整::TreeView3_NodeClick(TreeNode* node)
{
    emptyList();
    relist_ = nullptr;
    householdId_ = 0;
    clearPanel();
    if (Combo3->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择收费项目"));
        return;
    }
    const QString key = node ? node->key() : QString();
    QString kind;
    if (key.startsWith(u'D')) kind = QStringLiteral("登记");
    else if (key.startsWith(u'Q')) kind = QStringLiteral("产权");
    else return;
    // A space lies two levels below its car park, whose text is cut at the first blank: "01 East"
    // gives "East", a text without a blank gives an empty name.
    const TreeNode* group = node->parentNode();
    const TreeNode* carPark = group ? group->parentNode() : nullptr;
    const QString carParkText = carPark ? carPark->text() : QString();
    const qsizetype blank = carParkText.indexOf(u' ');
    ListSpaceReceivables(node->tag(), kind, blank < 0 ? QString() : carParkText.mid(blank + 1), node->text());
}

void frm停车应收帐款调整::ListSpaceReceivables(const QString& spaceId, const QString& kind, const QString& carParkName,
                                                const QString& spaceText)
{
    ErrorBox box = ErrorBox::numbered(AppTitle());
    box.style = vb::vbCritical;
    RunHandler([&] {
        WaitCursor hourglass;
        emptyList();
        // The grid is painted once, when it is full.
        MSFlexGrid1->setRedraw(false);
        // Switches painting back on whichever way the handler is left, a thrown error included.
        const auto repaint = qScopeGuard([this] { MSFlexGrid1->setRedraw(true); });
        const QString description = QStringLiteral("车库：") + carParkName + u' ' + spaceText;
        const auto lines =
            SpaceReceivables(db(), itemCode(), kind == QStringLiteral("登记"), spaceId.toLongLong(), description);
        // The lambda holds copies of the texts, since the references need not outlive this call.
        relist_ = [this, spaceId, kind, carParkName, spaceText] {
            ListSpaceReceivables(spaceId, kind, carParkName, spaceText);
        };
        for (QPushButton* b : {SSCommand3, SSCommand4, SSCommand5}) b->setEnabled(true);
        showLines(lines);
    }, box);
}

// Grid, lines_ and marks_ go together: the row data are keys into the other two, so clearing the
// grid alone would leave marks and lines without a row.
void frm停车应收帐款调整::emptyList()
{
    MSFlexGrid1->setRows(1);
    lines_.clear();
    marks_.clear();
}

void frm停车应收帐款调整::showLines(const std::vector<ParkingLine>& lines)
{
    emptyList();
    MSFlexGrid1->setRows(1 + int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        MSFlexGrid1->setTextMatrix(i + 1, PcNo, QString::number(i + 1));
        MSFlexGrid1->setTextMatrix(i + 1, PcMark, QString());
        writeLine(i + 1, lines[size_t(i)]);
    }
    growColumns();
}

void frm停车应收帐款调整::writeLine(int row, const ParkingLine& line)
{
    for (int c = 0; c + 1 < line.cells.size(); ++c) MSFlexGrid1->setTextMatrix(row, PcMonth + c, line.cells[c]);
    MSFlexGrid1->setTextMatrix(row, PcRemark, line.description);
    MSFlexGrid1->setTextMatrix(row, PcNatureCode, line.cells.last());
    MSFlexGrid1->setRowData(row, line.state.id);
    lines_.insert(line.state.id, {line.state, line.remark, line.cells});
}

// Reverses writeLine's layout. The + 1 keeps the nature code from being read as an ordinary
// column; a column outside the cells gives an empty text.
QString frm停车应收帐款调整::Line::cell(int column) const
{
    if (column == PcNatureCode) return cells.isEmpty() ? QString() : cells.last();
    return column >= PcMonth && column - PcMonth + 1 < cells.size() ? cells[column - PcMonth] : QString();
}

// Changes the grid and lines_ together, because a click fills the panel from lines_ rather than
// from the grid. The line's state is left to the caller.
void frm停车应收帐款调整::setLineCell(int row, int column, const QString& text)
{
    MSFlexGrid1->setTextMatrix(row, column, text);
    const auto line = lines_.find(MSFlexGrid1->rowData(row));
    if (line == lines_.end() || column < PcMonth || column - PcMonth + 1 >= line->cells.size()) return;
    line->cells[column - PcMonth] = text;
}

void frm停车应收帐款调整::growColumns()
{
    // The hidden last column is never widened.
    GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, PcColumnCount - 2);
}

void frm停车应收帐款调整::clearPanel()
{
    for (QLineEdit* box : Text1) box->clear();
    Combo2->setListIndex(-1);
    Combo5->setEditText(QString());
}
