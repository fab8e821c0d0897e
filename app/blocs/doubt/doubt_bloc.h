#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/doubt/doubt_event.h"
#include "app/blocs/doubt/doubt_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc behind every doubt request. Its handlers run side by side: two quick list
// requests both go out, and the reply that comes last is the list shown last.
class DoubtBloc : public engine::Bloc<DoubtEvent, DoubtState> {
 public:
  explicit DoubtBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadDoubt(LoadDoubt event, engine::Emitter<DoubtState>& emit);
  engine::Future<void> _loadDoubtTeacher(LoadDoubtTeacher event, engine::Emitter<DoubtState>& emit);
  engine::Future<void> _loadDoubtExam(LoadDoubtExam event, engine::Emitter<DoubtState>& emit);
  engine::Future<void> _addDoubt(AddDoubt event, engine::Emitter<DoubtState>& emit);
  engine::Future<void> _loadDoubtComment(LoadAddDoubtComment event, engine::Emitter<DoubtState>& emit);
  engine::Future<void> _addComment(AddComment event, engine::Emitter<DoubtState>& emit);
  engine::Future<void> _deleteDoubt(DeleteDoubt event, engine::Emitter<DoubtState>& emit);
  engine::Future<void> _deleteComment(DeleteComment event, engine::Emitter<DoubtState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::DoubtEvent, app::DoubtState);
ENGINE_BLOC_PROVIDER_EXTERN(app::DoubtBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::DoubtBloc);
