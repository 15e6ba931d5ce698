// Plays TESMARO_ROBOT_STEPS inside the program as a user would, one step after another, each
// waiting until what it needs is on the screen:
//   focus <name>      give the focus to the widget of that object name
//   keys <text>       type the text into the focused widget
//   key <key>         press one key (Return, Escape, Down, Tab…) on the focused widget
//   click <name>      click the button of that object name
//   trigger <name>    choose the enabled menu action of that object name
//   close <name>      close the window of that object name, as its close box does
//   box <text>        answer the message box showing exactly that text with Enter
//   boxstart <text>   the same for a box whose text starts with that text (texts of several lines)
//   choose <name> <t> pick the entry <t> of the enabled list box of that object name
//   node <name> <t>   click the item showing <t> in the tree of that object name
//   cell <name> <r> <c>  click cell (r, c) of the grid of that object name
//   disabled <name>   check that the visible widget of that object name is disabled
//   shoot <file>      save a picture of the active window
// Steps are separated by newlines. A step that cannot be played within 20 seconds, a box with
// another text or the program ending before the last step ends it with status 97 and says why on
// the error output. "close" on a child window of the main window closes that child alone.
#include <QAbstractButton>
#include <QComboBox>
#include <QTableView>
#include <QTreeWidget>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QKeySequence>
#include <QMdiSubWindow>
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
        // A program that ends before the last step was played did not do what the steps say.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (next_ < steps_.size())
                fail("the program ended before step '" + steps_[next_].verb + " " + steps_[next_].argument + "'");
        });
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
        if (s.verb == "box" || s.verb == "boxstart") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return false;
            if (s.verb == "box" ? box->text() != s.argument : !box->text().startsWith(s.argument))
                fail("box shows '" + box->text() + "', expected '" + s.argument + "'");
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
            // A child window of the main window closes alone, as its own close box does.
            QWidget* sub = w;
            while (sub && !qobject_cast<QMdiSubWindow*>(sub)) sub = sub->parentWidget();
            return advanceThen([w, sub] { (sub ? sub : w->window())->close(); });
        }
        if (s.verb == "choose") {
            const QString name = s.argument.section(' ', 0, 0), text = s.argument.section(' ', 1);
            auto* box = qobject_cast<QComboBox*>(visibleWidget(name));
            if (!box || !box->isEnabled()) return false;
            const int index = box->findText(text);
            if (index < 0) return false;
            return advanceThen([box, index] {
                box->setCurrentIndex(index);
                emit box->activated(index);
            });
        }
        if (s.verb == "node") {
            const QString name = s.argument.section(' ', 0, 0), text = s.argument.section(' ', 1);
            auto* tree = qobject_cast<QTreeWidget*>(visibleWidget(name));
            if (!tree) return false;
            const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
            if (items.isEmpty()) return false;
            return advanceThen([tree, item = items.front()] {
                for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
                tree->scrollToItem(item);
                // On the item's text near its start: a narrow tree shows no more of a long item.
                const QRect rect = tree->visualItemRect(item);
                const int x = std::min(rect.center().x(), std::min(rect.left() + 12, tree->viewport()->width() - 2));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
            });
        }
        if (s.verb == "cell") {
            const QStringList parts = s.argument.split(' ');
            QWidget* owner = visibleWidget(parts.value(0));
            if (!owner) return false;
            // The grid's own view is the largest table in it; the fixed panes lie over its edges.
            auto* grid = qobject_cast<QTableView*>(owner);
            for (QTableView* v : owner->findChildren<QTableView*>())
                if (!grid || v->width() * v->height() > grid->width() * grid->height()) grid = v;
            if (!grid || !grid->model() || grid->model()->rowCount() <= parts.value(1).toInt()) return false;
            const QModelIndex index = grid->model()->index(parts.value(1).toInt(), parts.value(2).toInt());
            return advanceThen([grid, index] {
                grid->scrollTo(index);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            });
        }
        if (s.verb == "disabled") {
            QWidget* w = visibleWidget(s.argument);
            if (!w) return false;
            if (w->isEnabled()) fail(s.argument + " is enabled");
            return advanceThen([] {});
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

} // namespace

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
