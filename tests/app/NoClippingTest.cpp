// Every screen, laid out offscreen at a small and a large font: no caption of a label, button or
// check box is cut off (narrower than the text needs).
#include "DbFixture.h"
#include "app/AllScreens.h"

#include "collection/split/frm应收金额调整.h"
#include "meters/frm业户对应表具设置.h"
#include "meters/frm表具属性设置.h"
#include "meters/frm表具类型设置.h"
#include "output/excel_export/frmToExcel.h"
#include "output/excel_export/frm输出到Excel文件.h"
#include "output/bill_file/frm打印文件导出.h"
#include "output/merged_bill/frmHeBinPrint.h"
#include "output/print_formats/frm打印控制.h"
#include "platform/FontChoiceDialog.h"
#include "receipts/custom/frm自定义票据打印.h"
#include "receivables/Frm应收款处理.h"
#include "receivables/frmhebin查询.h"
#include "platform/canvas/RecordingCanvas.h"
#include "receipts/vat_files/frm增值税发票打印.h"
#include "receipts/receipt_register/frm票据查询.h"
#include "receipts/vat_files/frm开票项目设置.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/Settings.h"
#include "receipts/vat_device/VatDeviceDemo.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "register/RegisterData.h"
#include "register/estate/frm业户缴费信息.h"
#include "register/estate/frm产业信息.h"
#include "register/frm室数据输入New.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/frm室数据输入.h"
#include "register/propertydata/frm新产业接管默认设置.h"
#include "register/propertydata/frm楼数据输入.h"
#include "register/frm门牌号数据输入.h"
#include "register/households/Frm业户查询.h"
#include "register/households/Frm新进户验收情况.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "register/households/frm业户信息.h"
#include "register/households/frm业户变更情况.h"
#include "shell/Frm搜索.h"
#include "charges/frm业户收费标准设置.h"
#include "shell/MDIForm1.h"
#include "shell/MainMenu.h"
#include "shell/OfficeScope.h"
#include "shell/ScreenRegistry.h"
#include "shell/SchemaScripts.h"
#include "shell/frmLogin.h"
#include "shell/frm查询.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <functional>
#include <memory>

namespace {

// The captions of the window's visible labels and buttons that are narrower than their text.
QStringList clippedCaptions(QWidget& window)
{
    QStringList clipped;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Hidden widgets have no settled layout, and isVisible() is also false while a parent is
        // hidden, so panels count only once the caller has shown them.
        if (!w->isVisible()) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
        else continue;
        // The size hint follows the widget's current font and text. A button 60 pixels wide whose
        // hint is 72 is listed with "60 < 72"; equal widths pass. Height is not compared.
        if (w->width() < w->sizeHint().width())
            clipped << QStringLiteral("%1 \"%2\" %3 < %4").arg(w->objectName(), text).arg(w->width()).arg(w->sizeHint().width());
    }
    return clipped;
}

// The screen's controls that lie outside the window's `room` or outside their parent, and its
// labels whose text is cut. A scroll area's content counts as inside it; Qt's own parts of a
// control are the control's business.
QStringList outsideOrCut(QWidget& window, const QRect& room)
{
    QStringList faults;
    // The room arrives in global coordinates, so the window's own rectangle is mapped to them
    // before the two are compared.
    const QRect frame(window.mapToGlobal(QPoint(0, 0)), window.size());
    if (!room.contains(frame)) faults << QStringLiteral("the window %1x%2 past the room %3x%4").arg(frame.width()).arg(frame.height()).arg(room.width()).arg(room.height());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A child that is a window of its own has a position on the desktop, not in its parent.
        // Skipping a "qt_" widget does not skip what lies in it: findChildren still returns its
        // descendants.
        if (!w->isVisible() || w->isWindow() || w->objectName().startsWith("qt_")) continue;
        QWidget* parent = w->parentWidget();
        bool ownPart = false;
        // Marks whatever sits inside a table, list or similar control. QScrollArea is itself a
        // QAbstractScrollArea, so it is excluded first; its content is made of the screen's own
        // controls. The walk starts at the parent, so the table itself is still checked.
        for (QWidget* up = parent; up && up != &window; up = up->parentWidget())
            if (!qobject_cast<QScrollArea*>(up) && qobject_cast<QAbstractScrollArea*>(up)) ownPart = true;
        if (ownPart) continue;
        // The widget placed directly in a scroll area's viewport may be larger than it, because
        // the user can scroll; controls further down are still held to their own parents.
        const bool scrolled = parent && qobject_cast<QScrollArea*>(parent->parentWidget()) && parent->objectName() == "qt_scrollarea_viewport";
        const QString name = w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className()) : w->objectName();
        // geometry() is relative to the parent, as is rect(). In a parent 200 wide, a control at x
        // 150 with width 60 ends at pixel 209, past the last one at 199, and is reported.
        if (!scrolled && parent && !parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 (%2,%3 %4x%5) outside %6 (%7x%8)").arg(name).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                          .arg(parent->objectName()).arg(parent->width()).arg(parent->height());
        // A wrapping label may be narrower than its hint, since its text goes on to another line.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty() && !label->wordWrap()
                                                    && label->width() < label->sizeHint().width())
            faults << QStringLiteral("%1 \"%2\" cut: %3 < %4").arg(name, label->text()).arg(label->width()).arg(label->sizeHint().width());
        if (auto* box = qobject_cast<QLineEdit*>(w); box && !box->text().isEmpty()) {
            // Pixels left for the text: a box 100 wide with a frame of 2 and no text margins has
            // 100 - 4 - 4 = 92.
            const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) - 4
                             - box->textMargins().left() - box->textMargins().right();
            // displayText() is what is painted, so a password box is measured by its mask
            // characters.
            if (box->fontMetrics().horizontalAdvance(box->displayText()) > room)
                faults << QStringLiteral("%1 \"%2\" cut: %3 px for its text").arg(name, box->text()).arg(box->width());
        }
    }
    return faults;
}

// The name labels a failure; make builds the window only when the loop reaches it, and the caller
// owns the result.
struct Screen {
    QString name;
    std::function<QWidget*()> make;
};

} // namespace

// The parameter is the point size of the application font, so the whole list of screens runs once
// for each size.
class NoClippingTest : public DbFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the demo data goes into the database that db()
        // returns.
        DbFixture::SetUp();
        runScript(db(), demoDataScript());
        // The old font is kept before it is replaced: it belongs to the whole application and
        // would carry over into later tests.
        font_ = QApplication::font();
        QFont large = font_;
        large.setPointSize(GetParam());
        // Set before any window is built, so that layouts and size hints start from the tested
        // size.
        QApplication::setFont(large);
    }
    void TearDown() override
    {
        QApplication::setFont(font_);
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }

    QFont font_;
};

// Logs in through the real login window, collects a maker for each registered screen and each
// window needing a hand-over, then builds, shows and measures them one at a time.
TEST_P(NoClippingTest, EveryScreenShowsItsCaptionsWhole)
{
    frmLogin login;
    login.TxtUser->setText("1002");   // a manager with two posts: the post list shows
    login.txtPassword->setText("1234");
    login.cmdOK_Click();
    // The login window is not shown yet, so isVisible() would be false; isVisibleTo() tells
    // whether the list will appear with it.
    ASSERT_TRUE(login.List1->isVisibleTo(&login));
    login.show();
    EXPECT_TRUE(clippedCaptions(login).isEmpty()) << clippedCaptions(login).join(", ").toStdString();
    login.List1->setListIndex(0);
    // Choosing a post completes the login and brings up the main window, which the next line
    // requires.
    login.List1_DblClick();
    ASSERT_TRUE(MDIForm1::exists());

    RegisterAllScreens();
    std::vector<Screen> screens;
    // The name is captured by copy, because the maker runs long after this loop variable has gone.
    for (const QString& name : RegisteredScreens()) screens.push_back({name, [name] { return CreateScreen(name); }});
    // Windows that other screens open with what they hand over.
    const QString office = "01";
    // Makers below capture this list by reference and use its first entry when the final loop
    // runs, so it must stay in scope and must not be empty.
    const std::vector<BuildingEntry> buildings = BuildingsOfOffice(db(), office, BuildingOrder::ByAddress);
    ASSERT_FALSE(buildings.empty());
    screens.push_back({"frm门牌号数据输入", [&] {
                           auto* w = new frm门牌号数据输入;
                           w->prepareForOffice(office, buildings, buildings[0].L_ID);
                           return w;
                       }});
    screens.push_back({"frm室数据输入New", [&] {
                           auto* w = new frm室数据输入New;
                           w->prepareForBuilding(buildings[0].L_ID, office, RoomsOfBuilding(db(), buildings[0].L_ID));
                           return w;
                       }});
    // The building and room windows take this screen by reference, so it outlives them. Its office
    // is chosen now because their makers read the current building from it.
    Frm产业信息管理 propertyData;
    propertyData.Combo1->setListIndex(0);
    screens.push_back({"frm新产业接管默认设置", [] { return new frm新产业接管默认设置; }});
    screens.push_back({"Frm室详细信息", [] { return new Frm室详细信息; }});
    screens.push_back({"frm楼数据输入", [&] {
                           auto* w = new frm楼数据输入(propertyData);
                           w->prepareChange(1, propertyData.buildingIdAt(1), false);
                           return w;
                       }});
    screens.push_back({"frm室数据输入", [&] {
                           auto* w = new frm室数据输入(propertyData);
                           w->prepareNew(propertyData.currentBuildingId(), propertyData.Text2_0->text());
                           return w;
                       }});
    screens.push_back({"frm业主及使用人信息管理 with its panel", [] {
                           auto* w = new frm业主及使用人信息管理;
                           w->Command11_Click();
                           return w;
                       }});
    frm业主及使用人信息管理 households;
    screens.push_back({"Frm业户查询", [&] { return new Frm业户查询(households); }});
    screens.push_back({"frm业户变更情况", [] { return new frm业户变更情况; }});
    screens.push_back({"Frm新进户验收情况", [] { return new Frm新进户验收情况; }});
    screens.push_back({"frm业户缴费信息", [] { return new frm业户缴费信息; }});
    screens.push_back({"frm产业信息 with its room card and statistics", [] {
                           auto* w = new frm产业信息;
                           // Showing a child before its window only marks it; it becomes visible
                           // together with the window, and its captions are then measured.
                           w->Picture4->show();
                           w->Picture5->show();
                           w->MSFlexGrid8->show();
                           return w;
                       }});
    // The order by ZH_ID makes the choice the same on each run when several households match.
    const auto demoHousehold = db().queryOne("SELECT ZH_ID, S_ID FROM 业主表 WHERE 说明 = '新进户' ORDER BY ZH_ID");
    ASSERT_TRUE(demoHousehold);
    screens.push_back({"frm业户信息", [&] {
                           auto* w = new frm业户信息;
                           w->prepare({demoHousehold->toLongLong("S_ID"), demoHousehold->toLongLong("ZH_ID")});
                           return w;
                       }});
    screens.push_back({"frm查询", [] { return new frm查询; }});
    screens.push_back({"Frm应收款处理 with its notice panel", [] {
                           auto* w = new Frm应收款处理;
                           w->Command1_Click();
                           return w;
                       }});
    screens.push_back({"frmhebin查询", [] { return new frmhebin查询; }});
    screens.push_back({"Frm搜索", [] { return new Frm搜索; }});
    screens.push_back({"frmToExcel", [] { return new frmToExcel; }});
    screens.push_back({"frm输出到Excel文件", [] { return new frm输出到Excel文件; }});
    screens.push_back({"frm打印控制", [] { return new frm打印控制; }});
    screens.push_back({"frm表具类型设置", [] { return new frm表具类型设置; }});
    screens.push_back({"frm表具属性设置", [] { return new frm表具属性设置; }});
    screens.push_back({"frm业户对应表具设置 with its panels", [] {
                           auto* w = new frm业户对应表具设置;
                           w->Picture1->placeAndShow();
                           w->Picture2->placeAndShow();
                           return w;
                       }});
    // The merged-bill screen wants a paper of its own size and its layout file.
    RecordingCanvas mergedBillPrinter;
    // The canvas is declared before the override that refers to it, so it is destroyed after it.
    mergedBillPrinter.setPaperSizeMm(210, 140);
    PrinterOverride mergedBillPrinterOverride(mergedBillPrinter);
    QFile emptyLayout(tempPath("HBDDPrint.INI"));
    // Opening for writing creates the file with no content, so the screen finds a layout file that
    // has no entries.
    ASSERT_TRUE(emptyLayout.open(QIODevice::WriteOnly));
    emptyLayout.close();
    screens.push_back({"frmHeBinPrint", [] { return new frmHeBinPrint; }});
    screens.push_back({"frm打印文件导出", [] { return new frm打印文件导出; }});
    // The invoice screen connects to the demo's simulated device when it shows.
    screens.push_back({"frm百旺增值税发票打印 with its margin panel", [this] {
                           // Runs inside the maker, so the demo device's settings take effect when
                           // this screen's turn comes, and not for the screens built before it.
                           setInstallationSettingsFile(vat_device::CreateVatDeviceDemo(temp_.path()));
                           auto* w = new frm百旺增值税发票打印;
                           w->Command5_Click();
                           return w;
                       }});
    screens.push_back({kHouseholdStandardsScreen, [] {
                           auto* w = new frm业户收费标准设置;
                           // The join yields a household found in both tables, so the two ids
                           // handed over belong together.
                           const auto standards = db().queryOne("SELECT w.ZH_ID, h.S_ID FROM WYDJ w "
                                                                "INNER JOIN 业主表 h ON w.ZH_ID = h.ZH_ID");
                           w->prepare(
                               {standards->toLongLong("ZH_ID"), standards->toLongLong("S_ID"), QDate(2020, 5, 1)});
                           return w;
                       }});
    screens.push_back({"frm开票项目设置", [] { return new frm开票项目设置; }});
    screens.push_back({"frm票据查询 with a receipt shown", [] {
                           auto* w = new frm票据查询;
                           // The receipt number has to be in the box before the click that looks
                           // it up.
                           w->Text1->setText("00000505");
                           w->Command5_Click();
                           return w;
                       }});
    screens.push_back({"frm应收金额调整", [] { return new frm应收金额调整; }});
    screens.push_back({"FontChoiceDialog", [] { return new FontChoiceDialog({"宋体", 9, false}); }});
    screens.push_back({"frm增值税发票打印", [] { return new frm增值税发票打印; }});
    screens.push_back({"frm自定义票据打印 with its number chooser", [] {
                           auto* w = new frm自定义票据打印;
                           FrontDeskReceiptValues values;
                           values.Combo2 = "ZD02 物业收据";
                           // The values and the activation come before the click, so that the
                           // chooser opens on a receipt already filled in.
                           w->prepare({"ZD02 物业收据", values});
                           w->Form_Activate();
                           w->Command4_Click();
                           return w;
                       }});

    for (const Screen& screen : screens) {
        // Each window is deleted at the end of its turn, so windows do not pile up and the next
        // one starts alone.
        std::unique_ptr<QWidget> window(screen.make());
        ASSERT_TRUE(window) << screen.name.toStdString();
        window->show();
        // Pending layout events are handled first; widths read straight after show() could still
        // be those from before the layout.
        QApplication::processEvents();
        const QStringList clipped = clippedCaptions(*window);
        EXPECT_TRUE(clipped.isEmpty()) << screen.name.toStdString() << ": " << clipped.join(", ").toStdString() << " "
                                       << window->width() << "x" << window->height() << " min "
                                       << window->minimumSizeHint().width();
    }
    // Checked once for the whole run: a box raised by the login or by any screen above fails the
    // test, with its text in the output.
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(FontSizes, NoClippingTest, ::testing::Values(9, 16));

// Every screen of the menu opened as a cashier or a manager opens it on a desktop of 1024 × 768:
// its window within the main window's room (or the desktop's, for a window of its own), no control
// outside it or outside its parent, no label cut.
class MenuScreensAt1024Test : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        runScript(db(), demoDataScript());
    }
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }
};

