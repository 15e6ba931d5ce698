// Plays TESMARO_ROBOT_STEPS inside the program as a user would, one step after another, each
// waiting until what it needs is on the screen:
//   focus <name>      give the focus to the widget of that object name
//   keys <text>       type the text into the focused widget
//   key <key>         press one key (Return, Escape, Down, Tab…) on the focused widget
//   click <name>      click the button of that object name
//   trigger <name>    choose the enabled menu action of that object name
//   close <name>      close the window of that object name, as its close box does
//   box <text>        answer the message box showing exactly that text with Enter
//   shoot <file>      save a picture of the active window
// Steps are separated by newlines. A step that cannot be played within 20 seconds, or a box with
// another text, ends the program with status 97 and says why on the error output.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QKeySequence>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {
struct Step {
    QString verb;
    QString argument;
};

QWidget* visibleWidget(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (top->objectName() == name) return top;
        for (QWidget* w : top->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
    }
    return nullptr;
}

QAction* enabledAction(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (QAction* a : top->findChildren<QAction*>(name))
                if (a->isEnabled()) return a;
    return nullptr;
}

QWidget* focused()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->focusWidget() ? modal->focusWidget() : modal;
    return QApplication::focusWidget();
}

[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "robot: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(97);
}
} // namespace

class Robot : public QObject {
public:
    explicit Robot(const QString& script)
    {
        for (const QString& line : script.split('\n', Qt::SkipEmptyParts)) {
            const QString t = line.trimmed();
            const int blank = t.indexOf(' ');
            steps_.push_back({blank < 0 ? t : t.left(blank), blank < 0 ? QString() : t.mid(blank + 1)});
        }
        clock_.start();
        QTimer::singleShot(100, this, [this] { tick(); });
    }

private:
    // The next tick is armed first: a step may open a modal loop that the later steps answer.
    void tick()
    {
        if (next_ >= steps_.size()) return;
        QTimer::singleShot(100, this, [this] { tick(); });
        const Step step = steps_[next_];
        if (!play(step) && clock_.elapsed() > 20000)
            fail("step '" + step.verb + " " + step.argument + "' could not be played");
    }

    bool play(const Step& s)
    {
        if (s.verb == "box") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return false;
            if (box->text() != s.argument) fail("box shows '" + box->text() + "', expected '" + s.argument + "'");
            return advanceThen([box] { QTest::keyClick(box, Qt::Key_Return); });
        }
        if (s.verb == "focus") {
            QWidget* w = visibleWidget(s.argument);
            if (!w) return false;
            w->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
            return advanceThen([] {});
        }
        if (s.verb == "keys" || s.verb == "key") {
            QWidget* w = focused();
            if (!w) return false;
            if (s.verb == "keys") return advanceThen([w, text = s.argument] { QTest::keyClicks(w, text); });
            const QKeySequence key = QKeySequence::fromString(s.argument);
            if (key.isEmpty()) fail("unknown key " + s.argument);
            return advanceThen([w, k = key[0]] { QTest::keyClick(w, k.key(), k.keyboardModifiers()); });
        }
        if (s.verb == "click") {
            auto* b = qobject_cast<QAbstractButton*>(visibleWidget(s.argument));
            if (!b || !b->isEnabled()) return false;
            return advanceThen([b] { b->click(); });
        }
        if (s.verb == "trigger") {
            QAction* a = enabledAction(s.argument);
            if (!a) return false;
            return advanceThen([a] { a->trigger(); });
        }
        if (s.verb == "close") {
            QWidget* w = visibleWidget(s.argument);
            if (!w) return false;
            return advanceThen([w] { w->window()->close(); });
        }
        if (s.verb == "shoot") {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) w = QApplication::activeWindow();
            if (!w) w = visibleWidget("MDIForm1");
            if (!w) return false;
            if (!w->grab().save(s.argument)) fail("cannot write " + s.argument);
            return advanceThen([] {});
        }
        fail("unknown step " + s.verb);
    }

    // The step counts as played before its action runs, since the action may not return soon.
    template <typename Action> bool advanceThen(Action action)
    {
        ++next_;
        clock_.restart();
        action();
        return true;
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    QElapsedTimer clock_;
};

class RobotPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "robot.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare("tesmarorobot", Qt::CaseInsensitive) != 0) return nullptr;
        return new Robot(qEnvironmentVariable("TESMARO_ROBOT_STEPS"));
    }
};

#include "Robot.moc"
