// The rules card and the paytable: their payouts are the open press's, word for word in both
// languages; the card's buttons change and keep the settings, and the save file stays untouched.
#include "presentation/RulesCard.h"

#include "presentation/Announcer.h"
#include "support/Turns.h"
#include "table/SettingsFile.h"
#include "turn/Payout.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace six {
namespace {

// Plays scripted turns on a test rig and compares what the player is shown or told with what the
// game does to the balance, the settings and the sounds. One test works out each multiplier from
// the balance around an open press and looks for it in the paytable and on the card. Another taps
// the card's buttons, then reads the settings from the data folder and again after a new start.
// The rest feed small settings files to the reader and collect the announced lines and haptic cues
// of a whole turn. Wherever dice are forced, the order is land, stake, force, open.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Press and release both come before the run, so a caller can check the button's effect as soon as
// this returns.
void tap(test::TableRig& rig, Kind k) {
    rig.press(k);
    rig.release(k);
    rig.run();
}

TEST(RulesCardTest, TheCardAndThePaytablePayWhatTheOpenPressPays) {
    // The open press on 10 points with the gourd on n dice adds the multiplier the card and the
    // paytable show for n.
    const auto table = paytableTexts();
    ASSERT_EQ(table.size(), static_cast<size_t>(kDiceCount));
    for (int n = 1; n <= kDiceCount; ++n) {
        SCOPED_TRACE(n);
        test::TableRig rig;
        rig.start();
        rig.run(30);
        ASSERT_GT(test::shakeAndLand(rig), 0);
        test::stake(rig, Kind::chip10k, Symbol::bau);
        // The filler is the crab, which carries no stake here, so only the first n dice pay: n = 2
        // gives gourd, gourd, crab.
        std::array<Symbol, kDiceCount> dice{Symbol::cua, Symbol::cua, Symbol::cua};
        for (int d = 0; d < n; ++d)
            dice[static_cast<size_t>(d)] = Symbol::bau;
        test::forceDice(rig, dice);
        // Read after the stake has left the balance, so the difference below is all that comes
        // back, stake included. Two gourds return 30 on the 10 staked, which makes m = 3, not 2.
        const double before = rig.state().diemluu;
        ASSERT_TRUE(test::openAfterLock(rig));
        const int m = static_cast<int>((rig.state().diemluu - before) / 10);
        EXPECT_EQ(m, payoutMultiplier(n));
        EXPECT_EQ(table[static_cast<size_t>(n - 1)], "\u00d7" + std::to_string(m));
        for (Lang l : kLangs) {
            const auto lines = cardLines(l);
            // Built from the same word entry in each language and sought among all the card's
            // lines, so the row may stand anywhere on the card but its text must match exactly.
            const std::string row = fillWord(word("card.pays_row", l),
                                             {{"n", std::to_string(n)}, {"m", std::to_string(m)}});
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const CardLine& c) { return c.text == row; }))
                << langCode(l) << ": " << row;
        }
    }
}

TEST(RulesCardTest, TheCardsButtonsChangeTheSettingsAndKeepThemBesideTheSaveFile) {
    test::TableRig rig;
    rig.start();
    rig.run(2);
    // Taken after the start has done its own writing and before the first tap, so a later
    // difference can only come from the card or the frames run with it.
    const std::string save = fileText(rig.saveFile());
    tap(rig, Kind::RulesButton);
    // The later taps need the buttons that opening the card creates, so the test stops here if
    // they are missing.
    ASSERT_TRUE(rig.world().exists(Kind::CardLanguage));
    tap(rig, Kind::CardLanguage);
    tap(rig, Kind::CardEffects);
    tap(rig, Kind::CardHaptics);
    EXPECT_EQ(rig.table().lang(), Lang::vi);
    // Read from the folder, not from the table, which shows that the taps reached the disk.
    // Effects and haptics are on by default, so one tap each turns them off.
    const Settings kept = readSettings(rig.dataDir());
    EXPECT_EQ(kept.lang, Lang::vi);
    EXPECT_FALSE(kept.effects);
    EXPECT_FALSE(kept.haptics);
    tap(rig, Kind::CardClose);
    EXPECT_FALSE(rig.world().exists(Kind::RulesCard));
    EXPECT_FALSE(rig.world().exists(Kind::CardLanguage));
    EXPECT_EQ(fileText(rig.saveFile()), save) << "the save file holds only what the game writes";
    // A new start takes them, and the shake's sound is an effect now: it does not play.
    rig.startAgain();
    EXPECT_EQ(rig.table().lang(), Lang::vi);
    rig.run(30);
    // Drops the sounds of the start, leaving only those of the shake to be checked.
    rig.audio.calls.clear();
    ASSERT_GT(test::shakeAndLand(rig), 0);
    for (const auto& c : rig.audio.calls)
        EXPECT_NE(c.sound, "c_soc");
}

