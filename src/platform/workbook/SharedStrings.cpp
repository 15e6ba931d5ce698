/*
 * Turns the shared-string part into a list whose positions are the indices that cells store, finds
 * or appends texts, and splices the additions back into the original XML. Loading records where
 * the root tag and its end lie, and loaded_ marks where the read items stop; writing relies on
 * both. Load therefore comes first, and write after the last add, since later strings would be
 * missing from its result.
 */
#include "platform/workbook/SharedStrings.h"

#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/XmlText.h"

#include <QRegularExpression>

namespace xl::detail {

// Expects the reader on the item's start tag and leaves it on the matching end tag. Each child is
// read or skipped whole, otherwise the loop would step into its descendants.
QString readStringItem(QXmlStreamReader& r)
{
    QString text;
    while (r.readNextStartElement()) {
        const auto name = r.name();
        if (name == QLatin1String("t")) text += r.readElementText();
        else if (name == QLatin1String("r")) {
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("t")) text += r.readElementText();
                else r.skipCurrentElement();
            }
        } else r.skipCurrentElement(); // rPh, phoneticPr
    }
    return text;
}

QString textElement(const QString& s, const QString& prefix)
{
    // " a" gets the attribute and "a b" does not: inner blanks need no protection, but outer ones
    // may be dropped by programs that read the file.
    const bool keepBlanks = !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
    return u'<' + prefix + u't' + (keepBlanks ? QStringLiteral(" xml:space=\"preserve\"") : QString()) + u'>' + escapeXml(s)
        + QLatin1String("</") + prefix + QLatin1String("t>");
}

void SharedStrings::load(const QString& xml)
{
    *this = SharedStrings();
    xml_ = xml;
    if (xml.isEmpty()) return;
    prefix_ = rootPrefix(xml_);
    XmlCursor cur(xml_);
    auto& r = cur.reader();
    if (r.readNextStartElement()) {
        tagStart_ = cur.startOffset();
        tagEnd_ = cur.offset();
        // tagEnd_ lies just past the '>', so the slash of a self-closing tag stands two characters
        // before it.
        selfClosing_ = xml_.at(tagEnd_ - 2) == u'/';
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("si")) {
                r.skipCurrentElement();
                continue;
            }
            bool rich = false;
            QString text;
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("t")) text += r.readElementText();
                else if (r.name() == QLatin1String("r")) {
                    rich = true;
                    while (r.readNextStartElement()) {
                        if (r.name() == QLatin1String("t")) text += r.readElementText();
                        else r.skipCurrentElement();
                    }
                } else r.skipCurrentElement();
            }
            // Rich items take up an index but stay out of plain_, so add never returns formatted
            // text for a plain string. Of equal plain items the first one wins.
            if (!rich && !plain_.contains(text)) plain_.insert(text, int(strings_.size()));
            strings_.append(text);
        }
        // The reader has just passed the root's end tag, so the last '<' before it opens that tag,
        // and new items go there.
        insertAt_ = selfClosing_ ? tagEnd_ : xml_.lastIndexOf(u'<', cur.offset() - 1);
    }
    if (r.hasError()) throw WorkbookError(QStringLiteral("工作簿的共享字符串表无法读取：%1").arg(r.errorString()));
    loaded_ = int(strings_.size());
}

const QString& SharedStrings::at(int index) const
{
    static const QString none;
    // A bad index yields a static empty string, so the returned reference is valid in that case
    // too.
    return index >= 0 && index < strings_.size() ? strings_[index] : none;
}

int SharedStrings::add(const QString& s)
{
    const auto it = plain_.constFind(s);
    if (it != plain_.constEnd()) return it.value();
    strings_.append(s);
    const int i = int(strings_.size()) - 1;
    plain_.insert(s, i);
    return i;
}

QString SharedStrings::write() const
{
    QString added;
    for (int i = loaded_; i < strings_.size(); ++i)
        added += u'<' + prefix_ + QLatin1String("si>") + textElement(strings_[i], prefix_) + QLatin1String("</") + prefix_ + QLatin1String("si>");
    const QString counts = QStringLiteral(" count=\"%1\" uniqueCount=\"%1\"").arg(strings_.size());
    if (tagStart_ < 0) {
        // Without a part read, prefix_ is empty, which matches the default namespace declared
        // here.
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"")
            + counts + u'>' + added + QLatin1String("</sst>");
    }
    if (!changed()) return xml_;
    // The counts are hints only; uniqueCount must not be below the number of items.
    QString tag = xml_.mid(tagStart_, tagEnd_ - tagStart_);
    // Drops the slash, so that "/>" becomes ">" and items can follow the tag.
    if (selfClosing_) tag.remove(tag.size() - 2, 1);
    static const QRegularExpression countAttrs(QStringLiteral("\\s(count|uniqueCount)=\"[0-9]*\""));
    tag.remove(countAttrs);
    tag.insert(tag.size() - 1, counts);
    QString out = xml_;
    if (selfClosing_) {
        out.replace(tagStart_, tagEnd_ - tagStart_, tag + added + QLatin1String("</") + prefix_ + QLatin1String("sst>"));
    } else {
        // The items go in before the tag is replaced: a tag of another length would shift
        // insertAt_.
        out.insert(insertAt_, added);
        out.replace(tagStart_, tagEnd_ - tagStart_, tag);
    }
    return out;
}

} // namespace xl::detail
