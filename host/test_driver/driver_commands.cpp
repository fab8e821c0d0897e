/*
 * Answers test-driver requests about the main window: answerDriverRequest() picks the work by
 * "cmd" and hands one JSON reply to the callback. A find goes either to foundNative(), which walks
 * the Qt widgets, or through finderFor() and found(), which match elements of the engine's tree
 * and measure the widgets drawn for them. Listing routes and settling share collectRoutes(): the
 * one reports the entries, the other reads their "moving" flag. "settled" alone replies later,
 * from a timer on the event loop, so the callback must stay usable after the function has
 * returned.
 */
#include "host/test_driver/driver_commands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/nav/route_scope.h"
#include "engine/qt/drawn_place.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "host/main_window.h"
#include "host/test_driver/output_capture.h"

namespace host {

namespace {

using nlohmann::json;

// A frame counts as settled once nothing is pending or moving for this long.
constexpr int kQuietMs = 100;
constexpr int kDefaultLimitMs = 20'000;

json rectJson(const QRect& r) { return json::array({r.x(), r.y(), r.width(), r.height()}); }

// "app::Home" -> "Home"; "engine::DropdownButton<std::string>" -> "DropdownButton".
std::string shortTypeName(const engine::Element& e) {
  const std::string name = e.view().typeName();
  const auto template_ = name.find('<');
  // Searching back from '<' keeps a "::" inside the template arguments out of it: in
  // engine::DropdownButton<std::string> the '<' is at 22 and the "::" found is at 6, so the name
  // is the 14 characters from 8. Without a '<' the search covers the whole name.
  const auto colon = name.rfind("::", template_);
  const auto start = colon == std::string::npos ? 0 : colon + 2;
  return name.substr(start, template_ == std::string::npos ? std::string::npos : template_ - start);
}

// Each criterion present replaces the finder made before it, so they do not combine: with both
// "text" and "type", the type decides. No criterion gives an empty result, which the caller turns
// into an error.
std::optional<engine::Finder> finderFor(const json& request) {
  std::optional<engine::Finder> finder;
  if (request.contains("text")) finder = engine::find::text(request["text"].get<std::string>());
  if (request.contains("containing")) finder = engine::find::textContaining(request["containing"].get<std::string>());
  if (request.contains("key")) {
    const auto key = request["key"].get<std::string>();
    const engine::Key asValue = engine::ValueKey<std::string>(key);
    // Matches a string key by value, or a key of another kind by the text it describes itself
    // with.
    finder = engine::find::byPredicate("key " + key, [key, asValue](const engine::Element& e) {
      return e.view().key && (e.view().key == asValue || e.view().key.describe() == key);
    });
  }
  // An icon by its label (what a screen reader says) or its name.
  if (request.contains("icon")) {
    const auto icon = request["icon"].get<std::string>();
    finder = engine::find::byPredicate("icon " + icon, [icon](const engine::Element& e) {
      auto* shown = dynamic_cast<const engine::Icon*>(&e.view());
      return shown && (shown->semanticLabel == icon || shown->icon.name == icon);
    });
  }
  if (request.contains("type")) {
    const auto type = request["type"].get<std::string>();
    finder = engine::find::byPredicate("type " + type, [type](const engine::Element& e) {
      return shortTypeName(e) == type || e.view().typeName() == type;
    });
  }
  if (finder && request.value("offstage", false)) finder = finder->includingOffstage();
  return finder;
}

// The entries of an open pop-up menu (a dropdown's list) are native, outside the tree.
void addMenuEntries(const json& request, json& out) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // Menu entries have only a label to go by, so requests by key, icon or type find none here.
  if (!menu || (!request.contains("text") && !request.contains("containing"))) return;
  for (QAction* action : menu->actions()) {
    const std::string label = action->text().toStdString();
    const bool matches = request.contains("text") ? label == request["text"].get<std::string>()
                                                  : label.find(request["containing"].get<std::string>()) != std::string::npos;
    if (!matches || !action->isVisible()) continue;
    const QRect inMenu = menu->actionGeometry(action);
    const QRect onScreen(menu->mapToGlobal(inMenu.topLeft()), inMenu.size());
    out.push_back({{"type", "MenuEntry"}, {"text", label}, {"window", rectJson(onScreen)}, {"screen", rectJson(onScreen)}, {"atRest", true}});
  }
}

// The native views' own widgets (the video view's controls) are outside the tree: found by
// object name or class, with the text they show.
json foundNative(MainWindow& window, const json& request) {
  const std::string name = request.value("native", ""), className = request.value("nativeClass", "");
  json out = json::array();
  // Both filters must hold when both are given; an empty one lets everything pass. inherits() also
  // accepts subclasses, so "QAbstractButton" finds a QPushButton.
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (!name.empty() && w->objectName().toStdString() != name) continue;
    if (!className.empty() && !w->inherits(className.c_str())) continue;
    std::string shown;
    if (auto* label = qobject_cast<QLabel*>(w)) shown = label->text().toStdString();
    // An icon button tells what it does by its accessible name.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) shown = (button->text().isEmpty() ? button->accessibleName() : button->text()).toStdString();
    const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
    out.push_back({{"type", w->metaObject()->className()},
                   {"text", shown},
                   {"name", w->objectName().toStdString()},
                   {"window", rectJson(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()))},
                   {"screen", rectJson(onScreen)},
                   {"atRest", true}});
  }
  return out;
}

