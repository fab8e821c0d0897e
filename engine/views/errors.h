#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/views/primitive.h"

namespace engine {

// An error the view layer caught: a build that threw, a state's dispose that threw.
struct FrameworkError {
  std::exception_ptr error;
  std::string message;  // the exception's text
  std::string context;  // what was happening ("building CounterPage")
};

using FrameworkErrorHandler = std::function<void(const FrameworkError&)>;
using ErrorViewBuilder = std::function<ViewRef(const FrameworkError&)>;

// The app installs these at start: errors go to its hook (the crash reporter), and a view whose
// build threw is replaced by what the builder makes. The defaults print and show the text.
void setFrameworkErrorHandler(FrameworkErrorHandler handler);
void reportFrameworkError(const FrameworkError& error);
void setErrorViewBuilder(ErrorViewBuilder builder);
ViewRef buildErrorView(const FrameworkError& error);

// The text of an exception of any kind.
std::string describeException(std::exception_ptr error);

// The default error view: the error text on a red field.
class ErrorView final : public Primitive {
 public:
  explicit ErrorView(std::string message) : message(std::move(message)) {}
  std::string message;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("message", message); }
};

}  // namespace engine
