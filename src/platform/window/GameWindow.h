// The game in a window: the table letterboxed into a resizable, high-DPI window, its input, its
// sound, and the 30 Hz logic presented at the display's rate with motion drawn between frames.
#pragma once

#include "runtime/Audio.h"
#include "runtime/ControlInput.h"
#include "runtime/FrameBlend.h"
#include "runtime/FrameSource.h"
#include "runtime/ImageManifest.h"

#include <filesystem>
#include <functional>
#include <memory>

struct SDL_Window;

namespace six {

struct GameWindowSetup {
    const ImageManifest& images;
    double tableWidth = 0; // table pixels
    double tableHeight = 0;
    std::filesystem::path assetsDir;
    bool fullscreen = false;
};

// The loop is one pass at a time with the waiting outside it, so that a browser's animation
// frames can drive the same pass.
class GameWindow {
public:
    // Opens the window, its renderer and the audio. Throws std::runtime_error with one clear
    // line when the window cannot open (no display) or an asset is missing or broken.
    explicit GameWindow(const GameWindowSetup& setup);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The mixer, or silence when no audio device opened.
    Audio& audio();
    // Where the keys and the game controllers' buttons of our own controls go.
    void onControl(std::function<void(const ControlInput&)> handler);
    // Plays the game's frames until the window is closed: passes, and the waits between them
    // (in the page: hands the passes to the browser's animation frames and returns).
    void run(FrameSource& game);

    // One pass: the events, the logic frames that are due (the first pass runs one at once),
    // and a present when one is due and the drawing has changed. False once the window is
    // closed.
    bool pass(FrameSource& game);
    // Seconds until the next pass has something to do: the next logic frame, or the next
    // present while something moves (never sooner than the display refreshes).
    double untilNextPass() const;
    // Sleeps that long, or until an event comes.
    void waitForNextPass();

    // What the last pass did.
    struct PassRecord {
        int logicFrames = 0;
        bool presented = false;
        double at = 0;    // seconds since the window opened, when it presented
        double blend = 0; // how far between the last two logic frames it drew
    };
    const PassRecord& lastPass() const;
    // The last two logic frames' drawing (the images of the last present: imagesAt(blend)).
    const FrameBlend& frames() const;
    SDL_Window* sdlWindow() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace six
