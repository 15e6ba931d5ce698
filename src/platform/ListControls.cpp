#include "platform/ListControls.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {
// An entry's tab ("code<tab>name") drawn as a short gap: the view's own tab stops lie far apart
// and pushed the names out of a narrow list behind its scroll bar.
class ListTabGapDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.replace(QLatin1Char('\t'), QStringLiteral("  "));
    }
};
} // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new ListTabGapDelegate(this));
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (Click) Click();
    });
}

void ListBox::AddItem(const QString& text, const QVariant& itemData)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, itemData);
    if (checkBoxes_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    QSignalBlocker block(this);
    const int keep = currentRow();
    addItem(item);
    setCurrentRow(keep);
}

void ListBox::RemoveItem(int index)
{
    QSignalBlocker block(this);
    delete takeItem(index);
}

void ListBox::Clear()
{
    QSignalBlocker block(this);
    clear();
    setCurrentRow(-1);
}

QString ListBox::List(int index) const
{
    const auto* it = item(index);
    return it ? it->text() : QString();
}

QVariant ListBox::ItemData(int index) const
{
    const auto* it = item(index);
    return it ? it->data(Qt::UserRole) : QVariant();
}

int ListBox::IndexOfItemData(const QVariant& value) const
{
    for (int i = 0; i < count(); ++i)
        if (ItemData(i) == value) return i;
    return -1;
}

void ListBox::setItemData(int index, const QVariant& value)
{
    if (auto* it = item(index)) it->setData(Qt::UserRole, value);
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count()) throw std::out_of_range("ListIndex");
    setCurrentRow(index);
}

QString ListBox::Text() const { return List(currentRow()); }

void ListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (DblClick && itemAt(e->position().toPoint())) DblClick();
}

void ListBox::mousePressEvent(QMouseEvent* e)
{
    QListWidget::mousePressEvent(e);
    // The view leaves a press on an entry's tick box to the tick alone; the entry becomes current
    // (and Click runs) as for a press on its text, so the entry ticked last is the current one.
    if (checkBoxes_ && e->button() == Qt::LeftButton)
        if (QListWidgetItem* it = itemAt(e->position().toPoint()); it && it != currentItem()) setCurrentItem(it);
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (Click) Click();
    });
}

void ComboBox::AddItem(const QString& text, const QVariant& itemData)
{
    // Qt selects the first entry added to an empty box; a Windows list leaves it unselected, and
    // start-up code reads ListIndex -1 as "nothing chosen yet".
    QSignalBlocker block(this);
    const int keep = currentIndex();
    addItem(text, itemData);
    if (!isEditable() || keep >= 0) setCurrentIndex(keep);
}

void ComboBox::RemoveItem(int index)
{
    QSignalBlocker block(this);
    removeItem(index);
}

void ComboBox::Clear()
{
    QSignalBlocker block(this);
    clear();
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count()) throw std::out_of_range("ListIndex");
    setCurrentIndex(index);
}

void ListBox::setCheckBoxStyle(bool on)
{
    checkBoxes_ = on;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* it = item(i);
        if (on) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        } else {
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    if (!it) return false;
    return checkBoxes_ ? it->checkState() == Qt::Checked : it->isSelected();
}

bool ListBox::AnySelected() const
{
    for (int i = 0; i < count(); ++i)
        if (Selected(i)) return true;
    return false;
}

void ListBox::setSelected(int index, bool on)
{
    QListWidgetItem* it = item(index);
    if (!it) return;
    if (checkBoxes_) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else it->setSelected(on);
}

QString EntryCode(const QString& entry)
{
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.left(blank);
}
