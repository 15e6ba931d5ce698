/*
 * Finds functions, calls, variable bindings and the ends of statements in C++ text by scanning
 * characters and counting brackets, with no real parser behind it. Bodies splits a text into
 * function bodies and braced initialisers in one pass; a caller then places a position with
 * BodyAt, looks for calls within a span with CallsOf and follows values with BindingsOf and
 * VariablesIn. Results are offsets into the text handed in, so they can be combined only over the
 * same text. Brackets and semicolons count wherever they stand, so comments and the contents of
 * literals must be blanked beforehand without moving anything.
 */
#include "CodeReading.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace cpp {

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The words VariablesIn must not report as variables; built-in type names are among them, so
// `int(n)` yields n alone.
const QSet<QString>& Keywords()
{
    static const QSet<QString> words{
        "if",        "else",     "for",        "while",        "do",          "switch",     "case",        "default",
        "return",    "break",    "continue",   "goto",         "try",         "catch",      "throw",       "new",
        "delete",    "this",     "true",       "false",        "nullptr",     "sizeof",     "alignof",     "decltype",
        "typeid",    "const",    "constexpr",  "static",       "auto",        "int",        "long",        "short",
        "unsigned",  "signed",   "char",       "bool",         "double",      "float",      "void",        "and",
        "or",        "not",      "operator",   "template",     "typename",    "using",      "namespace",   "struct",
        "class",     "enum",     "co_return",  "co_await",     "co_yield",    "static_cast", "const_cast", "dynamic_cast",
        "reinterpret_cast", "mutable", "volatile", "inline", "noexcept"};
    return words;
}

// The position of the first character before `pos` that is not blank, or -1.
qsizetype PreviousNonBlank(const QString& code, qsizetype pos)
{
    qsizetype i = pos - 1;
    while (i >= 0 && code[i].isSpace()) --i;
    return i;
}

// Unlike PreviousNonBlank this may return `pos` itself, and at the end it returns the text's size,
// so the result must be compared with the size before it is used as an index.
qsizetype NextNonBlank(const QString& code, qsizetype pos)
{
    qsizetype i = pos;
    while (i < code.size() && code[i].isSpace()) ++i;
    return i;
}

// Whether the name at pos is a member of another object ("a.name", "p->name") or the second half
// of a qualified name ("Money::name"); `qualified` lets "ns::name" pass.
bool IsMemberAt(const QString& code, qsizetype pos, bool qualified)
{
    const qsizetype before = PreviousNonBlank(code, pos);
    if (before < 0) return false;
    if (code[before] == u'.') return true;
    // A lone ">" may be a comparison or close template arguments; only "->" makes the name a
    // member.
    if (code[before] == u'>' && before > 0 && code[before - 1] == u'-') return true;
    // Both colons are required, because a single one also stands before a name in `a ? b : name`
    // or in a range-for.
    return !qualified && code[before] == u':' && before > 0 && code[before - 1] == u':';
}

// The close of the bracket that opens at `open`, or the text's end.
qsizetype MatchingClose(const QString& code, qsizetype open)
{
    // Kinds of bracket are not told apart, which is enough for balanced code. In "f(a[1])" with
    // `open` at 1 the depth goes 1, 2, 1, 0 and the result is 6.
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && --depth == 0) return i;
    }
    return code.size();
}

// A head with its preprocessor lines blanked (#include, #if, a #define and its continuations).
QString WithoutDirectives(const QString& head)
{
    QStringList lines = head.split(u'\n');
    bool continued = false;
    for (QString& line : lines) {
        // A line that follows a trailing backslash still belongs to the directive, whatever it
        // starts with.
        const bool directive = continued || line.trimmed().startsWith(u'#');
        continued = directive && line.trimmed().endsWith(u'\\');
        // Filled rather than removed, so the head keeps its length. Left in place, a parenthesis
        // or "=" of a macro would be taken for the head's own.
        if (directive) line.fill(u' ');
    }
    return lines.join(u'\n');
}

