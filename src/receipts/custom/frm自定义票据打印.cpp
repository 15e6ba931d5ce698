/*
 * Runs the dialog that shows a receipt on its custom format, gives it a number and prints it.
 * prepare stores the request and the type text, Form_Activate starts the work once the window is
 * up, and 初始化 replaces the page with the format's picture and boxes. Command1_Click first stores
 * the receipt under a number, from a managed book or from the format's own numbering, then prints,
 * and sets outcome_ after the user confirms the paper. Status panel 6, the caption of Command1 and
 * filledHere_ are the state that links these steps.
 */
#include "receipts/custom/frm自定义票据打印.h"

#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/DbError.h"
#include "shell/Globals.h"

#include <QEvent>
#include <QTimer>

using namespace custom_receipt;

namespace {

// These captions also hold state: Command1_Click claims a number only under the first, and
// Command2_Click voids the receipt only under the second.
const QString kCustomPrint = QStringLiteral("打印");
const QString kCustomReprint = QStringLiteral("重新打印");
// This panel keeps the receipt type as "code name"; prepare shows the button of the number chooser
// only when the type is not empty.
constexpr int kCustomTypePanel = 6;

// Keeps the scroll bars on the viewport's edges whenever it is resized.
class CustomViewportWatch : public QObject {
public:
    CustomViewportWatch(QObject* parent, std::function<void()> resized) : QObject(parent), resized_(std::move(resized)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The resize is acted on but not consumed, so Picture1 still handles it as usual.
        if (event->type() == QEvent::Resize) resized_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> resized_;
};

} // namespace

frm自定义票据打印::frm自定义票据打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm自定义票据打印"));
    setWindowTitle(QStringLiteral("自定义票据打印"));

    Picture1 = named(new QFrame(this), "Picture1");
    Picture1->setAutoFillBackground(true);
    QPalette workspace = Picture1->palette();
    workspace.setColor(QPalette::Window, QColor(171, 171, 171));
    Picture1->setPalette(workspace);
    Picture1->setMinimumSize(200, 150);
    // The field boxes are children of this label, so moving it scrolls picture and boxes together;
    // as a child of Picture1 it is clipped to the viewport.
    Picture2 = named(new QLabel(Picture1), "Picture2");
    Picture2->setAutoFillBackground(true);
    Picture2->hide();
    HScroll1 = named(new QScrollBar(Qt::Horizontal, Picture1), "HScroll1");
    VScroll1 = named(new QScrollBar(Qt::Vertical, Picture1), "VScroll1");
    HScroll1->setEnabled(false);
    VScroll1->setEnabled(false);
    Picture1->installEventFilter(new CustomViewportWatch(this, [this] { Picture1_Resize(); }));

