// The mixer opens its device and makes the sounds on a worker thread: until a sound is in,
// playing it is silence and the game goes on; once in, it plays.
#include "platform/MixerAudio.h"

#include "platform/SdlSession.h"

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
    // Whatever the worker has done by now, playing goes through (silent until it is in).
    EXPECT_NO_THROW(audio->play("c_nen", 1, false));
    audio->waitUntilReady();
    ASSERT_EQ(audio->soundsIn(), static_cast<int>(std::size(kSoundIds)));
    audio->play("c_soc", 2, false);
    EXPECT_TRUE(audio->isPlaying("c_soc"));
    audio->stop("c_soc");
    EXPECT_FALSE(audio->isPlaying("c_soc"));
    EXPECT_THROW(audio->play("no-such-sound", 1, false), std::logic_error);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace six
