// The page in words: the player's language (navigator.languages), every word of the page from the
// game's own words table (built in below by scripts/web/build.sh), a live region that says what
// the table tells of a turn, the canvas named, the table's controls as buttons Tab reaches, and a
// phone's vibration at the shake and a win.
(function () {
    'use strict';

    var WORDS = /*@WORDS@*/ {languages: ['en'], words: []};
    var byKey = {};
    WORDS.words.forEach(function (w) { byKey[w.key] = w; });

    // The first of the browser's languages the game speaks, else English.
    function pickLanguage(list) {
        for (var i = 0; i < list.length; ++i) {
            var code = String(list[i]).toLowerCase().split(/[-_]/)[0];
            if (WORDS.languages.indexOf(code) >= 0)
                return code;
        }
        return 'en';
    }
    var lang = pickLanguage(navigator.languages || [navigator.language || 'en']);

    // A word in the page's language with its {names} filled; the fallback where the table lacks
    // it (a page without its words).
    function word(key, values, fallback) {
        var w = byKey[key];
        var text = w ? (w[lang] || w.en) : (fallback || key);
        Object.keys(values || {}).forEach(function (name) {
            text = text.split('{' + name + '}').join(String(values[name]));
        });
        return text;
    }

    // Our own controls as the game numbers them (ControlKey): what each page button presses.
    var KEY = {space: 0, digit1: 1, q: 10, w: 11, a: 12, s: 13, z: 14, x: 15, m: 16, r: 17, d: 18,
               h: 19};
    var SQUARES = ['bau', 'cua', 'tom', 'ca', 'ga', 'nai'];
    var CHIPS = [1, 2, 5, 10, 20, 50, 100, 200, 500];
    function controls() {
        var list = [{key: KEY.space, name: function () { return word('control.shake'); }}];
        SQUARES.forEach(function (s, i) {
            list.push({key: KEY.q + i, name: function () {
                return word('control.square', {square: word('symbol.' + s)});
            }});
        });
        CHIPS.forEach(function (v, i) {
            list.push({key: KEY.digit1 + i, name: function () { return word('control.chip', {n: v}); }});
        });
        list.push({key: KEY.r, name: function () { return word('control.rebet'); }});
        list.push({key: KEY.d, name: function () { return word('control.double'); }});
        list.push({key: KEY.m, name: function () { return word('control.music'); }});
        list.push({key: KEY.h, name: function () { return word('control.rules'); }});
        return list;
    }

    // The buttons stay off the screen until Tab brings one up, over the foot of the table.
    var style = document.createElement('style');
    style.textContent =
        '.six-unseen, #six-controls button { position: fixed; left: -10000px; top: 0; ' +
        'width: 1px; height: 1px; overflow: hidden; }\n' +
        '#six-controls button:focus { left: 50%; top: auto; bottom: 16px; width: auto; ' +
        'height: auto; transform: translateX(-50%); padding: 10px 18px; white-space: nowrap; ' +
        'font: bold 16px ' +
        '"DejaVu Sans", sans-serif; color: #fff3b0; background: #4a0a0e; border: 2px solid ' +
        '#e8c15a; border-radius: 12px; z-index: 10; }';
    document.head.appendChild(style);

    var canvas = document.getElementById('canvas');
    var region = document.createElement('div');
    region.id = 'six-say';
    region.className = 'six-unseen';
    region.setAttribute('role', 'log');
    region.setAttribute('aria-live', 'polite');
    var nav = document.createElement('nav');
    nav.id = 'six-controls';
    var buttons = controls().map(function (c) {
        var b = document.createElement('button');
        b.type = 'button';
        b.addEventListener('click', function () {
            if (window.Module && Module._six_control)
                Module._six_control(0, c.key);
        });
        b.sixName = c.name;
        nav.appendChild(b);
        return b;
    });
    // A key pressed on a button is the button's, not the table's: the game's own keys listen on
    // the window, where the event would arrive next.
    ['keydown', 'keyup', 'keypress'].forEach(function (type) {
        nav.addEventListener(type, function (e) { e.stopPropagation(); });
    });
    document.body.appendChild(nav);
    document.body.appendChild(region);
    // Tab moves the focus between the buttons: the game's keys, which listen on the window and
    // keep the browser from acting on the keys they see, never see it.
    window.addEventListener('keydown', function (e) {
        if (e.key === 'Tab')
            e.stopPropagation();
    }, true);

    // Every name in the page's language, the canvas's and the document's too.
    function label() {
        document.documentElement.lang = lang;
        nav.setAttribute('aria-label', word('page.title'));
        buttons.forEach(function (b) {
            b.textContent = b.sixName();
            b.setAttribute('aria-label', b.sixName());
        });
        if (canvas) {
            canvas.setAttribute('role', 'img');
            canvas.setAttribute('aria-label', word('page.table'));
        }
        document.title = word('page.title');
        // The loading and message panels' own words.
        Array.prototype.forEach.call(document.querySelectorAll('.panel .title'), function (t) {
            t.textContent = word('page.title');
        });
        var status = document.getElementById('status');
        if (status && status.textContent === 'Loading…')
            status.textContent = word('page.loading');
        var retry = document.getElementById('retry');
        if (retry)
            retry.textContent = word('page.retry');
    }
    label();

    var vibrations = [[60], [90, 60, 90, 60, 200]]; // the shake, a win (HapticCue)
    window.sixA11y = {
        // A line the table tells: kept in the live region with the last few before it.
        say: function (text) {
            var p = document.createElement('p');
            p.textContent = text;
            region.appendChild(p);
            while (region.childNodes.length > 8)
                region.removeChild(region.firstChild);
        },
        buzz: function (cue) {
            if (navigator.vibrate && vibrations[cue])
                navigator.vibrate(vibrations[cue]);
        },
        // The table's language, chosen on the card or from the locale: the page follows it.
        language: function (code) {
            if (WORDS.languages.indexOf(code) < 0 || code === lang)
                return;
            lang = code;
            label();
        },
        // What the game is started with: the page's language as the locale, which a choice made
        // on the card overrides.
        locale: function () { return lang === 'vi' ? 'vi_VN.UTF-8' : 'en_US.UTF-8'; },
    };
    window.sixWord = word;
})();
