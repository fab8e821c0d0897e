#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/helpers/debouncer.h"
#include "engine/core/event_loop.h"
#include "engine/core/future.h"
#include "engine/core/lifetime.h"
#include "platform/download/download_task.h"

namespace engine {
class BuildContext;
}

namespace app {

// The background downloader's task states, by the numbers its messages carry.
using DownloadTaskStatus = platform::DownloadTaskStatus;

// One task as the downloader reports it: [task id, status, progress in percent].
struct DownloadTaskUpdate {
  std::string taskId;
  int status = 0;
  int progress = 0;
  bool operator==(const DownloadTaskUpdate&) const = default;
};

// The name under which the home shell receives the downloader's messages, process-wide.
inline constexpr const char* downloaderPortName = "downloader_send_port";

// The sending side of a port: any thread may send; the message reaches the receiver on its own
// loop, and is dropped once the receiver or its loop has gone.
class SendPort {
 public:
  SendPort() = default;
  void send(DownloadTaskUpdate message) const;
  bool operator==(const SendPort& other) const { return receiver_.lock() == other.receiver_.lock(); }

 private:
  friend class ReceivePort;
  using Handler = std::function<void(const DownloadTaskUpdate&)>;
  SendPort(std::weak_ptr<engine::LoopInbox> inbox, std::weak_ptr<Handler> receiver)
      : inbox_(std::move(inbox)), receiver_(std::move(receiver)) {}
  std::weak_ptr<engine::LoopInbox> inbox_;
  std::weak_ptr<Handler> receiver_;
};

// The receiving side, owned on the UI thread: `onMessage` runs on the loop it was made on.
class ReceivePort {
 public:
  explicit ReceivePort(std::function<void(const DownloadTaskUpdate&)> onMessage);
  SendPort sendPort() const;

 private:
  std::shared_ptr<SendPort::Handler> handler_;
  std::weak_ptr<engine::LoopInbox> inbox_;
};

// The process-wide names of ports. Thread-safe.
namespace PortNameRegistry {
// False when the name is taken.
bool registerPortWithName(SendPort port, const std::string& name);
std::optional<SendPort> lookupPortByName(const std::string& name);
// False when the name was not mapped.
bool removePortNameMapping(const std::string& name);
}  // namespace PortNameRegistry

// The downloader's callback (runs on the downloader's own thread): hands the update to whoever
// holds the port name; with nobody holding it the update is dropped.
void downloadCallback(std::string taskId, int status, int progress);
// Registers downloadCallback with the installed background downloader.
void registerDownloadCallback();

// What the downloads feature offers the shell: the lists and progress bars it shows. Installed
// by that feature; without it the follow-up is skipped.
class DownloadLists {
 public:
  virtual ~DownloadLists() = default;
  // Rebuilds the downloaded videos and PDFs without their loading state.
  virtual void reloadDownloadedLists(engine::BuildContext& context) = 0;
  // Loads them again, showing their loading state.
  virtual void loadDownloadedLists(engine::BuildContext& context) = 0;
  virtual void updateDownloadProgress(engine::BuildContext& context, std::vector<platform::DownloadTask> tasks) = 0;
};
void installDownloadLists(std::shared_ptr<DownloadLists> lists);

// The shell's end of the port: takes the name over (from an older shell, if one holds it),
// marks finished tasks in the store and, 1500 ms after the last of a burst of messages, brings
// the lists up to date with that last message and the downloader's task list. Gives the name up when it goes.
class DownloadPortBinding {
 public:
  explicit DownloadPortBinding(engine::BuildContext& context);
  ~DownloadPortBinding();
  DownloadPortBinding(const DownloadPortBinding&) = delete;
  DownloadPortBinding& operator=(const DownloadPortBinding&) = delete;

  static constexpr engine::Duration followUpDelay = std::chrono::milliseconds(1500);

 private:
  void onMessage(const DownloadTaskUpdate& message);
  engine::Future<void> followUp(DownloadTaskUpdate message);

  engine::BuildContext& context_;
  Debouncer debouncer_{followUpDelay};
  ReceivePort port_;
  engine::Lifetime lifetime_;
};

}  // namespace app
