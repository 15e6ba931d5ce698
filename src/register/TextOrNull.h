// An empty box is stored as NULL, never as an empty string.
#pragma once
#include <QString>
#include <QVariant>

inline QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