TEST(RulesCardTest, ASettingsFileThatIsNotOursReadsAsTheDefaults) {
    // Each field falls back on its own: an unknown language leaves that field unset while the
    // vibration = 0 beside it still counts, and a value that is no number leaves effects on.
    const struct {
        const char* text;
        Settings want;
    } cases[] = {
        {"", {}},
        {"[settings]\nlanguage = vi\neffects = 0\n", {Lang::vi, false, true}},
        {"[settings]\nlanguage = fr\nvibration = 0\n", {std::nullopt, true, false}},
        {"[settings]\neffects = loud\n", {}},
        {"not an ini file at all", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempDir dir;
        std::ofstream(dir.path() / kSettingsFileName) << c.text;
        EXPECT_EQ(readSettings(dir.path()), c.want);
    }
    test::TempDir dir;
    // Language and effects differ from the defaults, so a write that stored nothing could not pass
    // the comparison.
    const Settings s{Lang::en, false, true};
    ASSERT_TRUE(writeSettings(dir.path(), s));
    EXPECT_EQ(readSettings(dir.path()), s);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data4.ini"));
}

TEST(AnnouncerTest, ATurnIsToldInThePlayersLanguage) {
    const struct {
        Lang lang;
        std::vector<std::string> want;
    } cases[] = {
        {Lang::en,
         {"Bowl down. Place your bets.", "gourd: 10 staked.", "gourd: 20 staked.",
          "crab: 5 staked.", "Dice: gourd, gourd, fish.", "You win 35.", "Balance: 1034."}},
        {Lang::vi,
         {"Bát đã úp. Mời đặt cược.", "Ô bầu: đã cược 10.", "Ô bầu: đã cược 20.",
          "Ô cua: đã cược 5.", "Xúc xắc: bầu, bầu, cá.", "Bạn thắng 35.", "Số dư: 1034."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(langCode(c.lang));
        test::TableRig rig;
        rig.start();
        rig.table().startLanguage(c.lang, Lang::en);
        auto& say = static_cast<Announcer&>(rig.table().the(Kind::Announcer));
        rig.run(30);
        ASSERT_GT(test::shakeAndLand(rig), 0);
        rig.run();
        // Two chips of 10 on one square are told as a running total, 10 and then 20, not as 10
        // twice.
        test::stake(rig, Kind::chip10k, Symbol::bau, 2);
        test::stake(rig, Kind::chip5k, Symbol::cua);
        test::forceDice(rig, {Symbol::bau, Symbol::bau, Symbol::ca});
        ASSERT_TRUE(test::openAfterLock(rig));
        rig.run(2);
        // The gourd's 20 on two dice gives back 60, the crab's 5 is lost: 35 won, 999 - 25 + 60.
        EXPECT_EQ(say.takeLines(), c.want);
        // The lost crab stake brings no cue of its own: the turn as a whole ended in a win.
        const auto cues = say.takeCues();
        EXPECT_EQ(cues, (std::vector<HapticCue>{HapticCue::Shake, HapticCue::Win}));
    }
}

} // namespace
} // namespace six
