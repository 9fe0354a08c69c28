// The skin slider: restoring the hue at start, recolouring, and the half-second save routine.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixElement.h"
#include "common/Storage.h"
#include "common/skin/SkinUI.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

// A test lays down a stored file with Put if it needs one, makes the scene with Build, then lets
// time pass with Frames, which also counts the writes. Put has to come before the first frame,
// because the hue is restored at start.
class Skin : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        engine::RegisterCoreTypes();
        common::RegisterSkinTypes();
        engine::Application::setPlaying(true);
        dir_ = fs::temp_directory_path() / ("skin-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        engine::DataFolder::SetPath(dir_);
        // These are reset here and not just by their initialisers, because one test calls TearDown
        // and SetUp again on the same fixture object.
        logs_.clear();
        writes_ = 0;
        lastInode_ = 0;
        listener_ = engine::Log::AddListener([this](const engine::LogLine& l) { logs_.push_back(l.text); });
    }
    void TearDown() override {
        // The listener captures this and must not outlive the fixture.
        engine::Log::RemoveListener(listener_);
        engine::ResetProcessState();
        fs::remove_all(dir_);
    }

    // The skin object (element "Skin" with a hue of `sceneHue`, the component, SkinUI) and its
    // slider (0..360, starting at `sliderStart`), as a scene would hold them.
    void Build(float sceneHue = 0, float sliderStart = 180) {
        SceneObject* sliderObject = SceneObject::Create("HueSlider");
        slider_ = sliderObject->AddComponent<engine::Slider>();
        slider_->maxValue = 360;
        slider_->SetValueWithoutNotify(sliderStart);
        SceneObject* o = SceneObject::Create("Background");
        element_ = o->AddComponent<CM::ColorMatrixElement>();
        element_->NameInInspector = "Skin";
        element_->MatrixData->Data->HueRotation = sceneHue;
        cm_ = o->AddComponent<CM::ColorMatrix>();
        // The slider is assigned before the component is attached, so SkinUI has it from the
        // moment it joins the object.
        auto skin = std::make_unique<common::SkinUI>();
        skin->Slider = slider_;
        skinUi_ = static_cast<common::SkinUI*>(o->AddComponent(std::move(skin)));
    }
    fs::path File() const { return dir_ / "Data" / "PlayerSkin"; }
    void Put(const std::string& content) {
        fs::create_directories(dir_ / "Data");
        std::ofstream(File(), std::ios::binary) << content;
    }
    // Gives an empty string when there is no file, so a missing write shows up as a plain
    // mismatch.
    std::string Content() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every write replaces the file by a new one: its inode tells the writes apart.
    ino_t Inode() const {
        struct stat st {};
        // 0 stands for "no file", which Frames leaves out of the count.
        return ::stat(File().c_str(), &st) == 0 ? st.st_ino : 0;
    }
    // Runs `n` frames, noting each new file that appears (the writes a frame asked for done first:
    // they are made on the storage's own thread).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::RunFrame(1.f / 60.f);
            common::Storage::Flush();
            // The count goes up by at most one per frame. A file laid down by Put has an inode of
            // its own and would be counted too if it were still in place after the first frame.
            if (ino_t ino = Inode(); ino != 0 && ino != lastInode_) {
                ++writes_;
                lastInode_ = ino;
            }
        }
    }
    // The rotation the component applies now.
    CM::Mat4x4 Shown() const { return cm_->Matrices().at(0); }
    static CM::Mat4x4 Rotated(float degrees) {
        CM::Mat4x4 m;
        // At 0 degrees the matrix stays as constructed, with no rotation applied to it.
        if (degrees != 0) m.HueRotate(degrees, true);
        return m;
    }

    fs::path dir_;
    std::vector<std::string> logs_;
    int listener_ = 0;
    // Borrowed pointers: the scene objects own these components, and Build sets them anew each
    // time.
    engine::Slider* slider_ = nullptr;
    CM::ColorMatrixElement* element_ = nullptr;
    CM::ColorMatrix* cm_ = nullptr;
    common::SkinUI* skinUi_ = nullptr;
    int writes_ = 0;
    ino_t lastInode_ = 0;
};

