// The two identifiers of the deployment. The market link made from an application identifier
// holding URL reserved characters parses back to the same parts; the push service's identifier,
// configured for the real game by its environment variable or settings.json, shows up nowhere: not
// in any log line (the `log` command returns every level, verbose included), not on standard
// output or error, not in any file the game wrote.

#include <optional>

#include "engine/core/Application.h"
#include "engine/device/UrlOpener.h"
#include "engine/store/Preferences.h"
#include "game/GameTypes.h"
#include "services/NReview.h"
#include "tests/release/ReleaseSupport.h"
#include "tests/support/TestWorld.h"

namespace fizzrelease {
namespace {

// The parts of an absolute URI (scheme ":" ["//" authority] path ["?" query] ["#" fragment]).
struct UriParts {
    std::string scheme, authority, path, query;
    std::optional<std::string> fragment;
};

std::optional<UriParts> ParseUri(const std::string& uri) {
    UriParts p;
    const size_t colon = uri.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    p.scheme = uri.substr(0, colon);
    std::string rest = uri.substr(colon + 1);
    if (const size_t hash = rest.find('#'); hash != std::string::npos) {
        p.fragment = rest.substr(hash + 1);
        rest.resize(hash);
    }
    if (const size_t q = rest.find('?'); q != std::string::npos) {
        p.query = rest.substr(q + 1);
        rest.resize(q);
    }
    if (rest.starts_with("//")) {
        const size_t slash = rest.find('/', 2);
        p.authority = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        rest = slash == std::string::npos ? "" : rest.substr(slash);
    }
    p.path = rest;
    return p;
}

// Percent-decoding; nothing for a malformed escape or a character a query value must not hold raw.
std::optional<std::string> Decode(const std::string& text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hex(text[i + 1]), low = hex(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '&' || c == '=' || c == '#' || c == '?' || c == ' ' ||
                   static_cast<unsigned char>(c) >= 0x80) {
            return std::nullopt;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

class MarketLink : public fizztest::TestWorld {};

TEST_F(MarketLink, AnIdentifierWithReservedCharactersParsesBackToTheSameParts) {
    fizztest::WorldOptions options;
    options.game = game::Definition();
    StartWorld(options);
    const std::vector<std::string> identifiers = {
        "com.fizzworks.game",
        "com.fizz works",
        "com.fizz&works=1",
        "com.fizz#works",
        "com.fizz?works",
        "com.fizz/works",
        "com.fizz%20works",
        "com.fizz+works",
        "com.fizz;works",
        "com.fizz'works\"",
        "com.fizzw\xC3\xB6rks",
        "id=other&id=x",
        "",
    };
    size_t same = 0;
    for (const std::string& id : identifiers) {
        SCOPED_TRACE(id);
        engine::Application::setIdentifier(id);
        const size_t before = engine::UrlOpener::Requested().size();
        auto* review = engine::SceneObject::Create("Review")->AddComponent<services::NReview>();
        review->isTest = true;
        review->RateStar(5);  // above three stars: the market page
        ASSERT_EQ(engine::UrlOpener::Requested().size(), before + 1);
        const std::string link = engine::UrlOpener::Requested().back();
        const auto parts = ParseUri(link);
        ASSERT_TRUE(parts) << link;
        const auto value = parts->query.starts_with("id=") ? Decode(parts->query.substr(3)) : std::nullopt;
        const bool back = parts->scheme == "market" && parts->authority == "details" && parts->path.empty() &&
                          !parts->fragment && value == id;
        same += back;
        EXPECT_TRUE(back) << link;
        engine::Object::Destroy(review->sceneObject());
        Frames(1);
    }
    Figure("market links that parse back to the same parts", Share(same, identifiers.size()));
}

constexpr const char* kSecret = "push-7f3a9c21e0-c0ffee";

// Where the secret shows, or nothing.
std::optional<std::string> Leak(const GameRun& run, const fs::path& data) {
    if (run.out.find(kSecret) != std::string::npos) return "standard output";
    if (run.err.find(kSecret) != std::string::npos) return "standard error";
    for (const std::string& file : FilesUnder(data)) {
        if (file == "settings.json") continue;  // where it was configured
        if (fs::is_regular_file(data / file) && ReadBytes(data / file).find(kSecret) != std::string::npos)
            return file;
    }
    return std::nullopt;
}

TEST(PushIdentifier, NeverAppearsInALogAtTheMostVerboseLevelNorInAnyFile) {
    // The menu and the drink scene (where the push service starts), a dump of every object that
    // may hold it, and every log line of every level.
    const std::string script =
        "frames 30\n"
        "find NPushService\n"
        "tap /Canvas/Main/Play\n"
        "frames 30\n"
        "find NPushService\n"
        "dump /GameController\n"
        "log\n";
    struct Where {
        const char* what;
        bool environment;
    };
    size_t runs = 0, leaks = 0;
    for (const Where where : {Where{"environment variable", true}, Where{"settings.json", false}}) {
        SCOPED_TRACE(where.what);
        TempFolder data("fizz-push-secret");
        GameJob job{data.path(), script, {}, {}, 300};
        if (where.environment) {
            job.env.push_back({"FIZZWORKS_PUSH_APP_ID", kSecret});
        } else {
            WriteBytes(data.path() / "settings.json", std::string(R"({"pushAppId": ")") + kSecret + "\"}");
        }
        const GameRun run = RunGame(job);
        ++runs;
        EXPECT_TRUE(run.Clean()) << run.Describe();
        EXPECT_NE(run.out.find("\"level\":\"info\""), std::string::npos) << "the log came back";
        EXPECT_NE(run.out.find("Push: service started"), std::string::npos) << "the service started with it";
        const auto leak = Leak(run, data.path());
        leaks += leak.has_value();
        EXPECT_FALSE(leak) << "the identifier appears in " << *leak;
    }
    Figure("push identifier: runs of the game with it configured", std::to_string(runs));
    Figure("push identifier: appearances in logs (every level), output or files", std::to_string(leaks));
}

}  // namespace
}  // namespace fizzrelease
