#include "shell/MDIForm1.h"

#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/ProgramIcon.h"
#include "shell/ScreenRegistry.h"
#include "shell/WindowHelpers.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kBannerHeight = 810 / kTwipsPerPixel;
MDIForm1* gMain = nullptr;

// Items that run a command of the shell instead of opening a screen.
bool isShellCommand(const QString& name)
{
    return name == "其它模块" || name == "退出" || name == "注销" || name == "联系我们" || name == "短信平台";
}
} // namespace

QImage BuiltInBannerPicture()
{
    QImage img(1028, 54, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, img.width(), 0);
    g.setColorAt(0, QColor(24, 72, 140));
    g.setColorAt(0.6, QColor(60, 120, 190));
    g.setColorAt(1, QColor(150, 190, 230));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    QFont f;
    f.setPointSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(20, 0, 560, 54), Qt::AlignVCenter | Qt::AlignLeft, "Tesmaro 物业收费管理系统");
    return img;
}

QImage ComposeBanner(const QSize& size, const QImage& builtIn, const QImage& logo)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(QColor(192, 192, 192));
    if (size.isEmpty()) return out;
    QPainter p(&out);
    p.drawImage(0, 0, builtIn);
    const int h = size.height();
    const int w = size.width();
    if (!logo.isNull() && logo.height() > 0) {
        // The logo at full height, its right edge stretched over the rest of the strip.
        const int d = qRound(double(h) * logo.width() / logo.height());
        p.drawImage(QRect(0, 0, d, h), logo);
        p.end();
        if (w > d && d > 0) {
            const QImage edge = out.copy(QRect(d - 1, 0, 1, h));
            QPainter q(&out);
            q.drawImage(QRect(d, 0, w - d, h), edge);
        }
        return out;
    }
    // Without a logo: repeat the picture's middle column, then its right part at the far end.
    const int from = 8850 / kTwipsPerPixel, step = 300 / kTwipsPerPixel, tail = 4000 / kTwipsPerPixel;
    const QImage column = builtIn.copy(QRect(from, 0, step, builtIn.height()));
    for (int x = from + step; w - tail > x; x += step) p.drawImage(QRect(x, 0, step, h), column);
    if (w > tail) {
        const QImage right = builtIn.copy(QRect(from, 0, builtIn.width() - from, builtIn.height()));
        p.drawImage(QRect(w - tail, 0, tail, h), right);
    }
    return out;
}

BannerPicture::BannerPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("Picture1");
    setFixedHeight(kBannerHeight);
}

void BannerPicture::Picture1_Resize()
{
    RunHandler([this] {
        QImage logo;
        const QString logoFile = besideProgramForRead("企业logo.jpg");
        if (QFileInfo::exists(logoFile)) logo.load(logoFile);
        picture_ = ComposeBanner(size(), BuiltInBannerPicture(), logo);
        update();
    }, errorBox());
}

ErrorBox BannerPicture::errorBox()
{
    ErrorBox box;
    box.text = [](long n, const QString& d) { return "Picture1_Resize " + QString::number(n) + "\n错误描述：" + d; };
    box.style = vb::vbInformation;
    box.title = "提示";
    return box;
}

void BannerPicture::resizeEvent(QResizeEvent*) { Picture1_Resize(); }

void BannerPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

MDIForm1& MDIForm1::instance()
{
    if (!gMain) {
        gMain = new MDIForm1();
        gMain->MDIForm_Load();
    }
    return *gMain;
}

bool MDIForm1::exists() { return gMain != nullptr; }

void MDIForm1::destroyInstance()
{
    delete gMain;
    gMain = nullptr;
}

MDIForm1::MDIForm1()
{
    setObjectName("MDIForm1");
    setWindowTitle(AppTitle());
    // Child frames and the screens' own windows take it from here.
    setWindowIcon(ProgramIcon());
    if (!IsScreenRegistered("frmAbout")) RegisterScreen("frmAbout", [] { return new frmAbout; });
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Picture1 = new BannerPicture(central);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName("mdiArea");
    layout->addWidget(Picture1);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);
    buildMenu();
    MDIForm_Resize();
}

