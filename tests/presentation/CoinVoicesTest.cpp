// The sounds of a payout as a player hears them: every chip that reaches the player is a coin
// voice, a few voices each a little different ring together, and none is ever started again
// while it still rings (which cuts it short); a triple on a staked square brings its fanfare.
#include "sound/Synth.h"
#include "support/TableFixture.h"
#include "support/Turns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace six {
namespace {

using test::TableRig;

// Audio that knows how long every sound lasts, in the game's frames, and notes each start of a
// sound that was still ringing.
class TimedAudio final : public Audio {
public:
    TimedAudio() {
        for (SoundId id : kSoundIds) {
            if (id == SoundId::c_nen)
                continue; // the music's length is not the point here, and it takes long to make
            const SoundBuffer s = synthesize(id);
            lengths_[std::string(soundName(id))] =
                static_cast<int>(std::ceil(s.seconds() * kFramesPerSecond));
        }
    }
    void play(std::string_view sound, int, bool) override {
        const std::string name(sound);
        if (isPlaying(name))
            ++cuts[name];
        ++starts[name];
        const auto len = lengths_.find(name);
        endsAt_[name] = frame_ + (len == lengths_.end() ? 1 : len->second);
    }
    void stop(std::string_view sound) override { endsAt_.erase(std::string(sound)); }
    bool isPlaying(std::string_view sound) const override {
        const auto it = endsAt_.find(std::string(sound));
        return it != endsAt_.end() && it->second > frame_;
    }
    void nextFrame() { ++frame_; }

    std::map<std::string, int> starts, cuts;

private:
    static constexpr double kFramesPerSecond = 30;
    std::map<std::string, int> lengths_, endsAt_;
    int frame_ = 0;
};

struct CoinVoices : ::testing::Test {
    TimedAudio audio;
    TableRig rig{3};

    void run(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            rig.run();
            audio.nextFrame();
        }
    }
    // Forty chips of 1 on the crab, the crab on the dice as given, opened and paid out.
    void payout(std::array<Symbol, kDiceCount> dice) {
        rig.useAudio(audio);
        rig.start();
        ASSERT_GT(test::shakeAndLand(rig), 0);
        rig.press(Kind::chip1k);
        run();
        for (int i = 0; i < 40; ++i) {
            rig.release(Kind::iconcua);
            run();
        }
        test::forceDice(rig, dice);
        run(Mosoc::kLockFrames + 1);
        rig.press(Kind::mosoc);
        for (int f = 0; f < 600 && (f == 0 || rig.world().exists(Kind::tien)); ++f)
            run();
        ASSERT_FALSE(rig.world().exists(Kind::tien));
    }
    int coinStarts() const {
        int n = 0;
        for (const auto& [name, count] : audio.starts)
            if (name.starts_with("c_coin"))
                n += count;
        return n;
    }
};

TEST_F(CoinVoices, AFortyChipPayoutRingsSeveralVoicesAndCutsNoneShort) {
    payout({Symbol::cua, Symbol::cua, Symbol::ga});
    // 40 stakes and 80 house chips come home.
    std::set<std::string> voices;
    for (const auto& [name, count] : audio.starts)
        if (name.starts_with("c_coin"))
            voices.insert(name);
    EXPECT_GE(voices.size(), 3u);
    EXPECT_GE(coinStarts(), 6);
    for (const auto& [name, count] : audio.cuts)
        EXPECT_EQ(count, 0) << name << " was started again while it still rang";
    EXPECT_EQ(audio.starts["c_triple"], 0);
}

TEST_F(CoinVoices, ATripleOnAStakedSquareBringsItsFanfare) {
    payout({Symbol::cua, Symbol::cua, Symbol::cua});
    EXPECT_EQ(audio.starts["c_triple"], 1);
    for (const auto& [name, count] : audio.cuts)
        EXPECT_EQ(count, 0) << name;
}

} // namespace
} // namespace six
