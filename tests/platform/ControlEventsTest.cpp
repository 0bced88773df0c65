// The window's edge of our own controls: SDL's key events and a virtual game controller, through
// SDL's own event queue, play the same turn as the pointer's taps, dump for dump.
#include "platform/window/ControlEvents.h"

#include "presentation/ControlFocus.h"
#include "support/TableFixture.h"
#include "table/Controls.h"
#include "turn/Square.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace six {
namespace {

struct ControlEventsTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        taps.start();
        played.start();
    }
    void TearDown() override {
        events.reset();
        if (pad >= 0)
            SDL_JoystickDetachVirtual(pad);
        SDL_Quit();
    }

    // Everything in SDL's queue, through the edge, to the controls.
    void drain() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (auto in = events->handle(ev))
                (void)controls.input(*in);
    }
    void key(SDL_Keycode k) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = k;
        SDL_PushEvent(&ev);
        ev.type = SDL_KEYUP;
        SDL_PushEvent(&ev);
        drain();
    }
    void button(SDL_GameControllerButton b) {
        SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
        SDL_JoystickSetVirtualButton(j, b, 1);
        SDL_JoystickUpdate();
        drain();
        SDL_JoystickSetVirtualButton(j, b, 0);
        SDL_JoystickUpdate();
        drain();
    }
    void tap(Kind k) {
        taps.press(k);
        taps.release(k);
    }
    // Both games a frame at a time; their dumps, but for where the focus stands, equal.
    void runBoth(int frames) {
        for (int i = 0; i < frames; ++i) {
            taps.run();
            played.run();
            nlohmann::json a = taps.table().dump(), b = played.table().dump();
            for (auto* d : {&a, &b})
                for (auto& e : (*d)["entities"])
                    e.erase("focus");
            ASSERT_TRUE(a == b) << "frame " << taps.world().frame();
        }
    }

    test::TableRig taps, played;
    Controls controls{played.world()};
    std::optional<ControlEvents> events{std::in_place};
    int pad = -1;
};

TEST_F(ControlEventsTest, KeysFromSdlsQueuePlayTheTurnTheTapsPlay) {
    runBoth(30);
    key(SDLK_SPACE);
    tap(Kind::mosoc);
    runBoth(20);
    key(SDLK_4);
    tap(Kind::chip10k);
    key(SDLK_z);
    tap(Kind::iconga);
    key(SDLK_KP_2); // the keypad's digits choose chips too
    tap(Kind::chip2k);
    key(SDLK_s);
    tap(Kind::iconca);
    runBoth(25);
    key(SDLK_SPACE);
    tap(Kind::mosoc);
    runBoth(60);
    EXPECT_EQ(Square::of(played.table(), Symbol::ga).datdiem, 10);
    EXPECT_EQ(Square::of(played.table(), Symbol::ca).datdiem, 2);
}

TEST_F(ControlEventsTest, AVirtualControllerPlugsInAndPlaysTheTurnTheTapsPlay) {
    pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(pad, 0) << SDL_GetError();
    drain(); // the controller's arrival opens it
    ASSERT_EQ(events->controllers(), 1u);
    runBoth(30);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // shows the focus on the shake button
    button(SDL_CONTROLLER_BUTTON_A);
    tap(Kind::mosoc);
    runBoth(20);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); // the 5 right of the 2
    tap(Kind::chip5k);
    for (int i = 0; i < 2; ++i)
        button(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // over rebet and double to the crab
    button(SDL_CONTROLLER_BUTTON_A);
    tap(Kind::iconcua);
    runBoth(25);
    button(SDL_CONTROLLER_BUTTON_B);
    tap(Kind::mosoc);
    runBoth(60);
    EXPECT_EQ(Square::of(played.table(), Symbol::cua).datdiem, 5);
    SDL_JoystickDetachVirtual(pad);
    pad = -1;
    drain();
    EXPECT_EQ(events->controllers(), 0u);
}

TEST_F(ControlEventsTest, TheStickMovesOncePerPushAndKeyRepeatsDoNothing) {
    const struct {
        Sint16 value;
        bool moves;
    } pushes[] = {{20000, true},  {30000, false},  {12000, false}, {4000, false},
                  {-20000, true}, {-20000, false}, {0, false},     {17000, true}};
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERAXISMOTION;
    ev.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    for (const auto& p : pushes) {
        ev.caxis.value = p.value;
        const auto in = events->handle(ev);
        EXPECT_EQ(in.has_value(), p.moves) << p.value;
        if (in) {
            EXPECT_EQ(in->pad, p.value > 0 ? PadButton::Down : PadButton::Up);
        }
    }
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_SPACE;
    repeat.key.repeat = 1;
    EXPECT_FALSE(events->handle(repeat));
}

} // namespace
} // namespace six
