// Entry-window habits: Enter in a field moves the focus to the next field as Tab does (a field
// may run an action on Enter instead, such as the save in the last field), and a text box selects
// its whole text when it gets the focus.
#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

class EnterMovesFocus : public QObject {
public:
    // Every editing field of the window as it stands now: line edits, combo boxes, spin and date
    // boxes (not multi-line boxes, whose Enter starts a new line; list those explicitly).
    explicit EnterMovesFocus(QWidget* window);
    // Only the given fields; the object lives as long as `owner`.
    EnterMovesFocus(QWidget* owner, const QList<QWidget*>& fields);

    void addField(QWidget* field);
    // Enter in this field runs `action` instead of moving on.
    void setEnterAction(QWidget* field, std::function<void()> action);

    // The next widget that Tab would reach from `from` within its window, or null.
    static QWidget* nextField(QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, std::function<void()>> actions_;
};

// The boxes select their whole text whenever they get the focus (line edits, editable combo
// boxes, spin and date boxes, multi-line boxes).
void selectAllOnFocus(const QList<QWidget*>& boxes);

// `action` runs each time the box gets the focus (gained) or loses it (lost); it lives as long as
// the box.
enum class FocusChange { Gained, Lost };
void onFocusChange(QWidget* box, FocusChange change, std::function<void()> action);
