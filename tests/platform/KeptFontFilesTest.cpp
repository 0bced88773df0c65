// The note of the fonts' files: believed while it names a file for each font and every file is
// there as it was, and not otherwise.
#include "platform/window/KeptFontFiles.h"

#include "support/TableFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace six {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(KeptFontFilesTest, TheNoteIsBelievedOnlyWhileEveryFileIsThereAsItWas) {
    test::TempDir dir;
    const fs::path note = dir.path() / "font-files";
    // Files of our own: the note is about where the fonts are, not what is in them.
    FontSet fonts;
    fonts.choices = readFontChoices(test::assetsDir());
    for (size_t i = 0; i < fonts.files.size(); ++i) {
        fonts.files[i] = dir.path() / ("font" + std::to_string(i % 2) + ".ttf");
        writeFile(fonts.files[i], "a font");
    }
    EXPECT_FALSE(keptFonts(test::assetsDir(), note)); // nothing noted yet
    ASSERT_TRUE(keepFonts(fonts, note));
    const std::optional<FontSet> kept = keptFonts(test::assetsDir(), note);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->files, fonts.files);
    EXPECT_EQ(kept->choices[0].family, fonts.choices[0].family);
    EXPECT_EQ(kept->choices[2].size, fonts.choices[2].size);

    const std::string whole = readFile(note);
    const fs::path first = fonts.files[0];
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"a file grown", [&] { writeFile(first, "a font, larger"); }},
        {"a file gone", [&] { fs::remove(first); }},
        {"the note cut short", [&] { writeFile(note, whole.substr(0, whole.size() - 1)); }},
        {"a line more", [&] { writeFile(note, whole + whole.substr(0, whole.find('\n') + 1)); }},
        {"a line less", [&] { writeFile(note, whole.substr(whole.find('\n') + 1)); }},
        {"another family", [&] { writeFile(note, "x" + whole); }},
        {"an empty note", [&] { writeFile(note, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(first, "a font");
        ASSERT_TRUE(keepFonts(fonts, note));
        ASSERT_TRUE(keptFonts(test::assetsDir(), note));
        c.spoil();
        EXPECT_FALSE(keptFonts(test::assetsDir(), note));
    }
}

} // namespace
} // namespace six
