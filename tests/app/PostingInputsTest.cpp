// What reaches the database is never read back from display text, nor read as a number by a
// leading-number rule. Every file that writes is covered: the data layer whole, which knows no
// control at all, and elsewhere outside platform every function on a road to a write. A function
// writes when it holds a Transaction, a bulk insert or Db::insert, or a write statement on a table
// it names (a work table named at run time is none), or calls a function that writes, of its own
// file, of a module it includes or declared by a header it reaches, as that function can be called
// (see Unit); a function such a one calls for a value (one that returns something) lies on the
// road too. On a road:
//  - a module (anything but a window's own functions and a screen's file) reads no control: no
//    grid cell (textMatrix, TextMatrix), no shown text (Text(), currentText(), text(), displayText(), toPlainText()) and no
//    check box (isChecked()); a helper that reaches into a window is a module;
//  - no file reads a number through vbValMoney, CellNumber or LeadingDecimal, through
//    Money::parse of a control's text, or with a silent zero (Money::parse(…).value_or(Money())).
// A screen reads its own input controls into a record, where the user types; a function that only
// shows (fills a grid, adds up a totals row, prints) is no road to a write: neither is flagged.
#include "SourceTree.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {


bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'~'; }

qsizetype SkipBlanksBack(const QString& m, qsizetype j)
{
    while (j >= 0 && m[j].isSpace()) --j;
    return j;
}

// The position of the bracket that opens the one closing at j, or -1.
qsizetype OpeningBracket(const QString& m, qsizetype j)
{
    const QChar close = m[j];
    const QChar open = close == u')' ? u'(' : close == u']' ? u'[' : u'{';
    int depth = 0;
    for (qsizetype k = j; k >= 0; --k) {
        if (m[k] == close) ++depth;
        else if (m[k] == open && --depth == 0) return k;
    }
    return -1;
}

QString NameBefore(const QString& m, qsizetype j)
{
    const qsizetype end = SkipBlanksBack(m, j) + 1;
    qsizetype start = end;
    while (start > 0 && IsNameChar(m[start - 1])) --start;
    return m.mid(start, end - start);
}

// A function body: a named function's, or a lambda's that runs later (assigned, or handed to
// connect), named after what it is assigned to. A lambda run where it stands belongs to its function.
// What may call a unit by its name: a function of an anonymous namespace, a static function and a
// lambda assigned to a member are seen in their own file only, a lambda held in a local variable
// in its own function only (parent); a member function (of the class it is defined in or
// qualified with) is called on an object or by its own class's functions.
struct Unit {
    QString file;
    QString name;
    qsizetype start = 0;
    qsizetype end = 0;
    QString code;   // own body, comments and literals blanked, nested units blanked
    QString sql;    // the same with literals kept
    QString owner;  // the class of a member function, or of the member function a lambda lies in
    bool fileLocal = false;
    bool lambda = false;
    bool local = false;   // a lambda held in a local variable
    int parent = -1;      // the innermost unit around it
};

