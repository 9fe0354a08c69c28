#pragma once
// A lazily made plain-object singleton (not a scene object), initialised once per process.

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/ProcessState.h"

namespace VX {

/// T derives from VXSingleton<T> and has a public parameterless constructor. Main thread only.
/// The instance lives for the whole process (until engine::ResetProcessState).
template <class T>
class VXSingleton {
  public:
    virtual ~VXSingleton() = default;

    /// The instance; made with T's parameterless constructor, stored, then initialised, on the
    /// first read.
    static T* Singleton() {
        if (!_Singleton) {
            RegisterStatics();
            _Singleton.reset(new T());
            _Singleton->InternalInit();
        }
        return _Singleton.get();
    }

    /// Whether the instance's OnInitialize has run (or is running).
    static bool HasBeenInitialized() { return hasBeenInit; }

    /// Initialises the instance (making it first if needed); once per process.
    static void Initialize() { Singleton()->InternalInit(); }

    /// Runs OnInitialize unless it has run; the flag is set first, so a nested Initialize from
    /// inside OnInitialize does nothing.
    void InternalInit() {
        if (hasBeenInit) return;
        hasBeenInit = true;
        OnInitialize();
    }

  protected:
    /// The one-time initialisation; does nothing by default. May read Singleton.
    virtual void OnInitialize() {}

    static inline std::unique_ptr<T> _Singleton;
    static inline bool hasBeenInit = false;

  private:
    static void RegisterStatics() {
        // The hook list outlives every reset, so registering once per program is enough.
        static const bool registered = [] {
            engine::AddProcessResetHook(std::string("VX.singleton.") + typeid(T).name(), [] {
                _Singleton.reset();
                hasBeenInit = false;
            });
            return true;
        }();
        (void)registered;
    }
};

}  // namespace VX
