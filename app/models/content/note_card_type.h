#pragma once

#include <string>

namespace app::models {

// The kinds of notes card the study material shows; each puts its own type text into the card's
// share link.
enum class NoteCardType { eBook, syllabus };

std::string typeText(NoteCardType type);  // the study-material kind: "1", "11"
std::string toString(NoteCardType type);  // "NoteCardType.eBook", ...

}  // namespace app::models
