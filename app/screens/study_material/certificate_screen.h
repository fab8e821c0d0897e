#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// One course certificate in the in-app web page, with a button that saves it to the device.
class CertificateScreen final : public engine::StatelessView {
 public:
  // `certificateUrl` as received: enciphered, deciphered where it is used.
  explicit CertificateScreen(std::string certificateUrl) : certificateUrl(std::move(certificateUrl)) {}
  std::string certificateUrl;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The title a new certificate is saved under: "Certificate", or "Certificate 2", 3 … when the
// documents folder already holds one of that name, so no saved certificate is overwritten.
std::string freeCertificateTitle();

}  // namespace app
