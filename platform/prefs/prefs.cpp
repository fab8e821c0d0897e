#include "platform/prefs/prefs.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/worker_pool.h"

namespace platform {

using engine::Completer;
using engine::Future;
using prefs_file::PrefsFile;
using prefs_file::Write;

namespace {

// Enough to make a burst of writes cheap, small enough that one commit stays short.
constexpr std::size_t kMaxWritesPerCommit = 512;

struct OpenJob {
  std::function<std::filesystem::path()> locate;
  PrefsFile::Options options;
};

// "preferences.sqlite3.damaged-20261215-152000" beside the file; its journal files go along.
std::filesystem::path setAside(const std::filesystem::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path aside = file.string() + ".damaged-" + stamp;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(file, aside);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code missing;
    std::filesystem::rename(file.string() + suffix, aside.string() + suffix, missing);
  }
  return aside;
}

template <class T>
void forward(Future<T> from, Completer<T> to) {
  auto onError = [to](std::exception_ptr error) { to.completeError(error); };
  if constexpr (std::is_void_v<T>)
    from.then([to] { to.complete(); }, onError);
  else
    from.then([to](T value) { to.complete(std::move(value)); }, onError);
}

std::exception_ptr asPrefsError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const PrefsError&) {
    return error;
  } catch (const std::exception& e) {
    return std::make_exception_ptr(PrefsError(std::string("cannot open the preferences store: ") + e.what()));
  } catch (...) {
    return std::make_exception_ptr(PrefsError("cannot open the preferences store"));
  }
}

}  // namespace

// The worker side: one queue of jobs, drained by one pool thread at a time so that the file sees
// the writes in issue order. Results go back to the owning loop as posted tasks.
struct Prefs::Backend : std::enable_shared_from_this<Backend> {
  // Writes are the front's own, read in place: a large value is copied only into the file. The
  // front lets go of a write only once its commit is reported, and leaves the writes still on
  // their way here when it goes first (see orphans).
  using Job = std::variant<OpenJob, const Write*>;

  std::shared_ptr<engine::LoopInbox> inbox;
  Prefs* front = nullptr;
  std::weak_ptr<void> frontAlive;

  std::mutex mutex;
  std::deque<Job> jobs;
  bool draining = false;

  std::unique_ptr<PrefsFile> file;  // touched only by the drain
  std::deque<std::shared_ptr<PendingWrite>> orphans;  // a gone front's writes, kept for the drain

  void enqueue(Job job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
      if (std::exchange(draining, true)) return;
    }
    // Woken outside the lock: a worker that starts at once must not find it still held.
    engine::submitToWorker([self = shared_from_this()] { self->drain(); });
  }

  template <class F>
  void toFront(F deliver) {
    inbox->post([alive = frontAlive, front = front, deliver = std::move(deliver)]() mutable {
      if (alive.lock()) deliver(*front);
    });
  }

  void drain() {
    std::vector<const Write*> writes;
    for (;;) {
      std::optional<OpenJob> open;
      writes.clear();
      {
        std::lock_guard lock(mutex);
        if (jobs.empty()) {
          draining = false;
          return;
        }
        // An open runs alone; writes are taken together up to the next open.
        if (auto* job = std::get_if<OpenJob>(&jobs.front())) {
          open = std::move(*job);
          jobs.pop_front();
        } else {
          while (!jobs.empty() && writes.size() < kMaxWritesPerCommit && std::holds_alternative<const Write*>(jobs.front())) {
            writes.push_back(std::get<const Write*>(jobs.front()));
            jobs.pop_front();
          }
        }
      }
      if (open)
        runOpen(*open);
      else
        runWrites(writes);
    }
  }

  std::map<std::string, PrefValue> load(const std::filesystem::path& path, const PrefsFile::Options& options) {
    file = std::make_unique<PrefsFile>(path, options);
    return file->loadAll();
  }

  void runOpen(const OpenJob& job) {
    try {
      const std::filesystem::path path = job.locate();
      std::optional<std::filesystem::path> damagedCopy;
      std::map<std::string, PrefValue> rows;
      try {
        rows = load(path, job.options);
      } catch (const PrefsDamaged&) {
        // Kept for whoever can mend it; the app goes on with an empty store.
        file.reset();
        damagedCopy = setAside(path);
        rows = load(path, job.options);
      }
      PrefValues values(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
      toFront([values = std::move(values), damagedCopy](Prefs& prefs) mutable { prefs.opened(std::move(values), damagedCopy); });
    } catch (...) {
      file.reset();
      toFront([error = asPrefsError(std::current_exception())](Prefs& prefs) { prefs.openFailed(error); });
    }
  }

  void runWrites(const std::vector<const Write*>& writes) {
    std::vector<bool> results = file ? file->apply(writes) : std::vector<bool>(writes.size(), false);
    toFront([results = std::move(results)](Prefs& prefs) { prefs.committed(results); });
  }
};

Prefs::Prefs() : backend_(std::make_shared<Backend>()) {
  backend_->inbox = engine::EventLoop::current().inbox();
  backend_->front = this;
  backend_->frontAlive = alive_;
}

// Writes still on their way are committed all the same; only their callers hear nothing more.
Prefs::~Prefs() {
  for (auto& pending : uncommitted_) pending->abandon();
  std::lock_guard lock(backend_->mutex);
  backend_->orphans = std::move(uncommitted_);
}

