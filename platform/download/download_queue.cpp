/*
 * Runs downloads on one background thread that drives libcurl's multi interface. Public calls
 * become commands which ask() queues for that thread, and their results come back through the
 * caller's event loop. Each pass of the thread runs the commands, starts tasks that are due, moves
 * the transfers on, concludes finished attempts and reports progress. Status and progress go to
 * the task store, from which the next start picks up unfinished tasks. The mutex covers just the
 * command queue, the stop flag and the callback; the entries belong to the thread once it runs.
 */
#include "platform/download/download_queue.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "platform/download/finished_file.h"
#include "platform/http/lazy_curl.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a running transfer reports its bytes and rate.
constexpr milliseconds kReportInterval{250};
// As many hops as browsers commonly allow before calling it a loop.
constexpr int kMaxRedirects = 5;

// Joins several lambdas into one visitor, so that std::visit picks the one for the outcome at
// hand. An outcome type without a lambda does not compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Two 64-bit random numbers, each written as 16 hex digits from the lowest four bits up, make an
// id of 32 characters. The generator is shared by all callers, hence the mutex.
std::string newTaskId() {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 2; ++i) {
    std::uint64_t bits = random();
    for (int j = 0; j < 16; ++j, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// An unknown or zero total counts as 0 percent. The result is rounded down, so 999 of 1000 bytes
// is 99, and clamped in case more bytes arrive than were announced.
int percentOf(std::int64_t bytes, std::optional<std::int64_t> total) {
  if (!total || *total <= 0) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(bytes * 100 / *total, 0, 100));
}

bool isActiveStatus(DownloadTaskStatus status) {
  return status == DownloadTaskStatus::enqueued || status == DownloadTaskStatus::running;
}

}  // namespace

// What lives on the UI side: the progress stream and where to post to it.
struct DownloadQueue::Listeners {
  engine::StreamController<DownloadProgress> progress = engine::StreamController<DownloadProgress>::broadcast();
};

struct DownloadQueue::Core {
  using Command = std::function<void(Core&)>;

  struct Entry {
    StoredTask stored;
    // Set only while an attempt is under way; activeCount() counts the used slots by it.
    std::unique_ptr<Transfer> transfer;
    int failures = 0;  // attempts in a row that brought nothing
    // Earliest time for the next attempt. The default is the clock's epoch, so a new task is due
    // at once.
    Clock::time_point notBefore{};
    // Time and byte count of the previous report; the rate is worked out from the difference.
    Clock::time_point lastReport{};
    std::int64_t lastBytes = 0;
    std::int64_t bytes = 0;
    // Where a redirect led, for the attempts of this run; a new run asks the task's own address.
    std::optional<TransferTarget> target;
    int redirects = 0;
  };

  DownloadTuning tuning;
  TaskStore store;
  std::shared_ptr<engine::LoopInbox> inbox;
  std::weak_ptr<Listeners> listeners;

  std::mutex mutex;
  std::deque<Command> commands;  // guarded by mutex
  bool stopping = false;         // guarded by mutex
  Callback callback;             // guarded by mutex

  // While the thread runs, other threads may use this for curl_multi_wakeup only.
  CURLM* multi = nullptr;
  std::map<std::string, Entry> entries;  // thread only
  std::deque<std::string> waiting;       // thread only: tasks due to start, in order
  std::thread thread;

  Core(DownloadQueueOptions options, std::shared_ptr<engine::LoopInbox> loopInbox, std::weak_ptr<Listeners> ui)
      : tuning(options.tuning), store(options.store), inbox(std::move(loopInbox)), listeners(std::move(ui)) {
    lazy_curl::curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = lazy_curl::curl_multi_init();
    // What was under way when the program last stopped goes on.
    for (auto& stored : store.all()) {
      // Copied first, because `stored` is moved from before the id is needed again.
      const std::string id = stored.task.taskId;
      const bool resume = isActiveStatus(stored.task.status);
      Entry entry{.stored = std::move(stored)};
      if (resume) {
        std::error_code ignored;
        // Without a partial file this sets the error code, and the count starts from 0.
        entry.bytes = static_cast<std::int64_t>(std::filesystem::file_size(partialPathOf(entry.stored.task), ignored));
        if (ignored) entry.bytes = 0;
        // A task stored as running has no transfer in this process yet, so it queues like the
        // others.
        entry.stored.task.status = DownloadTaskStatus::enqueued;
        store.update(entry.stored);
        waiting.push_back(id);
      }
      entries.emplace(id, std::move(entry));
    }
    // Started last: the entries above are filled without a lock, and run() uses the members set up
    // before it.
    thread = std::thread([this] { run(); });
  }

