/*
 * Reads type names from JSON into TypeRef and checks what they resolve to. SetUp registers the
 * core types before a test runs, since a name can only be found once its type is registered. The
 * tests pass JSON through Read, then look at the resulting reference and at the log lines the
 * listener collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TypeRef.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/CoreTypes.h"

namespace {

class TypeRefTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        engine::RegisterCoreTypes();
        listener_ = engine::Log::AddListener([this](const engine::LogLine& l) { logs_.push_back(l); });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::ResetProcessState();
    }
    common::TypeRef Read(const engine::Json& j) {
        struct Ctx : engine::ReadContext {
            // A type name refers to neither an object nor an asset, so both resolvers can return
            // null.
            engine::Object* ResolveReference(const engine::Json&, std::string&) override { return nullptr; }
            std::shared_ptr<engine::Asset> ResolveAsset(const std::string&, const std::string&,
                                                        std::string&) override {
                return nullptr;
            }
        } ctx;
        common::TypeRef ref;
        engine::FieldCodec<common::TypeRef>::Read(j, ref, ctx);
        // An unknown name also has to pass here: it is a warning, not a failed read.
        EXPECT_FALSE(ctx.failed()) << j.dump();
        return ref;
    }
    std::vector<engine::LogLine> logs_;
    int listener_ = 0;
};

TEST_F(TypeRefTest, FindsRegisteredTypesByName) {
    // The short name, the qualified name and the "_ref" object all lead to one type, which prints
    // its qualified name.
    for (const engine::Json& j : {engine::Json("Transform"), engine::Json("engine::Transform"),
                                  engine::Json{{"_ref", "Transform"}}}) {
        const common::TypeRef ref = Read(j);
        ASSERT_NE(ref.Type(), nullptr) << j.dump();
        EXPECT_EQ(ref.ToString(), "engine::Transform");
    }
    EXPECT_TRUE(logs_.empty());
}

TEST_F(TypeRefTest, UnknownNamesWarnOnceAndEmptyNamesAreQuiet) {
    const common::TypeRef unknown = Read("NoSuchType");
    EXPECT_EQ(unknown.Type(), nullptr);
    EXPECT_EQ(unknown.ToString(), "(None)");
    // Counted after Type() and ToString(), so asking an unresolved reference again adds no further
    // warning.
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0].text, "'NoSuchType' was referenced but class type was not found.");
    EXPECT_EQ(logs_[0].level, engine::LogLevel::Warning);

    logs_.clear();
    EXPECT_EQ(Read(nullptr).Type(), nullptr);
    EXPECT_EQ(Read("").Type(), nullptr);
    EXPECT_TRUE(logs_.empty());

    engine::WriteContext w;
    EXPECT_EQ(engine::FieldCodec<common::TypeRef>::Write(unknown, w), "NoSuchType") << "the name is kept";
}

}  // namespace
