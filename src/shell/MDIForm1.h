// The main window: the menu, the banner, the background and the child windows of every screen.
#pragma once
#include "platform/HandlerErrors.h"
#include "shell/MainMenu.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

class QMenu;

// The banner strip along the top: the built-in picture, or the company logo stretched by its edge.
class BannerPicture : public QWidget {
public:
    explicit BannerPicture(QWidget* parent);
    void Picture1_Resize();
    // The box of a failure while the banner is drawn: the error's own number and description.
    static ErrorBox errorBox();
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage picture_;
};

// Draws the banner for a given size: logo (may be null) or the built-in picture's middle column repeated.
QImage ComposeBanner(const QSize& size, const QImage& builtIn, const QImage& logo);
QImage BuiltInBannerPicture();

class MDIForm1 : public QMainWindow {
public:
    // The one main window, created (and loaded) on first use.
    static MDIForm1& instance();
    static bool exists();
    // Closes and deletes the main window (tests, end of run).
    static void destroyInstance();

    QMdiArea* mdiArea;
    BannerPicture* Picture1;

    void MDIForm_Load();
    void MDIForm_Resize();
    void ApplyMenuPermissions();
    void 注销_Click();
    void 退出_Click();
    void 其它模块_Click();
    void 联系我们_Click();

    // Opens the screen of a menu item, or brings its open instance to the front.
    QWidget* openMenuScreen(const QString& itemName);
    // The menu item's action, by its name (top-level menus: their menu action).
    QAction* menuItem(const QString& name) const;
    // Whether the current post's rights enable the item (the older register editor asks this).
    bool menuItemGranted(const QString& name) const;
    // The open instance of a screen, if any.
    QWidget* openScreen(const QString& className) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MDIForm1();
    void buildMenu();
    void setGranted(const QString& name, bool granted);
    void grantEverything();
    void refreshEnabledStates();
    bool closeScreens();

    struct ItemState {
        const MenuEntry* entry = nullptr;
        QAction* action = nullptr;
        bool granted = true;
    };
    std::vector<ItemState> items_;
    QHash<QString, QPointer<QWidget>> openScreens_;
};
