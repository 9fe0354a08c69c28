// Matrices, matrix sets, data records and plugin fields in scene files: reading, writing, copying,
// and the catalogue of named sets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixAnimationPlugin.h"
#include "colormatrix/ColorMatrixColorToColorPlugin.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/Mat4x4Codec.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/Instantiate.h"
#include "tests/colormatrix/CmTestSupport.h"

namespace {

using CM::ColorMatrixElement;
using CM::Mat4x4;
using cmtest::CmWorld;
namespace fs = std::filesystem;

// Each test works in its own folder: root_ is the only resource root, and its colormatrix
// subfolder is where WriteSet puts the named sets that scene text refers to by string. Read turns
// that text into detached objects, which the tests inspect directly.
class StoredData : public CmWorld {
  protected:
    void SetUp() override {
        CmWorld::SetUp();
        // The process id and the test name together keep runs side by side from sharing a folder.
        root_ = fs::temp_directory_path() / ("cm-stored-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "colormatrix");
        engine::Resources::SetRoots({root_});
        listener_ = engine::Log::AddListener([this](const engine::LogLine& l) { logs_.push_back(l.text); });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture does; a later log line
        // would otherwise write into a destroyed vector.
        engine::Log::RemoveListener(listener_);
        CmWorld::TearDown();
        fs::remove_all(root_);
    }
    // The name given here, without .json, is what a scene file writes as its MatrixData string.
    void WriteSet(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "colormatrix" / (name + ".json")) << text;
    }
    // Takes the objects as JSON text, separated by commas if there are several, and supplies the
    // enclosing document. Syntax slips in a test's text therefore show up as ok being false.
    static engine::SceneFileResult Read(const std::string& objects) {
        return engine::ReadSceneDocument("{\"objects\": [" + objects + "]}", "test.json");
    }

    fs::path root_;
    std::vector<std::string> logs_;
    int listener_ = 0;
};

// The last number of a Range packs two values: the whole part is the softness in hundredths and
// the fraction is the reach, so 25.5 means softness 0.25 and reach 0.5. The matrix Key carries a
// range of the same form in its last column, ending in 12.25. One matrix is given as four rows and
// _transmat as a flat list, so both spellings are read.
const char* kElementWithEverything = R"({"name": "Skin", "components": [
  {"type": "ColorMatrixElement", "fields": {
     "_index": 2, "IsLocal": true, "NameInInspector": "Skin",
     "MatrixData": {"Data": {"HueRotation": 90, "Swap": [2, 1, 0], "SwapRatio": 0.5, "Inversion": true,
                             "Range": [0.5, 0.25, 1, 25.5],
                             "Matrices": [{"Key": [[1, 0, 0, 0.5], [0, 1, 0, 0.2], [0, 0, 1, 0.1], [0.1, 0.2, 0.3, 12.25]],
                                           "Value": 0.75}]}},
     "_localData": {"Saturation": 0.5}}},
  {"type": "ColorMatrixColorToColorPlugin", "fields": {"_index": 1, "Origin": [1, 0, 0, 1],
     "_transmat": [0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0]}},
  {"type": "ColorMatrixAnimationPlugin", "fields": {"IsActive": true,
     "AnimationKeyList": [{"Time": 0, "Data": {"Lightness": 0.2}}, {"Time": 0.5, "Data": null}]}},
  {"type": "ColorMatrix", "fields": {"Inherit": 1, "InheritRatio": 0.5, "Debug": 1, "OverrideRenderer": null}}]})";

