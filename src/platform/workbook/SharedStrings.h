// The shared-string table of a workbook: strings read from it, and new strings appended to it
// without renumbering those that cells already refer to.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace xl::detail {

class SharedStrings {
public:
    // Parses the part (empty for a workbook without one). Throws WorkbookError on broken XML.
    void load(const QString& xml);
    const QString& at(int index) const;
    int size() const { return int(strings_.size()); }
    // The index of a plain string, appended when the table has none.
    int add(const QString& s);
    bool changed() const { return strings_.size() > loaded_; }
    // The part with the added strings (a whole new part when there was none).
    QString write() const;

private:
    QString xml_;
    QString prefix_;
    QStringList strings_;
    QHash<QString, int> plain_;
    int loaded_ = 0;
    qsizetype tagStart_ = -1, tagEnd_ = -1, insertAt_ = -1;
    bool selfClosing_ = false;
};

// The text of a string item (<si> or <is>): its runs joined, phonetic guides left out.
QString readStringItem(QXmlStreamReader& r);
// A <t> element for a text, keeping leading and trailing blanks.
QString textElement(const QString& s, const QString& prefix);

} // namespace xl::detail
