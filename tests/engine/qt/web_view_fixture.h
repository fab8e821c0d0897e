/*
 * Gives a test a window, a page server and a record of what the web view reports. A test normally
 * adds pages to `server`, passes `recording()` options to `show()`, and then waits for a message
 * from the page. `web` stays empty until the view has been created.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/qt/view_controller.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/web_test_support.h"

namespace engine {

using testing::PageServer;

constexpr int kWaitMs = 20000;

// A window showing one web view, with everything the view reported.
class WebViewTest : public ::testing::Test {
 protected:
  WebViewTest() {
    // The application has to exist before any widget is made.
    testing::webTestApp();
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    controller->resize(400, 600);
    controller->show();
  }

  // The options every test starts from: channel "probe" and the events recorded.
  WebViewOptions recording(WebViewOptions options = {}) {
    // These assignments replace handlers the caller put in the same places; other options pass
    // through unchanged.
    options.javaScriptChannels["probe"] = [this](const std::string& message) { messages.push_back(message); };
    options.onPageStarted = [this](const std::string& url) { started.push_back(url); };
    options.onPageFinished = [this](const std::string& url) { finished.push_back(url); };
    options.onWebViewCreated = [this](std::shared_ptr<WebViewController> made) { web = std::move(made); };
    return options;
  }

  void show(std::string url, WebViewOptions options) {
    controller->setRootView(std::make_shared<WebView>(std::move(url), std::move(options)));
    QCoreApplication::processEvents();
    controller->renderFrame();
  }

  bool waitForMessage(const std::string& message) {
    // A message from earlier also matches, so clear `messages` before waiting for the same text
    // again.
    return QTest::qWaitFor([&] { return std::find(messages.begin(), messages.end(), message) != messages.end(); }, kWaitMs);
  }

  PageServer server;
  std::unique_ptr<ViewController> controller;
  std::shared_ptr<WebViewController> web;
  std::vector<std::string> messages, started, finished;
};

}  // namespace engine