    Picture3 = named(new QWidget(this), "Picture3");
    Label2 = named(new QLabel(Picture3), "Label2");
    Command4 = named(new QPushButton(QStringLiteral("票据选择"), Picture3), "Command4");
    Command3 = named(new QPushButton(QStringLiteral("选择打印机"), Picture3), "Command3");
    Command1 = named(new QPushButton(kCustomPrint, Picture3), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("退出"), Picture3), "Command2");
    form::column(Picture3, {form::row({Label2, form::stretch, Command4, Command3, Command1, Command2})});
    Command4->hide();
    Command1->setEnabled(false);

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    for (int p = 1; p <= kCustomTypePanel; ++p) StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, p == kCustomTypePanel);

    Picture4 = named(new QFrame(this), "Picture4");
    Picture4->setFrameShape(QFrame::Panel);
    Picture4->setFrameShadow(QFrame::Raised);
    Picture4->setAutoFillBackground(true);
    const char* captions[] = {"请选择票据编号", "票据簿编号", "票据编号", "票据编号"};
    for (int i = 0; i < 4; ++i) Label3[size_t(i)] = named(new QLabel(QString::fromUtf8(captions[i]), Picture4), "Label3", i);
    Combo1 = named(new ComboBox(Picture4), "Combo1");
    Combo2 = named(new ComboBox(Picture4), "Combo2");
    Combo1->setMinimumContentsLength(16);
    Combo2->setMinimumContentsLength(12);
    Command5 = named(new QPushButton(QStringLiteral("确定"), Picture4), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("作废票据"), Picture4), "Command6");
    Command6->hide();
    Command6->setEnabled(false);
    form::Fields chooserFields;
    chooserFields.add(Label3[1], Combo1).next().add(Label3[2], Combo2).next().add(Label3[3], form::row({Command6, form::stretch, Command5}));
    form::column(Picture4, {Label3[0], chooserFields.layout()});
    Picture4->hide();

    form::column(this, {{Picture1, 1}, Picture3, StatusBar1});
    form::setStartingSize(*this, {720, 560});

    // Each control array starts with a hidden element 0 that no format row uses, so the real boxes
    // count from 1. clearPage and the loops over boxes depend on it. Line1 and Label1 below follow
    // the same numbering.
    for (BoxSet set : {BoxSet::Text1, BoxSet::TextXM, BoxSet::TextZY, BoxSet::TextDW, BoxSet::TextSL, BoxSet::TextDJ, BoxSet::TextJE,
                       BoxSet::TextSE, BoxSet::TextSLV})
        boxes(set).push_back(new FieldBox(Picture2));
    Line1.resize(1);
    Label1.resize(1);

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    Form_Load();
}

void frm自定义票据打印::Form_Load()
{
    Label2->setText(QStringLiteral("所选打印机：") + Printer().DeviceName());
}

std::vector<FieldBox*>& frm自定义票据打印::boxes(BoxSet set)
{
    switch (set) {
    case BoxSet::TextXM: return TextXM;
    case BoxSet::TextZY: return TextZY;
    case BoxSet::TextDW: return TextDW;
    case BoxSet::TextSL: return TextSL;
    case BoxSet::TextDJ: return TextDJ;
    case BoxSet::TextJE: return TextJE;
    case BoxSet::TextSE: return TextSE;
    case BoxSet::TextSLV: return TextSLV;
    case BoxSet::Text1: break;
    }
    return Text1;
}

// Has to run before Form_Activate, which reads the type from the panel just once. With a type,
// printing stays off until Command5_Click has confirmed a number.
void frm自定义票据打印::prepare(const CustomReceiptRequest& request)
{
    request_ = request;
    StatusBar1->setPanelText(kCustomTypePanel, request.receiptType);
    if (!request.receiptType.isEmpty()) {
        Command4->show();
        Command4->setEnabled(true);
        Command1->setEnabled(false);
    }
}

void frm自定义票据打印::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer lets the show event finish before activation opens message boxes or reads the
    // database. Two show events may queue two timers; the test of activated_ in Form_Activate lets
    // just the first do the work.
    if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm自定义票据打印::Form_Activate()
{
    if (activated_) return;
    activated_ = true;
    const bool withType = !StatusBar1->panelText(kCustomTypePanel).isEmpty();
    if (withType) RunHandler([this] { 票据簿列表(); });
    RunHandler([this] { runIntake(); });
    // refused_ is tested after both steps, so a refusal set during them keeps the print button
    // off.
    if (!withType && !refused_) Command1->setEnabled(true);
}

// ---- the page ----

void frm自定义票据打印::clearPage()
{
    for (BoxSet set : {BoxSet::Text1, BoxSet::TextXM, BoxSet::TextZY, BoxSet::TextDW, BoxSet::TextSL, BoxSet::TextDJ, BoxSet::TextJE,
                       BoxSet::TextSE, BoxSet::TextSLV}) {
        auto& list = boxes(set);
        // Deleting a box also takes it off Picture2's list of children, so Qt will not delete it a
        // second time.
        for (size_t i = 1; i < list.size(); ++i) delete list[i];
        list.resize(1);
    }
    Line1.resize(1);
    Label1.resize(1);
    Picture2->clear();
    Picture2->hide();
}

