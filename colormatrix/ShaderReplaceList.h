#pragma once
// Authoring-time shader substitution: materials drawn with one shader are replaced by a chosen
// material (how renderers are switched to the colour-matrix shader when the component is added).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Material.h"

namespace CM {

/// One substitution: materials using the shader `Replace` are replaced by `By`.
struct KpShader {
    /// A shader name ("Sprite").
    std::string Replace;
    /// The material used instead.
    std::shared_ptr<engine::Material> By;
};

/// A data asset; nothing at run time assigns one.
class ShaderReplaceList : public engine::Asset {
  public:
    /// The substitutions, first match wins.
    std::vector<KpShader> Shaders;

    /// The `By` material of the first entry replacing `shaderName`, or none.
    std::shared_ptr<engine::Material> ReplacementFor(const std::string& shaderName) const {
        for (const KpShader& k : Shaders) {
            if (k.Replace == shaderName) return k.By;
        }
        return nullptr;
    }
};

}  // namespace CM
