// The pictures of the two marks of the receivables list: an empty square (not selected) and the
// same square with a tick (selected). The window keeps one of each in Image1 and Image2.
#pragma once
#include <QPixmap>

class QLabel;
class QWidget;

QPixmap DrawSelectionMark(bool ticked);
// The window's two hidden pictures of the marks: Image1 not selected, Image2 selected.
void MakeSelectionMarkImages(QWidget* parent, QLabel*& image1, QLabel*& image2);
