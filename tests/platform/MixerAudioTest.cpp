// The mixer opens its device and makes the sounds from the first pump on, on a worker thread,
// or a piece at a time at each pump where there is none: until a sound is in, playing it is
// silence and the game goes on; once in, it plays.
#include "platform/audio/MixerAudio.h"

#include "platform/sdl/SdlSession.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>

namespace six {
namespace {

TEST(MixerAudioTest, SoundsPlayOnceTheWorkerHasMadeThemAndAreSilenceBefore) {
    // SDL's device that plays into nothing, so the test needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSession session(0);
    auto audio = MixerAudio::open();
    // Nothing is made before the first pump (the window's first frame goes first).
    SDL_Delay(30);
    EXPECT_EQ(audio->soundsIn(), 0);
    audio->pump(); // starts the worker
    // Whatever the worker has done by now, playing goes through (silent until it is in).
    EXPECT_NO_THROW(audio->play("c_nen", 1, false));
    audio->waitUntilReady();
    ASSERT_EQ(audio->soundsIn(), static_cast<int>(std::size(kSoundIds)));
    audio->play("c_soc", 2, false);
    EXPECT_TRUE(audio->isPlaying("c_soc"));
    audio->stop("c_soc");
    EXPECT_FALSE(audio->isPlaying("c_soc"));
    // The music, pulled from its stream by the mixer's hook, plays until it is stopped.
    audio->play("c_nen", 1, false);
    SDL_Delay(50);
    EXPECT_TRUE(audio->isPlaying("c_nen"));
    audio->stop("c_nen");
    EXPECT_FALSE(audio->isPlaying("c_nen"));
    EXPECT_THROW(audio->play("no-such-sound", 1, false), std::logic_error);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerAudioTest, WithoutAWorkerEachPumpDoesAPieceTheShortSoundsFirst) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSession session(0);
    auto audio = MixerAudio::open(MixerAudio::Making::ByPump);
    // Nothing is made before the first pump (the page's first frame goes first).
    EXPECT_EQ(audio->soundsIn(), 0);
    EXPECT_NO_THROW(audio->play("c_soc", 2, false));
    EXPECT_FALSE(audio->isPlaying("c_soc"));
    // With no time to spare each pump does one piece: the device, then a part of a sound's
    // notes or a block of its samples. The shake is in long before the music.
    int pumps = 0, socIn = 0;
    const int all = static_cast<int>(std::size(kSoundIds));
    while (audio->soundsIn() < all && pumps < 100000) {
        audio->pump(0);
        ++pumps;
        if (socIn == 0 && audio->soundsIn() > 0)
            socIn = pumps;
    }
    ASSERT_EQ(audio->soundsIn(), all);
    EXPECT_GE(pumps, 300);
    EXPECT_LT(socIn, 20);
    audio->play("c_soc", 2, false);
    EXPECT_TRUE(audio->isPlaying("c_soc"));
    audio->pump(0); // all in: nothing more to do
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace six
