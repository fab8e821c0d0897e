/*
 * Builds the sample gateway's HTML pages and its QR-like picture as plain strings, keeping no
 * state between calls. The checkout page is a strip of order details above three forms, each
 * posting the order id with a fixed outcome, so the browser reports the choice without any script.
 * The picture is drawn as a small grid of modules first and then scaled up into an uncompressed
 * bitmap, header included.
 */
#include "devserver/routes/payment_page.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "devserver/html_text.h"

namespace devserver {

namespace {

// The action is relative, so a page served from /checkout/pay posts to /checkout/complete. Only
// the order id is escaped; outcome, label and colour go in as they are and must stay literals.
std::string outcomeButton(const std::string& orderId, const char* outcome, const char* label, const char* colour) {
  // Each button takes a fixed share of the page's height, so that it sits at the same place on
  // any window: the top quarter is the order, then Success, Failure and Cancel.
  return "<form method=\"post\" action=\"complete\" style=\"margin:0\"><input type=\"hidden\" name=\"order_id\" value=\"" +
         htmlEscaped(orderId) + "\"><input type=\"hidden\" name=\"outcome\" value=\"" + outcome + "\"><button id=\"" + outcome +
         "\" style=\"display:block;width:100%;height:25vh;font-size:24px;background:" + colour +
         ";color:white;border:0;border-top:2px solid white\">" + label + "</button></form>";
}

// Both writers put the lowest byte first, as BMP requires, whatever the host's byte order: put32
// of 54 appends 36 00 00 00 in hex.
void put16(std::string& out, std::uint16_t v) { out += static_cast<char>(v & 0xff), out += static_cast<char>(v >> 8); }
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

std::string checkoutPage(const std::string& orderId, const std::string& title, const std::string& amount,
                         const std::string& currency) {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Sample checkout</title></head>"
         "<body style=\"font-family:sans-serif;margin:0\"><div style=\"height:25vh;overflow:hidden;padding:0 16px\">"
         "<h3 style=\"margin:8px 0\">Sample checkout</h3><div id=\"item\">" +
         htmlEscaped(title) + "</div><div id=\"amount\" style=\"font-size:22px\">" + htmlEscaped(currency) + " " + htmlEscaped(amount) +
         "</div><div>Order " + htmlEscaped(orderId) + "</div></div>" + outcomeButton(orderId, "success", "Success", "#2e7d32") +
         outcomeButton(orderId, "failure", "Failure", "#c62828") + outcomeButton(orderId, "cancel", "Cancel", "#616161") +
         "</body></html>";
}

std::string qrPayPage(const std::string& qrId, bool paid) {
  if (paid) return "<!doctype html><html><body><h2>Paid</h2><p>QR payment " + htmlEscaped(qrId) + " is paid.</p></body></html>";
  return "<!doctype html><html><body><h2>Sample QR payment</h2><form method=\"post\"><button id=\"pay\">Pay</button>"
         "</form></body></html>";
}

std::string qrPicture(const std::string& text) {
  constexpr int kModules = 25, kScale = 8, kQuiet = 2;
  constexpr int kSide = (kModules + 2 * kQuiet) * kScale;
  std::vector<bool> dark(kModules * kModules);
  // The generator below only shifts and xors, so a zero seed would stay zero and leave every
  // module light; setting the lowest bit rules that out.
  std::uint64_t seed = std::hash<std::string>{}(text) | 1;
  for (auto&& module : dark) {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    module = seed & 1;
  }
  // The three corner squares that make a picture read as a QR code.
  auto finder = [&](int left, int top) {
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x) {
        // The 7 by 7 square is a dark border, a light gap and a dark 3 by 3 core. It overwrites
        // the modules already drawn there, so it must run after the fill.
        const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
        const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
        dark[(top + y) * kModules + left + x] = ring || core;
      }
  };
  finder(0, 0), finder(kModules - 7, 0), finder(0, kModules - 7);
  const int rowBytes = kSide * 3;  // 232 * 3: a multiple of 4, so rows need no padding
  std::string bmp = "BM";
  // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. With a
  // side of 232 the pixel data is 696 * 232 = 161472 bytes and the file 161526.
  put32(bmp, 54 + rowBytes * kSide), put32(bmp, 0), put32(bmp, 54);
  put32(bmp, 40), put32(bmp, kSide), put32(bmp, kSide), put16(bmp, 1), put16(bmp, 24);
  put32(bmp, 0), put32(bmp, rowBytes * kSide), put32(bmp, 2835), put32(bmp, 2835), put32(bmp, 0), put32(bmp, 0);
  // A positive height in the header means rows are stored bottom first, hence the downward count.
  for (int row = kSide - 1; row >= 0; --row)
    for (int column = 0; column < kSide; ++column) {
      const int x = column / kScale - kQuiet, y = row / kScale - kQuiet;
      // The first and last 16 pixels of a row or column give indexes outside 0 to 24: column 15
      // gives -1, column 216 gives 25. They form the light margin, and the bounds must be tested
      // before dark is indexed.
      const bool isDark = x >= 0 && y >= 0 && x < kModules && y < kModules && dark[y * kModules + x];
      const char value = isDark ? 0 : static_cast<char>(0xff);
      bmp += value, bmp += value, bmp += value;
    }
  return bmp;
}

}  // namespace devserver
