// The table room start: the balance loaded from the save file and the bet prompt made.
#include "runtime/IniFile.h"
#include "support/TableFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace six {
namespace {

TEST(TableTest, RoomStartLoadsTheBalance) {
    const struct {
        const char* diem; // nullptr: no file at all
        double loaded;
    } cases[] = {{nullptr, 999}, {"0", 999}, {"-40", -40}, {"12", 12}};
    for (const auto& c : cases) {
        test::TableRig rig;
        if (c.diem)
            std::ofstream(rig.saveFile()) << "[1]\ndiem = " << c.diem << "\n";
        rig.start();
        EXPECT_EQ(rig.state().diemluu, c.loaded);
        IniFile ini;
        ini.open(rig.saveFile());
        EXPECT_EQ(ini.readNumber("1", "diem", 0), c.loaded);
        ini.close();
        EXPECT_TRUE(rig.world().exists(Kind::nhandedat));
    }
}

} // namespace
} // namespace six
