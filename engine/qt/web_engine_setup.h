#pragma once

class QWebEngineProfile;

namespace engine {

// The profile every web view of the process shares (cookies, cache and storage under the app's
// data folder). The first call prepares the process for the web engine: run as root, Chromium
// refuses its sandbox, so it is switched off there (the pages are the app's own and links the
// student opens). Its pages read no local files; the app's own files come over its asset
// address (web_asset_scheme.h).
QWebEngineProfile& webProfile();

}  // namespace engine
