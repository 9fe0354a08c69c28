#pragma once
// An event without arguments whose handlers are callable values: a handler is removed by being
// named again (the same receiver and operation), so subscribing twice can be avoided by removing
// first. Handlers bound to a destroyed object do nothing.

#include <algorithm>
#include <vector>

#include "framework/core/Delegate.h"

namespace CM {

/// Handlers run in the order they were added; changes during Invoke apply from the next Invoke.
class MatrixEvent {
  public:
    /// Adds a handler (a value that is already there is added again).
    void Add(const VX::VoidDelegate& handler) {
        if (handler) handlers_.push_back(handler);
    }
    /// Removes the first handler equal to `handler`, if any.
    void Remove(const VX::VoidDelegate& handler) {
        const auto it = std::find(handlers_.begin(), handlers_.end(), handler);
        if (it != handlers_.end()) handlers_.erase(it);
    }
    /// Runs every handler.
    void Invoke() const {
        if (handlers_.empty()) return;
        const auto list = handlers_;
        for (const auto& h : list) h();
    }
    /// How many handlers are added.
    size_t count() const { return handlers_.size(); }
    /// Whether `handler` is among them.
    bool Contains(const VX::VoidDelegate& handler) const {
        return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
    }

  private:
    std::vector<VX::VoidDelegate> handlers_;
};

}  // namespace CM
