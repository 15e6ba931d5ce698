// List and combo boxes as the Windows list controls behave: an ItemData value per entry, ListIndex -1
// for no selection, and a Click handler that runs once whenever the selection changes, whether
// the user or the code changed it (start-up sequences rely on setting ListIndex from code).
#pragma once
#include <QComboBox>
#include <QListWidget>
#include <QVariant>
#include <functional>

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent = nullptr);

    std::function<void()> Click;
    std::function<void()> DblClick;

    void AddItem(const QString& text, const QVariant& itemData = QVariant());
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    QVariant ItemData(int index) const;
    void setItemData(int index, const QVariant& value);
    // The first entry whose ItemData equals the value, or -1.
    int IndexOfItemData(const QVariant& value) const;
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    QString Text() const;

    // The check-box style: every entry, those added later too, carries a tick box.
    void setCheckBoxStyle(bool on);
    bool checkBoxStyle() const { return checkBoxes_; }
    // Whether the entry is ticked (check-box style) or selected.
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    // Whether any entry is ticked or selected.
    bool AnySelected() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool checkBoxes_ = false;
};

class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget* parent = nullptr);

    std::function<void()> Click;

    void AddItem(const QString& text, const QVariant& itemData = QVariant());
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    QVariant ItemData(int index) const { return itemData(index); }
    void setItemData(int index, const QVariant& value) { QComboBox::setItemData(index, value); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    // The shown text (the entry's text, or what was typed in an editable box).
    QString Text() const { return currentText(); }
};

// The code of a "code name" list entry: the text before its first blank.
QString EntryCode(const QString& entry);
