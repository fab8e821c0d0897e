/*
 * Keeps one queue per stream kind under a single mutex and condition variable. A push does not
 * wait for room; the demuxer limits itself through waitForRoom, while decoders block in pop.
 * Changes notify all waiters, because both sides sleep on the same condition with different
 * predicates.
 */
#include "host/player/packet_queues.h"

namespace host::player {

namespace {
// Enough for a second or so of every stream; bytes cap high-bitrate video.
constexpr std::size_t kEnoughPackets = 48;
constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

// Marks count as zero bytes, so they take a place in a queue but nothing of the byte limit.
std::size_t sizeOf(const QueueItem& item) {
  const auto* packet = std::get_if<QueuedPacket>(&item);
  return packet ? static_cast<std::size_t>(packet->packet->size) : 0;
}
}  // namespace

void PacketQueues::push(StreamKind kind, QueueItem item) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  bytes_ += sizeOf(item);
  queues_[index(kind)].push_back(std::move(item));
  changed_.notify_all();
}

std::optional<QueueItem> PacketQueues::pop(StreamKind kind) {
  std::unique_lock lock(mutex_);
  auto& queue = queues_[index(kind)];
  changed_.wait(lock, [&] { return closed_ || !queue.empty(); });
  // Checked before front(), because close has emptied the queue.
  if (closed_) return std::nullopt;
  QueueItem item = std::move(queue.front());
  queue.pop_front();
  bytes_ -= sizeOf(item);
  changed_.notify_all();
  return item;
}

void PacketQueues::clear() {
  std::lock_guard lock(mutex_);
  for (auto& queue : queues_) queue.clear();
  bytes_ = 0;
  changed_.notify_all();
}

void PacketQueues::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  for (auto& queue : queues_) queue.clear();
  bytes_ = 0;
  changed_.notify_all();
}

// Below the byte limit, 60 video and 10 audio items still leave room, so the shorter queue can
// fill up.
bool PacketQueues::fullLocked() const {
  if (bytes_ >= kMaxBytes) return true;
  for (std::size_t i = 0; i < queues_.size(); ++i) {
    if (enabled_[i] && queues_[i].size() < kEnoughPackets) return false;
  }
  return true;
}

void PacketQueues::waitLocked(std::unique_lock<std::mutex>& lock, bool roomWakes) {
  // The flag keeps a wake that came before the wait from being lost.
  changed_.wait(lock, [&] { return closed_ || woken_ || (roomWakes && !fullLocked()); });
  woken_ = false;
}

void PacketQueues::waitForRoom() {
  std::unique_lock lock(mutex_);
  waitLocked(lock, true);
}

void PacketQueues::waitForWake() {
  std::unique_lock lock(mutex_);
  waitLocked(lock, false);
}

void PacketQueues::wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  changed_.notify_all();
}

}  // namespace host::player
