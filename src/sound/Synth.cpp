// The sound table: synthesis by id and by name, and the WAV writer.
#include "sound/Synth.h"

#include "sound/LoopWrap.h"
#include "sound/Sounds.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace six {

namespace {

// A short sound's notes, placed in one part.
class WholeScore final : public Score {
public:
    explicit WholeScore(Notes (*compose)()) : compose_(compose) {}
    // The notes are composed here, not in the constructor, so making the object costs almost
    // nothing. Returning false at once lets the caller go on to the render within the same step.
    bool addPart() override {
        notes_.emplace(compose_());
        return false;
    }
    // Needs addPart() to have run: before that the optional is empty and must not be dereferenced.
    const Notes& notes() const override { return *notes_; }

private:
    Notes (*compose_)();
    std::optional<Notes> notes_;
};

std::unique_ptr<Score> scoreOf(SoundId id) {
    switch (id) {
    case SoundId::c_soc:
        return std::make_unique<WholeScore>(notesOfSoc);
    case SoundId::c_mo:
        return std::make_unique<WholeScore>(notesOfMo);
    case SoundId::c_nen:
        return scoreOfNen();
    case SoundId::Click:
        return std::make_unique<WholeScore>(notesOfClick);
    case SoundId::Coin:
        // A lambda without captures converts to the plain function pointer WholeScore takes, which
        // is how the voice number gets bound.
        return std::make_unique<WholeScore>([] { return notesOfCoinVoice(0); });
    case SoundId::Coin2:
        return std::make_unique<WholeScore>([] { return notesOfCoinVoice(1); });
    case SoundId::Coin3:
        return std::make_unique<WholeScore>([] { return notesOfCoinVoice(2); });
    case SoundId::Coin4:
        return std::make_unique<WholeScore>([] { return notesOfCoinVoice(3); });
    case SoundId::Triple:
        return std::make_unique<WholeScore>(notesOfTriple);
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    throw std::invalid_argument("unknown sound");
}

} // namespace

SoundMaker::SoundMaker(SoundId id) : score_(scoreOf(id)) {}

// Defined here because the header only forward-declares Score and MixRender, and unique_ptr needs
// the whole type to delete it.
SoundMaker::~SoundMaker() = default;

// Runs in two phases, told apart by render_: while it is null each call places a part, and the
// call that places the last one also builds the render. Every later call renders a piece, and its
// result ends the caller's loop.
bool SoundMaker::step() {
    if (!render_) {
        if (score_->addPart()) {
            return true;
        }
        const Notes& notes = score_->notes();
        render_ = std::make_unique<MixRender>(notes.mix, notes.peakLevel);
        return true;
    }
    return render_->step();
}

// Hands the sound over and empties the maker: a second take() gives an empty buffer, and step()
// must not be called again, since score_ is null by then.
SoundBuffer SoundMaker::take() {
    SoundBuffer sound = render_ ? render_->take() : SoundBuffer{};
    if (score_ && score_->notes().loopSeconds > 0)
        wrapLoop(sound, score_->notes().mix.frameAt(score_->notes().loopSeconds));
    render_.reset();
    score_.reset(); // the notes' takes go with it
    return sound;
}

SoundStream::SoundStream(SoundId id) : score_(scoreOf(id)) {}

SoundStream::~SoundStream() = default;

bool SoundStream::step() {
    if (!head_.render) {
        if (score_->addPart())
            return true;
        const Notes& notes = score_->notes();
        rate_ = notes.mix.rate();
        frames_ = notes.mix.frames();
        // A loop point at or past the mix's end leaves loop_ at 0, so the sound is then streamed
        // as an unlooped one.
        if (notes.loopSeconds > 0 && notes.mix.frameAt(notes.loopSeconds) < frames_)
            loop_ = notes.mix.frameAt(notes.loopSeconds);
        if (frames_ - loop_ > loop_ && loop_ > 0)
            throw std::logic_error("a streamed sound's tail is longer than its loop");
        head_.render =
            std::make_unique<MixRender>(notes.mix, notes.peakLevel, MixRender::Output::Stream);
        head_.render->splitAt(loop_);
        return true;
    }
    // The loudest sample must be known before any block is pulled, as it sets the level of them
    // all.
    if (!head_.render->measured()) {
        head_.render->step();
        return true;
    }
    // Made once only, so a further call to step() leaves the tail as it is and returns false
    // again.
    if (loop_ > 0 && !tail_.render)
        tail_.render = head_.render->fromSplit();
    return false;
}

std::size_t SoundStream::Blocks::take(std::int16_t* out, std::size_t frames, bool add) {
    std::size_t given = 0;
    while (given < frames) {
        if (taken == render->blockFrames()) {
            // The step that returns false may still have left a last block, so the end is noted
            // first and acted on only when that block is used up.
            if (ended)
                break;
            ended = !render->step();
            taken = 0;
            if (render->blockFrames() == 0)
                break;
        }
        const std::size_t n = std::min(frames - given, render->blockFrames() - taken);
        const std::int16_t* from = render->block() + 2 * taken;
        std::int16_t* to = out + 2 * given;
        if (add) {
            // The sum is an int, so it cannot overflow before the clamp: 30000 + 10000 gives
            // 40000, written as 32767.
            for (std::size_t i = 0; i < 2 * n; ++i)
                to[i] = static_cast<std::int16_t>(std::clamp(to[i] + from[i], -32768, 32767));
        } else {
            std::copy_n(from, 2 * n, to);
        }
        taken += n;
        given += n;
    }
    return given;
}

void SoundStream::Blocks::rewind() {
    // The tail of an unlooped sound has no render.
    if (!render)
        return;
    render->rewind();
    taken = 0;
    ended = false;
}

std::size_t SoundStream::pull(std::int16_t* out, std::size_t frames) {
    // A looped sound ends at its loop point; what the mix holds beyond it is heard through the
    // tail instead.
    const std::size_t end = loop_ > 0 ? loop_ : frames_;
    const std::size_t n = head_.take(out, std::min(frames, end - std::min(end, given_)), false);
    // The tail laid over the head, as the whole sound has it.
    if (tail_.render) {
        // The tail covers only the first frames. With a loop of 100 frames and a tail of 30, once
        // 50 are given the inner min yields 30 and nothing is left to add; without it the unsigned
        // subtraction would wrap. The head must be written first, because the tail is added to
        // what out holds.
        const std::size_t tail = frames_ - loop_;
        tail_.take(out, std::min(n, tail - std::min(tail, given_)), true);
    }
    given_ += n;
    return n;
}

// Head, tail and count go back together, or the tail would be laid over the wrong frames.
void SoundStream::rewind() {
    head_.rewind();
    tail_.rewind();
    given_ = 0;
}

SoundBuffer synthesize(SoundId id) {
    SoundMaker maker(id);
    while (maker.step()) {
    }
    return maker.take();
}

SoundBuffer synthesize(std::string_view name) {
    for (SoundId id : kSoundIds)
        if (soundName(id) == name)
            return synthesize(id);
    throw std::invalid_argument("unknown sound: " + std::string(name));
}

namespace {

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xffu));
}

} // namespace

std::vector<std::uint8_t> wavBytes(const SoundBuffer& sound) {
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    const auto tag = [&bytes](const char* four) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(four[i]));
    };
    tag("RIFF");
    // Counts all that follows this field: the 44 header bytes less the 8 of the tag and the size
    // itself. One second of stereo at 44100 has 176400 data bytes, so 176436 is written.
    putLittle(bytes, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLittle(bytes, 16, 4); // format chunk size
    putLittle(bytes, 1, 2);  // PCM
    putLittle(bytes, channels, 2);
    putLittle(bytes, rate, 4);
    putLittle(bytes, rate * channels * 2, 4); // bytes per second
    putLittle(bytes, channels * 2, 2);        // bytes per frame
    putLittle(bytes, 16, 2);                  // bits per sample
    tag("data");
    putLittle(bytes, dataBytes, 4);
    for (std::int16_t s : sound.samples)
        putLittle(bytes, static_cast<std::uint16_t>(s), 2);
    return bytes;
}

bool writeWav(const SoundBuffer& sound, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = wavBytes(sound);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors still hidden in the buffer, such as a full disk. A file
    // that failed to open also ends here as false, as the stream keeps its failed state.
    return static_cast<bool>(out.flush());
}

} // namespace six
