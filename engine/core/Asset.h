#pragma once
// Shared, read-only resources loaded by name (sprites, audio clips, materials, fonts). Scene objects
// hold them through std::shared_ptr; the resource catalogue caches them by kind and name.

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    /// The name it is looked up by ("liquid_beer").
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