  // The thread is joined before the entries are touched, so no lock is needed for them. Each
  // handle has to leave the multi handle before that is cleaned up. Stored statuses stay as they
  // are, which is how the next start knows what to go on with.
  ~Core() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    lazy_curl::curl_multi_wakeup(multi);
    thread.join();
    for (auto& [id, entry] : entries) abort(entry);
    lazy_curl::curl_multi_cleanup(multi);
  }

  void submit(Command command) {
    {
      std::lock_guard lock(mutex);
      commands.push_back(std::move(command));
    }
    // Ends the thread's poll early; otherwise the command could wait up to a report interval.
    lazy_curl::curl_multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::deque<Command> incoming;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        // The commands are taken out and run without the lock, because they reach tell(), which
        // locks the same mutex.
        incoming.swap(commands);
      }
      for (auto& command : incoming) command(*this);
      startWaiting();
      int running = 0;
      lazy_curl::curl_multi_perform(multi, &running);
      collectFinished();
      report(Clock::now(), false);
      lazy_curl::curl_multi_poll(multi, nullptr, 0, static_cast<int>(waitFor().count()), nullptr);
    }
  }

  // Sleeps no longer than a report interval, or less when a retry is due sooner: one due in 40 ms
  // gives 40. A remainder under a millisecond is cut to 0 and an overdue one is negative, so both
  // are raised to 1.
  milliseconds waitFor() const {
    milliseconds wait = kReportInterval;
    const auto now = Clock::now();
    for (const auto& id : waiting) {
      const auto due = std::chrono::duration_cast<milliseconds>(entries.at(id).notBefore - now);
      wait = std::min(wait, std::max(due, milliseconds(1)));
    }
    return wait;
  }

  int activeCount() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.second.transfer != nullptr; }));
  }

  // Fills the free slots in queue order. A task whose retry time has not come keeps its place and
  // lets later ones pass.
  void startWaiting() {
    const auto now = Clock::now();
    for (auto it = waiting.begin(); it != waiting.end() && activeCount() < tuning.parallel;) {
      Entry& entry = entries.at(*it);
      if (entry.notBefore > now) {
        ++it;
        continue;
      }
      it = waiting.erase(it);
      start(entry);
    }
  }

  void start(Entry& entry) {
    entry.transfer = std::make_unique<Transfer>(entry.stored, tuning, entry.target);
    // An outcome here means the attempt ended before any transfer was needed, so its handle never
    // joins the multi handle.
    if (auto outcome = entry.transfer->begin()) {
      conclude(entry, std::move(*outcome));
      return;
    }
    lazy_curl::curl_multi_add_handle(multi, entry.transfer->handle());
    entry.bytes = entry.transfer->bytesHeld();
    // Bytes kept from an earlier attempt are the baseline, so that they don't count towards the
    // first rate.
    entry.lastBytes = entry.bytes;
    entry.lastReport = Clock::now();
    setStatus(entry, DownloadTaskStatus::running);
  }

  // Drops the attempt without changing the task's status; callers set that themselves. The handle
  // must leave the multi handle before the transfer that owns it goes away.
  void abort(Entry& entry) {
    if (!entry.transfer) return;
    lazy_curl::curl_multi_remove_handle(multi, entry.transfer->handle());
    entry.transfer.reset();
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* message = lazy_curl::curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      lazy_curl::curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
      // Copied now, because the message is no longer valid once its handle is removed below.
      const int code = message->data.result;
      // The pointer is matched against the entries before it is used, so a transfer no entry holds
      // is passed over.
      auto found = std::find_if(entries.begin(), entries.end(), [raw](const auto& e) { return e.second.transfer.get() == raw; });
      if (found == entries.end()) continue;
      Entry& entry = found->second;
      lazy_curl::curl_multi_remove_handle(multi, raw->handle());
      conclude(entry, raw->finish(code));
    }
  }

  // The end of an attempt: the file moves into place, or the task waits for another attempt,
  // or it fails.
  void conclude(Entry& entry, AttemptOutcome outcome) {
    // Everything needed from the transfer is read before the reset below, after which this
    // reference is dead.
    Transfer& transfer = *entry.transfer;
    entry.bytes = transfer.bytesHeld();
    takeWhatVouches(entry);
    const bool madeProgress = transfer.bytesThisAttempt() > 0;
    const std::optional<std::int64_t> total = transfer.total() ? transfer.total() : entry.stored.totalBytes;
    entry.transfer.reset();
    std::error_code ignored;
    std::visit(Overloaded{
                   [&](const AttemptDone&) {
                     if (auto error = moveIntoPlace(entry.stored, total)) {
                       fail(entry, *error);
                       return;
                     }
                     entry.target.reset();
                     entry.redirects = 0;
                     entry.stored.task.progress = 100;
                     setStatus(entry, DownloadTaskStatus::complete);
                   },
                   [&](const AttemptRetry& retry) {
                     // An attempt that brought bytes starts the count afresh, at 1 after the
                     // increment. With a limit of 3, the task fails on the third barren attempt in
                     // a row.
                     if (madeProgress) entry.failures = 0;
                     if (++entry.failures >= tuning.attempts) {
                       // The partial file stays, so that a later resume goes on from it.
                       entry.stored.task.error = retry.error;
                       setStatus(entry, DownloadTaskStatus::failed);
                       return;
                     }
                     // The delay doubles with each failure: from 1 s it goes 1, 2, 4, 8 s until
                     // maxRetryDelay caps it. The exponent stops at 16 to keep the shift in range.
                     auto delay = tuning.firstRetryDelay * (1 << std::min(entry.failures - 1, 16));
                     entry.notBefore = Clock::now() + std::min<milliseconds>(delay, tuning.maxRetryDelay);
                     waiting.push_back(entry.stored.task.taskId);
                     persist(entry);
                   },
                   [&](const AttemptFailed& failed) { fail(entry, failed.error); },
                   [&](const AttemptRestart&) {
                     // The bytes held can't be continued, so file and validator go together and
                     // the next attempt begins at zero. It counts as a failure even if bytes
                     // arrived, which stops a task from restarting for ever.
                     std::filesystem::remove(partialPathOf(entry.stored.task), ignored);
                     entry.stored.validator.clear();
                     entry.bytes = 0;
                     if (++entry.failures >= tuning.attempts) {
                       fail(entry, download_text::damaged(entry.stored.task.filename));
                       return;
                     }
                     entry.notBefore = Clock::now();
                     waiting.push_back(entry.stored.task.taskId);
                   },
                   [&](const AttemptRedirect& redirect) {
                     // Five redirects are followed and the sixth fails the task.
                     if (++entry.redirects > kMaxRedirects) {
                       fail(entry, download_text::redirectRefused(entry.stored.task.filename));
                       return;
                     }
                     entry.target = redirect.next;
                     entry.notBefore = Clock::now();
                     // At the front, so that a redirected task goes on ahead of those that have
                     // not started. No failure is counted.
                     waiting.push_front(entry.stored.task.taskId);
                   },
               },
               outcome);
  }

  // A failure that another attempt would not mend: the partial file goes with it.
  void fail(Entry& entry, const std::string& error) {
    entry.target.reset();
    entry.redirects = 0;
    std::error_code ignored;
    std::filesystem::remove(partialPathOf(entry.stored.task), ignored);
    entry.bytes = 0;
    entry.stored.task.error = error;
    setStatus(entry, DownloadTaskStatus::failed);
  }

  void persist(Entry& entry) {
    try {
      store.update(entry.stored);
    } catch (const DownloadStoreError&) {
      // The transfer goes on; at worst the next start resumes from an older state.
    }
  }

  // Any status but failed clears the error, so callers set the error text before they call this.
  // The store is written before anyone is told, so a listener that then loads the tasks normally
  // finds the new status.
  void setStatus(Entry& entry, DownloadTaskStatus status) {
    DownloadTask& task = entry.stored.task;
    if (status != DownloadTaskStatus::failed) task.error.clear();
    task.status = status;
    if (status == DownloadTaskStatus::canceled) task.progress = 0;
    persist(entry);
    tell(entry, 0);
  }

  // Tells the callback and the progress stream where a task stands.
  void tell(const Entry& entry, double rate) {
    const DownloadTask& task = entry.stored.task;
    Callback call;
    {
      // The callback is copied and called outside the lock, so it may register another one without
      // a deadlock. It runs on the download thread, unlike the progress stream.
      std::lock_guard lock(mutex);
      call = callback;
    }
    if (call) call(task.taskId, static_cast<int>(task.status), task.progress);
    DownloadProgress event{.taskId = task.taskId,
                           .status = task.status,
                           .bytes = entry.bytes,
                           .total = entry.stored.totalBytes,
                           .bytesPerSecond = rate,
                           .error = task.error};
    // The weak pointer lets an event that arrives after the queue is gone fall away.
    inbox->post([weak = listeners, event = std::move(event)] {
      if (auto ui = weak.lock()) ui->progress.add(event);
    });
  }

  // The validator and size of the bytes the partial file holds, from the running transfer; true
  // when they changed.
  static bool takeWhatVouches(Entry& entry) {
    const Transfer& transfer = *entry.transfer;
    bool changed = false;
    if (auto validator = transfer.validator(); validator && *validator != entry.stored.validator) {
      entry.stored.validator = std::move(*validator);
      changed = true;
    }
    // A transfer that doesn't know its total leaves the earlier one in place.
    if (transfer.total() && transfer.total() != entry.stored.totalBytes) {
      entry.stored.totalBytes = transfer.total();
      changed = true;
    }
    return changed;
  }

  void report(Clock::time_point now, bool force) {
    for (auto& [id, entry] : entries) {
      if (!entry.transfer) continue;
      // Saved as soon as the body begins, before any report: a program killed after this goes
      // on only from bytes the saved validator vouches for.
      if (takeWhatVouches(entry)) persist(entry);
      if (!force && now - entry.lastReport < kReportInterval) continue;
      const Transfer& transfer = *entry.transfer;
      entry.bytes = transfer.bytesHeld();
      const double seconds = std::chrono::duration<double>(now - entry.lastReport).count();
      // 500,000 new bytes in 0.25 s make 2,000,000 bytes per second.
      const double rate = seconds > 0 ? static_cast<double>(entry.bytes - entry.lastBytes) / seconds : 0;
      entry.lastBytes = entry.bytes;
      entry.lastReport = now;
      const int percent = percentOf(entry.bytes, entry.stored.totalBytes);
      // Saved only when the whole percentage changes, which spares the store a write on every
      // report.
      if (percent != entry.stored.task.progress) {
        entry.stored.task.progress = percent;
        persist(entry);
      }
      tell(entry, rate);
    }
  }

  // The pointer stays valid while other tasks are added or removed, until this task's own entry is
  // erased.
  Entry* find(const std::string& taskId) {
    auto found = entries.find(taskId);
    return found == entries.end() ? nullptr : &found->second;
  }

  void unqueue(const std::string& taskId) { std::erase(waiting, taskId); }

  // ---- commands

  std::string add(StoredTask stored) {
    const std::string id = stored.task.taskId;
    // Stored first: if this throws, nothing has been queued and the error reaches the caller's
    // future.
    store.insert(stored);
    Entry entry{.stored = std::move(stored)};
    auto [it, added] = entries.emplace(id, std::move(entry));
    waiting.push_back(id);
    tell(it->second, 0);
    return id;
  }

  void pause(const std::string& taskId) {
    Entry* entry = find(taskId);
    if (!entry || !isActiveStatus(entry->stored.task.status)) return;
    // The byte count and validator live in the transfer, so they are taken before abort() destroys
    // it; setStatus() then saves the validator for the resume.
    if (entry->transfer) {
      entry->bytes = entry->transfer->bytesHeld();
      takeWhatVouches(*entry);
    }
    abort(*entry);
    unqueue(taskId);
    setStatus(*entry, DownloadTaskStatus::paused);
  }

  void resume(const std::string& taskId) {
    Entry* entry = find(taskId);
    if (!entry) return;
    const auto status = entry->stored.task.status;
    // Only paused and failed tasks can be resumed. The failure count starts again, giving the task
    // its full number of attempts.
    if (status != DownloadTaskStatus::paused && status != DownloadTaskStatus::failed) return;
    entry->failures = 0;
    entry->notBefore = Clock::now();
    waiting.push_back(taskId);
    setStatus(*entry, DownloadTaskStatus::enqueued);
  }

  void cancel(const std::string& taskId) {
    Entry* entry = find(taskId);
    // A complete task keeps its file and status. Any other loses its partial file but stays in the
    // store as canceled, whereas remove() deletes the record too.
    if (!entry || entry->stored.task.status == DownloadTaskStatus::complete) return;
    abort(*entry);
    unqueue(taskId);
    std::error_code ignored;
    std::filesystem::remove(partialPathOf(entry->stored.task), ignored);
    entry->bytes = 0;
    setStatus(*entry, DownloadTaskStatus::canceled);
  }

  void remove(const std::string& taskId, bool deleteContent) {
    Entry* entry = find(taskId);
    if (!entry) return;
    // The transfer ends before its partial file is deleted, and the entry is erased last because
    // the paths are read from it.
    abort(*entry);
    unqueue(taskId);
    std::error_code ignored;
    std::filesystem::remove(partialPathOf(entry->stored.task), ignored);
    if (deleteContent) std::filesystem::remove(entry->stored.task.target(), ignored);
    store.erase(taskId);
    entries.erase(taskId);
  }
};

