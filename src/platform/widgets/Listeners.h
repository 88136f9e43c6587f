#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Log.h"

using ListenerId = std::uint64_t;

// The listeners of one widget event (a click, a value change). A listener added with an
// owner component is dropped once that owner is destroyed, so a listener may capture its
// owner's `this`. Listeners may add or remove listeners, change the scene or destroy the
// widget while being called: each call works on a snapshot and touches nothing of the
// widget afterwards. A listener that throws is logged and the others still run.
template <class... Args>
class Listeners {
 public:
  using Function = std::function<void(Args...)>;

  ListenerId addListener(Function listener) { return add(Handle<Component>(), false, std::move(listener)); }
  ListenerId addListener(Component& owner, Function listener) {
    return add(Handle<Component>(owner), true, std::move(listener));
  }
  void removeListener(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { entries_.clear(); }
  std::size_t listenerCount() const { return entries_.size(); }

  void invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owned && !e.owner) continue;  // its owner went away during an earlier listener
      try {
        e.function(args...);
      } catch (const std::exception& error) {
        Log::error(fmt::format("widget listener failed: {}", error.what()));
      } catch (...) {
        Log::error("widget listener failed");
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Handle<Component> owner;
    bool owned;
    Function function;
  };

  ListenerId add(Handle<Component> owner, bool owned, Function listener) {
    const ListenerId id = nextId_++;
    entries_.push_back({id, owner, owned, std::move(listener)});
    return id;
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
};
