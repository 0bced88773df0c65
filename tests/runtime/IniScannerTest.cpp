// The INI scanner: which lines are understood, the values read from them, and the bytes that
// make each line and its end.
#include "runtime/IniScanner.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace six {
namespace {

// The values a scan gives, as "section/key" -> value, the first of each key.
std::map<std::string, std::string> valuesOf(const IniScan& scan) {
    std::map<std::string, std::string> out;
    for (const IniLine& line : scan.lines)
        if (line.kind == IniLine::Kind::Key && !line.orphan)
            out.emplace(line.section + "/" + foldedName(line.name), line.value);
    return out;
}

TEST(IniScannerTest, ReadsWhatAPlainReaderReads) {
    using Values = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::string text;
        bool whole;
        Values values;
    } cases[] = {
        {"sections and keys",
         "[1]\n  diem =  5 \n[seri]\nk1=1\n",
         true,
         {{"1/diem", "5"}, {"seri/k1", "1"}}},
        {"bom at the start, crlf", "\xEF\xBB\xBF[1]\r\ndiem = 5\r\n", true, {{"1/diem", "5"}}},
        {"lone carriage returns", "[1]\rdiem = 5\rx = 1", true, {{"1/diem", "5"}, {"1/x", "1"}}},
        {"a section twice is one",
         "[1]\na = 1\n[seri]\nk1 = 1\n[1]\nb = 2\n",
         true,
         {{"1/a", "1"}, {"1/b", "2"}, {"seri/k1", "1"}}},
        {"keys before any section", "x = 1\n[1]\ndiem = 5\n", true, {{"/x", "1"}, {"1/diem", "5"}}},
        {"empty value", "[1]\nnote =\n", true, {{"1/note", ""}}},
        {"spaces in names", "[ Seri ]\n\tk 1 = a b \n", true, {{"seri/k 1", "a b"}}},
        {"text after ]", "[1] extra\ndiem = 5\n", true, {{"1/diem", "5"}}},
        {"comments",
         "; my balance\n  # and more\n[1]\ndiem = 5 ; five\n",
         true,
         {{"1/diem", "5 ; five"}}},
        // Of a key twice, in any letter case, the first is read.
        {"key twice in two cases", "[1]\ndiem = 5000\nDIEM = 7\n", true, {{"1/diem", "5000"}}},
        {"section names in two cases",
         "[Seri]\nk1 = 1\n[SERI]\nk1 = 0\n",
         true,
         {{"seri/k1", "1"}}},
        {"a long line",
         "[1]\nnote = " + std::string(200'000, 'x') + "\ndiem = 5\n",
         true,
         {{"1/note", std::string(200'000, 'x')}, {"1/diem", "5"}}},
        // A header without its "]": its keys belong to no section the file names.
        {"header without ]",
         "[seri]\nk1 = 1\n[1\ndiem = 5000\n[2]\nx = 3\n",
         false,
         {{"seri/k1", "1"}, {"2/x", "3"}}},
        {"empty header", "[]\ndiem = 5\n", false, {}},
        // Two files run together: the second one's mark is skipped as the first one's is.
        {"bom in mid-file",
         "[seri]\nk1 = 1\n\xEF\xBB\xBF[1]\ndiem = 5\n",
         true,
         {{"seri/k1", "1"}, {"1/diem", "5"}}},
        {"line without =", "[1]\ndiem\nx = 1\n", false, {{"1/x", "1"}}},
        {"empty key", "[1]\n= 5\n", false, {}},
        {"nul byte", std::string("[1]\ndiem = 5\0\nx = 1\n", 19), false, {{"1/x", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniScan scan = scanIni(c.text);
        EXPECT_EQ(scan.whole, c.whole);
        EXPECT_EQ(valuesOf(scan), c.values);
        // The lines and their ends are the text, byte for byte.
        std::string again = scan.byteOrderMark ? "\xEF\xBB\xBF" : "";
        for (const IniLine& line : scan.lines)
            again += line.text + line.end;
        EXPECT_EQ(again, c.text);
    }
}

TEST(IniScannerTest, AnOverLongTextIsNotWhole) {
    const std::string text = "[1]\ndiem = 5\n[notes]\nlong = " + std::string(kMaxIniBytes, 'x');
    const IniScan scan = scanIni(text);
    EXPECT_FALSE(scan.whole);
    EXPECT_EQ(valuesOf(scan), (std::map<std::string, std::string>{{"1/diem", "5"}}));
}

} // namespace
} // namespace six