json found(MainWindow& window, const engine::Finder& finder, const json& request) {
  engine::ViewController& controller = window.contentViewController();
  json out = json::array();
  addMenuEntries(request, out);
  for (engine::Element* e : finder.evaluate(controller.owner().root())) {
    const QRect inWindow = engine::drawnRect(controller.renderer(), *e, window);
    const QRect onScreen(window.mapToGlobal(inWindow.topLeft()), inWindow.size());
    // What of it a scrolled or clipped parent lets through: where a click reaches it.
    QRect visible;
    // An element may be drawn by several widgets, so their visible parts are joined into one
    // bounding box in screen coordinates: 100x20 at (0,0) and 100x20 at (0,20) give 100x40. Fully
    // hidden widgets are skipped, and an empty result means that none of it shows.
    for (QWidget* w : engine::drawnWidgets(controller.renderer(), *e)) {
      const QRect seen = w->visibleRegion().boundingRect();
      if (!seen.isEmpty()) visible = visible.united(QRect(w->mapToGlobal(seen.topLeft()), seen.size()));
    }
    // Whether a click at the middle of what shows of it reaches it, not something drawn over it.
    const auto own = engine::drawnWidgets(controller.renderer(), *e);
    // childAt() wants window coordinates and gives the innermost child at the point, which may lie
    // deep inside one of the element's widgets; hence the ancestor test below. Null when nothing
    // shows or no child is there.
    QWidget* hit = visible.isEmpty() ? nullptr : window.childAt(window.mapFromGlobal(visible.center()));
    const bool reachable = hit && std::any_of(own.begin(), own.end(), [hit](QWidget* w) { return w == hit || w->isAncestorOf(hit); });
    // Whether the keys typed now reach it (a field, or a native view, holding the keyboard).
    QWidget* focus = QApplication::focusWidget();
    const bool keyboard =
        focus && window.isActiveWindow() && std::any_of(own.begin(), own.end(), [focus](QWidget* w) { return w == focus || w->isAncestorOf(focus); });
    out.push_back({{"type", shortTypeName(*e)},
                   {"text", engine::shownText(*e).value_or("")},
                   {"window", rectJson(inWindow)},
                   {"screen", rectJson(onScreen)},
                   {"visible", rectJson(visible)},
                   {"reachable", reachable},
                   {"keyboard", keyboard},
                   {"atRest", engine::drawnAtRest(controller.renderer(), *e)}});
  }
  return out;
}

// Walks depth first and adds a route before those nested in it. `shown` stays true only while each
// step down from the root is a shown child; one hidden ancestor makes the whole subtree count as
// not shown.
void collectRoutes(const engine::Element& element, bool shown, json& out) {
  if (auto* frame = dynamic_cast<const engine::RouteFrame*>(&element.view())) {
    const std::string page = frame->page ? frame->page->typeName() : std::string();
    out.push_back({{"name", frame->name}, {"page", page}, {"shown", shown}, {"moving", frame->animationValue < 1 || frame->exiting}});
  }
  std::vector<const engine::Element*> onStage;
  element.visitShownChildren([&](engine::Element& child) { onStage.push_back(&child); });
  element.visitChildren([&](engine::Element& child) {
    collectRoutes(child, shown && std::find(onStage.begin(), onStage.end(), &child) != onStage.end(), out);
  });
}