// Must be built on the thread whose event loop is to deliver the progress events, as that loop's
// inbox goes to Core.
DownloadQueue::DownloadQueue(DownloadQueueOptions options)
    : listeners_(std::make_shared<Listeners>()),
      core_(std::make_unique<Core>(std::move(options), engine::EventLoop::current().inbox(), listeners_)) {}

DownloadQueue::~DownloadQueue() = default;

// Runs `work` on the download thread and completes the future on the loop of the thread that
// asked. An exception from `work` is caught there and carried back as the future's error, so it
// never ends the download thread. Commands run in the order they were submitted.
template <class R, class F>
engine::Future<R> DownloadQueue::ask(F work) {
  engine::Completer<R> done;
  auto inbox = engine::EventLoop::current().inbox();
  core_->submit([work = std::move(work), done, inbox](Core& core) mutable {
    std::exception_ptr error;
    std::optional<engine::detail::Stored<R>> value;
    try {
      if constexpr (std::is_void_v<R>) {
        work(core);
        value.emplace();
      } else {
        value.emplace(work(core));
      }
    } catch (...) {
      error = std::current_exception();
    }
    inbox->post([done = std::move(done), value = std::move(value), error]() mutable {
      if (error)
        done.completeError(error);
      else
        done.complete(std::move(*value));
    });
  });
  return done.future();
}

