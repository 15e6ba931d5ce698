// Key filters of the numeric entry boxes. A filter takes the character code of a typed key and
// the box's whole current text, and answers the code to let through, or 0 to swallow the key
// after telling the user why.
#pragma once
#include <QString>

class QLineEdit;

// Digits, Backspace (8), Enter (13) and "-" pass; "." passes while the text holds none yet.
int DecimalKeyFilter(int keyAscii, const QString& boxText);
// Digits, Backspace, Enter and "-" pass. The text is not read.
int IntegerKeyFilter(int keyAscii, const QString& boxText = QString());
// Digits and Backspace pass; every other key is swallowed without a word. The text is not read.
int DigitKeyFilter(int keyAscii, const QString& boxText = QString());

using KeyFilter = int (*)(int keyAscii, const QString& boxText);
// Runs every character typed into the box through a screen's own filter, as the ones below.
void attachKeyFilter(QLineEdit& box, KeyFilter filter);

// Runs every character typed into the box through the filter. Keys that type no character
// (arrows, Delete, Tab, Escape, function keys) and shortcuts that type a control character
// (Ctrl+A selects, Ctrl+C copies) are not filtered, nor is pasting.
void attachDecimalKeyFilter(QLineEdit& box);
void attachIntegerKeyFilter(QLineEdit& box);
void attachDigitKeyFilter(QLineEdit& box);
