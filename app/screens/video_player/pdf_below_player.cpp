/*
 * Builds a PDF viewer with a close arrow on top for use inside a player screen. It holds no state:
 * the arrow only sends an event to the bloc, and removing the view is left to whoever listens
 * there.
 */
#include "app/screens/video_player/pdf_below_player.h"

#include "app/api/security.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {
}  // namespace

ViewRef pdfBelowPlayer(const models::CourseWiseDownloadData& bucket, const models::CourseRecordData& item, const std::string& link) {
  // The link is expected in encrypted form and is decrypted here, before the viewer gets it. A
  // null saveFlag is passed as no value and not as blank text, which keeps the two cases apart.
  ViewRef viewer = std::make_shared<MyPDFViewer>(bucket, models::textOrBlank(item.title), models::textOrBlank(item.id), Security::decrypt(link),
                                                 item.saveFlag.isNull() ? std::nullopt : std::optional<std::string>(models::textOrBlank(item.saveFlag)),
                                                 MyPDFViewerOptions{.showAppbar = false, .forceHideSaveOptions = true});
  return Stack({.children = {Positioned::fill(viewer),
                             Positioned({.left = 0, .top = 0,
                                         .child = std::make_shared<Builder>([](BuildContext& context) -> ViewRef {
                                           // The function receives no context, so the Builder
                                           // supplies one from the arrow's place in the tree; the
                                           // read needs a PdfOnPlayerBloc provided above it.
                                           return IconButton({.key = ValueKey<std::string>("recorded-player-close-pdf"),
                                                              .onPressed = [&context] { context.read<PdfOnPlayerBloc>().add(ClosePdfEvent{}); },
                                                              .child = Icon(Icons::arrowBack, {.size = 30, .color = Colors::black})});
                                         })})}});
}

}  // namespace app
