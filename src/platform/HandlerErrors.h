// The error box most handlers end with: the error number, a blank and its description, with the
// information icon, titled with the executable's name. A failing handler ends; its screen stays.
#pragma once
#include <exception>
#include <functional>

#include <QString>

// The error number and description a box shows for a failure: a NumberedError's own, the
// program's failure (5) with the text for anything else.
long ErrorNumber(const std::exception& error);
QString ErrorDescription(const std::exception& error);

// Titled with the executable's name unless a title is given.
void ShowHandlerError(const std::exception& error, const QString& title = QString());

// Runs a handler's body and reports any failure in the error box. Returns false on failure.
bool RunHandler(const std::function<void()>& body);
