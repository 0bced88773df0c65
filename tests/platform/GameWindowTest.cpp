// The window loop's passes on SDL's offscreen video driver: the first pass shows a drawn frame at
// once, a table that does not change is not presented again, the wait between passes does not
// spin, and presents never come closer together than the display refreshes.
#include "platform/window/GameWindow.h"

#include "runtime/World.h"
#include "support/TableFixture.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace six {
namespace {

// A table of one image that moves `step` pixels a frame.
class OneImage final : public FrameSource {
public:
    explicit OneImage(const ImageManifest& images, double step)
        : random_(clock_, 1), sparks_(clock_, 2), world_(images, clock_, random_, audio_, sparks_),
          image_(images.require("table")), step_(step) {}
    World& world() override { return world_; }
    void frame(DrawList& out) override {
        ++frames;
        out.clear();
        out.drawImage({image_, 0, 270 + step_ * (frames % 20), 480, 0, 1, 1, 1});
    }
    int frames = 0;

private:
    FixedClock clock_;
    Random random_, sparks_;
    NullAudio audio_;
    World world_;
    ImageId image_;
    double step_;
};

struct GameWindowTest : ::testing::Test {
    GameWindowTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        images = ImageManifest::load(test::assetsDir());
        window = std::make_unique<GameWindow>(
            GameWindowSetup{images, 540, 960, test::assetsDir(), false});
    }
    ~GameWindowTest() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // Passes (with the loop's own waits between them when asked) for a while; the presents' times.
    std::vector<double> run(FrameSource& source, double seconds, bool wait, int* passes = nullptr) {
        std::vector<double> presents;
        const auto t0 = std::chrono::steady_clock::now();
        int n = 0;
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() <
               seconds) {
            EXPECT_TRUE(window->pass(source));
            ++n;
            if (window->lastPass().presented)
                presents.push_back(window->lastPass().at);
            if (wait)
                window->waitForNextPass();
        }
        if (passes)
            *passes = n;
        return presents;
    }
    ImageManifest images;
    std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, TheFirstPassPresentsAFrameAndAStillTableIsNotPresentedAgain) {
    OneImage still(images, 0);
    ASSERT_TRUE(window->pass(still));
    EXPECT_EQ(window->lastPass().logicFrames, 1);
    EXPECT_TRUE(window->lastPass().presented);
    int passes = 0;
    const auto presents = run(still, 0.4, true, &passes);
    // The second frame is like the first: one present more at most, for the window's own events.
    EXPECT_LE(presents.size(), 1u);
    EXPECT_GE(still.frames, 8);
    // Waiting for the next logic frame, not spinning: about one pass per logic frame.
    EXPECT_LT(passes, 3 * still.frames + 10);
}

TEST_F(GameWindowTest, MotionIsPresentedAtMostOncePerRefresh) {
    OneImage moving(images, 3);
    SDL_DisplayMode mode;
    const double period = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0
                              ? 1.0 / mode.refresh_rate
                              : 1.0 / 60;
    // Passes as fast as they come: the presents still keep to the refresh.
    const auto presents = run(moving, 0.4, false);
    ASSERT_GE(presents.size(), 5u);
    for (size_t i = 1; i < presents.size(); ++i)
        EXPECT_GE(presents[i] - presents[i - 1], period * 0.5) << "present " << i;
    // And more presents than logic frames: motion between them is drawn.
    EXPECT_GT(static_cast<int>(presents.size()), moving.frames);
}

TEST_F(GameWindowTest, APassHandsOurOwnKeysToTheControlsButNotEnterNorARepeat) {
    OneImage still(images, 0);
    std::vector<ControlInput> got;
    window->onControl([&](const ControlInput& in) { got.push_back(in); });
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&ev);
    ev.key.keysym.sym = SDLK_RETURN; // the sparks' key: not one of ours
    SDL_PushEvent(&ev);
    ev.key.keysym.sym = SDLK_x;
    ev.key.repeat = 1; // a held key's repeats stand for nothing
    SDL_PushEvent(&ev);
    ASSERT_TRUE(window->pass(still));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].source, ControlInput::Source::Key);
    EXPECT_EQ(got[0].key, ControlKey::Space);
}

} // namespace
} // namespace six
