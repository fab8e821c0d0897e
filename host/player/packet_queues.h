#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>

#include "host/player/ffmpeg_util.h"

namespace host::player {

enum class StreamKind { video = 0, audio = 1 };

// Starts a run of packets: after opening (serial 0) and after each seek. Frames before
// `dropBefore` are decoded but not shown (accurate seeking).
struct FlushMark {
  std::uint64_t serial = 0;
  double dropBefore = 0;
  bool accurate = false;
};
struct EndMark {
  std::uint64_t serial = 0;
};
struct QueuedPacket {
  std::uint64_t serial = 0;
  PacketPtr packet;
};
using QueueItem = std::variant<QueuedPacket, FlushMark, EndMark>;

// The demuxer's output: one queue per stream, bounded together so that reading stops once
// every stream has enough ahead. The demuxer also sleeps here until it is woken for a command.
class PacketQueues {
 public:
  void enable(StreamKind kind) { enabled_[index(kind)] = true; }
  bool enabled(StreamKind kind) const { return enabled_[index(kind)]; }

  void push(StreamKind kind, QueueItem item);
  // Blocks until an item arrives; empty once closed.
  std::optional<QueueItem> pop(StreamKind kind);
  void clear();
  void close();

  // Demuxer side: `waitForRoom` returns when there is room, `waitForWake` only when woken; both
  // also return when woken or closed, consuming the wake-up.
  void waitForRoom();
  void waitForWake();
  void wake();

 private:
  static std::size_t index(StreamKind kind) { return static_cast<std::size_t>(kind); }
  bool fullLocked() const;
  void waitLocked(std::unique_lock<std::mutex>& lock, bool roomWakes);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::array<std::deque<QueueItem>, 2> queues_;
  std::array<bool, 2> enabled_{};
  std::size_t bytes_ = 0;
  bool closed_ = false;
  bool woken_ = false;
};

}  // namespace host::player
