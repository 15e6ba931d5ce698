// An empty box is stored as NULL, never as an empty string.
#pragma once
#include <QString>
#include <QVariant>
#include <optional>

inline QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
// Where a column takes a box's text as it stands: an empty box is the empty text, never NULL.
inline QVariant textOrEmpty(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }
inline QVariant valueOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }
