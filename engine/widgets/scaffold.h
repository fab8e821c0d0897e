#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/content.h"

namespace engine {

struct AppBarOptions {
  Key key{};
  ViewRef leading{};
  // Shows a back button when there is no leading view and the navigator can go back.
  bool automaticallyImplyLeading = true;
  ViewRef title{};
  Views actions{};
  std::optional<Color> backgroundColor{};
  std::optional<Color> foregroundColor{};
  double elevation = 4;
  bool centerTitle = false;
  std::optional<double> toolbarHeight{};
  ViewRef bottom{};  // a tab bar under the title
};

// The bar at the top of a page. Built through its context so that it can tell whether to offer
// the way back (and the drawer button of its scaffold).
class AppBar final : public StatelessView, public AppBarOptions {
 public:
  explicit AppBar(AppBarOptions options = {}) : AppBarOptions(std::move(options)) { View::key = AppBarOptions::key; }
  ViewRef build(BuildContext& context) const override;
};

// What AppBar builds for the backend: slots leading, title, actions..., bottom.
class AppBarLayout final : public PrimitiveOf<AppBarOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override;
};

struct DrawerOptions {
  Key key{};
  std::optional<double> width{};
  std::optional<Color> backgroundColor{};
  ViewRef child{};
};
class Drawer final : public SingleChildOf<DrawerOptions> { using SingleChildOf::SingleChildOf; };

struct BottomNavigationBarItem {
  ViewRef icon{};
  ViewRef activeIcon{};
  std::string label{};
};

struct BottomNavigationBarOptions {
  Key key{};
  std::vector<BottomNavigationBarItem> items{};
  int currentIndex = 0;
  std::function<void(int)> onTap{};
  std::optional<Color> selectedItemColor{};
  std::optional<Color> unselectedItemColor{};
  std::optional<Color> backgroundColor{};
  // The bar grows past its usual 56 to fit larger icons over their labels.
  double iconSize = 24;
};

// Items are tappable: each becomes a slot [icon, label] wrapped in a tap target.
class BottomNavigationBar final : public StatelessView, public BottomNavigationBarOptions {
 public:
  explicit BottomNavigationBar(BottomNavigationBarOptions options) : BottomNavigationBarOptions(std::move(options)) {
    View::key = BottomNavigationBarOptions::key;
  }
  ViewRef build(BuildContext& context) const override;
};

// Where the floating button sits: 16 in from the body's bottom and from the named side.
enum class FloatingActionButtonLocation { endFloat, centerFloat, startFloat };

struct ScaffoldOptions {
  Key key{};
  ViewRef appBar{};
  ViewRef body{};
  ViewRef drawer{};
  ViewRef endDrawer{};
  ViewRef bottomNavigationBar{};
  ViewRef bottomSheet{};
  ViewRef floatingActionButton{};
  FloatingActionButtonLocation floatingActionButtonLocation = FloatingActionButtonLocation::endFloat;
  std::optional<Color> backgroundColor{};
  bool resizeToAvoidBottomInset = true;
  std::function<void(bool)> onDrawerChanged{};
  std::function<void(bool)> onEndDrawerChanged{};
};

// The frame of a page. Its state (through `Scaffold::of` or a GlobalKey<ScaffoldState>) opens
// and closes the drawers.
class Scaffold final : public StatefulView, public ScaffoldOptions {
 public:
  explicit Scaffold(ScaffoldOptions options) : ScaffoldOptions(std::move(options)) { View::key = ScaffoldOptions::key; }
  std::unique_ptr<StateBase> createState() const override;
  static class ScaffoldState& of(BuildContext& context);
  static ScaffoldState* maybeOf(BuildContext& context);
};

class ScaffoldState final : public State<Scaffold> {
 public:
  void openDrawer() { setDrawer(drawerOpen_, true, view().onDrawerChanged); }
  void openEndDrawer() { setDrawer(endDrawerOpen_, true, view().onEndDrawerChanged); }
  void closeDrawer() { setDrawer(drawerOpen_, false, view().onDrawerChanged); }
  void closeEndDrawer() { setDrawer(endDrawerOpen_, false, view().onEndDrawerChanged); }
  bool isDrawerOpen() const { return drawerOpen_; }
  bool isEndDrawerOpen() const { return endDrawerOpen_; }
  bool hasDrawer() const { return static_cast<bool>(view().drawer); }
  // A drag towards the drawer's own edge, far or fast enough, closes it.
  static constexpr double closingDrag = 50;
  static constexpr double closingVelocity = 365;

  ViewRef build(BuildContext& context) override;

 private:
  void setDrawer(bool& flag, bool open, const std::function<void(bool)>& changed);
  bool drawerOpen_ = false;
  bool endDrawerOpen_ = false;
};

// Slots: app bar, body, bottom bar, bottom sheet, floating button, the scrim, drawer, end
// drawer; the scrim and the drawers only while a drawer is open.
struct ScaffoldLayoutOptions {
  Key key{};
  std::optional<Color> backgroundColor{};
  bool drawerOpen = false;
  bool endDrawerOpen = false;
  std::function<void()> onScrimTap{};  // a tap beside an open drawer closes it
  FloatingActionButtonLocation floatingActionButtonLocation = FloatingActionButtonLocation::endFloat;
  Views slots{};
};
class ScaffoldLayout final : public PrimitiveOf<ScaffoldLayoutOptions> {
 public:
  enum Slot { appBar, body, bottomNavigationBar, bottomSheet, floatingActionButton, drawerScrim, drawer, endDrawer };
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override { return slots; }
};

}  // namespace engine