// The name before the parameters of a function's head, or before the "=", "[" or "{" of an
// initialiser's: the last qualified identifier there. A leading macro call in capitals
// (Q_DECLARE_METATYPE(X)) is passed over.
QString HeadName(const QString& head, bool function)
{
    // Anchored at the end, so it takes the name that touches the cut: `void Writer::~Writer` gives
    // `Writer::~Writer`. Spaces allowed around "::" are removed afterwards, so names compare equal
    // however they were spaced.
    static const QRegularExpression last(QStringLiteral(R"re(((?:[\p{L}\p{N}_]+\s*::\s*)*~?[\p{L}\p{N}_]+)\s*$)re"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression macro(QStringLiteral(R"re(^[A-Z][A-Z0-9_]*$)re"));
    const auto nameBefore = [&](qsizetype cut) {
        QString name = last.match(head.left(cut)).captured(1);
        return name.remove(QRegularExpression(QStringLiteral(R"re(\s+)re")));
    };
    QString first;
    int parens = 0;
    // Angle depth keeps the parenthesis in `std::function<void(int)> make(` from being taken for
    // the start of the parameters.
    int angles = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QChar c = head[i];
        const bool top = parens == 0 && angles == 0;
        if (c == u'<') {
            // Only a ">" that closes a counted "<" and is not part of "->" lowers this again.
            ++angles;
        } else if (c == u'>' && angles > 0 && !(i > 0 && head[i - 1] == u'-')) {
            --angles;
        } else if (c == u'(') {
            if (function && top) {
                const QString name = nameBefore(i);
                if (!macro.match(name.section(QStringLiteral("::"), -1)).hasMatch()) return name;
                // The name in capitals is kept in case nothing better follows: the head
                // `TEST(Suite, Name)` has no other name before a parenthesis, so its body is
                // called TEST.
                if (first.isEmpty()) first = name;
            }
            ++parens;
        } else if (c == u')') {
            --parens;
        } else if (!function && top && (c == u'=' || c == u'[' || c == u'{')) {
            // The first of these at top level ends the declarator: `kTable[] = ` is cut at "[" and
            // gives kTable.
            return nameBefore(i);
        }
    }
    // An initialiser such as `const QStringList kNames{` reaches this point, since its head stops
    // before the brace; the name is then the head's last word.
    return function ? first : nameBefore(head.size());
}

// Whether a head opens a function's body rather than an initialiser: it has parameters, with no
// "=" before them (an operator's own name aside).
bool IsFunctionHead(const QString& head)
{
    QString h = head;
    // Reduces `operator==(` to `operator(`, since the "=" in the operator's name would otherwise
    // make the function look like an initialiser.
    h.replace(QRegularExpression(QStringLiteral(R"re(\boperator\s*(?:\(\s*\)|[^\s(]+))re")), QStringLiteral("operator"));
    const qsizetype paren = h.indexOf(u'(');
    // Only what stands before the first parenthesis counts, so the default argument in `int f(int
    // a = 1)` does no harm, while `auto f = [](int x)` is an initialiser.
    return paren >= 0 && !h.left(paren).contains(u'=');
}

// Declarations are read directly inside Namespace and Type blocks. Inner is any other brace: a
// body, a block nested in one, or braces within parentheses.
enum class Frame { Namespace, Type, Inner };

struct Open {
    Frame kind;
    bool unnamed = false;   // an unnamed namespace
    int body = -1;          // the body this block is, for a body's own braces
};

// The declared type before a name at pos: names, "::", "*", "&" and template arguments back to
// the start of the declaration; empty when what stands before is no type.
QString DeclaredTypeBefore(const QString& code, qsizetype pos, qsizetype floor)
{
    // What a declaration may have before its name: words, one template argument list, then "::"
    // parts, "*", "&" and const.
    static const QRegularExpression form(
        QStringLiteral(R"re(^(?:[\p{L}_][\p{L}\p{N}_]*\s*(?:::\s*)?)+(?:<[^;{}]*>)?(?:\s*(?:::\s*[\p{L}_][\p{L}\p{N}_]*|\*|&|\bconst\b))*\s*$)re"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The form alone would accept the `a &&` of `a && b` as a type, so text with a logical or
    // comparison operator is refused.
    static const QRegularExpression logic(QStringLiteral(R"re(&&|\|\||==|!=|<=|>=)re"));
    qsizetype i = pos - 1;
    // The scan runs backwards, so ">" raises the depth and "<" lowers it. Between them commas and
    // parentheses are let through, which outside them would end the type.
    int angles = 0;
    for (; i >= floor; --i) {
        const QChar c = code[i];
        if (c == u'>' && !(i > 0 && code[i - 1] == u'-')) ++angles;
        else if (c == u'<' && angles > 0) --angles;
        else if (angles > 0) {
            if (c == u';' || c == u'{' || c == u'}') break;
        } else if (!(IsWordChar(c) || c == u':' || c == u'*' || c == u'&' || c.isSpace())) {
            break;
        }
    }
    const QString type = code.mid(i + 1, pos - i - 1).trimmed();
    if (type.isEmpty() || !form.match(type).hasMatch() || logic.match(type).hasMatch()) return {};
    static const QSet<QString> statements{"return", "else", "case", "throw", "new", "delete", "goto", "co_return",
                                          "co_yield", "co_await", "and", "or", "not", "sizeof", "do"};
    static const QRegularExpression lastWord(QStringLiteral(R"re(([\p{L}\p{N}_]+)\W*$)re"), QRegularExpression::UseUnicodePropertiesOption);
    // `return *p` and `else n = 1` have the shape of a type and a name; the last word before the
    // name gives them away.
    if (statements.contains(lastWord.match(type).captured(1))) return {};
    return type;
}

} // namespace

// One pass over the text with a stack of open blocks. At namespace or type level the text since
// the last declaration is the head of the next brace; inside a body only braces are followed, so a
// local struct or lambda belongs to the function around it and gets no entry. Entries stand in the
// order of their opening braces.
std::vector<Body> Bodies(const QString& code)
{
    static const QRegularExpression spaceName(QStringLiteral(R"re(^(?:inline\s+)?namespace\b\s*([\p{L}\p{N}_:]*))re"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    // The quotes have to survive blanking for this to match; what stands between them does not
    // matter.
    static const QRegularExpression externC(QStringLiteral(R"re(^extern\s*"[^"]*"$)re"));
    static const QRegularExpression typeHead(QStringLiteral(R"re(\b(?:class|struct|union|enum)\b)re"));
    static const QRegularExpression staticHead(QStringLiteral(R"re(\bstatic\b)re"));
    std::vector<Body> bodies;
    std::vector<Open> stack;
    qsizetype headBegin = 0;
    int parens = 0;
    int lastClosed = -1;   // the body that closed last at this scope, nothing declared since
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const bool scopeLevel = stack.empty() || stack.back().kind != Frame::Inner;
        if (c == u'}') {
            // A closing brace with no open block is passed over, so unbalanced text does not stop
            // the scan.
            if (stack.empty()) continue;
            const Open closed = stack.back();
            stack.pop_back();
            if (closed.body >= 0) {
                // The end is one past the closing brace. An Inner block without a body leaves the
                // head as it is, so the `{}` in `void f(Options o = {})` does not cut off the
                // function's head.
                bodies[size_t(closed.body)].block.end = i + 1;
                lastClosed = closed.body;
                headBegin = i + 1;
            } else if (closed.kind != Frame::Inner) {
                lastClosed = -1;
                headBegin = i + 1;
            }
            continue;
        }
        // Parentheses inside bodies are not counted; `parens` belongs to the head being read at
        // scope level.
        if (!scopeLevel) {
            if (c == u'{') stack.push_back({Frame::Inner});
            continue;
        }
        if (c == u'(') {
            ++parens;
        } else if (c == u')') {
            --parens;
        } else if (c == u';' && parens == 0) {
            // A semicolon ends a declaration without a body, and clearing lastClosed keeps the
            // next brace from being joined to an earlier body.
            headBegin = i + 1;
            lastClosed = -1;
        } else if (c == u'{' && parens > 0) {
            // Braces inside a head's parentheses are part of a default or macro argument, not the
            // start of a body.
            stack.push_back({Frame::Inner});
        } else if (c == u'{') {
            const QString head = WithoutDirectives(code.mid(headBegin, i - headBegin)).trimmed();
            if (const auto m = spaceName.match(head); m.hasMatch() || externC.match(head).hasMatch()) {
                // An extern "C" block also has an empty capture, so hasMatch is asked first;
                // otherwise its functions would count as file-local.
                stack.push_back({Frame::Namespace, m.hasMatch() && m.captured(1).isEmpty()});
                headBegin = i + 1;
                lastClosed = -1;
                continue;
            }
            // A parenthesis or "=" shows that the keyword is only part of a longer head, as in
            // `template <class T> void f()` or `struct A a = {`. For `const struct { … } kRows[] =
            // {` the first brace opens a type, and the second an initialiser named kRows.
            if (typeHead.match(head).hasMatch() && !head.contains(u'(') && !head.contains(u'=')) {
                stack.push_back({Frame::Type});
                headBegin = i + 1;
                lastClosed = -1;
                continue;
            }
            Body b;
            b.head = {headBegin, i};
            // A constructor's braced initialisers: the head goes on from the one before.
            if (lastClosed >= 0 && lastClosed == int(bodies.size()) - 1 && (head.isEmpty() || head.startsWith(u','))) {
                // For `Writer::Writer(Db& db) : db_{db}, ids_{}` and then the body, the braces
                // after db_ and ids_ each make a short-lived entry. The next brace takes over its
                // head's start and replaces it, so one entry is left, running from the
                // constructor's name to the end of its real body. The start must be read before
                // the pop.
                b.head.begin = bodies.back().head.begin;
                bodies.pop_back();
            }
            // Read again from the possibly earlier start, so that function and name come from the
            // whole head and not from `, ids_`.
            const QString whole = WithoutDirectives(code.mid(b.head.begin, i - b.head.begin));
            b.function = IsFunctionHead(whole);
            b.name = HeadName(whole, b.function);
            b.block.begin = i;
            const bool inType = !stack.empty() && stack.back().kind == Frame::Type;
            // An unnamed namespace at any depth makes a body file-local. `static` does so only
            // outside a type, because a static member can still be called from other files.
            b.fileLocal = std::any_of(stack.begin(), stack.end(), [](const Open& o) { return o.unnamed; })
                          || (!inType && staticHead.match(whole).hasMatch());
            bodies.push_back(b);
            // The frame holds an index, not a pointer, since the vector may reallocate as it
            // grows.
            stack.push_back({Frame::Inner, false, int(bodies.size()) - 1});
            lastClosed = -1;
        }
    }
    // An end of 0 marks a body whose closing brace never came; it is taken to run to the end of
    // the text.
    for (Body& b : bodies)
        if (b.block.end == 0) b.block.end = code.size();
    return bodies;
}

// Returns null for a position outside all bodies, and among several that contain it the one that
// begins last. The pointer is into `bodies`, so it holds only while that vector lives unchanged.
const Body* BodyAt(const std::vector<Body>& bodies, qsizetype pos)
{
    const Body* found = nullptr;
    for (const Body& b : bodies)
        if (b.whole().contains(pos) && (!found || b.whole().begin >= found->whole().begin)) found = &b;
    return found;
}

// Finds the name where "(" follows it, so definitions and declarations are returned too, and a
// caller that wants calls alone must sort them out by the head they lie in. `ns::name(` counts,
// `a.name(` and `p->name(` do not, and the look-behind keeps `Free` from being found in
// `SetFree(`. Only the start of a match has to lie within the span.
std::vector<qsizetype> CallsOf(const QString& code, const QString& name, Span within)
{
    const QRegularExpression call(QStringLiteral(R"re((?<![\p{L}\p{N}_])%1\s*\()re").arg(QRegularExpression::escape(name)),
                                  QRegularExpression::UseUnicodePropertiesOption);
    std::vector<qsizetype> found;
    for (auto m = call.match(code, within.begin); m.hasMatch() && m.capturedStart() < within.end;
         m = call.match(code, m.capturedEnd()))
        if (!IsMemberAt(code, m.capturedStart(), true)) found.push_back(m.capturedStart());
    return found;
}

// Stops at a comma, a semicolon or the closer of a bracket opened before `from`, and does not
// include it. In "f(a, b), c" from 0 the comma at 3 is at depth 1 and passed over; the result is
// 7.
qsizetype ExpressionEnd(const QString& code, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && depth-- == 0) return i;
        else if ((c == u';' || c == u',') && depth == 0) return i;
    }
    return code.size();
}

// May start in the middle of a call's arguments. A ")" or "]" opened before `from` therefore does
// not end the statement, and the depth stays at 0: from inside the literal of `db.exec("…",
// {id});` the scan reaches the semicolon. Commas are passed over, and the closing brace of the
// enclosing block ends a statement that has no semicolon.
qsizetype StatementEnd(const QString& code, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') ++depth;
        else if (c == u')' || c == u']') depth = std::max(0, depth - 1);
        else if (c == u'}' && depth-- == 0) return i;
        else if (c == u';' && depth == 0) return i;
    }
    return code.size();
}

// Collects, in text order, the places before `before` where the name is declared or assigned. A
// declaration has a type, and an empty value if it has no initialiser; an assignment has an empty
// type.
std::vector<Binding> BindingsOf(const QString& code, const QString& name, Span within, qsizetype before)
{
    const QRegularExpression word(QStringLiteral(R"re((?<![\p{L}\p{N}_])%1(?![\p{L}\p{N}_]))re").arg(QRegularExpression::escape(name)),
                                  QRegularExpression::UseUnicodePropertiesOption);
    // Takes "=" and compound forms such as "+=" or "<<=", but not "==". The longest is three
    // characters, which is why three are handed to it.
    static const QRegularExpression assign(QStringLiteral(R"re(^(?:[-+*/%&|^]|<<|>>)?=(?!=))re"));
    const qsizetype end = std::min(within.end, before);
    std::vector<Binding> found;
    for (auto m = word.match(code, within.begin); m.hasMatch() && m.capturedStart() < end; m = word.match(code, m.capturedEnd())) {
        const qsizetype at = m.capturedStart();
        // `a.name = 1` sets another object's member, not this variable.
        if (IsMemberAt(code, at, false)) continue;
        const qsizetype next = NextNonBlank(code, m.capturedEnd());
        const QChar after = next < code.size() ? code[next] : QChar();
        Binding b;
        b.at = at;
        b.type = DeclaredTypeBefore(code, at, within.begin);
        if (!b.type.isEmpty()) {
            if (after == u'=' && code.mid(next, 2) != QStringLiteral("==")) {
                b.value = code.mid(next + 1, ExpressionEnd(code, next + 1) - next - 1);
            } else if (after == u'{' || after == u'(') {
                // For `T name{a, b}` or `T name(a, b)` the value is the text between the brackets,
                // commas included.
                b.value = code.mid(next + 1, MatchingClose(code, next) - next - 1);
            } else if (after == u':' && code.mid(next, 2) != QStringLiteral("::")) {
                b.value = code.mid(next + 1, ExpressionEnd(code, next + 1) - next - 1);   // a range's elements
            } else if (!QStringLiteral(";,)[").contains(after)) {
                // What looked like a type was part of an expression, as in `a * name + b`. A
                // declaration without a value is followed by one of the four characters above and
                // is kept.
                continue;
            }
        } else if (const auto a = assign.match(code.mid(next, 3)); a.hasMatch()) {
            // Skips the whole operator, so for `n += 2` the value is "2" and the earlier value of
            // n has to come from an earlier binding.
            const qsizetype from = next + a.capturedLength();
            b.value = code.mid(from, ExpressionEnd(code, from) - from);
        } else {
            continue;
        }
        b.value = b.value.trimmed();
        found.push_back(b);
    }
    return found;
}

// Gives names once each, in order of first appearance. "a.b + f(c, ns::d) + c" gives a and c: b is
// a member, f is called, ns qualifies, and d is qualified.
QStringList VariablesIn(const QString& expression)
{
    static const QRegularExpression word(QStringLiteral(R"re((?<![\p{L}\p{N}_])[\p{L}_][\p{L}\p{N}_]*)re"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList names;
    for (auto it = word.globalMatch(expression); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured();
        const qsizetype next = NextNonBlank(expression, m.capturedEnd());
        if (Keywords().contains(name) || IsMemberAt(expression, m.capturedStart(), false)) continue;
        if (next < expression.size() && (expression[next] == u'(' || expression.mid(next, 2) == QStringLiteral("::"))) continue;
        if (!names.contains(name)) names << name;
    }
    return names;
}

} // namespace cpp
