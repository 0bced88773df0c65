// Kind names, in the order of the Kind enum.
#include "common/Kind.h"

#include <array>

namespace six {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(Kind::count)> kNames = {
    "toado",  "diabay",  "diaduoi",     "mosoc",     "iconbau",   "iconcua",  "icontom",
    "iconca", "iconga",  "iconnai",     "1k",        "2k",        "5k",       "10k",
    "20k",    "50k",     "100k",        "200k",      "500k",      "trumtien", "vitri1",
    "vitri2", "x1",      "x2",          "x3",        "luachay",   "con1",     "con2",
    "con3",   "tamquay", "quay",        "ve2",       "vitritien", "veSN",     "amthanh",
    "vtbao",  "hieuung", "nap_hieuung", "nhandedat", "xocroidat", "tien"};

} // namespace

std::string_view kindName(Kind k) {
    return kNames.at(static_cast<size_t>(k));
}

std::string_view kindName(KindId k) {
    return k < kNames.size() ? kNames[k] : std::string_view("?");
}

std::optional<Kind> kindFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<Kind>(i);
    return std::nullopt;
}

} // namespace six
