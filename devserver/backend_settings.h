#pragma once

#include <filesystem>
#include <string>

namespace devserver {

// What the back-end shares with the edition: the client key, the cipher key and vector and the
// doubt service's credentials. Kept in the back-end's own data (data/backend.json).
struct BackendSettings {
  std::string authKey;
  std::string clientService;
  std::string cipherKey;
  std::string cipherIv;  // Base64
  std::string doubtServiceToken;
  std::string doubtServicePackageName;

  static BackendSettings load(const std::filesystem::path& file);
};

}  // namespace devserver