void MDIForm1::buildMenu()
{
    QMenu* current = nullptr;
    for (const MenuEntry& e : MainMenuEntries()) {
        if (e.kind == MenuEntry::Separator) {
            if (current) current->addSeparator();
            continue;
        }
        ItemState state;
        state.entry = &e;
        const QString name = QString::fromUtf8(e.name);
        if (e.kind == MenuEntry::TopLevel) {
            if (name == "其它模块") {
                // A command on the menu bar itself.
                state.action = menuBar()->addAction(QString::fromUtf8(e.caption));
                current = nullptr;
            } else {
                current = menuBar()->addMenu(QString::fromUtf8(e.caption));
                current->setObjectName(name);
                state.action = current->menuAction();
            }
        } else {
            state.action = current->addAction(QString::fromUtf8(e.caption));
        }
        state.action->setObjectName(name);
        state.action->setVisible(!e.hidden);
        if (e.kind != MenuEntry::TopLevel || name == "其它模块") {
            connect(state.action, &QAction::triggered, this, [this, name] {
                if (name == "其它模块") 其它模块_Click();
                else if (name == "退出") 退出_Click();
                else if (name == "注销") 注销_Click();
                else if (name == "联系我们") 联系我们_Click();
                else if (name == "短信平台") return;
                else openMenuScreen(name);
            });
        }
        items_.push_back(state);
    }
    refreshEnabledStates();
}

void MDIForm1::refreshEnabledStates()
{
    for (auto& item : items_) {
        const QString name = QString::fromUtf8(item.entry->name);
        const QString screen = QString::fromUtf8(item.entry->screen);
        // An item whose screen is not in this build stays in the tree, switched off.
        const bool available = item.entry->kind == MenuEntry::TopLevel || isShellCommand(name)
                               || (!screen.isEmpty() && IsScreenRegistered(screen));
        item.action->setEnabled(item.granted && available);
    }
}

QAction* MDIForm1::menuItem(const QString& name) const
{
    for (const auto& item : items_)
        if (QString::fromUtf8(item.entry->name) == name) return item.action;
    return nullptr;
}

bool MDIForm1::menuItemGranted(const QString& name) const
{
    for (const auto& item : items_)
        if (QString::fromUtf8(item.entry->name) == name) return item.granted;
    return false;
}

void MDIForm1::setGranted(const QString& name, bool granted)
{
    for (auto& item : items_)
        if (QString::fromUtf8(item.entry->name) == name) {
            item.granted = granted;
            return;
        }
}

void MDIForm1::grantEverything()
{
    for (auto& item : items_) item.granted = true;
    refreshEnabledStates();
}

void MDIForm1::MDIForm_Load()
{
    if (!currentUser().isSuperUser()) ApplyMenuPermissions();
    RunHandler([] { LoadProjectAuditRight(); });
}

void MDIForm1::ApplyMenuPermissions()
{
    for (auto& item : items_)
        if (!IsAlwaysAvailableMenuItem(item.entry->name)) item.granted = false;
    RunHandler([this] {
        const Rows rows = db().query(
            "SELECT DISTINCT 岗位权限设置.ID, 岗位权限设置.组代号, 岗位权限设置.岗位代号, 岗位权限设置.授权, "
            "GroupPrivilege.FormName, GroupPrivilege.Popedom "
            "FROM 岗位权限设置 INNER JOIN GroupPrivilege ON 岗位权限设置.组代号 = GroupPrivilege.GroupID "
            "WHERE 岗位权限设置.授权 = 1 AND 岗位权限设置.岗位代号 = ? "
            "ORDER BY GroupPrivilege.Popedom",
            {currentUser().gPostCode});
        // In ascending Popedom order the last row naming an item decides: any grant wins.
        for (const Row& r : rows) setGranted(r.text("FormName"), r.toBool("Popedom"));
        for (auto& item : items_)
            if (item.entry->grantedWith && menuItemGranted(QString::fromUtf8(item.entry->grantedWith))) item.granted = true;
    }, ErrorBox::numberedLines("提示"));
    refreshEnabledStates();
}

