// The hidden values the front desk's controls carry beside what they show. Other windows read
// them as text, so the texts stay as they are; the accessors below name what each control holds
// and are the only ones that write or parse those texts.
#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

// The raw text, for what reads it as text.
inline QString TagOf(const QObject* control) { return control->property("Tag").toString(); }
inline void SetTag(QObject* control, const QString& value) { control->setProperty("Tag", value); }

inline void ClearTag(QObject* control) { SetTag(control, QString()); }

// Text5(0): the id of the payer the receipt records, beside the name it shows.
inline void SetHiddenValue(QObject* box, const QString& value) { SetTag(box, value); }

// Text2(9) and the combined parking list (Picture5): the kind of space collected, "登记" for a
// rented space and "产权" for an owned one; empty before any.
QString ParkingKind(bool rented);
inline void SetParkingKindTag(QObject* control, const QString& kind) { SetTag(control, kind); }
inline QString ParkingKindTag(const QObject* control) { return TagOf(control); }

// A payer tree: the office position (Combo3's index) it was filled for; nullopt before any.
void SetFilledForTag(QObject* tree, int position);
std::optional<int> FilledForTag(const QObject* tree);

// Command27: the office position the next search starts from; 0 before the first search.
inline void SetSearchStartTag(QObject* button, int position) { SetTag(button, QString::number(position)); }
inline int SearchStartTag(const QObject* button) { return TagOf(button).toInt(); }
