/*
 * Drives the main window through its menu handlers against a seeded test database, and checks
 * which menu items a post may use, how screens open, and what logging out or exiting does to them.
 * The window tests set the current user before they first call MDIForm1::instance(), because the
 * menu is expected to show that user's rights from the start. Fake screens registered under real
 * screen names keep the screens' own logic out of it. ModalScript answers the login window, and
 * messages_ gathers the message boxes. The banner tests need neither database nor window.
 */
#include "DbFixture.h"
#include "ShellSeed.h"

#include "platform/NumberedError.h"
#include "platform/Program.h"
#include "shell/MDIForm1.h"
#include "shell/OfficeScope.h"
#include "shell/ScreenRegistry.h"
#include "shell/frmLogin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopeGuard>

#include <QLabel>
#include <QVBoxLayout>

namespace {
// A screen that counts its loads and can refuse to close.
struct FakeScreen : QWidget {
    // Static, so it outlives a test and counts the screens of both registered names together;
    // SetUp() puts it back to 0.
    static int loads;
    bool refuseClose = false;
    FakeScreen() { ++loads; }
    // An ignored close event makes QWidget::close() return false and leaves the screen open, which
    // is how a screen holds up a log-out or an exit.
    void closeEvent(QCloseEvent* e) override { refuseClose ? e->ignore() : e->accept(); }
};
int FakeScreen::loads = 0;
} // namespace

class MainWindowTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        SeedOrganisation();
        FakeScreen::loads = 0;
        RegisterScreen("frm前台收款处理", [] { return new FakeScreen; });
        RegisterScreen("frm业户分等收费标准设置", [] { return new FakeScreen; });
    }
    void TearDown() override
    {
        // The window goes while its screens are still registered, and the base fixture comes down
        // last, the reverse of SetUp().
        MDIForm1::destroyInstance();
        UnregisterScreen("frm前台收款处理");
        UnregisterScreen("frm业户分等收费标准设置");
        DbFixture::TearDown();
    }
    // Writes two rows: one ties the group to the post, the other gives the group its right to an
    // item. With granted 0 the second row still exists but must not count. A second call for the
    // same group stores the tie twice, as G1 does below, and the rights must come out the same.
    void grant(const QString& group, const QString& post, const QString& item, int popedom, int granted = 1)
    {
        exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES (?, ?, ?)", {group, post, granted});
        exec("INSERT INTO GroupPrivilege (GroupID, FormName, Popedom) VALUES (?, ?, ?)", {group, item, popedom});
    }
    void loginAs(const QStringList& ten) { currentUser() = CurrentUser::fromValues(ten); }
    // The fifth value is the post code; grants made to P1 reach this user through it.
    const QStringList cashier = {"1001", "张敏", "D1", "一处", "P1", "收费员", "01", "管理处", "C1", "收费类"};
    const QStringList manager = {"1002", "李强", "D2", "二处", "P2", "经理", "01", "管理处", "C1", "收费类"};
    // The state the menu shows, which can differ from menuItemGranted(): an item may be granted
    // and still be switched off.
    bool enabled(const QString& item) { return MDIForm1::instance().menuItem(item)->isEnabled(); }
    // The screen `make` builds, opened from the menu in a shown main window.
    QWidget* openInShownWindow(ScreenFactory make)
    {
        // Takes the place of the factory SetUp() registered under this name, so it must come
        // before the screen is opened.
        RegisterScreen("frm前台收款处理", std::move(make));
        loginAs({kSuperUserId});
        MDIForm1& m = MDIForm1::instance();
        m.resize(1400, 900);
        m.show();
        QWidget* screen = m.openMenuScreen("日常收费处理");
        // Lets pending show and layout events run, so that the sizes the caller reads are the
        // settled ones.
        QApplication::processEvents();
        return screen;
    }
};

