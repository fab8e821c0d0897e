#pragma once

// The app's own address for the files of its pages (engine::WebAssets), answered from the sets
// the web views were given and nothing else.

#include "engine/widgets/web_assets.h"

class QWebEngineProfile;

namespace engine {

// Before the web engine starts (the first profile): the engine parses the scheme's addresses
// as host and path, and treats its pages as secure, not local.
void registerWebAssetScheme();
// Answers the scheme's requests in `profile`.
void installWebAssetScheme(QWebEngineProfile& profile);
// Answers from `assets` from now on (a set of the same name is replaced).
void answerWebAssets(const WebAssets& assets);

}  // namespace engine
