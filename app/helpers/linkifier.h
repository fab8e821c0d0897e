#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Splits a text into plain pieces and links (e-mail addresses, web addresses, telephone numbers),
// pass by pass; the app adds passes of its own (WhatsAppDisplayLinkifier).
namespace app {

struct TextElement {
  std::string text;
  bool operator==(const TextElement&) const = default;
};

// A link: where a tap goes (`url`), what is shown (`text`) and what the text held (`originText`).
struct UrlElement {
  std::string url;
  std::string text;
  std::string originText;
  bool operator==(const UrlElement&) const = default;
};

struct EmailElement {
  std::string url;  // "mailto:" and the address
  std::string text;
  std::string originText;
  bool operator==(const EmailElement&) const = default;
};

struct PhoneNumberElement {
  std::string url;  // "tel:" and the number
  std::string text;
  std::string originText;
  bool operator==(const PhoneNumberElement&) const = default;
};

using LinkifyElement = std::variant<TextElement, UrlElement, EmailElement, PhoneNumberElement>;
using LinkifyElements = std::vector<LinkifyElement>;

struct LinkifyOptions {
  // Web addresses are shown without their scheme.
  bool humanize = true;
  // Also drop a leading "www." from what is shown.
  bool removeWww = false;
  // A full stop at the end of an address is text, not part of the link.
  bool excludeLastPeriod = true;
};

// One pass over the elements found so far: it splits plain pieces further and keeps the rest,
// in order.
class Linkifier {
 public:
  virtual ~Linkifier() = default;
  virtual LinkifyElements parse(LinkifyElements elements, const LinkifyOptions& options) const = 0;
};

// Addresses with an "@", with or without "mailto:" in front.
class EmailLinkifier final : public Linkifier {
 public:
  LinkifyElements parse(LinkifyElements elements, const LinkifyOptions& options) const override;
};

// Well-formed web addresses only: an http or https scheme and a host; no scheme is guessed.
class UrlLinkifier final : public Linkifier {
 public:
  LinkifyElements parse(LinkifyElements elements, const LinkifyOptions& options) const override;
};

// Runs of at least seven digits, with blanks or dashes between them and an optional "+".
class PhoneNumberLinkifier final : public Linkifier {
 public:
  LinkifyElements parse(LinkifyElements elements, const LinkifyOptions& options) const override;
};

// The text as one plain element, then each pass in order.
LinkifyElements linkify(std::string_view text, const LinkifyOptions& options, const std::vector<const Linkifier*>& passes);

// What an element shows.
const std::string& shownText(const LinkifyElement& element);

}  // namespace app
