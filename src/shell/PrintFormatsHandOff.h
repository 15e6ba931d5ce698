// Showing the print-control screen, which the output area installs: a caller names its window and
// hands over one pair of conditions per document (head query, list query), values bound.
#pragma once
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

struct PrintFormatConditions {
    QString headerCondition;
    QVariantList headerValues;
    QString listCondition;
    QVariantList listValues;
};

struct PrintFormatRequest {
    QString windowName;
    std::vector<PrintFormatConditions> documents;
};

// Shows the screen modally for the request; false, showing nothing, when the user's department has
// no format for the window. Empty until the output area installs it.
extern std::function<bool(const PrintFormatRequest&)> ShowPrintFormats;