TEST_F(StoredData, SceneFilesCarryMatricesRecordsAndPluginFields) {
    auto result = Read(kElementWithEverything);
    ASSERT_TRUE(result.ok) << (result.faults.empty() ? "" : result.faults[0]);
    engine::SceneObject* o = result.roots[0].get();

    auto* e = o->GetComponent<ColorMatrixElement>();
    EXPECT_EQ(e->Index(), 2);
    ASSERT_TRUE(e->MatrixData && e->MatrixData->Data);
    const CM::ColorMatrixData& d = *e->MatrixData->Data;
    EXPECT_EQ(d.HueRotation, 90);
    EXPECT_EQ(d.Swap, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_TRUE(d.Inversion);
    EXPECT_EQ(d.Range, engine::Vector4(0.5f, 0.25f, 1, 25.5f));
    ASSERT_EQ(d.Matrices.size(), 1u);
    EXPECT_EQ(d.Matrices[0].Value, 0.75f);
    // Column 3 gathers the last entry of each of the four rows: 0.5, 0.2, 0.1 and 12.25. Get takes
    // the row first, so Get(3, 2) below is the 0.3 of the bottom row.
    EXPECT_EQ(d.Matrices[0].Key.Column(3), (std::array<float, 4>{0.5f, 0.2f, 0.1f, 12.25f}))
        << "range data is kept";
    EXPECT_EQ(d.Matrices[0].Key.Get(3, 2), 0.3f);
    EXPECT_EQ(e->LocalData()->Saturation, 0.5f);

    auto* c2c = o->GetComponent<CM::ColorMatrixColorToColorPlugin>();
    EXPECT_EQ(c2c->Index(), 1);
    EXPECT_EQ(c2c->TransformMatrix().Get(0, 1), 1) << "a flat list of 16 is read row by row";
    EXPECT_EQ(c2c->Origin, engine::Color::Red());
    auto* anim = o->GetComponent<CM::ColorMatrixAnimationPlugin>();
    ASSERT_EQ(anim->AnimationKeyList.size(), 2u);
    EXPECT_EQ(anim->AnimationKeyList[0].Data->Lightness, 0.2f);
    // A null Data keeps its key in the list, which is why the size is still 2; code walking the
    // keys has to expect an empty pointer.
    EXPECT_FALSE(anim->AnimationKeyList[1].Data);

    auto* cm = o->GetComponent<CM::ColorMatrix>();
    EXPECT_EQ(cm->Inherit, CM::ColorMatrix::EInherit::Parent);
    EXPECT_EQ(cm->Debug, CM::ColorMatrix::EDebug::Ranges);
    // A null in the file means that no renderer type is chosen, and it is not a fault.
    EXPECT_EQ(cm->OverrideRenderer.Type(), nullptr);

    // What is written reads back the same.
    const engine::TypeInfo* info = engine::TypeRegistry::Of<ColorMatrixElement>();
    engine::WriteContext wctx;
    // Only this one field is written, through its reflection entry. The JSON is then pasted into a
    // fresh document, so the comparison covers writer and reader together.
    const engine::Json written = info->FindField("MatrixData")->write(e, wctx);
    auto again =
        Read(std::string(
                 R"({"name": "X", "components": [{"type": "ColorMatrixElement", "fields": {"MatrixData": )") +
             written.dump() + "}}]}");
    ASSERT_TRUE(again.ok);
    // Equals compares the contents; the two sets are separate objects, so comparing the pointers
    // would fail.
    EXPECT_TRUE(again.roots[0]->GetComponent<ColorMatrixElement>()->MatrixData->Equals(*e->MatrixData));
}

TEST_F(StoredData, BadMatricesRefuseTheFile) {
    // In turn: too few numbers for a flat list, three rows instead of four, a string, and four
    // rows of which the last is one entry short. One bad matrix is enough to refuse the whole
    // document.
    for (const char* key : {"[1, 2, 3]", "[[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0]]", "\"identity\"",
                            "[[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0]]"}) {
        auto result = Read(
            std::string(
                R"({"name": "X", "components": [{"type": "ColorMatrixElement", "fields": {"MatrixData": {"Data": {"Matrices": [{"Key": )") +
            key + "}]}}}}]}");
        EXPECT_FALSE(result.ok) << key;
    }
}

// A string in MatrixData names a set file, and its users hold the same object; an object in its
// place makes a set belonging to that element alone. Editing a named set through one element
// therefore changes what the others see.
TEST_F(StoredData, NamedSetsAreSharedAndInlineSetsAreCopied) {
    WriteSet("Warm", R"({"Data": {"HueRotation": 30}})");
    auto result = Read(R"({"name": "A", "children": [
        {"name": "B", "components": [{"type": "ColorMatrixElement", "fields": {"IsLocal": false, "MatrixData": "Warm"}},
                                     {"type": "ColorMatrixElement", "fields": {"MatrixData": {"Data": {"Lightness": 0.5}}}}]},
        {"name": "C", "components": [{"type": "ColorMatrixElement", "fields": {"IsLocal": false, "MatrixData": "Warm"}}]}]})");
    ASSERT_TRUE(result.ok) << (result.faults.empty() ? "" : result.faults[0]);
    // B has two elements, and the checks rely on file order: b[0] holds the named set, b[1] the
    // inline one.
    auto b = result.roots[0]->FindChild("B")->GetComponents<ColorMatrixElement>();
    auto* c = result.roots[0]->FindChild("C")->GetComponent<ColorMatrixElement>();
    ASSERT_TRUE(b[0]->MatrixData);
    // This compares pointers, not contents: two equal copies would fail here.
    EXPECT_EQ(b[0]->MatrixData, c->MatrixData) << "one shared set";
    EXPECT_EQ(b[0]->MatrixData->Data->HueRotation, 30);

    auto copy = engine::CloneDormant(*result.roots[0]);
    auto copied = copy->FindChild("B")->GetComponents<ColorMatrixElement>();
    EXPECT_EQ(copied[0]->MatrixData, b[0]->MatrixData) << "a named set stays shared";
    EXPECT_NE(copied[1]->MatrixData, b[1]->MatrixData) << "an inline set is the copy's own";
    EXPECT_TRUE(copied[1]->MatrixData->Equals(*b[1]->MatrixData));

    engine::WriteContext wctx;
    // A named set is written back as its name, so saving a scene keeps the link to the shared file
    // instead of spelling out the contents.
    EXPECT_EQ(engine::TypeRegistry::Of<ColorMatrixElement>()->FindField("MatrixData")->write(b[0], wctx),
              "Warm");
}

TEST_F(StoredData, NamesOfSetsStayInsideTheirFolder) {
    // The name is fine here and the file exists, but a string stands where a number belongs, so
    // the refusal comes from the contents.
    WriteSet("Broken", "{\"Data\": {\"HueRotation\": \"ninety\"}}");
    fs::create_directories(root_ / "outside");
    // Seen from the colormatrix folder, "../outside/Secret" leads to this very file, so its
    // refusal cannot be put down to a missing file.
    std::ofstream(root_ / "outside" / "Secret.json") << R"({"Data": {}})";
    for (const char* name : {"../outside/Secret", "/etc/passwd", "Missing", "Broken", "..", ""}) {
        logs_.clear();
        auto result = Read(
            std::string(
                R"({"name": "X", "components": [{"type": "ColorMatrixElement", "fields": {"MatrixData": ")") +
            name + "\"}}]}");
        EXPECT_FALSE(result.ok) << name;
    }
}

}  // namespace
