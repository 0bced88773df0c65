// The INI scanner: what of a text the parser loads, and which texts a write gives back whole.
#include "runtime/IniScanner.h"

#include <gtest/gtest.h>
#include <string>

namespace six {
namespace {

// The scanner reads what the parser reads, and calls a text whole only when a write gives every
// line of it back.
TEST(IniScannerTest, ReadsWhatTheParserKeeps) {
    struct Case {
        const char* name;
        std::string text;
        bool whole;
        std::string clean;
    } cases[] = {
        {"sections and keys", "[1]\n  diem =  5 \n[seri]\nk1=1\n", true,
         "[1]\ndiem = 5\n[seri]\nk1 = 1\n"},
        {"bom at the start, crlf", "\xEF\xBB\xBF[1]\r\ndiem = 5\r\n", true, "[1]\ndiem = 5\n"},
        {"a section twice is one", "[1]\na = 1\n[seri]\nk1 = 1\n[1]\nb = 2\n", true,
         "[1]\na = 1\nb = 2\n[seri]\nk1 = 1\n"},
        {"keys before any section", "x = 1\n[1]\ndiem = 5\n", true, "x = 1\n[1]\ndiem = 5\n"},
        {"empty value", "[1]\nnote =\n", true, "[1]\nnote = \n"},
        // A header without its "]": its keys belong to no section the file names.
        {"header without ]", "[seri]\nk1 = 1\n[1\ndiem = 5000\n[2]\nx = 3\n", false,
         "[seri]\nk1 = 1\n[2]\nx = 3\n"},
        {"empty header", "[]\ndiem = 5\n", false, ""},
        {"text after ]", "[1] extra\ndiem = 5\n", false, "[1]\ndiem = 5\n"},
        // Keys match without regard to case: the later of the two is read.
        {"key twice in two cases", "[1]\ndiem = 5000\nDIEM = 7\n", false, "[1]\ndiem = 7\n"},
        {"section names in two cases", "[Seri]\nk1 = 1\n[SERI]\nk1 = 0\n", false,
         "[Seri]\nk1 = 0\n"},
        // A mark in mid-file (two files run together) is left out, and the header after it read.
        {"bom in mid-file", "[seri]\nk1 = 1\n\xEF\xBB\xBF[1]\ndiem = 5\n", false,
         "[seri]\nk1 = 1\n[1]\ndiem = 5\n"},
        // Marks nested in marks: what taking one out joins is taken out too.
        {"marks within a mark",
         "[1]\nnote = a\xEF\xEF\xBB\xBF\xBB\xBF\xEF\xBB\xEF\xBB\xBF\xBF"
         "b\n",
         false, "[1]\nnote = ab\n"},
        {"comment", "; my balance\n[1]\ndiem = 5\n", false, "[1]\ndiem = 5\n"},
        {"line without =", "[1]\ndiem\nx = 1\n", false, "[1]\nx = 1\n"},
        {"empty key", "[1]\n= 5\n", false, "[1]\n"},
        {"nul byte", std::string("[1]\ndiem = 5\0\nx = 1\n", 19), false, "[1]\nx = 1\n"},
        {"lone carriage return", "[1]\ndiem = 5\rx = 1\n", false, "[1]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniScan scan = scanIni(c.text);
        EXPECT_EQ(scan.whole, c.whole);
        EXPECT_EQ(scan.clean, c.clean);
        EXPECT_TRUE(scanIni(scan.clean).whole); // what is loaded is whole by itself
    }
}

} // namespace
} // namespace six
