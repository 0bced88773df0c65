// The shared table rig of the tests.
#include "support/TableFixture.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace six::test {

std::filesystem::path assetsDir() {
    return SIX_ASSETS_DIR;
}

TempDir::TempDir() {
    // The pid alone is not unique where every process is 42 (tests under node), so a random
    // draw joins it and the count.
    static std::atomic<int> n{0};
    static const unsigned unique = std::random_device{}();
    path_ = std::filesystem::temp_directory_path() /
            ("sixsquares-test-" + std::to_string(::getpid()) + "-" + std::to_string(unique) + "-" +
             std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TableRig::TableRig(std::uint64_t seed, LocalTime time)
    : images(ImageManifest::load(assetsDir())), layout(Layout::load(assetsDir())), clock(time),
      seed_(seed) {
    makeGame();
}

void TableRig::makeGame() {
    game_.reset();
    game_ = std::make_unique<Game>(
        Game::Setup{images, layout, data_.path(), &clock, seed_, audio_, rulesRandom_});
}

void TableRig::useAudio(Audio& other) {
    audio_ = &other;
    makeGame();
}

void TableRig::useRulesRandom(Random& random) {
    rulesRandom_ = &random;
    makeGame();
}

Table& TableRig::start() {
    game_->start();
    return table();
}

Table& TableRig::startAgain() {
    ++seed_; // a new program draws anew, as a real one does from its clock
    makeGame();
    return start();
}

void TableRig::run(int frames) {
    for (int i = 0; i < frames; ++i)
        game_->frame(lastFrame_);
}

void TableRig::press(Kind k) {
    pressAt(table().the(k).shape().centre);
}
void TableRig::release(Kind k) {
    releaseAt(table().the(k).shape().centre);
}
void TableRig::pressAt(Vec2 p) {
    world().queuePointer({PointerEvent::Type::Press, p});
}
void TableRig::releaseAt(Vec2 p) {
    world().queuePointer({PointerEvent::Type::Release, p});
}

} // namespace six::test