void MDIForm1::MDIForm_Resize()
{
    const QString file = besideProgramForRead("MDI.BMP");
    QImage picture;
    if (QFileInfo::exists(file)) picture.load(file);
    const QSize area = mdiArea->viewport()->size();
    if (!picture.isNull() && !area.isEmpty())
        mdiArea->setBackground(QBrush(picture.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    else
        mdiArea->setBackground(QBrush(QColor(192, 192, 192)));
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

QWidget* MDIForm1::openScreen(const QString& className) const
{
    const auto it = openScreens_.constFind(className);
    return it == openScreens_.constEnd() ? nullptr : it->data();
}

namespace {
// The frame of a fixed-size screen round the screen, border and title only: the frame's own hint
// follows the screen's layout hint, which may be far wider than the fixed size. The screen sits at
// the frame's top left inset, the border as wide on the right and below as on the left.
void fitFrameToFixedScreen(QMdiSubWindow& frame)
{
    QWidget* screen = frame.widget();
    if (!screen) return;
    if (frame.layout()) frame.layout()->activate();
    // A frame the screen centred stays centred.
    const bool centred = frame.mdiArea()
        && (frame.geometry().center() - frame.mdiArea()->viewport()->rect().center()).manhattanLength() <= 2;
    const QPoint inset = screen->pos();
    frame.resize(screen->size() + QSize(2 * inset.x(), inset.y() + inset.x()));
    if (centred) CenterInMDI(*screen);
}

// A frame no larger than the child area, as far as its screen's least size allows, and moved
// into it: on a small desktop a starting size larger than the area would put the screen's
// right-hand and lower controls out of reach.
void keepFrameInArea(QMdiSubWindow& frame)
{
    if (frame.isMaximized() || !frame.mdiArea()) return;
    const QSize area = frame.mdiArea()->viewport()->size();
    if (area.isEmpty()) return;
    if (frame.width() > area.width() || frame.height() > area.height()) frame.resize(frame.size().boundedTo(area));
    const int x = std::max(0, std::min(frame.x(), area.width() - frame.width()));
    const int y = std::max(0, std::min(frame.y(), area.height() - frame.height()));
    if (x != frame.x() || y != frame.y()) frame.move(x, y);
}

// A dialog of fixed size among the child windows: the child area maximises every window it
// activates while another one is maximised, which would stretch the dialog across the area.
class KeepOwnSize : public QObject {
public:
    explicit KeepOwnSize(QMdiSubWindow& frame) : QObject(&frame), frame_(frame)
    {
        frame.setWindowFlags(frame.windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
        frame.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &frame_ && event->type() == QEvent::WindowStateChange && frame_.isMaximized())
            QMetaObject::invokeMethod(this, [this] { restore(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void restore()
    {
        if (!frame_.isMaximized()) return;
        frame_.showNormal();
        fitFrameToFixedScreen(frame_);
        if (frame_.widget()) CenterInMDI(*frame_.widget());
    }
    QMdiSubWindow& frame_;
};

bool isDialogOfFixedSize(const QWidget& screen)
{
    return screen.minimumSize() == screen.maximumSize()
        || (screen.layout() && screen.layout()->sizeConstraint() == QLayout::SetFixedSize);
}
} // namespace

QWidget* MDIForm1::openMenuScreen(const QString& itemName)
{
    const MenuEntry* entry = nullptr;
    for (const auto& item : items_)
        if (QString::fromUtf8(item.entry->name) == itemName) entry = item.entry;
    if (!entry || !*entry->screen) return nullptr;
    const QString className = QString::fromUtf8(entry->screen);

    std::optional<WaitCursor> hourglass;
    if (entry->hourglass) hourglass.emplace();

    QWidget* screen = openScreen(className);
    if (!screen) {
        screen = CreateScreen(className);
        if (!screen) return nullptr;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        openScreens_.insert(className, screen);
        if (entry->separateWindow) {
            screen->setParent(this, Qt::Window);
            screen->show();
        } else {
            const QSize ownSize = screen->size();
            const bool sized = screen->testAttribute(Qt::WA_Resized);
            QMdiSubWindow* sub = mdiArea->addSubWindow(screen);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            const bool fixedSize = isDialogOfFixedSize(*screen);
            if (fixedSize) new KeepOwnSize(*sub);
            screen->show();
            // The frame takes the screen's size hint; a screen that chose its starting size keeps it.
            if (sized && !sub->isMaximized()) {
                if (fixedSize) {
                    fitFrameToFixedScreen(*sub);
                } else {
                    if (sub->layout()) sub->layout()->activate();
                    sub->resize(ownSize + (sub->size() - screen->size()));
                }
            }
            keepFrameInArea(*sub);
        }
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        mdiArea->setActiveSubWindow(sub);
        sub->raise();
    } else {
        screen->raise();
        screen->activateWindow();
    }
    return screen;
}

bool MDIForm1::closeScreens()
{
    // Child windows first, then every window of its own: the next user must not work in the
    // previous user's screens, and no screen goes without its own closing. One that refuses to
    // close (it holds what would be lost) cancels the log-out or the exit.
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (!sub->close()) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->close()) return false;
    return true;
}

void MDIForm1::注销_Click()
{
    if (!closeScreens()) return;
    frmLogin login(QString(), this);
    login.prepareForSwitch();
    ExecModal(login);
    if (currentUser().isSuperUser()) grantEverything();
    else ApplyMenuPermissions();
    RunHandler([] { LoadProjectAuditRight(); });
}

void MDIForm1::退出_Click()
{
    if (closeScreens()) EndProgram(0);
}

void MDIForm1::其它模块_Click() { MsgBox("对不起，您不属于多模块系统。", vb::vbOKOnly); }

void MDIForm1::联系我们_Click()
{
    const QString address = GetInstallationSetting("Supplier", "WebAddress");
    if (address.startsWith("http://") || address.startsWith("https://")) OpenWithDesktop(address);
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    if (!closeScreens()) {
        event->ignore();
        return;
    }
    event->accept();
    EndProgram(0);
}