// Returns false in two ways: with loadReported_ set after a failed read or an unusable row, and
// without it when no format of that name was found. The page on the form changes only after these
// checks have passed, so a failed load leaves the previous page in place.
bool frm自定义票据打印::初始化(const QString& formatName)
{
    const QString type = StatusBar1->panelText(kCustomTypePanel);
    std::optional<ReceiptFormat> format;
    FormatElements elements;
    bool unusable = false;
    const bool read = RunHandler([&] {
        // The row error is caught inside the handler so that it gets its own message with table
        // and ID; other errors go on to RunHandler.
        try {
            // Without a type the format must belong to the user's department; with one, a format
            // of any department will do.
            format = FindPrintFormat(db(), formatName, type.isEmpty() ? std::optional<QString>(currentUser().gDeptCode) : std::nullopt);
            if (!format) return;
            elements = ReadFormatElements(db(), format->id);
            for (const FormatText& t : elements.texts)
                if (t.fontSize <= 0) throw UnusableFormatRow(ElementTable::Texts, *t.id);
            for (const FormatField& f : elements.fields)
                if (f.fontSize <= 0 || f.width <= 0 || (BoxSetFor(f.name) != BoxSet::Text1 && f.line <= 0))
                    throw UnusableFormatRow(ElementTable::Fields, *f.id);
        } catch (const UnusableFormatRow& e) {
            MsgBox(QStringLiteral("自定义票据格式“%1”的%2中ID为%3的记录无法使用，请修改该格式").arg(formatName, ElementTableName(e.table)).arg(e.id),
                   vb::vbExclamation);
            unusable = true;
        }
    });
    if (!read || unusable) {
        loadReported_ = true;
        return false;
    }
    if (!format) return false;
    mBookManaged = format->bookManaged;
    mBookNo = format->codeWord;
    pageWidth_ = format->width;
    pageHeight_ = format->height;
    clearPage();
    Line1.insert(Line1.end(), elements.lines.begin(), elements.lines.end());
    Label1.insert(Label1.end(), elements.texts.begin(), elements.texts.end());
    const QImage page = DrawPagePicture(pageWidth_, pageHeight_, elements.lines, elements.texts);
    Picture2->setPixmap(QPixmap::fromImage(page));
    Picture2->resize(page.size());
    for (const FormatField& f : elements.fields) {
        const BoxSet set = BoxSetFor(f.name);
        auto* box = new FieldBox(Picture2);
        // The size before the push is the new index: with just element 0 present, the first TextXM
        // box is named as element 1.
        box->setObjectName(controlArrayName(BoxSetName(set), int(boxes(set).size())));
        box->setField(f, set);
        boxes(set).push_back(box);
    }
    Picture2->show();
    placePage();
    return true;
}

// Each direction is given the thickness of the other bar, since the vertical bar takes width and
// the horizontal one height. With 300 mm of inner width, a 5 mm bar and a 210 mm page, the page
// fits and starts at 45 mm. The clamped size is used because the picture was drawn with it.
void frm自定义票据打印::placePage()
{
    const QRect inner = Picture1->contentsRect();
    const page_view::PageAxis across = PlacePage(pixelsToMm(inner.width()), pixelsToMm(VScroll1->width()), ClampedPageMm(pageWidth_));
    const page_view::PageAxis down = PlacePage(pixelsToMm(inner.height()), pixelsToMm(HScroll1->height()), ClampedPageMm(pageHeight_));
    pageLeft_ = across.offset;
    pageTop_ = down.offset;
    for (auto [bar, axis] : {std::pair{HScroll1, across}, std::pair{VScroll1, down}})
        page_view::ShowAxisOnBar(*bar, axis, page_view::IdleBar::Disabled);
    Picture2->move(inner.left() + mmToPixels(pageLeft_), inner.top() + mmToPixels(pageTop_));
    // A scrolled page can reach under the bars, so they are raised above it.
    HScroll1->raise();
    VScroll1->raise();
}

