#include "platform/prefs/prefs.h"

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

// Applies a write to an in-memory copy of the file.
void applyTo(std::unordered_map<std::string, PrefValue>& values, const Write& write) {
  struct Apply {
    std::unordered_map<std::string, PrefValue>& values;
    void operator()(const prefs_file::Put& put) const { values.insert_or_assign(put.key, put.value); }
    void operator()(const prefs_file::Erase& erase) const { values.erase(erase.key); }
    void operator()(const prefs_file::EraseAll&) const { values.clear(); }
    void operator()(const prefs_file::Barrier&) const {}
  };
  std::visit(Apply{values}, write);
}

// The same, taking over the written value: a committed text of megabytes is not copied again.
void applyTo(std::unordered_map<std::string, PrefValue>& values, Write&& write) {
  if (auto* put = std::get_if<prefs_file::Put>(&write)) {
    values.insert_or_assign(std::move(put->key), std::move(put->value));
    return;
  }
  applyTo(values, std::as_const(write));
}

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
  // Writes are the front's own, shared: a large value is not copied on the UI thread to be queued.
  using Job = std::variant<OpenJob, std::shared_ptr<const Write>>;

  std::shared_ptr<engine::LoopInbox> inbox;
  Prefs* front = nullptr;
  std::weak_ptr<void> frontAlive;

  std::mutex mutex;
  std::deque<Job> jobs;
  bool draining = false;

  std::unique_ptr<PrefsFile> file;  // touched only by the drain

  void enqueue(Job job) {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    if (draining) return;
    draining = true;
    engine::submitToWorker([self = shared_from_this()] { self->drain(); });
  }

  template <class F>
  void toFront(F deliver) {
    inbox->post([alive = frontAlive, front = front, deliver = std::move(deliver)]() mutable {
      if (alive.lock()) deliver(*front);
    });
  }

  void drain() {
    for (;;) {
      std::vector<Job> batch;
      {
        std::lock_guard lock(mutex);
        if (jobs.empty()) {
          draining = false;
          return;
        }
        // An open runs alone; writes are taken together up to the next open.
        if (std::holds_alternative<OpenJob>(jobs.front())) {
          batch.push_back(std::move(jobs.front()));
          jobs.pop_front();
        } else {
          while (!jobs.empty() && batch.size() < kMaxWritesPerCommit &&
                 std::holds_alternative<std::shared_ptr<const Write>>(jobs.front())) {
            batch.push_back(std::move(jobs.front()));
            jobs.pop_front();
          }
        }
      }
      if (auto* open = std::get_if<OpenJob>(&batch.front()))
        runOpen(*open);
      else
        runWrites(batch);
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
      std::unordered_map<std::string, PrefValue> values(std::make_move_iterator(rows.begin()),
                                                       std::make_move_iterator(rows.end()));
      toFront([values = std::move(values), damagedCopy](Prefs& prefs) mutable { prefs.opened(std::move(values), damagedCopy); });
    } catch (...) {
      file.reset();
      toFront([error = asPrefsError(std::current_exception())](Prefs& prefs) { prefs.openFailed(error); });
    }
  }

  void runWrites(std::vector<Job>& batch) {
    std::vector<Write> writes;
    writes.reserve(batch.size());
    for (const auto& job : batch) writes.push_back(*std::get<std::shared_ptr<const Write>>(job));
    // Let go before reporting, so the front takes the values over instead of copying them.
    batch.clear();
    std::vector<bool> results = file ? file->apply(writes) : std::vector<bool>(writes.size(), false);
    writes = {};
    toFront([results = std::move(results)](Prefs& prefs) { prefs.committed(results); });
  }
};

Prefs::Prefs() : backend_(std::make_shared<Backend>()) {
  backend_->inbox = engine::EventLoop::current().inbox();
  backend_->front = this;
  backend_->frontAlive = alive_;
}

Prefs::~Prefs() = default;

std::shared_ptr<Prefs> Prefs::open(std::function<std::filesystem::path()> locate, PrefsFile::Options options) {
  std::shared_ptr<Prefs> prefs(new Prefs());
  prefs->backend_->enqueue(OpenJob{std::move(locate), options});
  return prefs;
}

std::shared_ptr<Prefs> Prefs::open(std::filesystem::path file, PrefsFile::Options options) {
  return open([file = std::move(file)] { return file; }, options);
}

template <class T>
Future<T> Prefs::whenOpen(std::function<Future<T>()> operation) {
  switch (state_) {
    case State::open: return operation();
    case State::failed: return Future<T>::failed(error_);
    case State::opening: break;
  }
  Completer<T> completer;
  waitingForOpen_.push_back([this, operation = std::move(operation), completer] {
    if (state_ == State::failed)
      completer.completeError(error_);
    else
      forward(operation(), completer);
  });
  return completer.future();
}

void Prefs::opened(std::unordered_map<std::string, PrefValue> values, std::optional<std::filesystem::path> damagedCopy) {
  committed_ = values;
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
  bool anyFailed = false;
  std::vector<std::pair<std::function<void(bool)>, bool>> answers;
  for (bool ok : results) {
    if (uncommitted_.empty()) break;
    Uncommitted write = std::move(uncommitted_.front());
    uncommitted_.pop_front();
    if (ok && write.write.use_count() == 1)
      applyTo(committed_, std::move(*write.write));
    else if (ok)
      applyTo(committed_, *write.write);
    else
      anyFailed = true;
    if (write.done) answers.emplace_back(std::move(write.done), ok);
  }
  // A failed write must not read back as stored: the copy becomes the file's values again, with
  // the writes still on their way on top.
  if (anyFailed) {
    values_ = committed_;
    for (const auto& pending : uncommitted_) applyTo(values_, *pending.write);
  }
  for (auto& [done, ok] : answers) done(ok);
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

Future<bool> Prefs::write(Write write, WriteCompletion completion) {
  return whenOpen<bool>([this, write = std::move(write), completion]() mutable {
    auto shared = std::make_shared<Write>(std::move(write));
    applyTo(values_, *shared);
    backend_->enqueue(std::shared_ptr<const Write>(shared));
    if (completion == WriteCompletion::held) {
      uncommitted_.push_back({std::move(shared), nullptr});
      return Future<bool>::ready(true);
    }
    Completer<bool> done;
    uncommitted_.push_back({std::move(shared), [done](bool ok) { done.complete(ok); }});
    return done.future();
  });
}

Future<bool> Prefs::set(std::string key, PrefValue value, WriteCompletion completion) {
  return write(prefs_file::Put{std::move(key), std::move(value)}, completion);
}

Future<bool> Prefs::remove(std::string key, WriteCompletion completion) {
  return write(prefs_file::Erase{std::move(key)}, completion);
}

Future<bool> Prefs::clear(WriteCompletion completion) { return write(prefs_file::EraseAll{}, completion); }

Future<void> Prefs::flush() {
  return whenOpen<void>([this] {
    Completer<void> done;
    auto barrier = std::make_shared<Write>(prefs_file::Barrier{});
    uncommitted_.push_back({barrier, [done](bool) { done.complete(); }});
    backend_->enqueue(std::shared_ptr<const Write>(std::move(barrier)));
    return done.future();
  });
}

}  // namespace platform
