#include "devserver/routes/routes.h"

namespace devserver {

std::string requestField(const httplib::Request& req, const std::string& name) {
  if (req.has_param(name)) return req.get_param_value(name);
  if (req.has_file(name)) return req.get_file_value(name).content;
  return "";
}

}  // namespace devserver