// Opens each menu item through the main window, so a screen gets the same host and the same space
// as in use, and then measures it with outsideOrCut.
TEST_F(MenuScreensAt1024Test, EveryMenuScreenIsWhole)
{
    frmLogin login;
    login.TxtUser->setText("1002");
    login.txtPassword->setText("1234");
    login.cmdOK_Click();
    login.List1->setListIndex(0);
    login.List1_DblClick();
    ASSERT_TRUE(MDIForm1::exists());
    MDIForm1& main = MDIForm1::instance();
    // Leaves a maximised state first, so that the fixed size on the next line applies.
    main.showNormal();
    main.setGeometry(0, 0, 1024, 768);
    QApplication::processEvents();
    const QRect desktop(0, 0, 1024, 768);
    RegisterAllScreens();
    for (const MenuEntry& entry : MainMenuEntries()) {
        // Entries that are not items, and items whose screen name is empty, open nothing to
        // measure.
        if (entry.kind != MenuEntry::Item || !*entry.screen) continue;
        const QString item = QString::fromUtf8(entry.name);
        QWidget* screen = main.openMenuScreen(item);
        ASSERT_TRUE(screen) << item.toStdString();
        QApplication::processEvents();
        QWidget* window = screen;
        QRect room = desktop;
        // A screen hosted in the main window is measured by its sub-window, frame included,
        // against the visible part of the MDI area in global coordinates. Any other screen is a
        // window of its own and has the whole 1024 by 768 desktop.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
            window = sub;
            room = QRect(main.mdiArea->viewport()->mapToGlobal(QPoint(0, 0)), main.mdiArea->viewport()->size());
        }
        const QStringList faults = outsideOrCut(*window, room);
        EXPECT_TRUE(faults.isEmpty()) << item.toStdString() << " (" << entry.screen << "): " << faults.join("; ").toStdString();
        // Closed before the next item opens, with the resulting events handled, so that each
        // screen is measured without the previous one beside it.
        window->close();
        QApplication::processEvents();
    }
}
