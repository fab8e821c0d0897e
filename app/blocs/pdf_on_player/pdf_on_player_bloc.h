#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct OpenPdfEvent {
  std::string link;  // as the content item holds it
};
struct ClosePdfEvent {};
using PdfOnPlayerEvent = std::variant<OpenPdfEvent, ClosePdfEvent>;

// The states never compare equal, so opening the same PDF twice reaches the players twice.
struct PdfOnPlayerInitialState {
  bool operator==(const PdfOnPlayerInitialState&) const { return false; }
};
struct OpenPdfState {
  std::string link;
  bool operator==(const OpenPdfState&) const { return false; }
};
struct PdfClosed {
  bool operator==(const PdfClosed&) const { return false; }
};
using PdfOnPlayerState = std::variant<PdfOnPlayerInitialState, OpenPdfState, PdfClosed>;

// The PDF shown beside a player, shared by all players for the run.
class PdfOnPlayerBloc : public engine::Bloc<PdfOnPlayerEvent, PdfOnPlayerState> {
 public:
  PdfOnPlayerBloc();
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::PdfOnPlayerEvent, app::PdfOnPlayerState);
ENGINE_BLOC_PROVIDER_EXTERN(app::PdfOnPlayerBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::PdfOnPlayerBloc);
