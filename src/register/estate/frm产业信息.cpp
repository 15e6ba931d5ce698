/*
 * Shows the rooms of the chosen office as a grid of coloured cells and lets the user mark one to
 * act on. Choosing an office rebuilds the grid together with cells, whose lists are looked up by
 * row times column count plus column. A click on a room puts a marker over it, stores its room,
 * address and household, and sets the buttons of the bottom bar to suit. A new width changes the
 * column count, so resizing loads the office again. The marker is a separate widget and is hidden
 * whenever the grid under it scrolls or is rebuilt.
 */
#include "register/estate/frm产业信息.h"

#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/StatusBar.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/grid/CellEditor.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/RoomScreensHandOff.h"
#include "shell/WindowHelpers.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>

namespace {

// A child widget normally lets its parent's background show through, so the palette colour appears
// only with autoFillBackground on.
void estateFill(QWidget* w, VbColor colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// "<number>错误，错误为：<description>" in an OK box.
ErrorBox estateBuildErrorBox()
{
    return {[](long n, const QString& d) { return QString::number(n) + "错误，错误为：" + d; }, vb::vbOKOnly, QString()};
}

} // namespace

frm产业信息::frm产业信息(QWidget* parent) : QWidget(parent)
{
    // The order matters: Form_Load writes to StatusBar1 and Combo1, which buildControls creates.
    buildControls();
    Form_Load();
}

void frm产业信息::buildControls()
{
    setObjectName("frm产业信息");
    setWindowTitle("产业信息");

    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(16);
    auto* legend = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Picture2[size_t(i)] = named(new QLabel(this), "Picture2", i);
        Picture2[size_t(i)]->setFixedSize(twipsToPixels(400), twipsToPixels(240));
        Picture2[size_t(i)]->setFrameShape(QFrame::Box);
        estateFill(Picture2[size_t(i)], kRoomStateColours[size_t(i)]);
        Label2[size_t(i)] = named(new QLabel(kRoomStateNames[size_t(i)], this), "Label2", i);
        legend->addWidget(Picture2[size_t(i)]);
        legend->addWidget(Label2[size_t(i)]);
    }

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setRows(0);
    MSFlexGrid1->setMergeCells(flex::MergeFree);

    Picture3 = named(new QFrame(this), "Picture3");
    estateFill(Picture3, vbRgb(0, 0, 192));
    Label3 = named(new QLabel(Picture3), "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    QPalette white = Label3->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label3->setPalette(white);
    form::column(Picture3, {{Label3, 1}})->setContentsMargins(0, 0, 0, 0);
    Picture3->hide();
    // Neither QFrame nor QLabel has a click signal, and the label fills the whole frame. Both are
    // therefore watched, and eventFilter turns a mouse release on either into Picture3_Click.
    Picture3->installEventFilter(this);
    Label3->installEventFilter(this);

    // Both must run before the layout and the click wiring below, which use Picture5 and Command5
    // to Command7.
    buildStatistics();
    buildCard();

    Picture1 = named(new QWidget(this), "Picture1");
    Command1 = named(new QPushButton("新增房产信息", Picture1), "Command1");
    Command2 = named(new QPushButton("入住处理", Picture1), "Command2");
    Command3 = named(new QPushButton("装修登记", Picture1), "Command3");
    Command4 = named(new QPushButton("租赁信息", Picture1), "Command4");
    Command9 = named(new QPushButton("统计信息", Picture1), "Command9");
    Command8 = named(new QPushButton("关闭", Picture1), "Command8");
    // These stay off until an office is chosen; only closing the window is possible before that.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command9}) b->setEnabled(false);
    form::column(Picture1, {form::row({Command1, Command2, Command3, Command4, Command9, form::stretch, Command8})})
        ->setContentsMargins(0, 0, 0, 0);

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {form::row({new QLabel("管理项目", this), Combo1, legend, form::stretch}),
                        {MSFlexGrid1, 1},
                        Picture5,
                        Picture1,
                        StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(12000), twipsToPixels(8000)});

    Combo1->Click = [this] { Combo1_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // The marker does not move with the cells, so after scrolling it would lie over a different
    // room.
    connect(MSFlexGrid1->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        Picture3->hide();
        MSFlexGrid1->update();
    });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command9, [this] { Command9_Click(); }},
                    {Command8, [this] { Command8_Click(); }},
                    {Command7, [this] { Command7_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
}

void frm产业信息::Form_Load()
{
    ShowOperator(*StatusBar1);
    RunHandler([this] {
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) Combo1->AddItem(entry);
    }, ErrorBox::procedure("Form_Load"));
}

void frm产业信息::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm产业信息::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

int frm产业信息::columnsForWidth() const
{
    // The width is in pixels, while the cell width the columns are set to is in twips, hence the
    // conversion.
    return EstateColumnCount(MSFlexGrid1->width() * kTwipsPerPixel);
}

void frm产业信息::Form_Resize()
{
    Picture5->hide();
    Picture3->hide();
    Picture4->hide();
    const int columns = columnsForWidth();
    // With no room for a single column, as can happen while the window is still being laid out,
    // the grid keeps its previous columns.
    if (columns <= 0) return;
    MSFlexGrid1->setCols(columns);
    for (int c = 0; c < columns; ++c) {
        MSFlexGrid1->setColWidth(c, kEstateRoomCellTwips);
        MSFlexGrid1->setColAlignment(c, flex::AlignCenterCenter);
    }
    // The stored cell positions depend on the column count, so the old cells no longer fit the
    // grid. Choosing the office again reads the rooms from the database and rebuilds both.
    if (Combo1->ListIndex() >= 0) Combo1_Click();
}

