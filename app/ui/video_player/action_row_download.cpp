/*
 * Carries out a download from the player: finds the link, checks the stored list, starts the
 * download, saves its record and moves to the downloads screen. downloadFromPlayer chooses the
 * path: desktopDownload checks the list before it asks for a link, while recordedDownload is
 * handed a link already found. Both report failure by throwing, which skips the navigation and
 * ends as a message in downloadFromPlayer.
 */
#include <nlohmann/json.hpp>

#include "app/api/security.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/downloads/download_list.h"
#include "app/helpers/error_text.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/video_player/video_qualities_popup.h"
#include "app/ui/video_player/action_row.h"
#include "engine/nav/navigator.h"

using namespace engine;

namespace app {

namespace {

// Closes the player and opens the downloads screen's videos tab for the bucket.
void navigateToDownloads(NavigatorState& navigator, const models::CourseWiseDownloadData& bucket) {
  // The pop must come first: in the reverse order it would close the downloads screen just pushed
  // and leave the player open.
  navigator.pop();
  navigator.push(pageRoute(std::make_shared<DownloadsScreen>(0, bucket))).ignore();
}

// The size the content item gives for the file at `link` (one of its download links), if any.
std::optional<std::int64_t> knownSize(const ActionRowOptions& row, const std::string& link) {
  if (!row.contentItem) return std::nullopt;
  for (const auto& offered : row.contentItem->downloadLinks) {
    // An entry without a size could add nothing even if it matched, so it is passed over before
    // the deciphering.
    if (!offered.fileSize) continue;
    try {
      // The item holds its paths enciphered, so each is deciphered for the comparison. One that
      // cannot be deciphered counts as no match, and the search goes on with the next.
      if (Security::decrypt(offered.path) == link) return offered.fileSize;
    } catch (...) {
    }
  }
  return std::nullopt;
}

Future<void> startDownload(models::DownloadObject record, std::optional<std::int64_t> size) {
  // The saved path comes from the download call, so the record can be stored only afterwards. If
  // the call throws, nothing is added to the list. The record is a by-value parameter and so lives
  // across both awaits.
  record.savedPath = co_await DownloadHelper::downloadVideo(record.name, record.downloadLink, size);
  DownloadList list;
  co_await list.downloadVideo(std::move(record));
}

models::DownloadObject recordFor(const ActionRowOptions& row, std::string link) {
  models::DownloadObject record;
  record.id = row.model.id.value_or("");
  record.name = row.model.title;
  record.downloadLink = std::move(link);
  record.imageLink = row.model.image.value_or("");
  record.type = "VIDEO";
  record.progress = 0;
  record.courseWiseDownloadData = row.bucket;
  // The version is copied only for the hosted-page and desktop players, and only when the item has
  // one. Otherwise the record keeps its default.
  if (row.host != ActionRowHost::recordedPlayer && row.contentItem && !row.contentItem->quorvelVersion.isNull())
    record.quorvelVersion = models::textForm(row.contentItem->quorvelVersion);
  return record;
}

Future<void> recordedDownload(NavigatorState* navigator, UIHelper::MessageSink show, std::optional<std::string> link, ActionRowOptions row) {
  // A missing link, as after a dismissed quality sheet, and an empty one both end here, before the
  // list is consulted.
  if (!link || link->empty()) throw std::runtime_error("Exception: Unable to download");
  std::string address = link->find("m3u8") != std::string::npos ? withoutPlaylistSuffix(*link) : *link;
  DownloadList list;
  const bool fresh = co_await list.notAlreadyDownloaded(row.model.id.value_or(""), "VIDEO");
  if (fresh) {
    // The size is looked up before the record is made, because making it moves the address away.
    const auto size = knownSize(row, address);
    models::DownloadObject record = recordFor(row, std::move(address));
    co_await startDownload(std::move(record), size);
  } else {
    show("Already in downloads");
  }
  navigateToDownloads(*navigator, row.bucket);
}

// The desktop player asks for the link only for a video not stored yet and keeps the link as
// it is.
Future<void> desktopDownload(BuildContext& context, NavigatorState* navigator, UIHelper::MessageSink show, ActionRowOptions row) {
  DownloadList list;
  const bool fresh = co_await list.notAlreadyDownloaded(row.model.id.value_or(""), "VIDEO");
  if (fresh) {
    auto link = co_await getDownloadUrl(context, row);
    if (!link || link->empty()) throw std::runtime_error("Unable to download");
    // The chooser hands the player the path as the item holds it (enciphered): the file comes
    // from the address the player plays.
    link = Security::decryptOrSame(*link);
    // The look-up has to follow the deciphering, since knownSize compares deciphered paths with
    // the link.
    const auto size = knownSize(row, *link);
    models::DownloadObject record = recordFor(row, *link);
    co_await startDownload(std::move(record), size);
  } else {
    show("Already in downloads");
  }
  navigateToDownloads(*navigator, row.bucket);
}

}  // namespace

std::string withoutPlaylistSuffix(std::string link) {
  // After an erase the search resumes at the same index, where the following text has moved up.
  // "a.m3u8.m3u8" thus becomes "a", and "clip.m3u8?q=1" becomes "clip?q=1".
  for (auto at = link.find(".m3u8"); at != std::string::npos; at = link.find(".m3u8", at)) link.erase(at, 5);
  return link;
}

Future<std::optional<std::string>> getDownloadUrl(BuildContext& context, ActionRowOptions row) {
  // This refers into the row, which the coroutine holds by value, so it stays valid while the
  // sheet is open.
  const auto& model = row.model;
  const std::string type = model.recordingType.value_or("");
  const bool offered = type == "3" || type == "4" || row.host == ActionRowHost::hostedPagePlayer;
  const bool alternatives = offered && model.alternativeLinks && !model.alternativeLinks->empty();
  // The model's url may itself be absent, so callers must test the result on this path too.
  if (!alternatives) co_return model.url;
  // A single alternative needs no sheet and comes back deciphered. A path that cannot be
  // deciphered throws to the caller.
  if (model.alternativeLinks->size() == 1) co_return Security::decrypt(model.alternativeLinks->front().path);
  VideoQualitiesPopupFields fields;
  fields.alternativeLinks = model.alternativeLinks;
  fields.contentItem = row.contentItem;
  fields.course = row.course;
  auto sheet = BottomSheetHelper().showCustomBottomSheet<std::string>(context, true, [fields](BuildContext&) -> ViewRef {
    return std::make_shared<VideoQualitiesPopup>(fields);
  });
  co_return co_await std::move(sheet);
}

Future<void> downloadFromPlayer(BuildContext& context, ActionRowOptions row) {
  // Navigator and message sink are taken before the first co_await, so neither has to be looked up
  // from the context after a suspension.
  NavigatorState* navigator = &Navigator::of(context);
  UIHelper::MessageSink show = UIHelper::messageSinkFor(context);
  // Whatever stops a download is shown to the student, and the player stays open.
  try {
    if (row.host == ActionRowHost::desktopPlayer) {
      co_await desktopDownload(context, navigator, show, std::move(row));
      co_return;
    }
    // The row is copied into this call because the next one still needs it, and that one may take
    // it by move.
    auto link = co_await getDownloadUrl(context, row);
    co_await recordedDownload(navigator, show, std::move(link), std::move(row));
  } catch (...) {
    // Failures from finding the link, checking the list or starting the download all arrive here,
    // so the caller can ignore the returned future without losing an error.
    show(errorText(std::current_exception()));
  }
}

}  // namespace app