TEST_F(Skin, FirstStartWritesNothingUntilTheSliderMoves) {
    Build(15, 180);
    // 90 frames are 1.5 seconds, long enough for several half-second looks of the save routine,
    // none of which may write.
    Frames(90);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(slider_->value(), 180) << "the scene's value stays";
    EXPECT_TRUE(Shown().Equals(Rotated(15))) << "the element keeps its stored hue";

    // Unlike SetValueWithoutNotify in Build, this call reports the change, and that is what
    // recolours the skin.
    slider_->setValue(90);
    Frames(1);
    EXPECT_TRUE(Shown().Equals(Rotated(90))) << "recoloured at once";
    Frames(30);  // within half a second
    EXPECT_EQ(Content(), "{\"Hue\":90}");
    EXPECT_EQ(writes_, 1);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(Skin, AStoredHueIsRestoredAndWrittenOnceMore) {
    // The extra key and the spaces make this text differ from what is written later, so the
    // content check can tell a rewrite from the file left as it was.
    Put(R"({ "Hue": 45, "Old": true })");
    Build(0, 180);
    Frames(1);
    EXPECT_EQ(slider_->value(), 45);
    EXPECT_TRUE(Shown().Equals(Rotated(45)));
    Frames(60);
    EXPECT_EQ(Content(), "{\"Hue\":45}") << "written once more, compact";
    // A count of 1 also shows that the stored file was replaced within the first frame; had it
    // still been there, Frames would have counted it as well.
    EXPECT_EQ(writes_, 1);
}

TEST_F(Skin, ManyMovesWithinHalfASecondCostOneWrite) {
    Build();
    Frames(2);  // the routine looked once at start; the next look is 0.5 s later
    // The three moves take 18 frames, or 0.3 seconds, after the first 2, so they end before the
    // next look at about half a second. That look finds only the last value, 30.
    for (float v : {10.f, 20.f, 30.f}) {
        slider_->setValue(v);
        Frames(6);  // 0.1 s apart
    }
    Frames(30);
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(Content(), "{\"Hue\":30}");
    // Two more seconds, about four looks, with an unchanged value.
    Frames(120);
    EXPECT_EQ(writes_, 1) << "none while the slider rests";
}

TEST_F(Skin, BadFilesGiveHueZeroAndAreReplaced) {
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty object", "{}"},  // not bad, but the same outcome without a log line
        {"not JSON", "not json"},  {"Hue of another type", R"({"Hue":[90]})"},
        {"NaN", R"({"Hue":NaN})"}, {"deep", std::string(100000, '{')},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp, so each round first tears that world down and
        // builds a fresh one; the framework's own TearDown then ends the last round.
        TearDown();
        SetUp();
        Put(c.content);
        Build(15, 180);
        Frames(1);
        // Neither the slider's 180 nor the element's 15 survives: once a file exists, its hue
        // counts, and an unreadable one counts as 0.
        EXPECT_EQ(slider_->value(), 0) << c.what;
        EXPECT_TRUE(Shown().Equals(Rotated(0))) << c.what;
        // Exactly one line per bad file; the 100000 opening braces must also end in a single log
        // line and not exhaust the stack.
        EXPECT_EQ(logs_.size(), c.content == "{}" ? 0u : 1u) << c.what;
        Frames(30);
        EXPECT_EQ(Content(), "{\"Hue\":0}") << c.what;
    }
}

TEST_F(Skin, AHundredMegabyteFileIsIgnored) {
    Put("{\"Hue\":90}");
    // Growing the file pads it with zero bytes and leaves {"Hue":90} at its front, so a slider at
    // 0 and not 90 shows that the beginning was not used either.
    fs::resize_file(File(), 100u << 20);
    Build(15, 180);
    Frames(31);
    EXPECT_EQ(slider_->value(), 0);
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_EQ(Content(), "{\"Hue\":0}");
}

// The object has neither an element nor a ColorMatrix, so there is nothing to recolour, but the
// slider's value must still reach the file.
TEST_F(Skin, WithoutASkinElementTheValueIsStillKept) {
    SceneObject* sliderObject = SceneObject::Create("HueSlider");
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->maxValue = 360;
    auto skin = std::make_unique<common::SkinUI>();
    skin->Slider = slider;
    SceneObject::Create("Plain")->AddComponent(std::move(skin));
    Frames(2);
    slider->setValue(200);
    Frames(31);
    EXPECT_EQ(Content(), "{\"Hue\":200}");
}

// The wiring the drink scene uses: the background carries the element "Skin", its component and
// SkinUI; its child follows through inheritance; the slider sits in a canvas.
const char* kWiredScene = R"({"objects": [
  {"name": "Background", "components": [
     {"type": "SpriteRenderer"},
     {"type": "ColorMatrixElement", "fields": {"NameInInspector": "Skin"}},
     {"type": "ColorMatrix"},
     {"type": "SkinUI", "fields": {"Slider": {"ref": "skinSlider"}}}],
   "children": [{"name": "SunLight", "components": [{"type": "SpriteRenderer"}, {"type": "ColorMatrix"}]}]},
  {"name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [{"name": "SkinSlider", "transform": {"type": "RectTransform"},
                 "components": [{"type": "Slider", "id": "skinSlider", "fields": {"minValue": 0, "maxValue": 360, "value": 0}}]}]}]})";

TEST_F(Skin, TheSceneWiringRecoloursTheBackgroundAndItsChildren) {
    engine::RenderSettings none;
    // Nothing is drawn here; the test reads only matrices, so it needs no GL surface.
    none.surface = engine::RenderSettings::Surface::None;
    ASSERT_TRUE(engine::InstallRender(none));
    engine::InstallUI();
    Put("{\"Hue\":120}");
    auto result = engine::ReadSceneDocument(kWiredScene, "wired.json");
    ASSERT_TRUE(result.ok) << (result.faults.empty() ? "" : result.faults[0]);
    std::vector<SceneObject*> roots;
    // The scene takes ownership of each root, so from here on only the returned pointers may be
    // used, not result.roots.
    for (auto& root : result.roots)
        roots.push_back(engine::SceneManager::GetActiveScene()->AddRoot(std::move(root)));
    // Waking waits until both roots are in the scene, because SkinUI on the first refers to the
    // slider under the second.
    for (SceneObject* root : roots) engine::Engine::Wake(root);
    Frames(2);
    auto* sunlight = roots[0]->FindChild("SunLight")->GetComponent<CM::ColorMatrix>();
    auto* slider = roots[1]->FindByPath("SkinSlider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->value(), 120);
    // SunLight has no element of its own, so its single matrix can only come from its parent.
    ASSERT_EQ(sunlight->Matrices().size(), 1u);
    EXPECT_TRUE(sunlight->Matrices()[0].Equals(Rotated(120))) << "the child follows the skin";
    slider->setValue(240);
    Frames(31);
    // The child must follow later moves too, not just the hue restored at start.
    EXPECT_TRUE(sunlight->Matrices()[0].Equals(Rotated(240)));
    EXPECT_EQ(Content(), "{\"Hue\":240}");
}

}  // namespace
