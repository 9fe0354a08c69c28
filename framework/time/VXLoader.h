#pragma once
// Spreads a counted amount of work over time: a callback run a fixed number of times ("orders"),
// a few orders per tick, ticking on the System time space, with its progress as a fraction.

#include <cstdint>
#include <memory>

#include "framework/core/Delegate.h"

namespace VX {

/// A plain object, held by shared_ptr: while it runs, its timer registration keeps it alive.
/// Main thread only.
class VXLoader : public std::enable_shared_from_this<VXLoader> {
  public:
    /// Idle, with 10 orders of one per tick and no callback.
    VXLoader() = default;
    ~VXLoader();
    VXLoader(const VXLoader&) = delete;
    VXLoader& operator=(const VXLoader&) = delete;

    /// Given the order number (0 for the first order).
    IntDelegate onIntExecute;
    /// Used when there is no integer callback.
    VoidDelegate onVoidExecute;
    /// Seconds between ticks on the System space; 0 ticks every frame.
    float timePerLoad = 0.f;
    /// Orders run per tick.
    float executePerLoad = 1.f;
    /// Total number of orders.
    int32_t maxOrders = 10;
    /// Orders run so far.
    int32_t currentOrder = 0;

    /// Stores the values; the callback without argument.
    void Set(float timePerLoad = 0.f, int32_t executePerLoad = 1, int32_t maxOrders = 10,
             VoidDelegate onExecute = {});
    /// Stores the values; the callback given the order number.
    void Set(float timePerLoad, int32_t executePerLoad, int32_t maxOrders, IntDelegate onExecute);
    /// Restarts from order 0 and ticks Step on the System space until the last order has run.
    void Start();
    /// One tick: up to executePerLoad orders; the last order ends the run.
    void Step();
    /// Stops ticking (also early).
    void End();
    /// currentOrder / maxOrders; 1 when there is nothing to do (maxOrders of 0 or below).
    float Progress() const;

  private:
    VoidDelegate StepDelegate();
};

}  // namespace VX
