#pragma once

#include "app/models/json.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

namespace app::testing {

// Answers the bot check's page, wherever one is shown, with the sample back-end's token.
inline void answerBotCheck(engine::ViewTester& tester) {
  for (auto* element : tester.all(engine::find::byType<engine::WebView>())) {
    const auto& page = static_cast<const engine::WebView&>(element->view());
    if (auto channel = page.javaScriptChannels.find("receiveReCaptcha"); channel != page.javaScriptChannels.end())
      channel->second(models::Json::array({models::Json{{"token", "botcheck-sample-token"}}}).dump());
  }
}

}  // namespace app::testing
