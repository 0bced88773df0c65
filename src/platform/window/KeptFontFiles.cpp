// The note of the fonts' files: a line per font, its family, style, the file's size and time,
// and its path, apart by tabs; checked against the files before it is believed.
#include "platform/window/KeptFontFiles.h"

#include "system/Files.h"

#include <string>
#include <system_error>
#include <vector>

namespace six {

namespace {

namespace fs = std::filesystem;

// The most of a note that is read: a few paths.
constexpr std::size_t kMaxNote = 16 * 1024;

// What stands for a file as it is: its size and the time it was last written.
std::string stamp(const fs::path& file) {
    std::error_code ec, timeEc;
    if (!fs::is_regular_file(file, ec)) // a link to one too: a system's fonts may be links
        return {};
    const auto size = fs::file_size(file, ec);
    const auto time = fs::last_write_time(file, timeEc);
    if (ec || timeEc)
        return {};
    return std::to_string(size) + "\t" + std::to_string(time.time_since_epoch().count());
}

// A path as UTF-8 and back, whatever the system's own encoding of names.
std::string textOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}
fs::path pathOf(const std::string& text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string lineOf(const FontChoice& choice, const std::string& fileStamp, const fs::path& file) {
    return choice.family + "\t" + choice.style + "\t" + fileStamp + "\t" + textOf(file) + "\n";
}

} // namespace

std::optional<FontSet> keptFonts(const fs::path& assetsDir, const fs::path& note) {
    std::error_code ec;
    sys::File in = sys::File::openToRead(note, ec);
    std::string text;
    if (!in.isOpen() || !in.isRegular(ec) || !in.readUpTo(kMaxNote, text, ec))
        return std::nullopt;
    FontSet fonts;
    fonts.choices = readFontChoices(assetsDir);
    std::size_t from = 0;
    for (size_t i = 0; i < fonts.choices.size(); ++i) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            return std::nullopt;
        const std::string line = text.substr(from, end + 1 - from);
        from = end + 1;
        // The path is what follows the fourth tab; the line is believed when the file there
        // gives the very line again.
        std::size_t at = std::string::npos;
        for (int tab = 0; tab < 4; ++tab)
            if ((at = line.find('\t', at + 1)) == std::string::npos)
                return std::nullopt;
        const fs::path file = pathOf(line.substr(at + 1, line.size() - at - 2));
        const std::string fileStamp = stamp(file);
        if (fileStamp.empty() || line != lineOf(fonts.choices[i], fileStamp, file))
            return std::nullopt;
        fonts.files[i] = file;
    }
    return from == text.size() ? std::optional<FontSet>(fonts) : std::nullopt;
}

bool keepFonts(const FontSet& fonts, const fs::path& note) {
    std::string text;
    for (size_t i = 0; i < fonts.choices.size(); ++i) {
        const std::string path = textOf(fonts.files[i]);
        const std::string fileStamp = stamp(fonts.files[i]);
        if (fileStamp.empty() || path.find_first_of("\t\n") != std::string::npos)
            return false;
        text += lineOf(fonts.choices[i], fileStamp, fonts.files[i]);
    }
    fs::path temporary = note;
    temporary += ".tmp" + std::to_string(sys::processId());
    std::error_code ec;
    sys::File out = sys::File::makeNew(temporary, 0644u, ec);
    if (!out.isOpen())
        return false;
    if (!out.writeAll(text, ec) || !out.close(ec) || !sys::putInPlace(temporary, note, ec)) {
        std::error_code ignored;
        sys::removeFile(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace six
