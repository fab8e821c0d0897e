/*
 * Copies text byte by byte, replacing five markup characters with entities; text that is already
 * escaped gets its ampersands escaped again.
 */
#include "devserver/html_text.h"

namespace devserver {

std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace devserver
