// The page's buttons to our own controls, and the turn in words to the page (web/a11y.js).
#include "app/PageControls.h"

#include <emscripten.h>

namespace six {

namespace {

Controls* pageControls = nullptr;

} // namespace

// What the page (web/a11y.js) is told: the table's language, a line of a turn, a vibration.
EM_JS(void, pageLanguage, (const char* code), {
    if (window.sixA11y)
        window.sixA11y.language(UTF8ToString(code));
});
EM_JS(void, pageSay, (const char* line), {
    if (window.sixA11y)
        window.sixA11y.say(UTF8ToString(line));
});
EM_JS(void, pageBuzz, (int cue), {
    if (window.sixA11y)
        window.sixA11y.buzz(cue);
});

// A press of one of the page's buttons: source 0 is a key, 1 a pad button, code its number in
// ControlKey or PadButton. Returns 1 when it stood for something on the table now.
extern "C" EMSCRIPTEN_KEEPALIVE int six_control(int source, int code) {
    if (!pageControls || code < 0)
        return 0;
    ControlInput in;
    if (source == 0 && code < static_cast<int>(ControlKey::count)) {
        in.key = static_cast<ControlKey>(code);
    } else if (source == 1 && code < static_cast<int>(PadButton::count)) {
        in.source = ControlInput::Source::Pad;
        in.pad = static_cast<PadButton>(code);
    } else {
        return 0;
    }
    return pageControls->input(in) ? 1 : 0;
}

PageFrames::PageFrames(Game& game) : game_(game), controls_(game.world()) {
    pageControls = &controls_;
}

void PageFrames::frame(DrawList& out) {
    game_.frame(out);
    Table& table = game_.table();
    const std::string lang(langCode(table.lang()));
    if (lang != lang_) {
        lang_ = lang;
        pageLanguage(lang.c_str());
    }
    Announcer* say = table.announcer();
    if (!say)
        return;
    for (const std::string& line : say->takeLines())
        pageSay(line.c_str());
    for (HapticCue cue : say->takeCues())
        pageBuzz(static_cast<int>(cue));
}

} // namespace six
