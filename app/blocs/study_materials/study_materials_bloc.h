#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/study_materials/study_materials_event.h"
#include "app/blocs/study_materials/study_materials_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of every study-material list (e-books, external books, syllabus, timetable
// PDFs, current-affairs PDFs) and of the store. One request per event; nothing is kept.
class StudyMaterialsBloc : public engine::Bloc<StudyMaterialsEvent, StudyMaterialsState> {
 public:
  explicit StudyMaterialsBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadStore(LoadStore event, engine::Emitter<StudyMaterialsState>& emit);
  engine::Future<void> _loadStudyMaterialByType(LoadStudyMaterialByType event, engine::Emitter<StudyMaterialsState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::StudyMaterialsEvent, app::StudyMaterialsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::StudyMaterialsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::StudyMaterialsBloc);