// The units of a file; the classes it defines go to classes, with the names of their bases.
std::vector<Unit> UnitsOf(const QString& file, const QString& text, QHash<QString, QStringList>& classes)
{
    static const QSet<QString> keywords{"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype",
                                        "noexcept", "alignof", "static_assert", "defined", "foreach", "Q_FOREACH"};
    static const QSet<QString> qualifiers{"const", "override", "final", "noexcept", "mutable"};
    static const QSet<QString> deferring{"connect", "singleShot", "invokeMethod"};
    static const QRegularExpression trailingReturn(QStringLiteral(R"re(\)\s*->\s*[\w:<>,\s*&]+$)re"));
    static const QRegularExpression scopeHead(
        QStringLiteral(R"re((?:\b(namespace)\s*([\w:]*)|\b(?:class|struct|union)\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(:[^{}]*)?)\s*$)re"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression staticHead(QStringLiteral(R"re(\bstatic\b)re"));
    const QString m = Blanked(text, false);
    const QString s = Blanked(text, true);
    enum class Kind { Block, Namespace, AnonymousNamespace, Class };
    struct Open {
        qsizetype at;
        bool unit;
        QString name;
        Kind kind = Kind::Block;
        QString owner{};
        bool fileLocal = false;
        bool lambda = false;
        bool local = false;
    };
    std::vector<Open> stack;
    std::vector<Unit> units;
    const auto enclosingClass = [&]() -> QString {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->kind == Kind::Class) return it->name;
            if (it->unit) return it->owner;
        }
        return {};
    };
    const auto inAnonymousNamespace = [&] {
        return std::any_of(stack.cbegin(), stack.cend(), [](const Open& o) { return o.kind == Kind::AnonymousNamespace; });
    };
    const auto atNamespaceScope = [&] {
        return std::all_of(stack.cbegin(), stack.cend(), [](const Open& o) {
            return o.kind == Kind::Namespace || o.kind == Kind::AnonymousNamespace;
        });
    };
    for (qsizetype i = 0; i < m.size(); ++i) {
        if (m[i] == u'{') {
            qsizetype j = SkipBlanksBack(m, i - 1);
            for (QString word = NameBefore(m, j); qualifiers.contains(word); word = NameBefore(m, j))
                j = SkipBlanksBack(m, j - word.size());
            if (const auto r = trailingReturn.match(m.mid(std::max<qsizetype>(0, j - 120), j - std::max<qsizetype>(0, j - 120) + 1));
                r.hasMatch() && j >= 0 && m[j] != u')')
                j = std::max<qsizetype>(0, j - 120) + r.capturedStart();
            Open open{i, false, {}};
            qsizetype capture = -1;
            if (j >= 0 && m[j] == u']') {
                capture = OpeningBracket(m, j);
            } else if (j >= 0 && m[j] == u')') {
                const qsizetype paren = OpeningBracket(m, j);
                const qsizetype before = paren < 0 ? -1 : SkipBlanksBack(m, paren - 1);
                if (before >= 0 && m[before] == u']') {
                    capture = OpeningBracket(m, before);
                } else if (before >= 0) {
                    const QString name = NameBefore(m, before);
                    if (!name.isEmpty() && !keywords.contains(name)) {
                        const qsizetype nameStart = before + 1 - name.size();
                        QString owner = enclosingClass();
                        if (nameStart >= 2 && m.mid(nameStart - 2, 2) == QStringLiteral("::")) owner = NameBefore(m, nameStart - 3);
                        const qsizetype head = std::max({m.lastIndexOf(u';', nameStart), m.lastIndexOf(u'{', nameStart),
                                                         m.lastIndexOf(u'}', nameStart), qsizetype(-1)});
                        const bool isStatic = owner.isEmpty() && atNamespaceScope()
                                              && staticHead.match(m.mid(head < 0 ? 0 : head, nameStart - (head < 0 ? 0 : head))).hasMatch();
                        open = {i, true, name, Kind::Block, owner, inAnonymousNamespace() || isStatic, false, false};
                    }
                }
            } else {
                const qsizetype head = std::max({m.lastIndexOf(u';', i - 1), m.lastIndexOf(u'{', i - 1), m.lastIndexOf(u'}', i - 1),
                                                 m.lastIndexOf(u')', i - 1), qsizetype(-1)});
                if (const auto h = scopeHead.match(m.mid(head + 1, i - head - 1)); h.hasMatch()) {
                    if (!h.captured(1).isEmpty()) open.kind = h.captured(2).isEmpty() ? Kind::AnonymousNamespace : Kind::Namespace;
                    else open = {i, false, h.captured(3), Kind::Class};
                    if (open.kind == Kind::Class) {
                        static const QRegularExpression base(QStringLiteral(R"re([:,]\s*(?:(?:public|protected|private|virtual)\s+)*(?:\w+::)*(\w+))re"),
                                                          QRegularExpression::UseUnicodePropertiesOption);
                        QStringList& names = classes[open.name];
                        for (auto b = base.globalMatch(h.captured(4)); b.hasNext();) names << b.next().captured(1);
                    }
                }
            }
            if (capture >= 0) {
                const qsizetype p = SkipBlanksBack(m, capture - 1);
                if (p >= 0 && m[p] == u'=' && (p == 0 || !QStringLiteral("=!<>").contains(m[p - 1]))) {
                    const QString name = NameBefore(m, p - 1);
                    // A name after a type is a variable declared here; after a statement's start, a member.
                    const qsizetype q = SkipBlanksBack(m, SkipBlanksBack(m, p - 1) - name.size());
                    const bool declared = q >= 0 && (IsNameChar(m[q]) || m[q] == u'&' || m[q] == u'*'
                                                     || (m[q] == u'>' && (q == 0 || m[q - 1] != u'-')));
                    const bool inFunction = std::any_of(stack.cbegin(), stack.cend(), [](const Open& o) { return o.unit; });
                    open = {i, true, name, Kind::Block, enclosingClass(), true, true, declared && inFunction};
                } else {
                    int depth = 0;
                    for (qsizetype k = capture - 1; k >= 0 && capture - k < 4000; --k) {
                        if (m[k] == u')') ++depth;
                        else if (m[k] == u'(' && depth-- == 0) {
                            if (deferring.contains(NameBefore(m, k - 1))) open = {i, true, QString(), Kind::Block, enclosingClass(), true, true, false};
                            break;
                        }
                    }
                }
            }
            stack.push_back(open);
        } else if (m[i] == u'}' && !stack.empty()) {
            const Open open = stack.back();
            stack.pop_back();
            if (open.unit) {
                units.push_back({file, open.name, open.at, i, {}, {}, open.owner, open.fileLocal, open.lambda, open.local, -1});
            }
        }
    }
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.start < b.start; });
    for (size_t u = 0; u < units.size(); ++u) {
        Unit& unit = units[u];
        unit.code = m.mid(unit.start, unit.end - unit.start + 1);
        unit.sql = s.mid(unit.start, unit.end - unit.start + 1);
        for (size_t v = u + 1; v < units.size() && units[v].start < unit.end; ++v) {
            if (units[v].parent < 0 || units[units[v].parent].start < unit.start) units[v].parent = int(u);
            for (qsizetype k = units[v].start; k <= units[v].end; ++k) unit.code[k - unit.start] = unit.sql[k - unit.start] = u' ';
        }
    }
    return units;
}