// Pending frame work is the quick test and comes first; otherwise a route in mid-transition or on
// its way out counts, even one that is not shown.
bool anythingMoving(const engine::ViewController& controller) {
  if (controller.owner().needsFrame()) return true;
  json routes = json::array();
  if (engine::Element* root = controller.owner().root()) collectRoutes(*root, true, routes);
  for (const auto& route : routes)
    if (route["moving"].get<bool>()) return true;
  return false;
}

// Looks at the frame every few milliseconds until it has been quiet for kQuietMs.
void whenSettled(MainWindow& window, int limitMs, std::function<void(json)> reply) {
  // The timer lives in the Watch and its slot holds the Watch, so it stays alive after this
  // function returns, until the slot lets go of it.
  struct Watch {
    QElapsedTimer elapsed, quiet;
    // Matches no real frame count, so the first tick restarts the quiet time.
    int frames = -1;
    QTimer timer;
  };
  auto watch = std::make_shared<Watch>();
  watch->elapsed.start();
  watch->quiet.start();
  watch->timer.setInterval(10);
  engine::ViewController* controller = &window.contentViewController();
  QObject::connect(&watch->timer, &QTimer::timeout, &window, [watch, controller, limitMs, reply = std::move(reply)]() mutable {
    const int frames = controller->framesDrawn();
    if (frames != watch->frames || anythingMoving(*controller)) {
      watch->frames = frames;
      watch->quiet.restart();
    }
    // If the last change is seen at 340 ms, the reply comes at about 440 ms. At the limit it is
    // sent all the same, with "settled" false and "ok" still true.
    const bool settled = watch->quiet.elapsed() >= kQuietMs;
    if (!settled && watch->elapsed.elapsed() < limitMs) return;
    watch->timer.stop();
    auto done = std::move(reply);
    done({{"ok", true}, {"settled", settled}, {"frames", frames}});
    // The watch ends with this turn of the loop, not inside its own signal.
    QTimer::singleShot(0, [watch] {});
    // Drops the closure's own reference; otherwise Watch and closure would keep each other alive.
    // The single shot above then holds the last one.
    watch.reset();
  });
  watch->timer.start();
}

}  // namespace

void answerDriverRequest(MainWindow& window, const json& request, std::function<void(json)> reply) {
  engine::ViewController& controller = window.contentViewController();
  const std::string cmd = request.value("cmd", "");
  // Has to come before the plain find, whose finderFor() knows neither field and would leave the
  // request refused.
  if (cmd == "find" && (request.contains("native") || request.contains("nativeClass")))
    return reply({{"ok", true}, {"found", foundNative(window, request)}});
  if (cmd == "find") {
    const auto finder = finderFor(request);
    if (!finder) return reply({{"ok", false}, {"error", "find needs text, containing, key, icon or type"}});
    return reply({{"ok", true}, {"found", found(window, *finder, request)}});
  }
  if (cmd == "texts") return reply({{"ok", true}, {"texts", engine::shownTexts(controller.owner().root())}});
  if (cmd == "routes") {
    json routes = json::array();
    if (engine::Element* root = controller.owner().root()) collectRoutes(*root, true, routes);
    return reply({{"ok", true}, {"routes", routes}});
  }
  if (cmd == "settled") return whenSettled(window, request.value("limitMs", kDefaultLimitMs), std::move(reply));
  if (cmd == "window") {
    QWidget* focus = QApplication::focusWidget();
    return reply({{"ok", true},
                  {"id", static_cast<unsigned long long>(window.winId())},
                  {"screen", rectJson(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()))},
                  {"active", window.isActiveWindow()},
                  {"focus", focus ? focus->metaObject()->className() : ""}});
  }
  if (cmd == "screenshot") {
    const QString file = QString::fromStdString(request.value("file", ""));
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    QScreen* screen = window.screen();
    // Grabs the screen, not the widget, so that anything drawn over the window is in the picture.
    // An empty file name or a null screen gives "saved" false without a grab.
    const bool saved = !file.isEmpty() && screen && screen->grabWindow(0, at.x(), at.y(), window.width(), window.height()).save(file);
    return reply({{"ok", saved}, {"saved", saved}});
  }
  if (cmd == "log") {
    const auto read = OutputCapture::since(request.value("from", std::size_t{0}));
    return reply({{"ok", true}, {"text", read.text}, {"next", read.next}});
  }
  if (cmd == "tree") return reply({{"ok", true}, {"tree", engine::dumpTree(controller.owner().root())}});
  // A request without "cmd" ends up here too, with an empty name.
  reply({{"ok", false}, {"error", "unknown command \"" + cmd + "\""}});
}

}  // namespace host
