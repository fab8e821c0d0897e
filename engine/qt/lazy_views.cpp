// The web engine, QtPdf and QtCharts bring some two hundred libraries with them, which the first
// screens never use: each of these views lives in a module of its own, loaded with the first view
// of its kind. A program that has the view linked in (a test that looks inside it) uses its own.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/qt/chart_view_host.h"
#include "engine/qt/pdf_view_host.h"
#include "engine/qt/web_view_host.h"

namespace engine {

namespace {

std::filesystem::path programDir() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

// The entry point `symbol`, from the process when it is linked in, else from `module` beside the
// program (or in the build's folder, for programs run from elsewhere).
void* entryPoint(const char* module, const char* symbol) {
  if (void* linked = dlsym(RTLD_DEFAULT, symbol)) return linked;
  std::string failure = "not found";
  for (const auto& dir : {programDir(), std::filesystem::path(BF_QT_MODULE_DIR)}) {
    const auto path = dir / module;
    if (dir.empty() || !std::filesystem::exists(path)) continue;
    // Never closed: the views and callbacks it makes may outlive any one screen.
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      if (void* entry = dlsym(handle, symbol)) return entry;
      failure = std::string("no entry point ") + symbol;
    } else {
      failure = dlerror();
    }
  }
  throw std::runtime_error(std::string("cannot load the view module ") + module + ": " + failure);
}

template <class View>
using Sync = void (*)(RenderNode&, const View&);

template <class View>
Sync<View> loaded(const char* module, const char* symbol) {
  static std::once_flag once;
  static Sync<View> entry = nullptr;
  std::call_once(once, [&] { entry = reinterpret_cast<Sync<View>>(entryPoint(module, symbol)); });
  return entry;
}

}  // namespace

void syncWebView(RenderNode& node, const WebView& view) {
  loaded<WebView>("libBrightfenWebView.so", "brightfen_sync_web_view")(node, view);
}

void syncPdfView(RenderNode& node, const PdfView& view) {
  loaded<PdfView>("libBrightfenPdfView.so", "brightfen_sync_pdf_view")(node, view);
}

void syncChart(RenderNode& node, const Chart& chart) {
  loaded<Chart>("libBrightfenChartView.so", "brightfen_sync_chart")(node, chart);
}

}  // namespace engine
