#include "register/EditorControls.h"

#include "platform/FormBuilder.h"

QLineEdit* editorTitle(QWidget* parent, const QString& objectName, const QString& styleSheet)
{
    auto* title = named(new QLineEdit(parent), objectName);
    title->setReadOnly(true);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    title->setFont(font);
    title->setStyleSheet(styleSheet);
    return title;
}

void noEnterButtons(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* b : buttons) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void StepThroughList(ListBox& list, int Index)
{
    const int index = list.ListIndex();
    if (Index == 0) {
        if (index < list.ListCount() - 1) list.setListIndex(index + 1);
    } else if (index > 0) {
        list.setListIndex(index - 1);
    }
}
