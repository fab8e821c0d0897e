/*
 * Turns a caught exception into text, a report and a replacement view, using process-wide hooks
 * and falling back to stderr and ErrorView when none is set.
 */
#include "engine/views/errors.h"

#include <iostream>

namespace engine {

namespace {

FrameworkErrorHandler& errorHandler() {
  // Created on first call, so it can be used during static initialisation of other files.
  static FrameworkErrorHandler handler;
  return handler;
}

ErrorViewBuilder& viewBuilder() {
  static ErrorViewBuilder builder;
  return builder;
}

}  // namespace

void setFrameworkErrorHandler(FrameworkErrorHandler handler) { errorHandler() = std::move(handler); }

void reportFrameworkError(const FrameworkError& error) {
  if (auto& handler = errorHandler()) {
    handler(error);
    return;
  }
  std::cerr << "view error while " << error.context << ": " << error.message << '\n';
}

void setErrorViewBuilder(ErrorViewBuilder builder) { viewBuilder() = std::move(builder); }

ViewRef buildErrorView(const FrameworkError& error) {
  if (auto& builder = viewBuilder()) {
    // A faulty error builder must not take the frame down with it.
    try {
      // A null view from the builder falls through to the default, just as a throw does.
      if (ViewRef view = builder(error)) return view;
    } catch (...) {
    }
  }
  return ErrorView(error.message);
}

std::string describeException(std::exception_ptr error) {
  try {
    // Rethrowing is how the type behind the pointer is found, so it must hold an exception. A
    // thrown int, for example, gives "unknown error".
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (const std::string& text) {
    return text;
  } catch (const char* text) {
    return text;
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace engine
