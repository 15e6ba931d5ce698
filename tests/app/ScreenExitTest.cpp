// A screen's own exit button takes its child frame with it: after 退出, 关闭 or 返回 either the
// screen is still showing in its frame, or neither is left in the main window.
#include "DbFixture.h"
#include "app/AllScreens.h"

#include "shell/MDIForm1.h"
#include "shell/MainMenu.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

class ScreenExitTest : public DbFixture {
protected:
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }
};

namespace {
bool isExitButton(const QPushButton& b)
{
    const QString text = QString(b.text()).remove('&').trimmed();
    return text.startsWith("退出") || text == "关闭" || text == "返回";
}

// Frames in the child area whose screen is gone or hidden.
QStringList emptyFrames(const MDIForm1& main)
{
    QStringList empty;
    for (QMdiSubWindow* sub : main.mdiArea->subWindowList()) {
        if (!sub->isVisible()) continue;
        QWidget* screen = sub->widget();
        if (!screen || !screen->isVisible()) empty << (screen ? screen->objectName() : sub->windowTitle());
    }
    return empty;
}
} // namespace

TEST_F(ScreenExitTest, ExitButtonsLeaveNoEmptyFrame)
{
    RegisterAllScreens();
    currentUser() = CurrentUser::superUser();
    MDIForm1& main = MDIForm1::instance();
    main.show();

    QStringList clicked;
    for (const MenuEntry& e : MainMenuEntries()) {
        const QString screenName = QString::fromUtf8(e.screen);
        if (screenName.isEmpty() || e.separateWindow || !IsScreenRegistered(screenName)) continue;
        SCOPED_TRACE(e.name);
        // Each exit button in turn, on a freshly opened screen.
        for (int index = 0;; ++index) {
            QPointer<QWidget> screen = main.openMenuScreen(QString::fromUtf8(e.name));
            ASSERT_NE(screen, nullptr);
            QList<QPushButton*> exits;
            for (QPushButton* b : screen->findChildren<QPushButton*>())
                if (isExitButton(*b) && b->isVisible() && b->isEnabled()) exits << b;
            if (index >= exits.size()) {
                if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) sub->close();
                QApplication::processEvents();
                break;
            }
            SCOPED_TRACE(exits[index]->objectName().toStdString());
            messages_.clear();
            exits[index]->click();
            clicked << screenName + '/' + exits[index]->objectName();
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_TRUE(emptyFrames(main).isEmpty()) << emptyFrames(main).join(',').toStdString();
            if (screen)
                if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) sub->close();
            QApplication::processEvents();
        }
    }
    EXPECT_GT(clicked.size(), 10);
    // The front desk is left with its own button too, not only with the close box.
    EXPECT_TRUE(clicked.contains("frm前台收款处理/Command18")) << clicked.join(' ').toStdString();
}
