// The automation commands that act through the screen: tap, press and drag an object through the
// real event system (scripted pointer input), and save a screenshot of the next finished frame.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/app/Automation.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/ScreenPoint.h"

namespace engine {
namespace {

// The whole string must be one finite number. from_chars stops at the first character it cannot
// use, so "12px" leaves p short of the end and is refused, as are "", "+5" and "inf".
bool ToDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Where to press for PATH, or none (after failing the command).
std::optional<Vector2> PointOf(AutomationContext& ctx, const std::string& path) {
    SceneObject* o = ctx.FindPath(path);
    if (!o) return std::nullopt;
    if (!o->activeInHierarchy()) {
        ctx.Fail("'" + path + "' is not active");
        return std::nullopt;
    }
    auto p = ScreenPointOf(o);
    if (!p) ctx.Fail("'" + path + "' has no place on the screen");
    return p;
}

// Reference pixels (the 1080-wide portrait layout) to screen pixels.
float ReferenceScale() {
    // The shorter side stands for 1080, whichever way the screen is turned: at 540x960 the factor
    // is 0.5, so a drag of 200 moves 100 screen pixels.
    return static_cast<float>(std::min(Screen::width(), Screen::height())) / 1080.f;
}

}  // namespace

void RegisterPointerCommands();

void RegisterPointerCommands() {
    Automation::Register("tap", "tap PATH", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 1) return ctx.Fail("usage: tap PATH");
        auto p = PointOf(ctx, a[0]);
        if (!p) return;
        // Press and release each get a frame of their own, so the event system meets them in
        // separate steps. The point is looked up once, so the release lands where the press did
        // even if the object has moved.
        Input::ScriptPointerDown(*p);
        ctx.RunFrames(1);
        Input::ScriptPointerUp(*p);
        ctx.RunFrames(1);
    });
    Automation::Register("press", "press PATH SECONDS", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        double s = 0;
        if (a.size() != 2 || !ToDouble(a[1], s) || s < 0) return ctx.Fail("usage: press PATH SECONDS");
        auto p = PointOf(ctx, a[0]);
        if (!p) return;
        Input::ScriptPointerDown(*p);
        ctx.RunFrames(1);
        // The hold time comes on top of the frame that delivers the press.
        ctx.RunSeconds(s);
        Input::ScriptPointerUp(*p);
        ctx.RunFrames(1);
    });
    Automation::Register("drag", "drag PATH DX DY [SECONDS]", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        double dx = 0, dy = 0, s = 0.3;
        // The size checks come first, so a[1] to a[3] are read only when present. Without SECONDS,
        // s keeps its 0.3.
        if (a.size() < 3 || a.size() > 4 || !ToDouble(a[1], dx) || !ToDouble(a[2], dy) ||
            (a.size() == 4 && (!ToDouble(a[3], s) || s < 0)))
            return ctx.Fail("usage: drag PATH DX DY [SECONDS]");
        auto p = PointOf(ctx, a[0]);
        if (!p) return;
        const Vector2 delta = Vector2(float(dx), float(dy)) * ReferenceScale();
        Input::ScriptPointerDown(*p);
        ctx.RunFrames(1);
        // One move per frame at 60 frames a second: 0.3 s gives 18 steps, while 0 s still gives
        // one, which jumps straight to the end.
        const int steps = std::max(1, static_cast<int>(std::lround(s * 60.0)));
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start point, so rounding errors do not add up.
            // In the last step the fraction is 1, so the pointer is already at the release point.
            Input::ScriptPointerMove(*p + delta * (float(i) / float(steps)));
            ctx.RunFrames(1);
        }
        Input::ScriptPointerUp(*p + delta);
        ctx.RunFrames(1);
    });
    Automation::Register("screenshot", "screenshot FILE", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 1) return ctx.Fail("usage: screenshot FILE");
        std::filesystem::path file(a[0]);
        // A relative FILE goes into the output folder when one is set; an absolute path is used as
        // given.
        if (file.is_relative() && !AutomationOutputFolder().empty()) file = AutomationOutputFolder() / file;
        bool done = false, saved = false;
        ScreenCapture::RequestNextFrame([&](const RgbImage& shot) {
            done = true;
            saved = !shot.empty() && ScreenCapture::SavePng(shot, file.string());
        });
        for (int i = 0; i < 3 && !done && !Application::quitRequested(); ++i) ctx.RunFrames(1);
        if (!done) return ctx.Fail("screenshot: no frame was rendered (is rendering off?)");
        if (!saved) ctx.Fail("screenshot: cannot write '" + file.string() + "'");
    });
}

}  // namespace engine
