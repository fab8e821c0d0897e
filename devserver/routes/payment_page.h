#pragma once

#include <string>

namespace devserver {

// The sample gateway's pages: the hosted checkout with Success, Failure and Cancel, and the page a
// QR picture leads to.
std::string checkoutPage(const std::string& orderId, const std::string& title, const std::string& amount,
                         const std::string& currency);
std::string qrPayPage(const std::string& qrId, bool paid);
// A square picture of dark and light modules derived from `text` (not a scannable code: the
// sample gateway's stand-in for its QR picture), as a BMP file.
std::string qrPicture(const std::string& text);

}  // namespace devserver
