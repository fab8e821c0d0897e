/*
 * Maps each upload kind to its Content-Type and its debug name.
 */
#include "app/models/upload/mime.h"

namespace app {

std::string contentTypeOf(Mime kind) {
  switch (kind) {
    case Mime::audio: return "audio/*";
    case Mime::image: return "image/*";
    case Mime::json: return "text/*";
    case Mime::pdf: return "application/pdf";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; a new kind needs its
  // own case.
  return "application/octet-stream";
}

std::string toString(Mime kind) {
  switch (kind) {
    case Mime::audio: return "Mime.audio";
    case Mime::image: return "Mime.image";
    case Mime::json: return "Mime.json";
    case Mime::pdf: return "Mime.pdf";
  }
  return "Mime";
}

}  // namespace app
