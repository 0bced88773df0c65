// The font files a start found, kept in the user's cache folder so that a start after the first
// finds its fonts without fontconfig, whose configuration takes about as long to load as SDL
// takes to start.
#pragma once

#include "platform/draw/FontSet.h"

#include <filesystem>
#include <optional>

namespace six {

// The fonts of the table's choices (FontSet::load's) from the note at `note`, when it names a
// file for each of them and every file is still there as it was (its size and time); nothing
// otherwise.
std::optional<FontSet> keptFonts(const std::filesystem::path& assetsDir,
                                 const std::filesystem::path& note);
// Notes the fonts' files for the next start; false when the note cannot be written.
bool keepFonts(const FontSet& fonts, const std::filesystem::path& note);

} // namespace six