QString ModuleOf(const QString& file) { return file.left(file.lastIndexOf(u'.')); }

// The leading-number readers by the header that declares each: another function of the same name
// elsewhere is no reader.
const struct {
    const char* name;
    const char* header;
} kNumberReaders[] = {
    {"vbValMoney", "src/platform/VbConvert.h"},
    {"CellNumber", "src/meters/ReadingGrids.h"},
    {"LeadingDecimal", "src/receipts/LineFigures.h"},
};

// A screen's file: named as a screen, declaring a window, or holding in its header the input boxes
// a screen hands it (a grid shows what the program put there: not an input). Including a screen's
// header makes no file a screen: a helper that reaches into a window is a module.
bool IsScreenFile(const QString& file, const Sources& sources)
{
    static const QRegularExpression screen(QStringLiteral(R"re(:\s*public\s+(?:QWidget|QDialog|QMainWindow)\b)re"));
    static const QRegularExpression boxes(QStringLiteral(
        R"re(\b(?:ComboBox|ListBox|TextBox|CheckBox|QLineEdit|QComboBox|QCheckBox|QPlainTextEdit|QTextEdit|QRadioButton)re"
        R"re(|QDateEdit|QSpinBox)\s*[*&])re"));
    const QString base = file.section(u'/', -1);
    if (base.startsWith(QStringLiteral("frm")) || base.startsWith(QStringLiteral("Frm")) || base.startsWith(QStringLiteral("MDI")))
        return true;
    const QString module = ModuleOf(file);
    const QString header = sources.value(module + ".h");
    return screen.match(header + u'\n' + sources.value(module + ".cpp")).hasMatch() || boxes.match(header).hasMatch();
}

struct InputRead {
    QString file;
    int line = 0;
    QString form;
    QString function;

    bool operator==(const InputRead&) const = default;
};

