#pragma once

#include "engine/views/element.h"

namespace engine {

// What the desktop's keys (and the mouse's back button) ask of the tree. Both backends, the real
// window and the tester, go through performKeyAction, so the two cannot disagree.
enum class KeyAction {
  submit,         // Enter: the focused field's submit action, or the focused control's tap
  activate,       // Space: the focused control's tap (a field types the blank itself)
  dismiss,        // Escape: closes the top drawer or modal route, else acts as back
  back,           // Alt+Left, the mouse's back button: the system back
  focusNext,      // Tab
  focusPrevious,  // Shift+Tab
  moveUp,         // the up arrow: to the ArrowKeyScope around the focused control
  moveDown,       // the down arrow: likewise
};

// True when something took the action.
bool performKeyAction(Element* root, KeyAction action);

// The controls that take the keyboard focus, in tree order, within the top route on screen:
// enabled fields, buttons, list tiles, toggles and drop-downs.
std::vector<Element*> focusableElements(Element* root);
// The focusable element that has the focus, if any.
Element* focusedElement(Element* root);

}  // namespace engine
