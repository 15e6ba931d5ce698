// What the register editors' windows have in common.
#pragma once
#include "platform/ListControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

// The read-only title across the top of an editor: centred, bold and larger than the fields.
QLineEdit* editorTitle(QWidget* parent, const QString& objectName, const QString& styleSheet);

// Enter moves between the editor's fields, so no button is pressed by it.
void noEnterButtons(std::initializer_list<QPushButton*> buttons);

// The editors' arrow buttons Command3(0) and Command3(1): the next and the previous entry of the
// list, staying at either end.
void StepThroughList(ListBox& list, int Index);
