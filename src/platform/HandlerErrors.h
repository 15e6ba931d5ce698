// The error box most handlers end with: the error number, a blank and its description, with the
// information icon, titled with the executable's name. A failing handler ends; its screen stays.
#pragma once
#include <exception>
#include <functional>

void ShowHandlerError(const std::exception& error);

// Runs a handler's body and reports any failure in the error box. Returns false on failure.
bool RunHandler(const std::function<void()>& body);