TEST_F(MainWindowTest, MenuTreeHasItsTwelveTopLevelEntriesAndTheHiddenItem)
{
    loginAs(cashier);
    MDIForm1& m = MDIForm1::instance();
    EXPECT_EQ(m.menuBar()->actions().size(), 12);
    EXPECT_EQ(m.menuBar()->actions()[7]->text(), "统计汇总(&T)");
    // Items are looked up by name, and the name need not be the caption.
    EXPECT_EQ(m.menuItem("系统设置WY")->text(), "系统设置");
    EXPECT_FALSE(m.menuItem("房产数据管理")->isVisible());
    EXPECT_TRUE(m.menuItem("短信平台")->isVisible());
}

TEST_F(MainWindowTest, PostWithoutRightsKeepsOnlyTheAlwaysAvailableItems)
{
    loginAs(cashier);
    MDIForm1& m = MDIForm1::instance();
    for (const char* item : {"退出系统", "退出", "注销", "关于", "联系我们", "其它模块"})
        EXPECT_TRUE(enabled(item)) << item;
    for (const char* item : {"收费处理", "日常收费处理", "统计汇总", "系统设置WY", "产业信息管理"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_FALSE(m.menuItemGranted("日常收费处理"));
    // Nothing grants this item here; in the next test it follows from the right to 日常收费处理.
    EXPECT_FALSE(m.menuItemGranted("未应用支付与发票"));
}

TEST_F(MainWindowTest, AnyTrueRowWinsAndUngrantedGroupsAreIgnored)
{
    grant("G1", "P1", "收费处理", 1);
    // This item gets 0 from G1 and 1 from G2, and the 1 wins whatever the order of the rows. Its
    // top-level menu 收费处理 has a grant of its own from G1.
    grant("G1", "P1", "日常收费处理", 0);
    grant("G2", "P1", "日常收费处理", 1);
    grant("G3", "P1", "大业主收款处理", 1, 0);        // group not granted to the post
    grant("G4", "P1", "短信平台", 1);
    grant("G5", "P1", "注销", 0);                  // a granted row can switch an always-available item off
    grant("G6", "P1", "业户分等收费标准", 1);         // granted, but its top-level menu is not
    loginAs(cashier);
    MDIForm1& m = MDIForm1::instance();
    EXPECT_TRUE(enabled("收费处理"));
    EXPECT_TRUE(enabled("日常收费处理"));
    // The front desk's right brings the list of its unapplied payments and invoices.
    EXPECT_TRUE(m.menuItemGranted("未应用支付与发票"));
    EXPECT_FALSE(m.menuItemGranted("大业主收款处理"));
    EXPECT_TRUE(enabled("短信平台"));
    EXPECT_FALSE(enabled("注销"));
    EXPECT_TRUE(m.menuItemGranted("业户分等收费标准"));
    EXPECT_FALSE(enabled("业户信息管理"));
    // Granted but not built: the item stays in the tree, switched off.
    grant("G7", "P1", "银行扣缴", 1);
    // The window already exists, so the row just added counts only once the rights are read again.
    m.ApplyMenuPermissions();
    EXPECT_TRUE(m.menuItemGranted("银行扣缴"));
    EXPECT_FALSE(enabled("银行扣缴"));
}

TEST_F(MainWindowTest, SuperUserSeesEverythingBuilt)
{
    // The user code alone is enough: no post is given and no grant is stored, yet the built items
    // are enabled.
    loginAs({kSuperUserId});
    EXPECT_TRUE(enabled("系统设置WY"));
    EXPECT_TRUE(enabled("日常收费处理"));
    EXPECT_TRUE(MDIForm1::instance().menuItemGranted("项目信息"));
}

TEST_F(MainWindowTest, ScreensOpenOnceAndComeToTheFront)
{
    loginAs({kSuperUserId});
    MDIForm1& m = MDIForm1::instance();
    QWidget* first = m.openMenuScreen("日常收费处理");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m.openMenuScreen("日常收费处理"), first);
    // Checked before the other screen opens, since that one would raise the same counter.
    EXPECT_EQ(FakeScreen::loads, 1);
    EXPECT_EQ(m.mdiArea->subWindowList().size(), 1);
    // This screen opens as a window of its own rather than as a child in the MDI area, so the area
    // still holds one subwindow with two screens open.
    QWidget* separate = m.openMenuScreen("业户分等收费标准");
    EXPECT_TRUE(separate->isWindow());
    EXPECT_EQ(m.mdiArea->subWindowList().size(), 1);
    m.其它模块_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"对不起，您不属于多模块系统。"}));
    EXPECT_EQ(messages_.shown()[0].icon(), 0);
}