void frm自定义票据打印::HScroll1_Change()
{
    // The bar counts millimetres: a value of 30 puts the page's left edge 30 mm outside the
    // viewport, hence the minus sign.
    pageLeft_ = -HScroll1->value();
    Picture2->move(Picture1->contentsRect().left() + mmToPixels(pageLeft_), Picture2->y());
}

void frm自定义票据打印::VScroll1_Change()
{
    pageTop_ = -VScroll1->value();
    Picture2->move(Picture2->x(), Picture1->contentsRect().top() + mmToPixels(pageTop_));
}

void frm自定义票据打印::Picture1_Resize()
{
    const QRect inner = Picture1->contentsRect();
    const int bar = VScroll1->sizeHint().width();
    const int barHeight = HScroll1->sizeHint().height();
    // QRect::right() is the last pixel inside, hence the + 1: with 200 pixels from 0 and a bar of
    // 17, x is 183. Each bar is shortened by the other's thickness, leaving the corner free.
    VScroll1->setGeometry(inner.right() + 1 - bar, inner.top(), bar, inner.height() - barHeight);
    HScroll1->setGeometry(inner.left(), inner.bottom() + 1 - barHeight, inner.width() - bar, barHeight);
}

// ---- the number chooser ----

QString frm自定义票据打印::chosenBook() const { return Combo1->Text().section(QLatin1Char(' '), 0, 0); }

void frm自定义票据打印::票据簿列表()
{
    const QString type = StatusBar1->panelText(kCustomTypePanel);
    // The type text splits at spaces: "2 收据" gives code 2 and name 收据. The name is appended to
    // each book below and chosenBook cuts it off again at the first space, so a book code must
    // hold no space.
    const QString typeCode = type.section(QLatin1Char(' '), 0, 0);
    const QString typeName = type.section(QLatin1Char(' '), 1, 1);
    Combo1->Clear();
    Combo2->Clear();
    for (const QString& book : data::receipts::LoadCustomReceiptBooks(db(), currentUser().gDeptCode, typeCode))
        Combo1->AddItem(book + QLatin1Char(' ') + typeName);
    if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
}

void frm自定义票据打印::空白票据列表()
{
    WaitCursor hourglass;
    // Cleared ahead of the query, so after a failed read no number of the previous book can be
    // picked. Each new entry carries the receipt's id as its data, which filling and voiding rely
    // on.
    Combo2->Clear();
    RunHandler([this] {
        for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), chosenBook())) Combo2->AddItem(r.number, r.id);
    }, ErrorBox::descriptionOnly());
    if (Combo2->ListCount() == 0) Command6->setEnabled(false);
    else Combo2->setListIndex(0);
}

void frm自定义票据打印::Combo1_Click() { 空白票据列表(); }

void frm自定义票据打印::Combo2_Click()
{
    mReceiptNo = Combo2->Text();
    Command6->setEnabled(true);
}

void frm自定义票据打印::Command4_Click()
{
    // The size must be settled first, as the panel is placed by it and Command6 may have appeared
    // since. Its right edge meets the button's and its bottom meets Picture3: a button ending at
    // 500 and a panel 260 wide give x 240. The floor of 0 keeps its top left corner in the window.
    Picture4->adjustSize();
    const QPoint buttonRight = Command4->mapTo(this, QPoint(Command4->width(), 0));
    const int bottom = Picture3->y();
    Picture4->move(std::max(0, buttonRight.x() - Picture4->width()), std::max(0, bottom - Picture4->height()));
    Picture4->show();
    Picture4->raise();
}

