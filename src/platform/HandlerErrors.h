// The one error path of event handlers: a failing handler ends, its screen stays, and the error
// is shown in the box its caller asks for. A database error that says the connection was lost
// first re-opens the shared connection, through the hook the shell installs, then shows its box.
#pragma once
#include <exception>
#include <functional>

#include <QString>

// The error number and description a box shows for a failure: a NumberedError's own (a held row's
// database refusal as the claims name it, HeldRowRefused.h), the program's failure (5) with the
// text for anything else.
long ErrorNumber(const std::exception& error);
QString ErrorDescription(const std::exception& error);

// How a handler's failure is shown: the box's text made from the error number and description,
// its style (buttons and icon) and title (empty: the program's title). Every member after the
// text may be left out.
struct ErrorBox {
    std::function<QString(long number, const QString& description)> text;
    int style = 0;
    QString title{};
    // Failures while the connection itself is being opened never start another re-opening.
    bool reopensLostConnection = true;
    // Runs just before the box (a box that ends a wait puts the cursor back first); none unless given.
    std::function<void()> beforeShowing{};
    // Runs with the box's answer (a box that asks whether to write an error report); none unless given.
    std::function<void(int answer, long number, const QString& description)> answered{};

    // "number description", information icon, titled with the executable's name or the title given.
    static ErrorBox numbered(const QString& title = QString());
    // "错误号：" and the number, then "错误描述：" and the description on a second line; information
    // icon, the program's title or the title given.
    static ErrorBox numberedLines(const QString& title = QString());
    // "错误码: " and the number, " 错误描述: " and the description on one line; information icon.
    static ErrorBox codeAndDescription(const QString& title);
    // The description alone in a plain box with the program's title.
    static ErrorBox descriptionOnly();
    // "number procedure" in a plain box with the program's title.
    static ErrorBox procedure(const QString& procedureName);
    // prefix + description; for the connection's own opening, which never re-opens.
    static ErrorBox whileConnecting(const QString& prefix, int style, const QString& title = QString());

    // The box's answer. A lock wait's or a lost connection's engine text goes to the program's
    // log (Qt's warnings).
    int show(const std::exception& error) const;
};

// Runs a handler's body; any failure ends it and is shown in the box. False on failure. After a
// lost connection whose re-opening failed, the re-opening is tried again before the body.
bool RunHandler(const std::function<void()>& body, const ErrorBox& box = ErrorBox::numbered());

// What runs before the box of a database error that lost the connection (the shell re-opens it);
// true when the connection is open again.
void setLostConnectionHandler(std::function<bool()> handler);
// For the few places that report a failure in words of their own: re-opens the connection when
// the error says it was lost, as a handler does before its box. True when it was re-opened.
bool ReopenIfConnectionLost(const std::exception& error);
// The same, giving the error's description as a handler's box would show it then.
QString DescriptionAfterReopening(const std::exception& error);
