#include "host/ksplayer/full_screen.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QTimer>

namespace host {

namespace {

// Closing the full-screen window (the window manager's close) only leaves full screen.
class FullScreenWindow final : public QWidget {
 public:
  explicit FullScreenWindow(FullScreenHolder& holder) : holder_(holder) {
    setObjectName("playerFullScreen");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    // Later, and not from inside this window's own events: leaving deletes the window. A live
    // window means a live holder, which owns it.
    QTimer::singleShot(0, [holder = &holder_, alive = QPointer<QWidget>(this)] {
      if (alive) holder->leave();
    });
  }

 private:
  FullScreenHolder& holder_;
};

}  // namespace

FullScreenHolder::~FullScreenHolder() {
  changed_ = {};  // its owner is going
  leave();
}

void FullScreenHolder::enter() {
  if (window_) return;
  home_ = view_.parentWidget();
  homeGeometry_ = view_.geometry();
  homeSlot_ = -1;
  if (auto* layout = home_ ? qobject_cast<QBoxLayout*>(home_->layout()) : nullptr) {
    homeSlot_ = layout->indexOf(&view_);
    layout->removeWidget(&view_);
  }
  auto window = std::make_unique<FullScreenWindow>(*this);
  window->layout()->addWidget(&view_);
  window_ = std::move(window);
  window_->showFullScreen();
  window_->activateWindow();
  view_.show();
  view_.setFocus(Qt::OtherFocusReason);
  if (changed_) changed_(true);
}

void FullScreenHolder::leave() {
  if (!window_) return;
  window_->layout()->removeWidget(&view_);
  // Its place may have gone meanwhile (the view is then on its way out as well).
  view_.setParent(home_.data());
  if (auto* layout = home_ ? qobject_cast<QBoxLayout*>(home_->layout()) : nullptr) {
    layout->insertWidget(homeSlot_, &view_);
  } else {
    view_.setGeometry(homeGeometry_);
  }
  if (home_) {
    view_.show();
    home_->window()->activateWindow();
    view_.setFocus(Qt::OtherFocusReason);
  }
  window_.reset();
  if (changed_) changed_(false);
}

}  // namespace host
