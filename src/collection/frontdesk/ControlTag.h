// The hidden value a control carries beside what it shows (the payer panel's boxes); other
// windows read it, so it is plain text.
#pragma once
#include <QObject>
#include <QString>
#include <QVariant>

inline QString TagOf(const QObject* control) { return control->property("Tag").toString(); }
inline void SetTag(QObject* control, const QString& value) { control->setProperty("Tag", value); }
