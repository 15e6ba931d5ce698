// How the source rules read C++ beyond one expression: the functions of a text and what each
// calls, where an expression ends, and what a function's variables are declared as and given, so
// a rule follows a value through the variables it passes. Every function here reads code whose
// comments and literals are blanked (Blanked(text, false)); positions are the text's own.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace cpp {

// A part of a text: [begin, end).
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool contains(qsizetype pos) const { return pos >= begin && pos < end; }
};

// A block at namespace or class scope: a function's body, or a variable's braced initialiser.
struct Body {
    QString name;            // as written: "PayReceivables", "ReceiptPosting::电子发票处理", "kSteps"
    Span head;               // from the end of the previous declaration to the block, parameters and a
                             // constructor's initialisers included
    Span block;              // "{" to "}" inclusive
    bool function = false;   // a function's body, not an initialiser
    bool fileLocal = false;  // in an unnamed namespace, or static at namespace scope
    Span whole() const { return {head.begin, block.end}; }
    QString shortName() const { return name.section(QStringLiteral("::"), -1); }
};

// The bodies of `code` in the order they open; nested functions (a class's own) are listed too.
std::vector<Body> Bodies(const QString& code);
// The innermost listed body whose head or block holds pos; nullptr when none does.
const Body* BodyAt(const std::vector<Body>& bodies, qsizetype pos);

// Where the calls of `name` (qualified or not, not a member of another object) stand within a span:
// the position of the name.
std::vector<qsizetype> CallsOf(const QString& code, const QString& name, Span within);

// The end of the expression that starts at `from`: the first ";" or "," outside its brackets, or
// the close of the bracket it stands in.
qsizetype ExpressionEnd(const QString& code, qsizetype from);

// The end of the statement that `from` lies in: its ";" outside the brackets that open after
// `from` (the calls it is an argument of end before it), or the close of the block it is in.
qsizetype StatementEnd(const QString& code, qsizetype from);

// What a variable is given within a span before a position: each declaration of it (its declared
// type, and its initialiser or range, when it has one) and each assignment (the value assigned).
struct Binding {
    QString type;    // "const qint64"; empty for an assignment
    QString value;   // empty when a declaration gives none
    qsizetype at = 0;
};
std::vector<Binding> BindingsOf(const QString& code, const QString& name, Span within, qsizetype before);

// The names an expression reads as variables: identifiers that are neither called, nor members,
// nor qualified by or qualifying another name, nor keywords.
QStringList VariablesIn(const QString& expression);

} // namespace cpp
