// Materials, property blocks and the shader registry: the values a shader receives, and what
// happens when a shader is missing or broken.

#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// Draws sprites with small test shaders whose output colour shows which uniform values arrived,
// and reads the result back as pixels. SetUp registers the shaders by name, materials refer to
// them by that name, and a property block set on a renderer is laid over its material's values.
// Shaders that cannot be used are checked by the sprite still appearing and by counting log lines.
// The last test draws nothing and looks only at Material objects.
const Color kBackground = Color::FromBytes(20, 30, 40);

// The texture gives only its alpha and the vertex colour is not used, so a sprite drawn with this
// shows _Tint times _Gain and none of its own red.
const char* kTint = R"(#version 300 es
precision mediump float;
in vec2 v_texcoord;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Gain;
out vec4 fragColor;
void main() { fragColor = vec4(_Tint.rgb * _Gain, 1.0) * texture(_MainTex, v_texcoord).a; }
)";

// Shows chosen elements of a matrix array and a count, to check the layout that arrives.
const char* kMatrices = R"(#version 300 es
precision highp float;
in vec2 v_texcoord;
in vec4 v_color;
uniform mat4 _ColorMatrices[5];
uniform float _MatrixCount;
out vec4 fragColor;
void main() { fragColor = vec4(_ColorMatrices[1][3][0], _ColorMatrices[4][0][2], _MatrixCount / 10.0, 1.0); }
)";

class Materials : public RenderFixture {
protected:
    void SetUp() override {
        // The base SetUp resets the process state, so the shaders are registered after it.
        RenderFixture::SetUp();
        ShaderRegistry::Register("Test/Tint", {ShaderRegistry::SpriteVertexSource(), kTint});
        ShaderRegistry::Register("Test/Matrices", {ShaderRegistry::SpriteVertexSource(), kMatrices});
    }
};

TEST_F(Materials, TheBlockOverridesTheMaterialForItsRendererOnly) {
    StartRender();
    AddCamera(1.f, kBackground);
    auto m = Resources::Load<Material>("tinted");  // data/materials/tinted.json: green at half gain
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shaderName(), "Test/Tint");
    SpriteRenderer* left = AddSprite("red", {-0.5f, 0});
    SpriteRenderer* right = AddSprite("red", {0.5f, 0});
    // Both renderers hold the same Material object, which is why the SetFloat further down reaches
    // the two of them at once.
    left->material = right->material = m;
    MaterialPropertyBlock b;
    b.SetColor("_Tint", Color(0, 0, 1, 1));
    right->SetPropertyBlock(b);  // _Gain still comes from the material
    RgbImage img = Shot();
    // The left sprite has no block: green times a gain of 0.5 gives half green. The right one
    // takes blue from its block but keeps the material's gain, hence half blue.
    EXPECT_TRUE(PixelNear(img, 50, 100, Color(0, 0.5f, 0)));
    EXPECT_TRUE(PixelNear(img, 150, 100, Color(0, 0, 0.5f)));
    // A value set later on the material reaches both; taking the block away restores the material's.
    m->SetFloat("_Gain", 1.f);
    // Setting an empty block replaces the earlier one, so the blue tint is gone and the right
    // sprite turns green like the left.
    right->SetPropertyBlock(MaterialPropertyBlock{});
    img = Shot();
    EXPECT_TRUE(PixelNear(img, 50, 100, Color(0, 1, 0)));
    EXPECT_TRUE(PixelNear(img, 150, 100, Color(0, 1, 0)));
}

TEST_F(Materials, MatrixArraysArriveColumnByColumnAndMissingOnesReadZero) {
    StartRender();
    AddCamera(1.f, kBackground);
    SpriteRenderer* s = AddSprite("red", {0, 0});
    s->material = std::make_shared<Material>("Test/Matrices");
    std::vector<Matrix4x4> ms(5, Matrix4x4(1.f));
    // The shader reads the same [1][3][0]. With rows and columns swapped the value would land at
    // [0][3] and red would not come out as 0.25. Matrix 4, the last of the array, shows that all
    // five arrive.
    ms[1][3][0] = 0.25f;  // column 3, row 0: an offset of red
    ms[4][0][2] = 0.75f;
    MaterialPropertyBlock b;
    b.SetMatrixArray("_ColorMatrices", ms);
    b.SetFloat("_MatrixCount", 5);
    s->SetPropertyBlock(b);
    RgbImage img = Shot();
    // Red and green are the two chosen elements and blue is the count, 5 / 10 = 0.5.
    EXPECT_TRUE(PixelNear(img, 100, 100, Color(0.25f, 0.75f, 0.5f), 2));
    // Fewer matrices than the shader declares: the rest read zero.
    ms.resize(2);
    b.SetMatrixArray("_ColorMatrices", ms);
    s->SetPropertyBlock(b);
    img = Shot();
    // Green comes from matrix 4, which is no longer supplied, so it falls from 0.75 to 0. Blue
    // stays at 0.5 because _MatrixCount in the block is still 5.
    EXPECT_TRUE(PixelNear(img, 100, 100, Color(0.25f, 0.f, 0.5f), 2));
    // The block itself keeps just the two matrices it was given; the zeros appear only on the
    // shader's side.
    EXPECT_EQ(s->propertyBlock()->GetMatrixArray("_ColorMatrices").size(), 2u);
    EXPECT_FLOAT_EQ(s->propertyBlock()->GetMatrixArray("_ColorMatrices")[1][3][0], 0.25f);
}

TEST_F(Materials, UnknownOrBrokenShadersDrawAsSpritesWithOneLogLine) {
    StartRender();
    AddCamera(1.f, kBackground);
    ShaderRegistry::Register("Test/Broken", {ShaderRegistry::SpriteVertexSource(), "#version 300 es\nthis is not glsl"});
    SpriteRenderer* a = AddSprite("red", {-0.5f, 0});
    SpriteRenderer* b = AddSprite("red", {0.5f, 0});
    a->material = std::make_shared<Material>("Test/Missing");
    b->material = std::make_shared<Material>("Test/Broken");
    RgbImage img = Shot();
    // A second frame is drawn so that a message repeated every frame would be counted twice below.
    img = Shot();
    // Red here means the sprite's own texture was drawn, so both materials fell back to ordinary
    // sprite drawing.
    EXPECT_TRUE(PixelNear(img, 50, 100, Color::Red()));
    EXPECT_TRUE(PixelNear(img, 150, 100, Color::Red()));
    EXPECT_EQ(LogCount("'Test/Missing'"), 1);
    EXPECT_EQ(LogCount("'Test/Broken' does not compile"), 1);
}

TEST_F(Materials, ClonesOwnTheirValuesAndHasPropertyReadsTheShader) {
    auto m = std::make_shared<Material>("Test/Tint");
    m->setName("base");
    m->SetFloat("_Gain", 2);
    auto c = m->Clone();
    // Changed after the clone was made, so the checks below tell separate values from shared ones.
    c->SetFloat("_Gain", 3);
    EXPECT_EQ(c->name(), "base (Clone)");
    EXPECT_FLOAT_EQ(m->GetFloat("_Gain"), 2);
    EXPECT_FLOAT_EQ(c->GetFloat("_Gain"), 3);
    EXPECT_NE(c->serial(), m->serial());
    // _Tint was never set on this material, so the answer must come from the shader's declaration.
    // It is available without StartRender, which this test does not call.
    EXPECT_TRUE(m->HasProperty("_Tint")) << "declared by the shader";
    EXPECT_FALSE(m->HasProperty("_Nope"));
}

}  // namespace
}  // namespace fizztest