TEST_F(MainWindowTest, AChildWindowKeepsTheStartingSizeItsScreenChose)
{
    QWidget* screen = openInShownWindow([] {
        auto* screen = new FakeScreen;
        auto* layout = new QVBoxLayout(screen);
        layout->addWidget(new QLabel("收款"));   // a small size hint, as a screen of few controls has
        screen->resize(960, 620);
        return screen;
    });
    ASSERT_NE(screen, nullptr);
    // A frame sized from the label's small hint would fail here; 960 by 620 also fits well inside
    // the 1400 by 900 main window.
    EXPECT_EQ(screen->size(), QSize(960, 620));
}

TEST_F(MainWindowTest, AFixedSizeChildWindowFitsItsFrameToTheScreen)
{
    QWidget* screen = openInShownWindow([] {
        auto* screen = new FakeScreen;
        auto* layout = new QVBoxLayout(screen);
        // A layout hint far wider than the fixed size, as a wide grid gives.
        layout->addWidget(new QLabel(QString(200, u'宽')));
        screen->setFixedSize(825, 556);
        return screen;
    });
    ASSERT_NE(screen, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(screen->size(), QSize(825, 556));
    // No blank band: the frame's border is as wide on the right and below as on the left.
    const QRect inside = screen->geometry();
    // QRect::right() is left + width - 1, hence the extra 1. With a border of 4, inside.right() is
    // 4 + 825 - 1 = 828, and a frame 833 wide leaves 833 - 828 - 1 = 4.
    EXPECT_EQ(sub->width() - inside.right() - 1, inside.left());
    // Compared with the left border and not the top one, because the title bar sits above the
    // screen.
    EXPECT_EQ(sub->height() - inside.bottom() - 1, inside.left());
}

TEST_F(MainWindowTest, LogOutClosesAllScreensAndAppliesTheNewPost)
{
    exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', 'D2', 'P2')");
    grant("G1", "P1", "收费处理", 1);
    loginAs({kSuperUserId});
    MDIForm1& m = MDIForm1::instance();
    // QPointer turns null when its widget is destroyed, so the checks below tell a deleted screen
    // from a hidden one.
    QPointer<QWidget> child = m.openMenuScreen("日常收费处理");
    QPointer<QWidget> separate = m.openMenuScreen("业户分等收费标准");
    // Lives on the stack and is not opened through the menu, so the test asks only that it is no
    // longer visible.
    QWidget looseWindow;            // a window some screen opened modeless
    looseWindow.show();

    // The switch chooses the cashier; the login window is driven as a user would.
    ModalScript modal([](QWidget& w) {
        auto& login = static_cast<frmLogin&>(w);
        EXPECT_EQ(login.Tag, "切换");
        login.TxtUser->setText("1001");
        login.txtPassword->setText("pw");
        login.cmdOK_Click();
        return login.result();
    });
    m.注销_Click();
    // deleteLater() waits for an event loop, and none is running here; without this call the
    // closed screens could still exist when the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(modal.count(), 1);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(separate.isNull());
    EXPECT_FALSE(looseWindow.isVisible());
    EXPECT_EQ(currentUser().gUserId, "1001");
    EXPECT_TRUE(enabled("收费处理"));
    EXPECT_FALSE(enabled("系统设置WY"));
    EXPECT_FALSE(currentUser().gProjectAuditRight);

    // Back to the manager, whose post holds the special right.
    ModalScript toManager([](QWidget& w) {
        auto& login = static_cast<frmLogin&>(w);
        login.TxtUser->setText("1002");
        login.txtPassword->setText("pw");
        login.cmdOK_Click();
        // User 1002 has to choose a post after the password. The order of the list is not assumed:
        // the entry of 二处 is taken whether it comes first or second, and the double click confirms
        // it.
        login.List1->setListIndex(login.List1->List(0).startsWith("二处") ? 0 : 1);
        login.List1_DblClick();
        return login.result();
    });
    m.注销_Click();
    EXPECT_EQ(currentUser().gPostCode, "P2");
    EXPECT_TRUE(currentUser().gProjectAuditRight);
    // The grant belongs to P1, so it must go away again when the post becomes P2.
    EXPECT_FALSE(enabled("收费处理"));
}

TEST_F(MainWindowTest, LogOutIsCancelledWhenAScreenRefusesToClose)
{
    loginAs({kSuperUserId});
    MDIForm1& m = MDIForm1::instance();
    auto* screen = static_cast<FakeScreen*>(m.openMenuScreen("日常收费处理"));
    screen->refuseClose = true;
    // Only there to count: a refused close must stop the log-out before any login window opens,
    // and the user stays the same.
    ModalScript modal([](QWidget&) { return 0; });
    m.注销_Click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(currentUser().gUserId, kSuperUserId);
    // Lets the screen close again before TearDown() destroys the main window.
    screen->refuseClose = false;
}

TEST_F(MainWindowTest, ExitWaitsForAScreenThatRefusesToClose)
{
    loginAs({kSuperUserId});
    MDIForm1& m = MDIForm1::instance();
    int ended = 0;
    setEndProgramHandler([&](int) { ++ended; });
    // The handler above holds a reference to the local ended, so it must be replaced before the
    // test returns, also when it returns early. ended is declared first and therefore outlives the
    // guard.
    const auto guard = qScopeGuard([] { setEndProgramHandler([](int) {}); });
    auto* screen = static_cast<FakeScreen*>(m.openMenuScreen("日常收费处理"));
    screen->refuseClose = true;
    // 退出 and the main window's close box alike.
    m.退出_Click();
    EXPECT_FALSE(m.close());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(m.openScreen("frm前台收款处理"), screen);
    screen->refuseClose = false;
    QPointer<QWidget> closed = screen;
    m.退出_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    // Three attempts were made to leave, but the two refused ones must not reach the handler.
    EXPECT_EQ(ended, 1);
}

TEST(Banner, LogoIsDrawnFullHeightAndItsRightEdgeStretched)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    for (int y = 0; y < 20; ++y) logo.setPixelColor(39, y, Qt::green);
    const QImage banner = ComposeBanner(QSize(500, 54), BuiltInBannerPicture(), logo);
    // 54 px high at a 2:1 ratio: the logo ends at 108 px; the green edge repeats to the far end.
    EXPECT_EQ(banner.pixelColor(10, 27), QColor(Qt::red));
    // Compared with column 107, the last one of the scaled logo, rather than with pure green,
    // because scaling may blend the one-pixel edge with the red beside it.
    EXPECT_EQ(banner.pixelColor(300, 10), banner.pixelColor(107, 10));
    EXPECT_EQ(banner.pixelColor(499, 53), banner.pixelColor(107, 53));
    const QImage plain = ComposeBanner(QSize(1500, 54), BuiltInBannerPicture(), QImage());
    // A null logo still gives a banner of the full size asked for.
    EXPECT_EQ(plain.size(), QSize(1500, 54));
}

TEST(Banner, AFailureWhileDrawingShowsItsOwnErrorNumber)
{
    MessageScript messages;
    BannerPicture::errorBox().show(NumberedError(481, "图片无效"));
    ASSERT_EQ(messages.texts().size(), 1);
    // The text joins the name of the place, the error's own number and, on a new line, its
    // description.
    EXPECT_EQ(messages.texts().front(), "Picture1_Resize 481\n错误描述：图片无效");
}
