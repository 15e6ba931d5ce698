// One way to build a form: named controls, control arrays under one naming rule, labelled rows,
// rows and columns of controls (button rows) and group frames, all over Qt's layouts, so that a
// caption always gets the room its text needs at the user's font size.
#pragma once
#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QLineEdit;

// The object name of element `index` of the control array `base`: "Text1(3)" for Text1[3].
QString controlArrayName(const QString& base, int index);

template <class W>
W* named(W* widget, const QString& objectName)
{
    widget->setObjectName(objectName);
    return widget;
}

template <class W>
W* named(W* widget, const QString& base, int index)
{
    return named(widget, controlArrayName(base, index));
}

namespace form {

// Free room that grows with the window; `stretch` alone takes one share.
struct Stretch {
    int factor = 1;
};
inline constexpr Stretch stretch{};

// One place of a row or a column: a control, a nested layout, or free room. `share` is the
// part's share of the room the window has beyond what every part needs.
struct Part {
    Part(QWidget* w, int share = 0) : widget(w), share(share) {}
    Part(QLayout* l, int share = 0) : layout(l), share(share) {}
    Part(Stretch s) : share(s.factor), isStretch(true) {}

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int share = 0;
    bool isStretch = false;
};

// Parts side by side: a button row is `row({Command1, Command2, form::stretch, Command3})`.
QHBoxLayout* row(std::initializer_list<Part> parts);
// Parts one under the other; with an owner the column becomes the owner's layout (a window, or a
// group frame around its controls).
QVBoxLayout* column(std::initializer_list<Part> parts);
QVBoxLayout* column(QWidget* owner, std::initializer_list<Part> parts);
// Parts in one place, the later over the earlier: a list that covers the fields while it shows.
QGridLayout* overlay(std::initializer_list<Part> parts);

// A caption: a text (the form makes the label) or a label the screen keeps as a control.
struct Caption {
    Caption(const QString& text) : text(text) {}
    Caption(const char* text) : text(QString::fromUtf8(text)) {}
    Caption(QLabel* label) : label(label) {}

    QString text;
    QLabel* label = nullptr;
};

// Labelled fields in rows: caption, field, caption, field … Captions and fields line up in
// columns from one row to the next; a field may span several caption-and-field columns.
class Fields {
public:
    // With an owner the rows become the owner's layout.
    explicit Fields(QWidget* owner = nullptr);

    // The caption and its field in the row's next column; several parts make one field together.
    Fields& add(const Caption& caption, Part field, int span = 1);
    Fields& add(const Caption& caption, std::initializer_list<Part> field, int span = 1);
    // A field without a caption, in the field place of the next column.
    Fields& add(Part field, int span = 1);
    // Starts the next row.
    Fields& next();

    QGridLayout* layout() const { return grid_; }

private:
    void place(const Caption& caption, QLayoutItem* field, QWidget* buddy, int span);

    QGridLayout* grid_;
    int row_ = 0;
    int column_ = 0;   // caption-and-field columns used in the current row
};

// Connects each button's click to its handler.
struct Click {
    QAbstractButton* button;
    std::function<void()> handler;
};
void onClicks(std::initializer_list<Click> clicks);

// A frameless scroll area showing `body` (laid out by the screen) at the room it is given, and
// never below what body's layout needs: a window made smaller than that scrolls instead of
// squeezing its controls or pushing them past its edges. A body whose height follows its width
// (a wrapped label) is kept at its preferred height: give such a label a height of its own.
QScrollArea* scrolled(QWidget* body);

// Keeps a box at least wide enough for `sample`, the longest value it shows, with its frame.
void fitWidthTo(QLineEdit* box, const QString& sample);

// Gives a window with its layout in place its starting size, grown to what its contents need;
// `fixed` keeps it at that size.
void setStartingSize(QWidget& window, QSize size, bool fixed = false);

} // namespace form
