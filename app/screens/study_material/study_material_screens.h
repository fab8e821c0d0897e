#pragma once

#include <string>

#include "app/blocs/study_materials/study_materials_event.h"
#include "app/blocs/study_materials/study_materials_state.h"
#include "engine/views/stateful_view.h"

namespace app {

// The study-material screens. Each asks the shared bloc for its own kind once, when it opens,
// and shows only the states of its own request (another screen's leave it loading).
// A screen over one kind: what it asks, what it shows and in which frame.
class StudyMaterialScreen : public engine::StatefulView {
 public:
  explicit StudyMaterialScreen(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;

  virtual StudyMaterialsEvent loadEvent() const = 0;
  // The body for a state of this screen's own kind.
  virtual engine::ViewRef ownBody(engine::BuildContext& context, const StudyMaterialsState& state) const = 0;
  virtual engine::ViewRef frame(engine::ViewRef body) const = 0;
  std::string kind() const;
};

// E-books: a cover makes a book card, none a notes card. Without a title: the list alone.
class EBooks final : public StudyMaterialScreen {
 public:
  using StudyMaterialScreen::StudyMaterialScreen;
  StudyMaterialsEvent loadEvent() const override;
  engine::ViewRef ownBody(engine::BuildContext& context, const StudyMaterialsState& state) const override;
  engine::ViewRef frame(engine::ViewRef body) const override;
};

// Books sold elsewhere: a list, or a two-column grid when the remote configuration says "1".
class ExternalBooks final : public StudyMaterialScreen {
 public:
  using StudyMaterialScreen::StudyMaterialScreen;
  StudyMaterialsEvent loadEvent() const override;
  engine::ViewRef ownBody(engine::BuildContext& context, const StudyMaterialsState& state) const override;
  engine::ViewRef frame(engine::ViewRef body) const override;
};

class Syllabus final : public StudyMaterialScreen {
 public:
  using StudyMaterialScreen::StudyMaterialScreen;
  StudyMaterialsEvent loadEvent() const override;
  engine::ViewRef ownBody(engine::BuildContext& context, const StudyMaterialsState& state) const override;
  engine::ViewRef frame(engine::ViewRef body) const override;
};

// The store's products; the app bar shows with a title or when `forceAppBar` is set.
class Store final : public StudyMaterialScreen {
 public:
  explicit Store(std::string title, bool forceAppBar = false) : StudyMaterialScreen(std::move(title)), forceAppBar(forceAppBar) {}
  bool forceAppBar;
  StudyMaterialsEvent loadEvent() const override;
  engine::ViewRef ownBody(engine::BuildContext& context, const StudyMaterialsState& state) const override;
  engine::ViewRef frame(engine::ViewRef body) const override;
};

// The institute's timetable documents, as notes cards.
class TimeTablePdf final : public StudyMaterialScreen {
 public:
  using StudyMaterialScreen::StudyMaterialScreen;
  StudyMaterialsEvent loadEvent() const override;
  engine::ViewRef ownBody(engine::BuildContext& context, const StudyMaterialsState& state) const override;
  engine::ViewRef frame(engine::ViewRef body) const override;
};

}  // namespace app
