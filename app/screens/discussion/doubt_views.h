#pragma once

#include <functional>
#include <string>

#include "app/models/doubts/doubt_records.h"
#include "engine/views/view.h"

// The pieces that a doubt's card, the doubt thread and its comment cards share.
namespace app::doubt_views {

// A black circle with the first letter of the name in upper case.
engine::ViewRef letterAvatar(const std::string& name, double size = 30);
// The avatar, the name, a small grey dot and the age of the post; with `onDelete`, a grey
// delete button at the far end, keyed `deleteKey`.
engine::ViewRef authorRow(const std::string& name, models::DoubtMoment postedAt, std::function<void()> onDelete = {},
                          std::string deleteKey = {});
// The teacher's name in a small grey chip.
engine::ViewRef teacherChip(const std::string& name);
// The picture cropped to 16:9, with a round button at its top right that shows it whole.
engine::ViewRef photo(const std::string& url);

}  // namespace app::doubt_views
