/*
 * Builds Qt layouts from short lists of parts. Rows and columns feed each part to a box layout,
 * while overlays and Fields turn parts into layout items for a grid. Fields keeps a row and column
 * cursor that add() advances and next() resets, so calls must follow the reading order of the
 * form. It holds only a pointer to its grid, so a temporary Fields can be dropped once layout()
 * has been taken.
 */
#include "platform/FormBuilder.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>

QString controlArrayName(const QString& base, int index) { return QStringLiteral("%1(%2)").arg(base).arg(index); }

namespace form {

namespace {

void addTo(QBoxLayout* box, const Part& part)
{
    if (part.isStretch) box->addStretch(part.share);
    else if (part.widget) box->addWidget(part.widget, part.share);
    else if (part.layout) box->addLayout(part.layout, part.share);
}

template <class Box>
Box* filled(Box* box, std::initializer_list<Part> parts)
{
    for (const Part& part : parts) addTo(box, part);
    return box;
}

// A grid takes layout items, so free room becomes an expanding spacer here; a part's share has no
// effect in a grid.
QLayoutItem* itemOf(const Part& part)
{
    if (part.widget) return new QWidgetItem(part.widget);
    if (part.layout) return part.layout;
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

QHBoxLayout* row(std::initializer_list<Part> parts) { return filled(new QHBoxLayout, parts); }

QVBoxLayout* column(std::initializer_list<Part> parts) { return filled(new QVBoxLayout, parts); }

QVBoxLayout* column(QWidget* owner, std::initializer_list<Part> parts) { return filled(new QVBoxLayout(owner), parts); }

QGridLayout* overlay(std::initializer_list<Part> parts)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    for (const Part& part : parts) grid->addItem(itemOf(part), 0, 0);
    return grid;
}

Fields::Fields(QWidget* owner) : grid_(owner ? new QGridLayout(owner) : new QGridLayout) {}

Fields& Fields::add(const Caption& caption, Part field, int span)
{
    place(caption, itemOf(field), field.widget, span);
    return *this;
}

Fields& Fields::add(const Caption& caption, std::initializer_list<Part> field, int span)
{
    QHBoxLayout* parts = row(field);
    parts->setContentsMargins(0, 0, 0, 0);
    // The caption's buddy is the first part if that is a widget; a field that starts with a layout
    // or free room gets none.
    place(caption, parts, field.size() > 0 ? field.begin()->widget : nullptr, span);
    return *this;
}

Fields& Fields::add(Part field, int span) { return add(Caption(QString()), field, span); }

Fields& Fields::next()
{
    ++row_;
    column_ = 0;
    return *this;
}

void Fields::place(const Caption& caption, QLayoutItem* field, QWidget* buddy, int span)
{
    // Each form column takes two grid columns, caption then field. A field of span 2 in column 0
    // has its caption in grid column 0, covers 1 to 3 (2 * 2 - 1 = 3 columns), and the next
    // caption goes to 4.
    const int at = 2 * column_;
    QLabel* label = caption.label;
    if (!label && !caption.text.isEmpty()) label = new QLabel(caption.text);
    if (label) {
        // A buddy the screen has already set on its own label is kept.
        if (buddy && !label->buddy()) label->setBuddy(buddy);
        grid_->addWidget(label, row_, at);
    }
    // A field without a caption keeps to the field place, so it lines up with the fields above.
    grid_->addItem(field, row_, at + 1, 1, 2 * span - 1);
    grid_->setColumnStretch(at + 1, 1);
    column_ += span;
}

void onClicks(std::initializer_list<Click> clicks)
{
    // The connection stores a copy of the handler, since the list does not outlive the call; the
    // button is also the context, so the connection ends with it.
    for (const Click& c : clicks) QObject::connect(c.button, &QAbstractButton::clicked, c.button, c.handler);
}

QScrollArea* scrolled(QWidget* body)
{
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("BodyScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The body needs its layout before this call, as Qt does not show a body whose layout is added
    // later. The area owns the body from here on.
    area->setWidget(body);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

void fitWidthTo(QLineEdit* box, const QString& sample)
{
    // The box's frame, the margin Qt keeps inside it on each side, and a pixel for the cursor.
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // For a sample 60 pixels wide, a frame of 1 and no text margins this gives 60 + 2 + 4 + 2 =
    // 68. The font is read now, so a later font change needs another call.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sample) + 2 * frame + 2 * 2 + 2 + box->textMargins().left()
                         + box->textMargins().right());
}

void setStartingSize(QWidget& window, QSize size, bool fixed)
{
    // Width and height grow separately: 300 x 200 against a needed 340 x 150 gives 340 x 200.
    const QSize wanted = size.expandedTo(window.minimumSizeHint());
    if (fixed) window.setFixedSize(wanted);
    else window.resize(wanted);
}

} // namespace form