// The control reads and leading-number reads on the roads to a write of the given sources; files
// below src/platform/ are read for their includes only.
std::vector<InputRead> InputReads(const Sources& sources)
{
    static const QRegularExpression writeStatement(
        QStringLiteral(R"re("[^"\n]*(?<![\w])(?<!DO\s)(?<!FOR\s)(?<!THEN\s)(?:INSERT(?:\s+OR\s+\w+)?\s+INTO|REPLACE\s+INTO|MERGE\s+INTO|UPDATE(?!\s+OF\b)|DELETE\s+FROM|TRUNCATE(?:\s+TABLE)?)(?:\s|"\s*")+[^\s"%(])re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writeCall(QStringLiteral(
        R"re(\b(?:db|db_|worker|conn|gConn|db\s*\(\s*\))\s*(?:\.|->)\s*insert\s*\(|(?:\.|->)\s*insertRows\w*\s*\()re"
        R"re(|\bTransaction\s+\w+\s*[({])re"));
    static const QRegularExpression call(QStringLiteral(R"re(([\w~]+)\s*\()re"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression gives(QStringLiteral(R"re(\breturn\s+[^;\s])re"));
    // The argument of Money::parse, to two levels of brackets.
    const QString argument = QStringLiteral(R"re(\((?:[^;()]|\((?:[^;()]|\([^;()]*\))*\))*)re");
    const QRegularExpression parsed(
        QStringLiteral(R"re(\bMoney::parse\s*(?=%1(?:\btext|\bText|\bcurrentText|\bdisplayText|\btoPlainText|\btextMatrix|\bTextMatrix)\s*\())re"
                       R"re(|\bMoney::parse\s*%1\)\s*\.\s*value_or\s*\(\s*Money\s*\(\s*\)\s*\))re")
            .arg(argument));
    static const QRegularExpression controlRead(QStringLiteral(
        R"re(\b(?:textMatrix|TextMatrix)\s*\(|(?:\.|->)\s*(?:Text|currentText|text|displayText|toPlainText)\s*\(\s*\))re"
        R"re(|(?:\.|->)\s*isChecked\s*\(\s*\))re"));
    static const QRegularExpression controlReach(QStringLiteral(
        R"re(#include\s+"platform/(?:FlexGrid|ListControls|GridHelpers|KeyedTree)\.h")re"
        R"re(|\b(?:FlexGrid|ComboBox|TextBox|ListBox|CheckBox|QLineEdit|QComboBox|QCheckBox)\b)re"));

    QStringList files = sources.keys();
    files.sort();
    QHash<QString, QStringList> includes;
    for (const QString& f : files) includes.insert(f, IncludesOf(f, sources));

    // Which files reach each reader's header.
    QHash<QString, QSet<QString>> readerUsers;
    for (const auto& reader : kNumberReaders) {
        QSet<QString> reach{QString::fromUtf8(reader.header)};
        for (bool grew = true; grew;) {
            grew = false;
            for (const QString& f : files)
                if (!reach.contains(f) && std::any_of(includes[f].cbegin(), includes[f].cend(), [&](const QString& i) { return reach.contains(i); }))
                    grew = reach.insert(f) != reach.end();
        }
        for (const QString& f : QStringList(reach.cbegin(), reach.cend())) reach.insert(ModuleOf(f) + ".cpp");
        readerUsers.insert(QString::fromUtf8(reader.name), reach);
    }

    std::vector<InputRead> found;
    std::vector<Unit> units;
    QHash<QString, QStringList> classes;   // class → its bases
    for (const QString& f : files) {
        if (f.startsWith(QStringLiteral("src/platform/"))) continue;
        const QString text = sources.value(f);
        if (f.startsWith(QStringLiteral("src/data/"))) {
            const QString m = Blanked(text, false);
            for (const QRegularExpression* rx : {&controlReach, &controlRead, &parsed})
                for (auto it = rx->globalMatch(rx == &controlReach ? Blanked(text, true) : m); it.hasNext();) {
                    const auto hit = it.next();
                    found.push_back({f, LineAt(text, hit.capturedStart()), hit.captured().simplified(), {}});
                }
        }
        const int base = int(units.size());
        for (Unit& u : UnitsOf(f, text, classes)) {
            if (u.parent >= 0) u.parent += base;
            units.push_back(std::move(u));
        }
    }

    // What a file may call: the functions of its own module, of the modules it or its companion
    // includes, directly or not, and those a header it reaches declares and their file includes.
    QHash<QString, QSet<QString>> callable;   // file → modules
    QHash<QString, QSet<QString>> reached;    // file → headers
    for (const QString& f : files) {
        QSet<QString> seen;
        QStringList pending{ModuleOf(f) + ".h", ModuleOf(f) + ".cpp"};
        QSet<QString> modules{ModuleOf(f)};
        while (!pending.isEmpty()) {
            const QString next = pending.takeLast();
            if (seen.contains(next)) continue;
            seen.insert(next);
            for (const QString& i : includes.value(next)) {
                modules.insert(ModuleOf(i));
                pending << i;
            }
        }
        callable.insert(f, modules);
        reached.insert(f, seen);
    }
    QHash<QString, QSet<QString>> declared;   // header → the names it declares or calls
    const auto declares = [&](const QString& header, const QString& name) {
        if (!declared.contains(header)) {
            QSet<QString> names;
            for (auto it = call.globalMatch(Blanked(sources.value(header), false)); it.hasNext();) names.insert(it.next().captured(1));
            declared.insert(header, names);
        }
        return declared[header].contains(name);
    };
    const auto canCall = [&](const QString& file, const Unit& callee) {
        if (callee.fileLocal) return file == callee.file;
        if (callable[file].contains(ModuleOf(callee.file))) return true;
        const QStringList& headers = includes[callee.file];
        return std::any_of(headers.cbegin(), headers.cend(), [&](const QString& h) {
            return reached[file].contains(h) && declares(h, callee.name);
        });
    };
    QHash<QString, std::vector<size_t>> byName;
    for (size_t u = 0; u < units.size(); ++u)
        if (!units[u].name.isEmpty()) byName[units[u].name].push_back(u);
    std::vector<std::vector<size_t>> callees(units.size());
    std::vector<bool> writes(units.size()), road(units.size()), givesValue(units.size());
    // Whether unit u's call of units[v]'s name, made as `how` (with the qualifier before "::"),
    // can reach it: a lambda is called bare where it is seen, a member function on an object, with
    // its class's name or by its own class, a free function bare or with a namespace.
    enum class Call { Bare, OnObject, Qualified };
    const auto reaches = [&](size_t u, size_t v, Call how, const QString& qualifier) {
        const Unit& caller = units[u];
        const Unit& callee = units[v];
        if (callee.lambda) {
            if (how != Call::Bare) return false;
            if (callee.local)
                for (int p = int(u); p != callee.parent; p = units[p].parent)
                    if (p < 0) return false;
        } else if (classes.contains(callee.owner)) {
            if (how == Call::Bare ? caller.owner != callee.owner : how == Call::Qualified && qualifier != callee.owner) return false;
        } else if (how == Call::OnObject || (how == Call::Qualified && classes.contains(qualifier))) {
            return false;
        }
        return canCall(caller.file, callee);
    };
    for (size_t u = 0; u < units.size(); ++u) {
        QSet<size_t> seen;
        const QString& code = units[u].code;
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const auto hit = it.next();
            const qsizetype k = SkipBlanksBack(code, hit.capturedStart(1) - 1);
            Call how = Call::Bare;
            QString qualifier;
            if (k >= 0 && (code[k] == u'.' || (code[k] == u'>' && k > 0 && code[k - 1] == u'-'))) {
                how = Call::OnObject;
            } else if (k > 0 && code[k] == u':' && code[k - 1] == u':') {
                how = Call::Qualified;
                qualifier = NameBefore(code, k - 2);
            }
            for (size_t v : byName.value(hit.captured(1)))
                if (v != u && !seen.contains(v) && reaches(u, v, how, qualifier)) {
                    seen.insert(v);
                    callees[u].push_back(v);
                }
        }
        writes[u] = writeStatement.match(units[u].sql).hasMatch() || writeCall.match(units[u].code).hasMatch();
        givesValue[u] = gives.match(units[u].code).hasMatch();
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t u = 0; u < units.size(); ++u)
            if (!writes[u] && std::any_of(callees[u].cbegin(), callees[u].cend(), [&](size_t v) { return bool(writes[v]); }))
                grew = writes[u] = true;
    }
    road = writes;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t u = 0; u < units.size(); ++u)
            if (road[u])
                for (size_t v : callees[u])
                    if (!road[v] && givesValue[v]) grew = road[v] = true;
    }

    // The windows: classes derived, directly or not, from Qt's window classes, and the views a
    // posting half is given, which draw on a window's controls. A window's own functions read its
    // controls where the user types, in whichever file they are defined.
    QSet<QString> windows{"QWidget", "QDialog", "QMainWindow", "DeskView"};
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = classes.cbegin(); it != classes.cend(); ++it)
            if (!windows.contains(it.key()) && std::any_of(it->cbegin(), it->cend(), [&](const QString& b) { return windows.contains(b); }))
                grew = windows.insert(it.key()) != windows.end();
    }
    QHash<QString, bool> screens;
    for (size_t u = 0; u < units.size(); ++u) {
        const Unit& unit = units[u];
        if (!road[u] || unit.file.startsWith(QStringLiteral("src/data/"))) continue;
        if (!screens.contains(unit.file)) screens.insert(unit.file, IsScreenFile(unit.file, sources));
        const QString text = sources.value(unit.file);
        const auto add = [&](qsizetype at, const QString& form) {
            found.push_back({unit.file, LineAt(text, unit.start + at), form.simplified(), unit.name});
        };
        for (const auto& reader : kNumberReaders) {
            const QRegularExpression use(QStringLiteral(R"re(\b%1\s*\()re").arg(QString::fromUtf8(reader.name)));
            if (!readerUsers[QString::fromUtf8(reader.name)].contains(unit.file)) continue;
            for (auto it = use.globalMatch(unit.code); it.hasNext();) {
                const auto hit = it.next();
                add(hit.capturedStart(), hit.captured());
            }
        }
        for (auto it = parsed.globalMatch(unit.code); it.hasNext();) {
            const auto hit = it.next();
            add(hit.capturedStart(), QStringLiteral("Money::parse("));
        }
        if (screens[unit.file] || windows.contains(unit.owner)) continue;
        for (auto it = controlRead.globalMatch(unit.code); it.hasNext();) {
            const auto hit = it.next();
            add(hit.capturedStart(), hit.captured());
        }
    }
    std::sort(found.begin(), found.end(), [](const InputRead& a, const InputRead& b) {
        return std::tie(a.file, a.line, a.form) < std::tie(b.file, b.line, b.form);
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

QStringList Describe(const std::vector<InputRead>& reads)
{
    QStringList out;
    for (const InputRead& r : reads) out << QStringLiteral("%1:%2: %3").arg(r.file).arg(r.line).arg(r.form);
    return out;
}

} // namespace

TEST(PostingInputsTest, FindsReadsOnTheRoadsToAWrite)
{
    const Sources planted{
        {"src/platform/VbConvert.h", "Money vbValMoney(QStringView text);"},
        {"src/meters/ReadingGrids.h", "#include \"platform/VbConvert.h\"\nDecimal CellNumber(const QString& text);"},
        {"src/receipts/LineFigures.h", "Decimal LeadingDecimal(QStringView text);"},
        {"src/receipts/DesignerPage.h", "QString CellNumber(double value);"},
        // A module that writes what it reads from a grid, a combo and a check box.
        {"src/meters/ReadingSave.cpp",
         "#include \"meters/ReadingGrids.h\"\n"
         "void ReadingSave(Db& db, const FlexGrid& g, const ComboBox* c, QCheckBox* k)\n{\n"
         "    Transaction t(db);\n"
         "    db.exec(\"UPDATE 单元抄表信息 SET 金额 = ?, 读数 = ?\", {vbValMoney(g.textMatrix(1, 2)), CellNumber(g.TextMatrix(1, 3))});\n"
         "    if (k->isChecked()) db.exec(\"DELETE FROM X WHERE 项目 = ?\", {c->Text()});\n"
         "    db.exec(\"UPDATE 单元抄表信息 SET 备注 = ?, 读数 = ?\", {e.toPlainText(), Money::parse(s->displayText())});\n"
         "    t.commit();\n}\n"},
        // A module helper that gives a value to a write, and one that only shows.
        {"src/collection/DebitRules.cpp",
         "#include \"collection/DebitRules.h\"\n#include \"receipts/LineFigures.h\"\n"
         "Money ReceiptTotal(const FlexGrid& g, int r) { return Money::parse(g.textMatrix(r, 4)).value_or(Money()); }\n"
         "Decimal Quantity(const QString& cell) { return LeadingDecimal(cell); }\n"
         "void ShowTotal(FlexGrid& g) { g.setTextMatrix(0, 1, g.textMatrix(1, 1)); }\n"
         "void StoreDebit(Db& db, const FlexGrid& g)\n{\n"
         "    db.insert(\"INSERT INTO 票据 (金额, 数量) VALUES (?, ?)\", {ReceiptTotal(g, 1), Quantity(g.textMatrix(1, 5))});\n"
         "    ShowTotal(g);\n}\n"},
        {"src/collection/DebitRules.h", "Money ReceiptTotal(const FlexGrid& g, int r);"},
        // A screen: its handler posts through the module; its own input reads are not flagged, its
        // leading-number reads are; a handler connected in the constructor writes on its own.
        {"src/collection/frm银行扣缴处理.cpp",
         "#include \"collection/DebitRules.h\"\n#include \"meters/ReadingGrids.h\"\n"
         "frm银行扣缴处理::frm银行扣缴处理()\n{\n"
         "    connect(cmdOK, &QPushButton::clicked, [this] { StoreDebit(db(), *Grid1); });\n"
         "    Text1->setText(Grid1->textMatrix(1, 1));\n"
         "    Click = [this] { const Money m = vbValMoney(Text2->text()); Label1->setText(m.format(2)); };\n}\n"
         "void frm银行扣缴处理::cmdOK_Click()\n{\n"
         "    const Money typed = Money::parse(Text1->text()).value_or(Money());\n"
         "    if (Check1->isChecked() && Combo1->Text() != \"\") StoreDebit(db(), *Grid1);\n"
         "    const Decimal used = CellNumber(Grid1->textMatrix(2, 2));\n}\n"
         "void frm银行扣缴处理::Grid1_Click() { Label2->setText(vbValMoney(Grid1->textMatrix(1, 3)).format(2)); }\n"},
        // A screen that writes through the data layer alone, with a helper that reads a row for it.
        {"src/data/meters/ReadingData.h", "std::vector<qint64> SaveReadings(Db& db, const std::vector<ReadingRecord>& r);"},
        {"src/data/meters/ReadingData.cpp",
         "#include \"data/meters/ReadingData.h\"\n"
         "std::vector<qint64> SaveReadings(Db& db, const std::vector<ReadingRecord>& r) { return db.insertRowsReturning(\"抄表\", {}, {}, \"ID\"); }"},
        {"src/meters/frm耗量输入.cpp",
         "#include \"data/meters/ReadingData.h\"\n#include \"meters/ReadingGrids.h\"\n"
         "ReadingRecord RowRecord(const FlexGrid& g, int r) { return {CellNumber(g.textMatrix(r, 3))}; }\n"
         "void frm耗量输入::saveGrid() { SaveReadings(db(), {RowRecord(*MSFlexGrid1, 1)}); }"},
        // The data layer knows no control at all, writing or not.
        {"src/data/receipts/ReceiptData.cpp",
         "#include \"platform/FlexGrid.h\"\nQString Payer(const FlexGrid& g) { return g.textMatrix(1, 1); }\n"
         "// FlexGrid cells are shown from the draft\nMoney Total(const Draft& d) { return d.total(); }"},
        // A helper that reaches into a window is a module, though it includes the screen's header.
        // A window's own function reads its controls, in whichever file it is defined.
        {"src/collection/DebitPosting.cpp",
         "#include \"collection/frm银行扣缴处理.h\"\n"
         "void DebitPosting::post() { db_.exec(\"UPDATE 票据 SET 金额 = ?\", {w_.Text1->text()}); }\n"},
        {"src/collection/frm银行扣缴处理.h", "class frm银行扣缴处理 : public DebitWindow {};\nclass DebitWindow : public QWidget {};"},
        {"src/collection/DebitPrint.cpp",
         "#include \"collection/frm银行扣缴处理.h\"\n"
         "void frm银行扣缴处理::PrintDebit() { StoreDebit(db(), *Grid1); Label1->setText(Text2->text()); }\n"},
        // Calls reach by more than a name: a lambda held in a variable is its function's alone, a
        // function of an anonymous namespace its file's, and a call on an object reaches members.
        {"src/shell/ReportRun.h", "class ReportRun { public: bool run(const std::function<void()>& work); };"},
        {"src/collection/Sweep.h", "void Sweep(Db& db);"},
        {"src/collection/Sweep.cpp",
         "#include \"collection/Sweep.h\"\n#include \"shell/ReportRun.h\"\n"
         "namespace {\nvoid Store(Db& db) { db.exec(\"UPDATE 单元抄表信息 SET 金额 = 0\"); }\n}\n"
         "void Sweep(Db& db)\n{\n    const auto run = [&](const QString& t) { db.exec(\"DELETE FROM 票据 WHERE 类型 = ?\", {t}); };\n"
         "    run(\"x\");\n    Store(db);\n}\n"},
        {"src/reports/OnePass.cpp",
         "#include \"collection/Sweep.h\"\n#include \"shell/ReportRun.h\"\n"
         "int OnePass(ReportRun& r, FlexGrid& g)\n{\n    r.run([&] { g.setTextMatrix(1, 1, g.textMatrix(1, 2)); });\n"
         "    Store(g.textMatrix(1, 1));\n    return g.textMatrix(1, 1).toInt();\n}\n"},
        // Another function of a reader's name is no reader.
        {"src/receipts/DesignerSave.cpp",
         "#include \"receipts/DesignerPage.h\"\nvoid SaveFormat(Db& db, double h) { db.exec(\"UPDATE 格式 SET 高 = ?\", {CellNumber(h)}); }"},
    };
    EXPECT_EQ(Describe(InputReads(planted)).join(u'\n').toStdString(),
              (QStringList{
                  "src/collection/DebitPosting.cpp:2: ->text()",
                  "src/collection/DebitRules.cpp:3: Money::parse(",
                  "src/collection/DebitRules.cpp:3: textMatrix(",
                  "src/collection/DebitRules.cpp:4: LeadingDecimal(",
                  "src/collection/DebitRules.cpp:8: textMatrix(",
                  "src/collection/frm银行扣缴处理.cpp:11: Money::parse(",
                  "src/collection/frm银行扣缴处理.cpp:13: CellNumber(",
                  "src/data/receipts/ReceiptData.cpp:1: #include \"platform/FlexGrid.h\"",
                  "src/data/receipts/ReceiptData.cpp:2: FlexGrid",
                  "src/data/receipts/ReceiptData.cpp:2: textMatrix(",
                  "src/meters/ReadingSave.cpp:5: CellNumber(",
                  "src/meters/ReadingSave.cpp:5: TextMatrix(",
                  "src/meters/ReadingSave.cpp:5: textMatrix(",
                  "src/meters/ReadingSave.cpp:5: vbValMoney(",
                  "src/meters/ReadingSave.cpp:6: ->Text()",
                  "src/meters/ReadingSave.cpp:6: ->isChecked()",
                  "src/meters/ReadingSave.cpp:7: ->displayText()",
                  "src/meters/ReadingSave.cpp:7: .toPlainText()",
                  "src/meters/ReadingSave.cpp:7: Money::parse(",
                  "src/meters/frm耗量输入.cpp:3: CellNumber(",
              }).join(u'\n').toStdString());
}

// Known reads by helpers that reach into a window, each excusing one read of its form in its
// function, until the code moves it into the window or a record. Any other read fails; an entry
// that matches no read any more fails too, so the list only shrinks.
const struct {
    const char* file;
    const char* function;
    const char* form;
} kKnownWindowReads[] = {
    // Helpers of other screens' files.
    {"src/charges/rental/RentalLookupPanels.cpp", "adding", ".text()"},        // 新增's caption as the adding flag
    {"src/charges/rental/RentalLookupPanels.cpp", "key", "textMatrix("},       // a row's key from a grid cell
    {"src/receipts/receipt_register/RegisterPanels.cpp", "chosenText", ".Text()"},   // a combo's shown text
};

TEST(PostingInputsTest, WritesTakeTypedValuesOnly)
{
    Sources sources;
    for (const QString& file : SourceFiles()) sources.insert(file, ReadSource(file));
    std::vector<bool> used(std::size(kKnownWindowReads));
    for (const InputRead& r : InputReads(sources)) {
        bool known = false;
        for (size_t k = 0; k < used.size() && !known; ++k) {
            const auto& site = kKnownWindowReads[k];
            known = !used[k] && r.file == QString::fromUtf8(site.file) && r.function == QString::fromUtf8(site.function)
                    && r.form == QString::fromUtf8(site.form);
            if (known) used[k] = true;
        }
        if (known) continue;
        ADD_FAILURE() << r.file.toStdString() << ":" << r.line << ": `" << r.form.toStdString() << "` in "
                      << (r.function.isEmpty() ? std::string("the data layer") : r.function.toStdString() + "()")
                      << ": what is written takes typed values (a draft, a record), never a control's shown text"
                         " or a leading-number reading";
    }
    for (size_t k = 0; k < used.size(); ++k)
        EXPECT_TRUE(used[k]) << "kKnownWindowReads names `" << kKnownWindowReads[k].form << "` in "
                             << kKnownWindowReads[k].function << "() of " << kKnownWindowReads[k].file
                             << ", which reads no control on a road to a write any more: remove the entry";
}
