/*
 * Finds the font families an HTML text names, pairs them with font addresses, then downloads and
 * registers them. Extraction is pure text matching on the decoded HTML and yields an ordered list
 * with one entry for each family. Loading walks that list one family at a time and turns failures
 * into log lines, so one bad font doesn't stop the next. The list of registered families is shared
 * by all helpers, which is why a fresh FontHelper still knows what was loaded earlier.
 */
#include "app/ui/test_html/font_helper.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "app/helpers/logging.h"
#include "engine/widgets/font_loader.h"
#include "platform/http/http_client.h"
#include "platform/text/regex.h"

namespace app {

namespace {

// Created at first use and handed out by reference, so the list loadedFonts() returns grows as
// later fonts are registered.
std::vector<std::string>& _loadedFonts() {
  static std::vector<std::string> families;
  return families;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks has no first character to keep, and the substring below would start
  // at npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Writes one code point as one to four UTF-8 bytes: the lead byte carries the top bits and each
// following byte six more. For example 0xD7 becomes C3 97, and 0x2013 becomes E2 80 93.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string decodeHtmlEntities(const std::string& html) {
  static const std::map<std::string, std::uint32_t> named{
      {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},  {"nbsp", 0xA0},
      {"times", 0xD7},  {"divide", 0xF7}, {"minus", 0x2212}, {"deg", 0xB0},  {"ndash", 0x2013}, {"mdash", 0x2014},
      {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"hellip", 0x2026}, {"copy", 0xA9}};
  // The closing semicolon is required, so a bare ampersand in a text or an address is left alone.
  static const platform::Regex reference("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z]+);");
  return reference.replaceAllMapped(html, [](const platform::RegexMatch& m) -> std::string {
    const std::string body = *m.group(1);
    std::string out;
    if (body[0] == '#') {
      const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
      // Skips "#" or "#x" before parsing: "#8211" in base 10 and "#x2013" in base 16 both give
      // 0x2013.
      const auto code = std::stoul(body.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10);
      // Zero and values above the last Unicode code point stay as they were written, as do unknown
      // names below.
      if (code == 0 || code > 0x10FFFF) return m.text();
      appendUtf8(out, static_cast<std::uint32_t>(code));
      return out;
    }
    auto it = named.find(body);
    if (it == named.end()) return m.text();
    appendUtf8(out, it->second);
    return out;
  });
}

FontHelper::FontLinks FontHelper::extractFontLinksAndFamilies(const std::string& html) const {
  // The lazy match stops at the first font extension, so "a.woff2?v=1" is cut to "a.woff2".
  static const platform::Regex fontLink(R"(https?:\/\/[^\s]+?\.(ttf|woff2?|otf))", {.caseSensitive = false});
  static const platform::Regex styleBlock(R"(<style.*?>(.*?)<\/style>)", {.caseSensitive = false, .dotAll = true});
  // The family has to come before the src address for this pattern to match.
  static const platform::Regex fontFace(
      R"(@font-face\s*{.*?font-family\s*:\s*["']?([^;"']+)["']?.*?src\s*:\s*url\(["']?(.*?)["']?\).*?})",
      {.caseSensitive = false, .dotAll = true});
  static const platform::Regex familyRule(R"(font-family\s*:\s*["']?([^;"']+)["']?;)", {.caseSensitive = false});
  static const platform::Regex inlineFamily(R"(style=["'][^"']*font-family\s*:\s*["']?([^;"']+)["']?;)",
                                            {.caseSensitive = false});
  // Decoding comes first because the patterns look for real quotes and brackets, which the text
  // may hold as references such as "&quot;".
  const std::string text = decodeHtmlEntities(html);
  FontLinks links;
  auto add = [&links](const std::string& family, const std::string& link) {
    if (std::none_of(links.begin(), links.end(), [&](const auto& entry) { return entry.first == family; }))
      links.emplace_back(family, link);
  };
  // The first font address anywhere in the text serves as the source for families that a style
  // rule names without a font-face of their own.
  const auto anyLink = fontLink.firstMatch(text);
  for (const auto& block : styleBlock.allMatches(text)) {
    const std::string sheet = block.group(1).value_or("");
    // Faces are added before the plain rules of the same sheet. Since add keeps the first entry, a
    // family with its own address isn't overwritten by the shared one.
    for (const auto& face : fontFace.allMatches(sheet)) add(trim(face.group(1).value_or("")), trim(face.group(2).value_or("")));
    if (!anyLink) continue;
    for (const auto& rule : familyRule.allMatches(sheet)) add(trim(rule.group(1).value_or("")), anyLink->text());
  }
  // Inline styles bring no address. A family known only from here gets an empty link, which
  // loadFont logs as a failure unless the family is already registered.
  for (const auto& inlineMatch : inlineFamily.allMatches(text)) add(trim(inlineMatch.group(1).value_or("")), "");
  return links;
}

engine::Future<void> FontHelper::loadFontsFromHtml(std::string html) {
  for (auto& [family, link] : extractFontLinksAndFamilies(html)) co_await loadFont(family, link);
}

engine::Future<void> FontHelper::loadFont(std::string family, std::string link) {
  auto& loaded = _loadedFonts();
  if (std::find(loaded.begin(), loaded.end(), family) != loaded.end()) {
    dLog("Font already loaded: " + family);
    co_return;
  }
  std::string failure;
  try {
    // The search from position 0 is a prefix test, so relative paths and data addresses are
    // refused before any request is made.
    if (link.empty() || link.rfind("http", 0) != 0) throw std::runtime_error("Invalid font link: " + link);
    platform::HttpRequest request;
    request.url = link;
    auto response = co_await platform::HttpClient::shared().send(std::move(request));
    if (response.status != 200) throw std::runtime_error("Failed to load font from " + link);
    const std::vector<std::uint8_t> bytes(response.body.begin(), response.body.end());
    // The family joins the list only after this succeeds, so a failed one isn't mistaken for
    // loaded next time.
    if (!engine::FontLoader::registerFont(family, bytes)) throw std::runtime_error("Not a font file: " + link);
    // Another run may have registered it while this one was fetching.
    if (std::find(loaded.begin(), loaded.end(), family) == loaded.end()) loaded.push_back(family);
    dLog("Font loaded: " + family + " from " + link);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) dLog("Font " + family + " failed: " + failure);
}

const std::vector<std::string>& FontHelper::loadedFonts() { return _loadedFonts(); }

}  // namespace app
