#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "engine/views/build_context.h"
#include "engine/views/change_notifier.h"

namespace engine {

class BuildOwner;
class FocusManager;

// Where keyboard input goes. A text field attaches its node; requestFocus moves the focus there
// (and listeners hear of it), unfocus takes it away.
class FocusNode : public ChangeNotifier {
 public:
  FocusNode() = default;
  ~FocusNode() override;

  bool hasFocus() const { return hasFocus_; }
  void requestFocus();
  void unfocus();

 private:
  friend class FocusManager;
  void attach(FocusManager& manager) { manager_ = &manager; }
  void setFocus(bool focus);

  FocusManager* manager_ = nullptr;
  bool hasFocus_ = false;
  bool wantsFocus_ = false;
};

// One per tree: knows which node has the focus.
class FocusManager {
 public:
  explicit FocusManager(BuildOwner& /*owner*/) {}
  static FocusManager& of(BuildContext& context);

  FocusNode* primaryFocus() const { return primary_; }
  void attach(FocusNode& node);
  void detach(FocusNode& node);
  void focus(FocusNode& node);
  // Takes the focus from whichever node has it (hides the keyboard).
  void unfocus();

  // Keyboard focus on a control that has no node of its own (a button), by its element's id;
  // a node taking the focus clears it.
  void focusControl(std::uint64_t elementId);
  std::optional<std::uint64_t> focusedControl() const { return control_; }

 private:
  std::optional<std::uint64_t> control_;
  // Nodes may be owned by the app and die before the field that used them.
  std::set<FocusNode*> attached_;
  FocusNode* primary_ = nullptr;
};

}  // namespace engine
