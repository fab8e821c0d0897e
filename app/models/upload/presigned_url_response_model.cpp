/*
 * Reads and writes the presign reply, leaving the nested address pair to its own type. Absent
 * texts and numbers are written as null.
 */
#include "app/models/upload/presigned_url_response_model.h"

#include "app/models/json.h"

namespace app::models {

PresignedUrlData PresignedUrlData::fromJson(const Json& map) {
  return {.presignedUrl = readText(map, "presignedUrl"), .actualUrl = readText(map, "actualUrl")};
}

Json PresignedUrlData::toJson() const { return Json{{"presignedUrl", orNull(presignedUrl)}, {"actualUrl", orNull(actualUrl)}}; }

PresignedUrlResponseModel PresignedUrlResponseModel::fromJson(const Json& map) {
  PresignedUrlResponseModel reply;
  reply.status = readInt(map, "status");
  // Without a map to read, the address pair stays unset, which differs from a pair whose two
  // addresses are both unset.
  if (const Json* data = readMap(map, "data")) reply.data = PresignedUrlData::fromJson(*data);
  reply.msg = readText(map, "msg");
  return reply;
}

Json PresignedUrlResponseModel::toJson() const {
  Json json = Json::object();
  json["status"] = orNull(status);
  // toJson keeps that difference by omitting the key.
  if (data) json["data"] = data->toJson();
  json["msg"] = orNull(msg);
  return json;
}

}  // namespace app::models
