#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/download/task_store.h"

namespace platform {

// Lower-case hex SHA-256 of a file's bytes; throws std::runtime_error when it cannot be read.
std::string sha256OfFile(const std::filesystem::path& file);

// Checks a task's partial file against the size the server gave (`total`), the size and checksum
// the request expected, then moves it to the target name. The error text when it does not
// pass; the partial file is deleted then.
std::optional<std::string> moveIntoPlace(const StoredTask& task, std::optional<std::int64_t> total);

}  // namespace platform