std::shared_ptr<Prefs> Prefs::open(std::function<std::filesystem::path()> locate, PrefsFile::Options options) {
  std::shared_ptr<Prefs> prefs(new Prefs());
  prefs->backend_->enqueue(OpenJob{std::move(locate), options});
  return prefs;
}

std::shared_ptr<Prefs> Prefs::open(std::filesystem::path file, PrefsFile::Options options) {
  return open([file = std::move(file)] { return file; }, options);
}

template <class T, class Operation>
Future<T> Prefs::whenOpen(Operation operation) {
  switch (state_) {
    case State::open: return operation();
    case State::failed: return Future<T>::failed(error_);
    case State::opening: break;
  }
  Completer<T> completer;
  waitingForOpen_.push_back([this, operation = std::move(operation), completer]() mutable {
    if (state_ == State::failed)
      completer.completeError(error_);
    else
      forward(operation(), completer);
  });
  return completer.future();
}

void Prefs::opened(PrefValues values, std::optional<std::filesystem::path> damagedCopy) {
  values_ = std::move(values);
  damagedCopy_ = std::move(damagedCopy);
  state_ = State::open;
  auto waiting = std::exchange(waitingForOpen_, {});
  for (auto& operation : waiting) operation();
}

void Prefs::openFailed(std::exception_ptr error) {
  error_ = std::move(error);
  state_ = State::failed;
  auto waiting = std::exchange(waitingForOpen_, {});
  for (auto& operation : waiting) operation();
}

void Prefs::committed(const std::vector<bool>& results) {
  const std::size_t count = std::min(results.size(), uncommitted_.size());
  // A failed write must not read back as stored: the copy goes back to the file's values, every
  // write on its way taken back newest first, and gets again those that did commit and those
  // still on their way.
  const auto answered = results.begin() + static_cast<std::ptrdiff_t>(count);
  if (std::find(results.begin(), answered, false) != answered) {
    for (auto pending = uncommitted_.rbegin(); pending != uncommitted_.rend(); ++pending) (*pending)->takeBack(values_);
    for (std::size_t i = 0; i < uncommitted_.size(); ++i) {
      uncommitted_[i]->applyTo(values_);
      if (i < count && !results[i]) uncommitted_[i]->takeBack(values_);
    }
  }
  // Completing a future runs nobody's code here (waiters run from the loop), so each is answered
  // as it leaves the queue.
  for (std::size_t i = 0; i < count; ++i) {
    auto pending = std::move(uncommitted_.front());
    uncommitted_.pop_front();
    pending->answer(results[i]);
  }
}

Future<void> Prefs::ready() {
  return whenOpen<void>([] { return Future<void>::ready(); });
}

const PrefValue* Prefs::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

Future<std::optional<PrefValue>> Prefs::get(std::string key) {
  return whenOpen<std::optional<PrefValue>>([this, key = std::move(key)] {
    const PrefValue* value = find(key);
    return Future<std::optional<PrefValue>>::ready(value ? std::optional<PrefValue>(*value) : std::nullopt);
  });
}

template <class T>
Future<std::optional<T>> Prefs::getAs(std::string key) {
  return whenOpen<std::optional<T>>([this, key = std::move(key)] {
    const PrefValue* value = find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return Future<std::optional<T>>::ready(typed ? std::optional<T>(*typed) : std::nullopt);
  });
}

Future<std::optional<std::string>> Prefs::getText(std::string key) { return getAs<std::string>(std::move(key)); }
Future<std::optional<std::int64_t>> Prefs::getInt(std::string key) { return getAs<std::int64_t>(std::move(key)); }
Future<std::optional<double>> Prefs::getDouble(std::string key) { return getAs<double>(std::move(key)); }
Future<std::optional<bool>> Prefs::getBool(std::string key) { return getAs<bool>(std::move(key)); }
Future<std::optional<TextList>> Prefs::getTextList(std::string key) { return getAs<TextList>(std::move(key)); }

Future<bool> Prefs::contains(std::string key) {
  return whenOpen<bool>([this, key = std::move(key)] { return Future<bool>::ready(find(key) != nullptr); });
}

Future<bool> Prefs::write(std::shared_ptr<PendingWrite> pending, WriteCompletion completion) {
  return whenOpen<bool>([this, pending = std::move(pending), completion]() mutable {
    pending->applyTo(values_);
    auto future = completion == WriteCompletion::held ? Future<bool>::ready(true) : PendingWrite::futureOf<bool>(pending);
    handOver(std::move(pending));
    return future;
  });
}

void Prefs::handOver(std::shared_ptr<PendingWrite> pending) {
  backend_->enqueue(&pending->write);
  uncommitted_.push_back(std::move(pending));
}

Future<bool> Prefs::set(std::string key, PrefValue value, WriteCompletion completion) {
  return write(std::make_shared<PendingWrite>(prefs_file::Put{std::move(key), std::move(value)}), completion);
}

Future<bool> Prefs::remove(std::string key, WriteCompletion completion) {
  return write(std::make_shared<PendingWrite>(prefs_file::Erase{std::move(key)}), completion);
}

Future<bool> Prefs::clear(WriteCompletion completion) {
  return write(std::make_shared<PendingWrite>(prefs_file::EraseAll{}), completion);
}

Future<void> Prefs::flush() {
  return whenOpen<void>([this] {
    auto barrier = std::make_shared<PendingWrite>(prefs_file::Barrier{});
    auto future = PendingWrite::futureOf<void>(barrier);
    handOver(std::move(barrier));
    return future;
  });
}

}  // namespace platform
