// The pictures of the two marks of the receivables list: an empty square (not selected) and the
// same square with a tick (selected). The window keeps one of each in Image1 and Image2.
#pragma once
#include <QPixmap>

QPixmap DrawSelectionMark(bool ticked);
