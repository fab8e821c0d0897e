/*
 * Brings one screen-saver inhibition into line with whether the set of holders is empty. enable()
 * and disable() change the set, then settle() queues a completer and calls State::drive(), which
 * sends a D-Bus call if set and cookie disagree. A successful answer updates the cookie and drives
 * again, so changes made in the meantime are picked up. No mutex guards the state, so calls belong
 * on the thread where the replies arrive.
 */
#include "platform/wakelock/screen_saver_wake_lock.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <stdexcept>
#include <vector>

namespace platform {

// Declared in this source file, so callers elsewhere catch it as std::runtime_error and read the
// reason from what().
class WakeLockUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScreenSaverWakeLock::State {
  explicit State(const QDBusConnection& connection) : bus(connection) {}

  QDBusConnection bus;
  // A set, so a holder that enables twice is released by one disable().
  std::set<std::string> holders;
  // Present from a successful Inhibit until UnInhibit is answered; isHeld() reports just this.
  std::optional<uint> cookie;
  bool busy = false;  // a call is on its way
  std::vector<engine::Completer<void>> pending;

  // Answers everyone waiting with the same outcome. The list is moved out first, so a wish queued
  // while the completers run goes into a fresh list and does not disturb the loop.
  void finish(std::exception_ptr error) {
    auto waiting = std::move(pending);
    pending.clear();
    for (auto& done : waiting) {
      if (error)
        done.completeError(error);
      else
        done.complete();
    }
  }

  // One call at a time brings the desktop's state to the wish; a wish that changed meanwhile
  // is taken up when the call is answered.
  static void drive(const std::shared_ptr<State>& self) {
    if (self->busy) return;
    const bool wanted = !self->holders.empty();
    // No call is needed when both sides agree: with a cookie in hand, a second holder's enable()
    // completes here at once.
    if (wanted == self->cookie.has_value()) return self->finish(nullptr);
    if (!self->bus.isConnected()) {
      const std::string reason = self->bus.lastError().message().toStdString();
      return self->finish(std::make_exception_ptr(WakeLockUnavailable("no session bus" + (reason.empty() ? "" : ": " + reason))));
    }
    // Inhibit takes an application name and a reason and answers with a cookie; UnInhibit must
    // hand that same cookie back.
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, wanted ? "Inhibit" : "UnInhibit");
    if (wanted)
      call << QStringLiteral("Brightfen") << QStringLiteral("Playing a lesson");
    else
      call << *self->cookie;
    self->busy = true;
    auto* watcher = new QDBusPendingCallWatcher(self->bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [weak = std::weak_ptr<State>(self), wanted](QDBusPendingCallWatcher* answered) {
                       // Deleted later because the watcher is still emitting the signal that runs
                       // this handler.
                       answered->deleteLater();
                       auto self = weak.lock();
                       if (!self) return;
                       // Cleared before drive() below, which would otherwise return at once.
                       self->busy = false;
                       QDBusPendingReply<uint> reply = *answered;
                       if (reply.isError()) {
                         // An answer of no means the desktop keeps its own state; the next wish tries again.
                         if (!wanted) self->cookie.reset();
                         const std::string reason = reply.error().message().toStdString();
                         return self->finish(std::make_exception_ptr(WakeLockUnavailable("the screen saver refused: " + reason)));
                       }
                       if (wanted)
                         self->cookie = reply.value();
                       else
                         self->cookie.reset();
                       // If the last holder left while Inhibit was on its way, this finds a cookie
                       // but no holders and sends UnInhibit.
                       drive(self);
                     });
  }
};

ScreenSaverWakeLock::ScreenSaverWakeLock() : ScreenSaverWakeLock(QDBusConnection::sessionBus()) {}

ScreenSaverWakeLock::ScreenSaverWakeLock(const QDBusConnection& bus) : state_(std::make_shared<State>(bus)) {}

ScreenSaverWakeLock::~ScreenSaverWakeLock() {
  // Not waited for: the screen saver also drops an inhibition when its client leaves the bus.
  if (state_->cookie && state_->bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, "UnInhibit");
    call << *state_->cookie;
    state_->bus.call(call, QDBus::NoBlock);
  }
}

engine::Future<void> ScreenSaverWakeLock::enable(std::string holder) {
  state_->holders.insert(std::move(holder));
  return settle();
}

engine::Future<void> ScreenSaverWakeLock::disable(std::string holder) {
  state_->holders.erase(holder);
  return settle();
}

bool ScreenSaverWakeLock::isHeld() const { return state_->cookie.has_value(); }

// The completer is queued before drive(), which may finish at once and answers only what is
// already in the list.
engine::Future<void> ScreenSaverWakeLock::settle() {
  engine::Completer<void> done;
  state_->pending.push_back(done);
  State::drive(state_);
  return done.future();
}

}  // namespace platform
