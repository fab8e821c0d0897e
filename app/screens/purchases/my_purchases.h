#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// "Purchases": the student's purchase cards, loaded afresh after the page's first frame.
class MyPurchases final : public engine::StatefulView {
 public:
  explicit MyPurchases(std::string title = "Purchases") : title(std::move(title)) {}
  std::string title;  // the app bar reads "Purchases" whatever is given
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
