#pragma once
// The contexts field codecs work in: reading data files (with references resolved once every object
// exists), writing values out (dumps), and copying templates (references inside the copy follow it).

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace engine {

using Json = nlohmann::json;

/// Reading fields from a data file. Faults are collected with the place they were found at; the
/// loader refuses the whole file if there is any.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    /// Records a fault at the current place (only the first is kept as the headline).
    void Fail(const std::string& message);
    bool failed() const { return !faults_.empty(); }
    /// Every fault, each as "place: message".
    const std::vector<std::string>& faults() const { return faults_; }

    /// The place being read, as a path of segments ("/Canvas/Play (Button).onClick[0]").
    void PushPlace(std::string segment) { places_.push_back(std::move(segment)); }
    void PopPlace() { places_.pop_back(); }
    std::string place() const;

    /// Asks for a reference to be resolved after every object exists. `assign` receives the object
    /// (none for a null reference) and returns an empty text, or the fault (e.g. the wrong kind).
    void DeferReference(const Json& ref, std::function<std::string(Object*)> assign);
    /// Resolves the deferred references in the order they were asked for.
    void ResolveDeferred();

    /// Looks a reference up: {"ref": id, "path": "Child/Sub"}, {"template": name}, {"object": "/path"}.
    /// Returns none and sets `error` when it does not resolve. `null` is a valid "none" reference.
    virtual Object* ResolveReference(const Json& ref, std::string& error) = 0;
    /// Loads an asset of a kind ("Sprite", "AudioClip", …) by name, or none with `error` set.
    virtual std::shared_ptr<Asset> ResolveAsset(const std::string& kind, const std::string& name,
                                                std::string& error) = 0;

private:
    struct Deferred {
        Json ref;
        std::string place;
        std::function<std::string(Object*)> assign;
    };
    std::vector<std::string> places_;
    std::vector<std::string> faults_;
    std::vector<Deferred> deferred_;
};

/// Writing fields out (the automation's dump). References become {"object": "/path"} (with
/// "component" for a component), assets {"<kind>": name}.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json WriteReference(const Object* object);
    virtual Json WriteAsset(const std::string& kind, const Asset* asset);
};

/// Copying a template: objects and components inside the copied tree map to their copies; references
/// to anything outside stay as they are.
class CopyContext {
public:
    /// Records that `copy` stands for `original` (all mappings come before the first lookup).
    void Map(const Object* original, Object* copy) {
        map_.emplace_back(original, copy);
        sorted_ = false;
    }
    /// The copy of `original`, or `original` itself when it lies outside the copied tree.
    Object* Lookup(const Object* original) const;

private:
    // A sorted vector: a template copy maps a few hundred objects, looked up once per reference.
    mutable std::vector<std::pair<const Object*, Object*>> map_;
    mutable bool sorted_ = true;
};

}  // namespace engine
