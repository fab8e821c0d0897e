/*
 * Serves a course's folder tree from one sample document: a folder's items, and the folder above a
 * given one. The sample has "roots", keyed by course id, and "folders", keyed by parent folder id.
 * Listing picks the root or a folder's items, filters them, cuts a page and wraps it. The parent
 * route looks a node up twice, first the current folder and then the one its parent_id names.
 */
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

Json envelope(Json data) {
  // The count is taken before the data is moved into the reply. Anything but an array counts as 0.
  const std::size_t total = data.is_array() ? data.size() : 0;
  return Json{{"status", 200}, {"msg", "ok"}, {"data", std::move(data)}, {"message", "Success"}, {"total", total}};
}

std::string lower(std::string text) {
  // std::tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "0", "-1" or nothing is the first page; any other start n begins at the n-th item.
Json pageOf(const Json& items, const std::string& startText, std::size_t pageSize) {
  long start = 0;
  try {
    // Empty, non-numeric or out-of-range text throws, which leaves start at 0, the first page.
    start = std::stol(startText);
  } catch (const std::exception&) {
  }
  const std::size_t from = start > 0 ? static_cast<std::size_t>(start) : 0;
  Json page = Json::array();
  // With 45 items and a page size of 20, start "40" gives items 40 to 44, and a start of 45 or
  // more gives an empty page.
  for (std::size_t i = from; i < items.size() && page.size() < pageSize; ++i) page.push_back(items[i]);
  return page;
}

// The folder record of `id` in the course's tree: its root or a folder item.
Json folderNode(const Json& doc, const std::string& courseId, const std::string& id) {
  // The document must hold both "roots" and "folders", because indexing a const object needs the
  // key to exist.
  const Json root = doc["roots"].value(courseId, Json());
  if (root.is_object() && root.value("id", "") == id) return root;
  // An item does not know which list it sits in, so all lists are scanned. The course id must
  // match too, which keeps a folder of another course out.
  for (const auto& [parent, items] : doc["folders"].items())
    for (const auto& item : items)
      if (item.value("id", "") == id && item.value("course_id", "") == courseId) return item;
  return Json();
}

}  // namespace

void addFolderContentRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  // The fallback carries both keys, empty, so the lookups below also work when there is no sample.
  auto doc = [&data] { return data.read("catalogue/folder_content").value_or(Json{{"roots", Json::object()}, {"folders", Json::object()}}); };

  // One folder's items in pages; "-1" names the course's root folder, a search looks through the
  // folder's items by title, a type keeps one kind.
  context.server.Get("/api/get/folder_contentsv3", [doc, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string courseId = req.get_param_value("course_id");
    const std::string parentId = req.get_param_value("parent_id");
    if (courseId.empty() || parentId.empty()) return refuse(res, 400, "course_id and parent_id are required");
    const Json sample = doc();
    if (parentId == "-1") {
      const Json root = sample["roots"].value(courseId, Json());
      // A course without a root gets an empty list, not an error.
      return replyJson(res, 200, envelope(root.is_object() ? Json::array({root}) : Json::array()));
    }
    Json items = Json::array();
    const std::string search = lower(req.get_param_value("search"));
    const std::string type = lower(req.get_param_value("type"));
    for (const auto& item : sample["folders"].value(parentId, Json::array())) {
      if (!search.empty() && lower(item.value("Title", "")).find(search) == std::string::npos) continue;
      if (!type.empty() && lower(item.value("material_type", "")) != type) continue;
      items.push_back(item);
    }
    // Search results come back whole, without regard to start. Otherwise "total" in the reply
    // counts the page sent, not the whole folder.
    const Json page = search.empty() ? pageOf(items, req.get_param_value("start"), sample.value("page_size", 20)) : items;
    replyJson(res, 200, envelope(served(page, req, settings)));
  });
  // The folder that holds `current_folder_id`; none above the course's root.
  context.server.Get("/api/get/parent_folder_contents", [doc](const httplib::Request& req, httplib::Response& res) {
    const std::string courseId = req.get_param_value("course_id");
    if (courseId.empty()) return refuse(res, 400, "course_id is required");
    const Json sample = doc();
    const Json current = folderNode(sample, courseId, req.get_param_value("current_folder_id"));
    // Holds one entry at most: the direct parent, not the whole way up to the root.
    Json chain = Json::array();
    if (current.is_object()) {
      Json parent = folderNode(sample, courseId, current.value("parent_id", ""));
      if (parent.is_object()) chain.push_back(Json{{"id", parent["id"]}, {"title", parent.value("Title", "")},
                                                   {"parent_id", parent.value("parent_id", "")}, {"course_id", courseId}});
    }
    replyJson(res, 200, envelope(std::move(chain)));
  });
}

}  // namespace devserver
