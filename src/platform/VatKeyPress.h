// Key presses of an entry box handed to a screen's KeyPress handler as the character code a
// Windows key-press event carries (8 Backspace, 13 Enter); a handler that sets it to 0 drops it.
#pragma once
#include <QObject>
#include <functional>

class QLineEdit;

namespace vat_files {

void attachKeyPress(QLineEdit& box, std::function<void(int& keyAscii)> handler);

} // namespace vat_files
