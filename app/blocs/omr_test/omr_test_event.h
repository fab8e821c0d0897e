#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>

#include "app/models/test_omr/test_omr_model.h"

namespace engine {
class BuildContext;
}

namespace app {

// The record of the attempt on screen: the engine, the countdown and the screens hold the same
// one, so a mark or the completed flag set through one is seen by all.
using OmrTestRef = std::shared_ptr<models::TestOmrModel>;

struct StartTest {
  OmrTestRef test;
  std::string solutionUrl;
};
struct ResumeTest {
  OmrTestRef test;
};
struct ReattemptTest {
  OmrTestRef test;
};
struct LoadQuestion {
  std::size_t index = 0;
  OmrTestRef test;
};
struct MoveToNextQuestion {
  OmrTestRef test;
  std::size_t index = 0;
};
struct MoveToPreviousQuestion {
  std::size_t index = 0;
  OmrTestRef test;
};
struct AttemptQuestion {
  std::size_t index = 0;
  OmrTestRef test;
  std::string letter;
  engine::BuildContext* context = nullptr;
};
struct ViewTestSummary {
  OmrTestRef test;
  std::size_t index = 0;
};
struct SubmitTest {
  OmrTestRef test;
  engine::BuildContext* context = nullptr;
};

// The countdown could not store the sheet: the attempt takes nothing more it cannot keep.
struct SheetNotKept {};

using OmrTestEvent = std::variant<StartTest, ResumeTest, ReattemptTest, LoadQuestion, MoveToNextQuestion,
                                  MoveToPreviousQuestion, AttemptQuestion, ViewTestSummary, SubmitTest, SheetNotKept>;

}  // namespace app
