/*
 * Sets up the widgets the register editors share and moves a building's addresses between its
 * record and the boxes. BuildingBoxes refers to widgets made elsewhere, so its const methods still
 * change what is on screen. The address code relies on both vectors holding eight boxes, part and
 * word by turns, before a record is shown or read.
 */
#include "register/EditorControls.h"

#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/KeyFilters.h"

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
        // In a QDialog a push button is auto-default unless told otherwise, and Enter would press
        // it; both flags are cleared so that Enter stays free for moving between fields.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void StepThroughList(ListBox& list, int Index)
{
    const int index = list.ListIndex();
    // With five entries, index 4 stays at 4 going forward and index 0 stays at 0 going back. From
    // -1 a forward step selects entry 0, and an empty list is left alone because -1 is not below
    // -1.
    if (Index == 0) {
        if (index < list.ListCount() - 1) list.setListIndex(index + 1);
    } else if (index > 0) {
        list.setListIndex(index - 1);
    }
}

QList<QWidget*> BuildingBoxes::tabOrder() const
{
    QList<QWidget*> order{Text1[0], kind};
    for (QLineEdit* e : chinese) order << e;
    for (QLineEdit* e : english) order << e;
    // Text1[8] follows 9 and 10, so the building area is reached after the two areas it is summed
    // from. attachKeys repeats this order, and the two lists must change together.
    order << Text1[5] << Text1[6] << Text1[7] << Text1[9] << Text1[10] << Text1[8] << remark;
    return order;
}

void BuildingBoxes::attachKeys(QWidget& window) const
{
    // A plain text edit would otherwise insert a tab character and hold the focus.
    remark->setTabChangesFocus(true);
    QList<QWidget*> enterFields{Text1[0], kind};
    for (QLineEdit* e : chinese) enterFields << e;
    enterFields << Text1[5] << Text1[6] << Text1[7] << Text1[9] << Text1[10] << Text1[8] << remark;
    new EnterMovesFocus(&window, enterFields);
    selectAllOnFocus({Text1[0], Text1[5], Text1[6], Text1[7], Text1[9], Text1[10], Text1[8], remark});
    attachDecimalKeyFilter(*Text1[7]);
    attachDecimalKeyFilter(*Text1[8]);
}

void BuildingBoxes::showAddresses(const data::registry::BuildingRecord& building) const
{
    for (size_t k = 0; k < 4; ++k) {
        // Address k fills boxes 2k and 2k+1: k = 3 uses boxes 6 and 7.
        chinese[2 * k]->setText(building.addresses[k].part);
        chinese[2 * k + 1]->setText(building.addresses[k].word);
        english[2 * k]->setText(building.english[k].part);
        english[2 * k + 1]->setText(building.english[k].word);
    }
}

void BuildingBoxes::readAddresses(data::registry::BuildingRecord& building) const
{
    for (size_t k = 0; k < 4; ++k) {
        building.addresses[k] = {chinese[2 * k]->text(), chinese[2 * k + 1]->text()};
        building.english[k] = {english[2 * k]->text(), english[2 * k + 1]->text()};
    }
}
