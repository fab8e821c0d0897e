// The web engine, QtPdf and QtCharts bring some two hundred libraries with them, which the first
// screens never use: each of these views lives in a module of its own, loaded with the first view
// of its kind. A program that has the view linked in (a test that looks inside it) uses its own.
#include <mutex>

#include "engine/qt/chart_view_host.h"
#include "engine/qt/module_loader.h"
#include "engine/qt/pdf_view_host.h"
#include "engine/qt/shared_gl_context.h"
#include "engine/qt/web_view_host.h"
#include "engine/widgets/web_assets.h"

namespace engine {

namespace {

template <class View>
using Sync = void (*)(RenderNode&, const View&);

template <class View>
Sync<View> loaded(const char* module, const char* symbol) {
  static std::once_flag once;
  static Sync<View> entry = nullptr;
  std::call_once(once, [&] { entry = reinterpret_cast<Sync<View>>(moduleEntryPoint(module, symbol)); });
  return entry;
}

// Hands the module the app's served files that it has not had yet.
void handOnWebAssets() {
  static int handed = 0;
  const int now = webAssetsGeneration();
  if (now == handed) return;
  static auto* answer = reinterpret_cast<void (*)(const WebAssets&)>(moduleEntryPoint("libBrightfenWebView.so", "brightfen_answer_web_assets"));
  for (const auto& assets : servedWebAssets()) answer(assets);
  handed = now;
}

}  // namespace

void syncWebView(RenderNode& node, const WebView& view) {
  ensureSharedGlContext();
  handOnWebAssets();
  loaded<WebView>("libBrightfenWebView.so", "brightfen_sync_web_view")(node, view);
}

void syncPdfView(RenderNode& node, const PdfView& view) {
  loaded<PdfView>("libBrightfenPdfView.so", "brightfen_sync_pdf_view")(node, view);
}

void syncChart(RenderNode& node, const Chart& chart) {
  loaded<Chart>("libBrightfenChartView.so", "brightfen_sync_chart")(node, chart);
}

}  // namespace engine
