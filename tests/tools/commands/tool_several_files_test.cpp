// check and show with several files: check's lines name their file, show prints a block under a header per
// file or one JSON object per line; a file that cannot be read is reported and the others still done.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// In the change key a text follows its length, as in u5:Steel, and p stands where a property is
// absent. Two properties and six p fill eight places. Type 3 comes fifth, so the places do not
// follow the type numbers.
const std::string kSteelBlock = "name: \"Steel\"\n"
                                "type  quantity              value  unit\n"
                                "0     density               7850   \"kg/m^3\"\n"
                                "3     thermal-conductivity  45     \"W/(m K)\"\n"
                                "change key: \"u5:Steel;d7850;u6:kg/m^3;p;p;p;d45;u7:W/(m K);p;p;p;\"\n";

// The opening brace is left out so that a case can put either "{" alone or "{" and a file member
// in front. The change key must stay the same as in kSteelBlock.
const std::string kSteelJson =
    R"j("name":"Steel","properties":[{"type":0,"quantity":"density","value":7850,"unit":"kg/m^3"},)j"
    R"j({"type":3,"quantity":"thermal-conductivity","value":45,"unit":"W/(m K)"}],)j"
    R"j("changeKey":"u5:Steel;d7850;u6:kg/m^3;p;p;p;d45;u7:W/(m K);p;p;p;"})j";

TEST(QelMaterialSeveralFiles, EachFileNamedInItsOutput) {
    const std::string steel = ExamplePath("steel.json");
    const std::string trailing = ExamplePath("trailing-text.json");
    // The index in the expected message counts from 0: two pairs fill elements 0 to 3, so element
    // 4 has no partner.
    const std::string odd = ExamplePath("odd-element.json");
    const std::string missing = ExamplesDir() + "/no-such-file.json";
    // The message is the same for check and show except for the command's name. Its ending is the
    // system's text for a file that does not exist, so missing must never be created.
    const auto cannotOpen = [&](const std::string& command) {
        return "qel-material: " + command + ": cannot open '" + missing + "': No such file or directory\n";
    };
    // Each case gives a title, the arguments, standard input, the expected output, the expected
    // errors and the exit status. A file that cannot be opened makes the status 2, even where
    // check also has a finding, which alone gives 1. A clean file adds no line to check's output.
    // In show, a blank line parts two blocks but none precedes the first, and a file that cannot
    // be opened gets no header. Every check case expects the text of UnitsNotChecked, ahead of any
    // message about a file.
    const std::vector<ToolCase> cases = {
        {"check: each line begins with its file, as a compiler's do",
         {"check", trailing, steel, odd},
         "",
         trailing + ": byte 118: text after the document; passed over\n" + odd +
             ": m_physicalMaterialProperties2[4]: a trailing odd element; passed over\n",
         UnitsNotChecked("check"),
         1},
        {"check: clean files", {"check", steel, steel}, "", "", UnitsNotChecked("check"), 0},
        {"check: standard input is -",
         {"check", "-", steel},
         "{}",
         "-: m_name: missing; the name is empty\n-: m_physicalMaterialProperties2: missing; no properties\n",
         UnitsNotChecked("check"),
         1},
        {"check: one file alone is not named",
         {"check", trailing},
         "",
         "byte 118: text after the document; passed over\n",
         UnitsNotChecked("check"),
         1},
        {"check: an unreadable file is reported, the others checked",
         {"check", trailing, missing, steel},
         "",
         trailing + ": byte 118: text after the document; passed over\n",
         UnitsNotChecked("check") + cannotOpen("check"),
         2},
        {"show: a block under a header for each file",
         {"show", steel, "-"},
         "{\"m_name\":\"x\"}",
         "==> " + steel + " <==\n" + kSteelBlock +
             "\n==> - <==\nname: \"x\"\nno properties\nchange key: \"u1:x;p;p;p;p;p;p;p;p;\"\n",
         "",
         0},
        {"show --json: JSON Lines, each object naming its file first",
         {"show", "--json", steel, steel},
         "",
         "{\"file\":" + std::string("\"") + InJsonString(steel) + "\"," + kSteelJson + "\n{\"file\":\"" +
             InJsonString(steel) + "\"," + kSteelJson + "\n",
         "",
         0},
        {"show --json with one file has no file member",
         {"show", "--json", steel},
         "",
         "{" + kSteelJson + "\n",
         "",
         0},
        {"show: an unreadable file is reported, the others shown",
         {"show", missing, steel},
         "",
         "==> " + steel + " <==\n" + kSteelBlock,
         cannotOpen("show"),
         2},
        {"show: a file name is quoted as JSON in JSON Lines",
         {"show", "--json", "-", "-"},
         "",
         "{\"file\":\"-\",\"name\":\"\",\"properties\":[],\"changeKey\":\"\"}\n"
         "{\"file\":\"-\",\"name\":\"\",\"properties\":[],\"changeKey\":\"\"}\n",
         "",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

} // namespace
} // namespace QEL::Testing
