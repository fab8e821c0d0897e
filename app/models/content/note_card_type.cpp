/*
 * Turns a kind of notes card into its share-link type text and its printable name.
 */
#include "app/models/content/note_card_type.h"

namespace app::models {

// Anything but eBook takes the second branch, so a new enumerator would also give "11" until it is
// handled here.
std::string typeText(NoteCardType type) { return type == NoteCardType::eBook ? "1" : "11"; }

std::string toString(NoteCardType type) { return type == NoteCardType::eBook ? "NoteCardType.eBook" : "NoteCardType.syllabus"; }

}  // namespace app::models
