/*
 * Turns each open or close request into one state, without loading the PDF or checking whether one
 * is shown, so a close with nothing open still emits PdfClosed.
 */
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

PdfOnPlayerBloc::PdfOnPlayerBloc() : Bloc(PdfOnPlayerInitialState{}) {
  on<OpenPdfEvent>([](OpenPdfEvent event, Emitter<PdfOnPlayerState>& emit) -> Future<void> {
    // An empty link is passed on like any other.
    emit(OpenPdfState{std::move(event.link)});
    co_return;
  });
  on<ClosePdfEvent>([](ClosePdfEvent, Emitter<PdfOnPlayerState>& emit) -> Future<void> {
    emit(PdfClosed{});
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::PdfOnPlayerEvent, app::PdfOnPlayerState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::PdfOnPlayerBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::PdfOnPlayerBloc);