void frm自定义票据打印::Command5_Click()
{
    if (Combo2->ListIndex() < 0) {
        MsgBox(QStringLiteral("请确定票据编号"));
        return;
    }
    Picture4->hide();
    if (!refused_) Command1->setEnabled(true);
}

void frm自定义票据打印::Command6_Click()
{
    if (MsgBox(QStringLiteral("确认要作废") + Combo2->Text() + QStringLiteral(" 这张单据"), vb::vbYesNo) == vb::vbNo) return;
    // 票据作废 returns false only when the program is ending; after a refused void or a reported error
    // the list is read afresh too.
    if (票据作废()) RunHandler([this] { 空白票据列表(); });
}

bool frm自定义票据打印::票据作废()
{
    const qint64 id = Combo2->ItemData(Combo2->ListIndex()).toLongLong();
    bool voided = false;
    // Tries up to three times, reopening the connection after each of the first two losses; the
    // third ends the program. An error with the connection intact is shown at once and not
    // retried.
    for (int attempt = 1;; ++attempt) {
        try {
            // The last argument says whether this dialog filled the receipt itself, as happens
            // before a bad print.
            voided = data::receipts::VoidReceipt(db(), id, currentUser().gUserId, Now(), filledHere_.contains(id));
            break;
        } catch (const DbError& e) {
            if (!e.connectionLost()) {
                MsgBox(e.description());
                return true;
            }
            if (attempt == 3) {
                MsgBox(QStringLiteral("由于无法登录服务器，收款数据将不能保存。\n请记住本票据的编号，等本系统恢复运行后作废该票据，切记！"));
                MsgBox(QStringLiteral("【提醒】本系统将自动退出！等服务器或网络正常后再使用本系统。"));
                EndProgram();
                return false;
            }
            ReopenConnection();
        }
    }
    if (!voided) MsgBox(QStringLiteral("该票据已在其他地方使用或作废，不能作废"), vb::vbInformation);
    return true;
}

// ---- printing and leaving ----

void frm自定义票据打印::Command3_Click()
{
    if (ChoosePrinter(Printer()).accepted) Label2->setText(QStringLiteral("选择打印机：") + Printer().DeviceName());
}

// Builds the record for both ways of numbering. A book receipt takes mPayDate and the address on
// the page; a self-numbered one uses the issue date for both dates and mAddress. Payer and remark
// come from the page's fields either way.
data::receipts::IssuedReceipt frm自定义票据打印::issuedReceipt(bool fromBook) const
{
    data::receipts::IssuedReceipt r;
    r.deptCode = currentUser().gDeptCode;
    r.issueDate = mIssueDate;
    r.payDate = fromBook ? mPayDate : mIssueDate;
    r.preIssued = mPreIssued != 0;
    r.payMethod = mPayMethod;
    r.payer = firstFieldText(QStringLiteral("付款人"));
    r.address = fromBook ? firstFieldText(QStringLiteral("地址")) : mAddress;
    r.remark = firstFieldText(QStringLiteral("备注"));
    r.amount = mTotalAmount;
    r.tax = mTaxAmount;
    r.issuer = currentUser().gUserName;
    r.householdId = mHouseholdId;
    r.parkingRegId = mParkingRegId;
    r.parkingSpaceId = mParkingSpaceId;
    r.lines = mLines;
    return r;
}

// Stores the receipt and gets its number in one call, keeping the number in mReceiptNo. The result
// is the new id as text; empty means no number was issued, and Command1_Click then stops before
// printing.
QString frm自定义票据打印::获取编号()
{
    const auto issued = data::receipts::IssueSelfNumberedReceipt(db(), mBookNo, issuedReceipt(false));
    if (!issued) {
        MsgBox(QStringLiteral("自定义格式票据编号已超过最大值30000,请设置新的格式！"), vb::vbInformation);
        return {};
    }
    mReceiptNo = issued->number;
    return QString::number(issued->id);
}