bool DownloadQueue::acceptable(const DownloadRequest& request) {
  if (!startsWithNoCase(request.url, "http://") && !startsWithNoCase(request.url, "https://")) return false;
  // A plain name: anything else could put the file outside its folder.
  const std::string& name = request.fileName;
  // A slash or ".." could lead out of savedDir, and a NUL would cut the name short when the system
  // reads the path.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
    return false;
  return !request.savedDir.empty();
}

engine::Future<std::optional<std::string>> DownloadQueue::enqueue(DownloadRequest request) {
  // A refused request gives an empty result at once and never reaches the download thread.
  if (!acceptable(request)) return engine::Future<std::optional<std::string>>::ready(std::nullopt);
  StoredTask stored;
  stored.task = DownloadTask{
      .taskId = newTaskId(),
      .status = DownloadTaskStatus::enqueued,
      .progress = 0,
      .url = request.url,
      .filename = request.fileName,
      .savedDir = request.savedDir.string(),
      .timeCreated = std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count(),
      .showNotification = request.showNotification,
      .openFileFromNotification = request.openFileFromNotification,
  };
  stored.headers = std::move(request.headers);
  stored.expectedSize = request.expectedSize;
  stored.sha256 = std::move(request.sha256);
  return ask<std::optional<std::string>>([stored = std::move(stored)](Core& core) -> std::optional<std::string> { return core.add(stored); });
}

