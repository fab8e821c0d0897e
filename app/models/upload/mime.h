#pragma once

#include <string>

namespace app {

// The kinds of file the bucket takes, each sent with its own Content-Type.
enum class Mime { audio, image, json, pdf };

// "audio/*", "image/*", "text/*", "application/pdf".
std::string contentTypeOf(Mime kind);
// "Mime.image"
std::string toString(Mime kind);

}  // namespace app