QString frm产业信息::officeCode() const
{
    return OfficeCodeOf(Combo1->Text());
}

void frm产业信息::Combo1_Click()
{
    Picture3->hide();
    Picture5->hide();
    Command9->setText("统计信息");
    // Emptying the grid before the load means that a failed read does not leave the previous
    // office's rooms under the new name.
    MSFlexGrid1->setRows(0);
    if (Combo1->ListIndex() < 0) return;
    const bool built = RunHandler([this] {
        OfficeEditable = !IsPropertyEditLocked(officeCode());
        const std::vector<DashboardRoom> rooms = DashboardRooms(officeCode());
        // The lists are cleared before filling, so no id from the previous office can be found
        // under a new cell.
        cells.reset();
        MSFlexGrid1->setRedraw(false);
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setColAlignment(c, flex::AlignCenterCenter);
        FillEstateGrid(*MSFlexGrid1, rooms, cells);
    }, estateBuildErrorBox());
    // Redraw was switched off for the filling. It is switched on outside the handler so that the
    // grid paints again even when the load fails.
    MSFlexGrid1->setRedraw(true);
    if (!built) return;
    Command1->setEnabled(OfficeEditable);
    Command9->setEnabled(true);
    // No room is marked in a freshly filled grid, so the actions that need one are off.
    for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(false);
}

size_t frm产业信息::markedIndex() const
{
    // With 12 columns, row 3 and column 5 give 3 × 12 + 5 = 41. This holds only while the grid has
    // the column count it was filled with, and for a row that is not negative, which
    // MSFlexGrid1_Click checks first.
    return size_t(ClickedRow) * size_t(MSFlexGrid1->cols()) + size_t(ClickedCol);
}

void frm产业信息::setBarButtons(bool roomMarked)
{
    Command1->setText(!roomMarked ? "新增房产信息" : OfficeEditable ? "修改产业信息" : "查看产业信息");
    // A marked room can at least be viewed, so the button is on for it even in a locked office.
    // Adding a house needs the edit right.
    Command1->setEnabled(roomMarked || OfficeEditable);
}

void frm产业信息::MSFlexGrid1_Click()
{
    // Everything tied to a marked room is reset before the checks, so a click on a header or a
    // blank cell returns with the marker gone and the room actions off.
    Picture3->hide();
    Picture4->hide();
    for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(false);
    setBarButtons(false);
    ClickedRow = MSFlexGrid1->row();
    ClickedCol = MSFlexGrid1->col();
    if (ClickedRow < 0 || ClickedRow >= MSFlexGrid1->rows()) return;
    // The cell's colour doubles as its data: it tells a house number header from a room and later
    // gives the room's state. The header and state colours must therefore stay distinct, and a
    // changed room must be recoloured.
    const VbColor colour = MSFlexGrid1->cellBackColor(ClickedRow, ClickedCol);
    const QString text = MSFlexGrid1->textMatrix(ClickedRow, ClickedCol);
    if (colour == kHouseNumberHeaderColour || text.isEmpty()) return;

    const size_t i = markedIndex();
    Label3->setText(text);
    placeMarker();
    Picture3->show();
    Picture3->raise();
    // The bounds checks turn a cell without an entry into id 0 and an empty address instead of
    // reading past the end.
    markedRoomId = i < cells.roomId.size() ? cells.roomId[i] : 0;
    markedAddress = i < cells.address.size() ? cells.address[i] : QString();
    markedHouseholdId = i < cells.householdId.size() ? cells.householdId[i] : 0;
    // Settled covers renovating, occupied and leased. Such a room has its household edited; a
    // vacant or not-moved-in one gets the move-in action on the same button.
    const bool settled = colour != ColourOf(RoomState::Vacant) && colour != ColourOf(RoomState::NotMovedIn);
    Command2->setText(settled ? "修改业户信息" : "入住处理");
    // Renovation and leases are screens of their own; until one is installed its button stays off.
    Command3->setEnabled(settled && bool(ShowRenovation));
    Command4->setEnabled(settled && bool(ShowLease));
    Command2->setEnabled(true);
    setBarButtons(true);
}

void frm产业信息::placeMarker()
{
    PlaceEditorOverCell(*MSFlexGrid1, MSFlexGrid1->row(), MSFlexGrid1->col(), *Picture3);
}

bool frm产业信息::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Returning true ends the event here, so the release is not passed on to the widgets
        // beneath.
        if (watched == Picture3 || watched == Label3) { Picture3_Click(); return true; }
        if (watched == Picture8 || watched == Label6) { Picture8_Click(); return true; }
    }
    // The event type is tested first, so MSFlexGrid8 is not touched by the other events that reach
    // the filter while buildControls is still running. The move itself is not consumed and goes on
    // to the grid after the highlight has followed it.
    if (event->type() == QEvent::MouseMove && watched == MSFlexGrid8->view()->viewport()) {
        MSFlexGrid8_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().y() * kTwipsPerPixel);
    }
    return QWidget::eventFilter(watched, event);
}

void frm产业信息::Command8_Click()
{
    UnloadWindow(*this);
}