engine::Future<std::vector<DownloadTask>> DownloadQueue::loadTasks() {
  return ask<std::vector<DownloadTask>>([](Core& core) {
    std::vector<DownloadTask> tasks;
    // Read from the store, not from the live entries, so progress is as of the last save.
    for (auto& stored : core.store.all()) tasks.push_back(std::move(stored.task));
    return tasks;
  });
}

engine::Future<std::vector<DownloadTask>> DownloadQueue::loadTasksWithRawQuery(std::string query) {
  return ask<std::vector<DownloadTask>>([query = std::move(query)](Core& core) { return core.store.query(query); });
}

engine::Future<void> DownloadQueue::pause(std::string taskId) {
  return ask<void>([taskId = std::move(taskId)](Core& core) { core.pause(taskId); });
}

engine::Future<void> DownloadQueue::resume(std::string taskId) {
  return ask<void>([taskId = std::move(taskId)](Core& core) { core.resume(taskId); });
}

engine::Future<void> DownloadQueue::cancel(std::string taskId) {
  return ask<void>([taskId = std::move(taskId)](Core& core) { core.cancel(taskId); });
}

engine::Future<void> DownloadQueue::remove(std::string taskId, bool shouldDeleteContent) {
  return ask<void>([taskId = std::move(taskId), shouldDeleteContent](Core& core) { core.remove(taskId, shouldDeleteContent); });
}

// Takes effect from the next report on, without passing through the command queue.
void DownloadQueue::registerCallback(Callback callback) {
  std::lock_guard lock(core_->mutex);
  core_->callback = std::move(callback);
}

engine::Stream<DownloadProgress> DownloadQueue::progress() { return listeners_->progress.stream(); }

}  // namespace platform
