/*
 * Carries download updates from the downloader's thread to the home shell. downloadCallback looks
 * the port up by name and sends; the message is posted to the loop the port was made on, where
 * DownloadPortBinding marks the store at once and refreshes the lists after a pause. The name
 * registry is shared by all threads and guarded by one mutex, while the ports hold only weak
 * references, so a late message cannot keep a closed shell's handler alive.
 */
#include "app/screens/home/download_port.h"

#include <map>
#include <mutex>

#include "app/helpers/logging.h"
#include "app/storage/local_repo.h"
#include "platform/download/downloader.h"

namespace app {

namespace {

// Below this a download has only just begun: its lists change, its bar is not worth moving.
constexpr int startedProgress = 15;

// A function-local static is built on first use, and that first use is thread-safe.
std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, SendPort>& registry() {
  static std::map<std::string, SendPort> ports;
  return ports;
}

std::shared_ptr<DownloadLists>& installedLists() {
  static std::shared_ptr<DownloadLists> lists;
  return lists;
}

// Canceled and undefined count as failures too, so such tasks are marked as failed in the store.
bool isFailure(int status) {
  return status == static_cast<int>(DownloadTaskStatus::failed) || status == static_cast<int>(DownloadTaskStatus::canceled) ||
         status == static_cast<int>(DownloadTaskStatus::undefined);
}

bool isComplete(int status) { return status == static_cast<int>(DownloadTaskStatus::complete); }

}  // namespace

void SendPort::send(DownloadTaskUpdate message) const {
  auto inbox = inbox_.lock();
  if (!inbox) return;
  // The receiver is locked inside the posted task, not before it: the port may go between the post
  // and the run, and then nothing is called.
  inbox->post([receiver = receiver_, message = std::move(message)] {
    if (auto handler = receiver.lock()) (*handler)(message);
  });
}

// handler_ is the lasting owner of the handler, so destroying the port turns its send ports into
// no-ops. The inbox is that of the constructing thread's loop.
ReceivePort::ReceivePort(std::function<void(const DownloadTaskUpdate&)> onMessage)
    : handler_(std::make_shared<SendPort::Handler>(std::move(onMessage))), inbox_(engine::EventLoop::current().inbox()) {}

SendPort ReceivePort::sendPort() const { return SendPort(inbox_, handler_); }

namespace PortNameRegistry {

bool registerPortWithName(SendPort port, const std::string& name) {
  // emplace leaves an existing entry alone, so a taken name has to be removed before it can be
  // mapped again.
  std::lock_guard lock(registryMutex());
  return registry().emplace(name, std::move(port)).second;
}

std::optional<SendPort> lookupPortByName(const std::string& name) {
  std::lock_guard lock(registryMutex());
  auto found = registry().find(name);
  if (found == registry().end()) return std::nullopt;
  // Returns a copy, so the caller sends after the lock is released.
  return found->second;
}

bool removePortNameMapping(const std::string& name) {
  std::lock_guard lock(registryMutex());
  return registry().erase(name) > 0;
}

}  // namespace PortNameRegistry

void downloadCallback(std::string taskId, int status, int progress) {
  if (auto port = PortNameRegistry::lookupPortByName(downloaderPortName)) port->send({std::move(taskId), status, progress});
}

void registerDownloadCallback() {
  platform::installedDownloader()->registerCallback(
      [](const std::string& taskId, int status, int progress) { downloadCallback(taskId, status, progress); });
}

void installDownloadLists(std::shared_ptr<DownloadLists> lists) { installedLists() = std::move(lists); }

DownloadPortBinding::DownloadPortBinding(engine::BuildContext& context)
    : context_(context), port_([this](const DownloadTaskUpdate& message) { onMessage(message); }) {
  // A newer shell takes the name over from the one below it.
  if (!PortNameRegistry::registerPortWithName(port_.sendPort(), downloaderPortName)) {
    PortNameRegistry::removePortNameMapping(downloaderPortName);
    PortNameRegistry::registerPortWithName(port_.sendPort(), downloaderPortName);
  }
}

// Ports are equal when they share a handler. If shell B took the name from shell A, A's destructor
// finds B's port and leaves it; port_ is still alive while this body runs.
DownloadPortBinding::~DownloadPortBinding() {
  // Only our own mapping goes: a newer shell may hold the name by now.
  if (auto held = PortNameRegistry::lookupPortByName(downloaderPortName); held && *held == port_.sendPort())
    PortNameRegistry::removePortNameMapping(downloaderPortName);
}

// The store is marked for each message because the debounced follow-up sees only the last one: if
// task A completes and B reports 40 within the delay, A is still marked.
void DownloadPortBinding::onMessage(const DownloadTaskUpdate& message) {
  if (isComplete(message.status))
    storage::LocalRepo::markDownloadAsComplete(message.taskId);
  else if (isFailure(message.status))
    storage::LocalRepo::markDownloadAsFailed(message.taskId);
  debouncer_.call([this, message] { return lifetime_.run([&] { return followUp(message); }); }).ignore();
}

// The message is taken by value and the lists are held by a local shared_ptr, so both outlast the
// wait for the tasks.
engine::Future<void> DownloadPortBinding::followUp(DownloadTaskUpdate message) {
  auto lists = installedLists();
  if (!lists) co_return;
  std::vector<platform::DownloadTask> tasks;
  // On failure tasks stays empty: the lists can still be reloaded, but no progress is updated.
  try {
    tasks = co_await platform::installedDownloader()->loadTasks();
  } catch (const std::exception& e) {
    dLog(std::string("Loading download tasks failed => ") + e.what());
  }
  // Progress is tested before status: 10 reloads quietly whatever the status, 15 while running
  // only moves the bars, and a completed task at 100 loads the lists and then moves the bars.
  if (message.progress < startedProgress) {
    lists->reloadDownloadedLists(context_);
  } else if (isComplete(message.status)) {
    lists->loadDownloadedLists(context_);
    if (!tasks.empty()) lists->updateDownloadProgress(context_, std::move(tasks));
  } else if (!tasks.empty()) {
    lists->updateDownloadProgress(context_, std::move(tasks));
  }
}

}  // namespace app
