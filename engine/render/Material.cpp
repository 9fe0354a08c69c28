/*
 * Builds materials from JSON files or bare shader names and finds the compiled program for each.
 * Load tries the default names, then a file, then a registered shader. Values go into the
 * material's property block, while the program is looked up only when program() is called and is
 * cached until the shader, the registry or the GL context changes.
 */
#include "engine/render/Material.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderRegistry.h"

namespace engine {
namespace {
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Material::Material(std::string shaderName) : shader_(std::move(shaderName)), serial_(NextSerial()) {}

// Made on first use and dropped by a process reset, after which the next call makes a new one with
// a new serial. The reference is to the shared static pointer, so a caller that must keep the
// material should copy the pointer.
const std::shared_ptr<Material>& Material::Default() {
    static std::shared_ptr<Material> m;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.defaultMaterial", [] { m.reset(); });
        return true;
    }();
    (void)hooked;
    if (!m) {
        m = std::make_shared<Material>("Sprite");
        m->setName("Sprites-Default");
    }
    return m;
}

std::shared_ptr<Material> Material::Load(const std::string& name) {
    if (name == "Sprites-Default" || name == "Default") return Default();
    if (auto file = Resources::FindFile("materials/" + name + ".json")) {
        std::ifstream in(*file);
        // Parsing runs with exceptions off, so bad JSON comes back as a discarded value, which the
        // next check catches.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Error("Material: " + file->string() + " is not a JSON object");
            return nullptr;
        }
        auto m = std::make_shared<Material>(j.value("shader", std::string("Sprite")));
        m->setName(name);
        if (j.contains("floats") && j["floats"].is_object()) {
            for (auto it = j["floats"].begin(); it != j["floats"].end(); ++it) {
                if (it.value().is_number()) m->SetFloat(it.key(), it.value().get<float>());
            }
        }
        if (j.contains("colors") && j["colors"].is_object()) {
            for (auto it = j["colors"].begin(); it != j["colors"].end(); ++it) {
                const auto& c = it.value();
                // A colour needs exactly four entries; an array of three is skipped without a
                // message.
                if (c.is_array() && c.size() == 4)
                    m->SetColor(it.key(), Color(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()));
            }
        }
        // Only a warning, because the material keeps the shader by name and program() does the
        // lookup later.
        if (!ShaderRegistry::Has(m->shaderName()))
            Log::Warning("Material: '" + name + "' names the shader '" + m->shaderName() + "', which is not registered (yet)");
        return m;
    }
    if (ShaderRegistry::Has(name)) {
        auto m = std::make_shared<Material>(name);
        m->setName(name);
        return m;
    }
    return nullptr;
}

// The copy gets its own serial from the constructor, so batching keys tell it apart from the
// original even while their values are equal.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->values_ = values_;
    m->setName(name() + " (Clone)");
    return m;
}

void Material::setShader(std::string name) {
    shader_ = std::move(name);
    // Without this, program() would go on returning the old shader's program, since neither the
    // registry version nor the context generation has changed.
    program_ = nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    if (values_.HasProperty(name)) return true;
    const ShaderSource src = ShaderRegistry::Source(shader_);
    // Searches the source as text, so no compiled program is needed for the answer.
    return src.fragment.find(name) != std::string::npos || src.vertex.find(name) != std::string::npos;
}

ShaderProgram* Material::program() const {
    if (!gl::HasContext()) return nullptr;
    // A cached pointer is good for one registry version and one context generation; if either
    // differs, it is fetched again before use.
    if (!program_ || programVersion_ != ShaderRegistry::version() || programGeneration_ != gl::ContextGeneration()) {
        program_ = ShaderRegistry::Program(shader_);
        programVersion_ = ShaderRegistry::version();
        programGeneration_ = gl::ContextGeneration();
    }
    return program_;
}

}  // namespace engine
