/*
 * Keeps a chain of turns per key: enter() makes each new turn wait on the key's current tail and
 * then become the tail itself.
 */
#include "app/storage/keyed_serializer.h"

namespace app::storage {

KeyedSerializer::Turn KeyedSerializer::enter(std::string key) {
  Turn turn{this, std::move(key), nextId_++, std::nullopt, engine::Completer<void>()};
  auto it = tails_.find(turn.key);
  if (it != tails_.end()) turn.previous = it->second.done.future();
  tails_.insert_or_assign(turn.key, Tail{turn.id, turn.done});
  ++running_;
  return turn;
}

void KeyedSerializer::leave(Turn& turn) {
  turn.done.complete();
  // A later turn may have replaced the tail; its entry must stay for the next one to wait on.
  if (auto it = tails_.find(turn.key); it != tails_.end() && it->second.id == turn.id) tails_.erase(it);
  if (--running_ == 0) {
    auto waiters = std::move(idleWaiters_);
    idleWaiters_.clear();
    for (auto& waiter : waiters) waiter.complete();
  }
}

engine::Future<void> KeyedSerializer::idle() {
  if (running_ == 0) return engine::Future<void>::ready();
  engine::Completer<void> waiter;
  idleWaiters_.push_back(waiter);
  return waiter.future();
}

}  // namespace app::storage
