/*
 * Reads an institute's Firebase configuration reply, checking the full set of keys but keeping
 * only the database address and key.
 */
#include "app/models/firebase/remote_firebase_data.h"

#include "app/models/json.h"

namespace app::models {

RemoteFirebaseData RemoteFirebaseData::fromJson(const Json& map) {
  requireMap(map, "RemoteFirebaseData");
  // These nine values are read only for the check and then dropped: a missing or non-text one
  // throws before the kept pair is read.
  for (const char* key : {"apiKey", "authDomain", "firebaseurl", "projectId", "storageBucket", "messagingSenderId",
                          "appId", "measurementId", "topicurl"})
    requireText(map, key);
  return RemoteFirebaseData{.databaseURL = requireText(map, "databaseURL"), .key = requireText(map, "key")};
}

FirebaseDetailsResponseModel FirebaseDetailsResponseModel::fromJson(const Json& map) {
  requireMap(map, "FirebaseDetailsResponseModel");
  FirebaseDetailsResponseModel model;
  model.status = requireInt(map, "status");
  model.msg = requireText(map, "msg");
  model.data = RemoteFirebaseData::fromJson(requireObject(map, "data"));
  model.message = requireText(map, "message");
  return model;
}

}  // namespace app::models
