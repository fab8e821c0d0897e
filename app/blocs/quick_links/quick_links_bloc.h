#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/quick_links/quick_link_event.h"
#include "app/blocs/quick_links/quick_link_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The institute's quick links, app-wide: its last list stays until the next load.
class QuickLinksBloc : public engine::Bloc<QuickLinkEvent, QuickLinkState> {
 public:
  explicit QuickLinksBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadQuickLink(LoadQuickLink event, engine::Emitter<QuickLinkState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::QuickLinkEvent, app::QuickLinkState);
ENGINE_BLOC_PROVIDER_EXTERN(app::QuickLinksBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::QuickLinksBloc);
