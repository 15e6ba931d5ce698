/*
 * Places, raises and closes the program's child windows, hooks their activation, and builds its
 * error boxes. The window functions look at the screen's parent: a QMdiSubWindow there is its
 * child frame, and they act on that frame; without one they act on the screen itself or do
 * nothing. AdoptAsChildWindow creates the frame, so ActivateOnReturn, RemoveControlBox and
 * MaximiseWhenActive have an effect only after it. ShowErrorAt shows the box that ErrorAtBox
 * builds.
 */
#include "shell/WindowHelpers.h"

#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

namespace {
// An area 1000 wide and a frame 1200 wide give x = -100, so both sides are cut off equally.
void centreFrame(QWidget& window)
{
    const QSize area = MDIForm1::instance().mdiArea->viewport()->size();
    QWidget* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()) ? window.parentWidget() : &window;
    frame->move((area.width() - frame->width()) / 2, (area.height() - frame->height()) / 2);
}

// Screens centre themselves while they load, before the main window has given them their child
// frame; the centring then waits for the first show.
class CentreOnFirstShow : public QObject {
public:
    // The window is the filter's parent, so a window that is never shown still takes its filter
    // along when it is deleted.
    explicit CentreOnFirstShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            // Removed at the first show, so that hiding and showing the window later leaves it
            // where the user moved it.
            window->removeEventFilter(this);
            if (MDIForm1::exists()) centreFrame(*window);
            // The filter is still running its own eventFilter here, so its deletion has to wait
            // for the event loop.
            deleteLater();
        }
        return false;
    }
};
} // namespace

void AdoptAsChildWindow(QWidget& window)
{
    window.setAttribute(Qt::WA_DeleteOnClose);
    if (!MDIForm1::exists()) return;
    QMdiSubWindow* sub = MDIForm1::instance().mdiArea->addSubWindow(&window);
    // The frame needs the attribute as well: without it, closing would only hide the frame and
    // keep it in the area.
    sub->setAttribute(Qt::WA_DeleteOnClose);
}

void BringToFront(QWidget& window)
{
    window.show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        sub->show();
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
    } else {
        window.raise();
        window.activateWindow();
    }
}

void CenterInMDI(QWidget& window)
{
    if (!MDIForm1::exists()) return;
    if (qobject_cast<QMdiSubWindow*>(window.parentWidget()) || window.isVisible()) centreFrame(window);
    else new CentreOnFirstShow(window);
}

void UnloadWindow(QWidget& window)
{
    // Closing the frame closes the screen inside it first, so a screen that refuses its close
    // event keeps its frame too.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget())) frame->close();
    else window.close();
}

void ShowError(long number, const QString& procedureName, const QString&)
{
    const ErrorBox box = ErrorBox::procedure(procedureName);
    MsgBox(box.text(number, QString()), box.style, box.title);
}

QString StandardErrorDescription(long number)
{
    static const QHash<long, QString> descriptions = {
        {3, "无 GoSub 返回"}, {5, "无效的过程调用或参数"}, {6, "溢出"}, {7, "内存不足"},
        {9, "下标越界"}, {10, "该数组被固定或暂时锁定"}, {11, "除数为零"}, {13, "类型不匹配"},
        {28, "堆栈空间溢出"}, {52, "错误的文件名或号码"}, {53, "文件未找到"}, {54, "错误的文件方式"},
        {55, "文件已打开"}, {57, "设备 I/O 错误"}, {58, "文件已存在"}, {61, "磁盘已满"},
        {62, "输入超出文件尾"}, {67, "文件过多"}, {68, "设备不可用"}, {70, "拒绝的权限"},
        {71, "磁盘未准备好"}, {75, "路径/文件访问错误"}, {76, "路径未找到"},
        {91, "对象变量或 With 块变量未设置"}, {92, "For 循环未初始化"}, {94, "无效使用 Null"},
        {424, "要求对象"}, {429, "ActiveX 部件不能创建对象"}, {438, "对象不支持该属性或方法"},
    };
    // A number missing from the table gets the general text: 11 gives "除数为零", 1000 gives this
    // fallback.
    return descriptions.value(number, "应用程序定义或对象定义错误");
}

ErrorBox ErrorAtBox(const QString& place)
{
    // The place is captured by value, because the box can be shown after the caller's string is
    // gone.
    ErrorBox box{[place](long n, const QString&) {
                     return "出现错误\n错误为：" + QString::number(n) + " " + StandardErrorDescription(n) + "\n出现在：" + place;
                 },
                 vb::vbCritical, QString()};
    // Override cursors form a stack, so nested waits need one restore each until none is left.
    box.beforeShowing = [] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
    return box;
}

void ShowErrorAt(int number, const QString& place)
{
    ErrorAtBox(place).show(NumberedError(number, StandardErrorDescription(number)));
}

bool IsAfterClosingDate(const QDate&) { return true; }

void ActivateOnReturn(QWidget& screen, std::function<void()> activate)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    if (!sub || !sub->mdiArea()) return;
    // Remembers the last active child window across calls. Going from this screen to another and
    // back finds the other one here and runs the function; the very first activation finds nothing
    // and does not.
    auto last = std::make_shared<QPointer<QMdiSubWindow>>();
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, sub,
                     [sub, last, activate = std::move(activate)](QMdiSubWindow* active) {
                         // Null means that no child window is active. Leaving the remembered
                         // window alone keeps a return straight to this screen from counting as
                         // coming back.
                         if (!active) return;
                         const bool returning = active == sub && *last && *last != sub;
                         *last = active;
                         if (returning) activate();
                     });
}

void RemoveControlBox(QWidget& screen)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    const Qt::WindowFlags noControlBox = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The comparison makes repeated calls do nothing; without it the show below would lead from
    // showEvent back here again and again.
    if (!sub || sub->windowFlags() == noControlBox) return;
    // New flags hide the frame; it is shown again once, with them.
    sub->setWindowFlags(noControlBox);
    sub->show();
}

void MaximiseWhenActive(QWidget& screen)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    static const char* const kHooked = "maximiseWhenActive";
    if (!sub || !sub->mdiArea() || sub->property(kHooked).toBool()) return;
    // Marks the frame as hooked, since showEvent comes with every show and each would otherwise
    // add another connection.
    sub->setProperty(kHooked, true);
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, sub, [sub](QMdiSubWindow* active) {
        if (active == sub && !sub->isMaximized()) sub->showMaximized();
    });
    // A frame that is already active sends no new signal, so it is maximised at once.
    if (sub->mdiArea()->activeSubWindow() == sub) sub->showMaximized();
}
