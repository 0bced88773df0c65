// The save file's balance accesses and the way they leave the file.
#include "common/SaveFile.h"

#include "support/TableFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace six {
namespace {

// Runs the save file in temporary folders and reads the result back through a separate IniFile, so
// what counts is the text on disk. Loading a balance also stores it: a missing or zero balance
// becomes 999 in the file, while a negative one stays as it is.
TEST(SaveFileTest, RoomStartBalance) {
    struct Case {
        const char* file; // nullptr: no file
        double loaded;
    } cases[] = {{nullptr, 999},
                 {"[1]\ndiem = 0\n", 999},
                 {"[1]\ndiem = -40\n", -40},
                 {"[1]\ndiem = 1234\n", 1234},
                 {"[seri]\nsauso = 5\n", 999}};
    for (const auto& c : cases) {
        test::TempDir dir;
        SaveFile save(dir.path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadBalance() reads it.
        if (c.file)
            std::ofstream(save.path()) << c.file;
        EXPECT_EQ(save.loadBalance(), c.loaded) << (c.file ? c.file : "no file");
        IniFile ini;
        ini.open(save.path());
        EXPECT_EQ(ini.readNumber("1", "diem", 0), c.loaded);
        ini.close();
    }
}

TEST(SaveFileTest, WriteBalanceKeepsOtherSectionsAndCreatesTheFolder) {
    test::TempDir dir;
    SaveFile save(dir.path() / "deeper");
    ASSERT_TRUE(save.access([](IniFile& ini) { ini.writeNumber("seri", "sauso", 12345678); }));
    ASSERT_TRUE(save.writeBalance(-7));
    IniFile ini;
    ini.open(save.path());
    EXPECT_EQ(ini.readNumber("1", "diem", 0), -7);
    EXPECT_EQ(ini.readNumber("seri", "sauso", 0), 12345678);
    ini.close();
}

TEST(SaveFileTest, SeedKeysAndFieldsAreNamedByGroupAndNumber) {
    EXPECT_EQ(seedBitKey(0, 0), "k1");
    // Both arguments count from 0, while the number in the name counts from 1.
    EXPECT_EQ(seedBitKey(2, 0), "ee1");
    EXPECT_EQ(seedBitKey(7, 8), "ii9");
    EXPECT_EQ(seedBitField(0, 0), "pq1");
    EXPECT_EQ(seedBitField(7, 8), "pi9");
}

} // namespace
} // namespace six