bool frm自定义票据打印::更新票据信息()
{
    const qint64 id = Combo2->ItemData(Combo2->ListIndex()).toLongLong();
    if (!data::receipts::FillBookReceipt(db(), id, chosenBook(), Combo2->Text(), issuedReceipt(true), filledHere_.contains(id))) return false;
    // Recorded after the fill succeeded, so choosing the same receipt again after a bad print is
    // recognised as this dialog's own.
    filledHere_.insert(id);
    return true;
}

void frm自定义票据打印::Command1_Click()
{
    // A reprint skips this block, because its number was claimed on the first try and a second
    // claim would use up another.
    if (Command1->text() == kCustomPrint) {
        // Tells success from an early return with a message, which raises no error and so does not
        // show in ran.
        bool claimed = false;
        const bool ran = RunHandler([this, &claimed] {
            if (mBookManaged) {
                if (Combo2->ListIndex() < 0) {
                    MsgBox(QStringLiteral("请确定票据编号"));
                    return;
                }
                if (!更新票据信息()) {
                    MsgBox(QStringLiteral("该票据已在其他地方使用或作废，请重新选择票据编号"), vb::vbInformation);
                    空白票据列表();
                    return;
                }
            } else {
                if (获取编号().isEmpty()) return;
                // A self-issued number is known only now, so it goes into the page's 票据编号 boxes
                // before printing.
                for (size_t i = 1; i < Text1.size(); ++i)
                    if (Text1[i]->Tag == QStringLiteral("票据编号")) Text1[i]->setText(mReceiptNo);
            }
            claimed = true;
        });
        if (!ran || !claimed) return;
    }
    try {
        票据打印();
    } catch (const CanvasError& e) {
        // Drops the job begun so far; the number stays claimed, which is why afterBadPrint
        // follows.
        Printer().KillDoc();
        MsgBox(QString::fromStdString(e.what()), vb::vbExclamation);
        afterBadPrint();
        return;
    }
    if (MsgBox(QStringLiteral("是否正常打印票据了？"), vb::vbYesNo | vb::vbQuestion) == vb::vbNo) {
        afterBadPrint();
        return;
    }
    // These two kinds of request return mBookNo and mReceiptNo even for a managed book; other
    // managed receipts return what the chooser shows.
    const bool ownNumbers = std::holds_alternative<InternalExchangeReceiptValues>(request_.values)
                            || std::holds_alternative<ReceiptExchangeValues>(request_.values);
    if (!mBookManaged || ownNumbers) outcome_ = {mBookNo, mReceiptNo};
    else outcome_ = {chosenBook(), Combo2->Text()};
    accept();
}

void frm自定义票据打印::afterBadPrint()
{
    // For a managed book the caption stays 打印, so the next print fills whichever receipt is then
    // chosen, and the button stays off until Command5_Click. A self-numbered receipt keeps its
    // number, and the new caption makes the next click print without claiming.
    if (mBookManaged) {
        MsgBox(QStringLiteral("请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印"));
        Command6->show();
        Command6->setEnabled(true);
        Command1->setEnabled(false);
        Command4_Click();
    } else {
        MsgBox(QStringLiteral("请确认打印机处于正常,然后按[重新打印]按钮"));
        Command1->setText(kCustomReprint);
    }
}

void frm自定义票据打印::Command2_Click()
{
    // The reprint caption means a self-numbered receipt is stored but was not printed properly, so
    // leaving voids it. If voiding fails the dialog stays open.
    if (Command1->text() == kCustomReprint) {
        if (MsgBox(QStringLiteral("确认不再重新打印票据？\n如果您选择[是]，系统将自动作废该票据"), vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
            return;
        if (!RunHandler([this] { data::receipts::VoidFailedPrint(db(), mBookNo, mReceiptNo, currentUser().gUserName, Today()); })) return;
    }
    // Emptied so that no number is left in the outcome after a cancel.
    outcome_ = {};
    reject();
}
