#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// An event's text, held once for every event that carries it: a write that reaches a hundred
// streams of the process arrives as a hundred events sharing one text, so whoever reads them
// can tell them alike by `identity` without reading the text again.
class EventText {
 public:
  EventText() = default;
  // Implicit both ways: an event's text is read and written as the string it is.
  EventText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  EventText(const char* text) : EventText(std::string(text)) {}

  const std::string& str() const { return text_ ? *text_ : empty(); }
  operator const std::string&() const { return str(); }
  // The same for events that share their text.
  const void* identity() const { return text_.get(); }

  bool operator==(const EventText& other) const { return text_ == other.text_ || str() == other.str(); }
  bool operator==(std::string_view other) const { return str() == other; }
  bool operator==(const std::string& other) const { return str() == other; }
  bool operator==(const char* other) const { return str() == other; }

 private:
  static const std::string& empty() {
    static const std::string none;
    return none;
  }
  std::shared_ptr<const std::string> text_;
};

}  // namespace platform
