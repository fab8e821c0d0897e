/*
 * Moves keyboard focus between nodes, keeping the manager's primary_ in step with the nodes' own
 * flags. A request made before a node is attached is remembered and honoured by attach.
 */
#include "engine/widgets/focus.h"

#include "engine/views/build_owner.h"

namespace engine {

FocusNode::~FocusNode() {
  if (manager_) manager_->detach(*this);
}

void FocusNode::requestFocus() {
  if (manager_)
    manager_->focus(*this);
  else
    wantsFocus_ = true;  // taken up when a field attaches the node
}

void FocusNode::unfocus() {
  // Also cancels a request still waiting for attachment.
  wantsFocus_ = false;
  if (manager_ && manager_->primaryFocus() == this) manager_->unfocus();
}

void FocusNode::setFocus(bool focus) {
  if (hasFocus_ == focus) return;
  hasFocus_ = focus;
  notifyListeners();
}

FocusManager& FocusManager::of(BuildContext& context) { return context.owner().service<FocusManager>(); }

void FocusManager::attach(FocusNode& node) {
  attached_.insert(&node);
  node.attach(*this);
  if (node.wantsFocus_) {
    node.wantsFocus_ = false;
    focus(node);
  }
}

void FocusManager::detach(FocusNode& node) {
  // A node that is not attached is left alone, so a repeated detach does nothing. Below, the focus
  // flag is cleared directly, without notifying listeners.
  if (!attached_.erase(&node)) return;
  if (primary_ == &node) primary_ = nullptr;
  node.manager_ = nullptr;
  node.hasFocus_ = false;
}

void FocusManager::focus(FocusNode& node) {
  // Cleared before the early return, so a control gives up its focus even when the node is already
  // primary.
  control_.reset();
  if (primary_ == &node) return;
  if (primary_) primary_->setFocus(false);
  primary_ = &node;
  node.setFocus(true);
}

void FocusManager::focusControl(std::uint64_t elementId) {
  unfocus();
  control_ = elementId;
}

void FocusManager::unfocus() {
  // primary_ is emptied first, so listeners called by setFocus already find no focused node.
  if (auto* old = std::exchange(primary_, nullptr)) old->setFocus(false);
}

}  // namespace engine
