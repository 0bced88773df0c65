// The settings file: one section of our own, a key for each setting.
#include "table/SettingsFile.h"

#include "runtime/IniFile.h"

#include <system_error>

namespace six {

namespace {
// Keeps the settings as three keys in one ini section, the names shared by reading and writing so
// that the two agree. Writing ends in close(), whose result is the caller's answer.
constexpr const char* kSection = "settings";
constexpr const char* kLangKey = "language";
constexpr const char* kEffectsKey = "effects";
constexpr const char* kHapticsKey = "vibration";
} // namespace

Settings readSettings(const std::filesystem::path& dataDir) {
    IniFile ini;
    ini.open(dataDir / kSettingsFileName);
    Settings s;
    s.lang = langFromCode(ini.readText(kSection, kLangKey, ""));
    // A missing key reads as 1, so effects start switched on; any number but 0 counts as on, while
    // writing stores only 0 or 1.
    s.effects = ini.readNumber(kSection, kEffectsKey, 1) != 0;
    s.haptics = ini.readNumber(kSection, kHapticsKey, 1) != 0;
    return s;
}

bool writeSettings(const std::filesystem::path& dataDir, const Settings& settings) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    IniFile ini;
    ini.open(dataDir / kSettingsFileName);
    ini.writeText(kSection, kLangKey, settings.lang ? std::string(langCode(*settings.lang)) : "");
    ini.writeNumber(kSection, kEffectsKey, settings.effects ? 1 : 0);
    ini.writeNumber(kSection, kHapticsKey, settings.haptics ? 1 : 0);
    return ini.close();
}

} // namespace six
