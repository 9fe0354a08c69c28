// Drink names made to hurt: SQL, LIKE wildcards, a NUL inside, 10 KB, a right-to-left override, a
// path. Stored through the save store they come back byte for byte after a restart and stand as the
// carousel's labels; typed into the shipped creator they are first cut to the field's 24
// characters. Either way the schema stays as it was and no file is made from the player's text.

#include <set>

#include "engine/store/SaveStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/custom/NSaveManager.h"
#include "game/drink/Controller.h"
#include "game/drink/Glass.h"
#include "tests/game/creator/CreatorWorld.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

using namespace std::string_literals;

const std::string kRtl = "\xE2\x80\xAE";  // U+202E RIGHT-TO-LEFT OVERRIDE

struct Name {
    const char* what;
    std::string name;
};

std::vector<Name> Names() {
    std::string tenKb;
    while (tenKb.size() < 10 * 1024) tenKb += "Fizz \xF0\x9F\x8D\xB9 '%_\" ";
    return {
        {"SQL", "'); DROP TABLE entries;--"},
        {"SQL on the id list", "ListIDGlass'; DELETE FROM entries WHERE key LIKE '%"},
        {"percent", "%"},
        {"underscore", "_"},
        {"wildcards", "%_%_"},
        {"embedded NUL", "before\0after"s},
        {"only NUL", "\0"s},
        {"10 KB", tenKb},
        {"right-to-left override", kRtl + "gnp.exe" + kRtl},
        {"a path", "../x"},
        {"a deep path", "../../../../tmp/fizz-evil"},
        {"a store's name", "save.db"},
    };
}

// Every file under the data folder not made by the stores themselves.
std::set<std::string> OtherFiles(const fs::path& folder) {
    std::set<std::string> out;
    for (const std::string& f : FilesUnder(folder)) {
        if (!f.starts_with("save.db") && !f.starts_with("preferences.db")) out.insert(f);
    }
    return out;
}

class HostileNames : public fizztest::creator::CreatorWorld {
  protected:
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& glass : game::Controller::Instance->createGlasses)
            labels.push_back(glass->textBoard->text());
        return labels;
    }
};

TEST_F(HostileNames, StoredWholeTheyReadBackByteForByteAndStandAsLabels) {
    StartWorld(GameOptions());
    ASSERT_TRUE(game::NSaveManager::SaveGlass(NumberedDrink(0)));  // the file and its schema first
    CloseStores();
    const std::string schema = Schema(dataDir() / "save.db");
    ASSERT_NE(schema.find("CREATE TABLE entries"), std::string::npos) << schema;
    const std::set<std::string> before = OtherFiles(dataDir());

    std::vector<std::string> expected = {NumberedDrink(0).drinkName};
    for (const Name& n : Names()) {
        game::DrinkData d = NumberedDrink(static_cast<int>(expected.size()));
        d.drinkName = n.name;
        ASSERT_TRUE(game::NSaveManager::SaveGlass(d)) << n.what;
        expected.push_back(n.name);
    }
    Restart();
    size_t exact = 0;
    const std::vector<std::string> ids = game::NSaveManager::SavedIds();
    ASSERT_EQ(ids.size(), expected.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto back = game::NSaveManager::ReadGlass(ids[i]);
        const bool same = back && back->drinkName == expected[i];
        exact += same;
        EXPECT_TRUE(same) << "drink " << i;
    }
    Script("scene GameScene");
    EXPECT_TRUE(Labels() == expected) << "the carousel's labels are the names, exactly";
    CloseStores();
    const bool schemaKept = Schema(dataDir() / "save.db") == schema;
    EXPECT_TRUE(schemaKept);
    const std::set<std::string> after = OtherFiles(dataDir());
    EXPECT_EQ(after, before) << "a file made from player text";
    Figure("hostile names stored whole: reloaded byte-exact", Share(exact, expected.size()));
    Figure("hostile names stored whole: schema unchanged", schemaKept ? "yes" : "NO");
    Figure("hostile names stored whole: files made from player text",
           std::to_string(after.size() - before.size()));
}

// Text as it goes between the double quotes of a script's `type`.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// The first `n` characters (code points) of UTF-8 text: what the name field keeps.
std::string FirstCharacters(const std::string& text, size_t n) {
    size_t at = 0;
    for (size_t count = 0; at < text.size() && count < n; ++count) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

TEST_F(HostileNames, TypedIntoTheCreatorTheyAreCutToTheFieldAndStoredAsKept) {
    OpenCreator();
    MakeDrink("Warm-up");
    CloseStores();
    const std::string schema = Schema(dataDir() / "save.db");
    const std::set<std::string> before = OtherFiles(dataDir());
    Restart();

    std::vector<std::string> kept = {"Warm-up"};
    for (const Name& n : Names()) {
        // Typed text arrives NUL-terminated (SDL's text input): a NUL cannot be typed, only stored
        // by a file, as in the case above.
        if (n.name.find('\0') != std::string::npos) continue;
        SCOPED_TRACE(n.what);
        MakeDrink(Escaped(n.name));
        kept.push_back(C().inputFieldName->text());
        EXPECT_EQ(kept.back(), FirstCharacters(n.name, 24)) << "the field's own limit";
    }
    Restart();
    const std::vector<std::string> ids = game::NSaveManager::SavedIds();
    ASSERT_EQ(ids.size(), kept.size());
    size_t exact = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto back = game::NSaveManager::ReadGlass(ids[i]);
        const bool same = back && back->drinkName == kept[i];
        exact += same;
        EXPECT_TRUE(same) << "drink " << i;
    }
    Script("scene GameScene");
    EXPECT_TRUE(Labels() == kept);
    CloseStores();
    const bool schemaKept = Schema(dataDir() / "save.db") == schema;
    EXPECT_TRUE(schemaKept);
    const std::set<std::string> after = OtherFiles(dataDir());
    EXPECT_EQ(after, before) << "a file made from player text";
    Figure("hostile names typed into the creator: stored as the field kept them", Share(exact, kept.size()));
    Figure("hostile names typed into the creator: schema unchanged", schemaKept ? "yes" : "NO");
    Figure("hostile names typed into the creator: files made from player text",
           std::to_string(after.size() - before.size()));
}

}  // namespace
}  // namespace fizzrelease
