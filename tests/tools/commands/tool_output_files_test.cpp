// The output files of import, export and chart through the built tool: what --output and --output-dir take,
// files that already hold what would be written and are left alone, and what the tool says when a file cannot
// be written.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace QEL::Testing {
namespace {

// Each row gives a label, the arguments, the standard input, the expected standard output and
// standard error, and the exit status. Both spellings of an empty value, a separate empty argument
// and "--output-dir=", must end in the same message, and --force does not change that. The rows
// carry no guard for builds without units, so the export and chart commands have to refuse the
// empty name before they say anything about units.
TEST(OutputOptions, AnEmptyNameIsAUsageError) {
    const TemporaryDirectory directory;
    const std::string steel = ExamplePath("steel.json");
    const std::vector<ToolCase> cases = {
        {"import --output-dir ''",
         {"import", "--from", "csv", "--output-dir", ""},
         "name,density,density unit\nBrass,8500,kg/m^3\n",
         "",
         "qel-material: import: --output-dir '': no directory has an empty name\n",
         2},
        {"import --output-dir= with --force",
         {"import", "--from", "csv", "--force", "--output-dir="},
         "name\nBrass\n",
         "",
         "qel-material: import: --output-dir '': no directory has an empty name\n",
         2},
        {"export --output-dir ''",
         {"export", "--to", "fcmat", "--output-dir", "", steel},
         "",
         "",
         "qel-material: export: --output-dir '': no directory has an empty name\n",
         2},
        {"export --output ''",
         {"export", "--to", "calculix", "--output", "", steel},
         "",
         "",
         "qel-material: export: --output '': no file has an empty name\n",
         2},
        {"chart --output ''",
         {"chart", "--x", "density", "--y", "youngs-modulus", "--output", "", steel},
         "",
         "",
         "qel-material: chart: --output '': no file has an empty name\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
    EXPECT_EQ(directory.Names(), std::vector<std::string>{});
}

// A name that starts with a dot would make a hidden file, which "dir/*" passes over; one that starts with a
// dash a file that "*" hands to a command as an option.
TEST(OutputOptions, NoFileNameStartsWithADotOrADash) {
    const TemporaryDirectory documents;
    // Only the first character is replaced: ".profile" becomes "_profile" and "--help" becomes
    // "_-help", with its second dash kept. The message lists the files in the order of the rows.
    ExpectToolRun({"import", "--from", "csv", "--output-dir", documents.Path()},
                  "name,density,density unit\n.profile,1,kg/m^3\n-rf,2,kg/m^3\n--help,3,kg/m^3\n", "",
                  "qel-material: import: 3 materials, 0 notes; into " + documents.Path() +
                      ": _profile.json, _rf.json, _-help.json\n",
                  0);
    // The comparison is ordered: '-' sorts before the letters, so "_-help.json" comes first here
    // although its row was last.
    EXPECT_EQ(documents.Names(), (std::vector<std::string>{"_-help.json", "_profile.json", "_rf.json"}));

    // The import above is checked in every build; only the export from here on needs a tool that
    // reads units.
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const TemporaryDirectory cards;
    std::vector<std::string> arguments = {"export", "--to", "fcmat", "--output-dir", cards.Path()};
    // All three documents go to one export, which must make one card for each under the same stem,
    // so the rule for first characters holds for .FCMat files too.
    for (const std::string& name : documents.Names()) {
        arguments.push_back(documents.File(name));
    }
    const ToolResult exported = RunTool(arguments);
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(cards.Names(), (std::vector<std::string>{"_-help.FCMat", "_profile.FCMat", "_rf.FCMat"}));
}

// A file that already holds exactly the bytes is not touched: its time stays an hour back.
class Unchanged : public ::testing::Test {
  protected:
    // An hour is far more than a test run or a coarse file clock can account for, so a later write
    // shows clearly. This overload of last_write_time throws if the file is absent, so a run that
    // wrote nothing fails the test here.
    static void SetAnHourBack(const std::string& path) {
        std::filesystem::last_write_time(std::filesystem::u8path(path),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(1));
    }
    // The limit of 30 minutes lies between the two possible ages: about 60 minutes for a file left
    // alone and about 0 for one just written. Both helpers read the clock of the file system, so
    // the times compare directly.
    static bool AnHourBack(const std::string& path) {
        return std::filesystem::last_write_time(std::filesystem::u8path(path)) <
               std::filesystem::file_time_type::clock::now() - std::chrono::minutes(30);
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own directory.
    TemporaryDirectory m_out;
};

const std::string kTwoRows = "name,density,density unit\nBrass,8500,kg/m^3\nBronze,8800,kg/m^3\n";

// The order of the runs matters: the first creates both files, the times are then set back, and
// each later run is judged by its message and by those times.
TEST_F(Unchanged, DocumentsThatHoldTheBytesAreLeftAloneWithOrWithoutForce) {
    const std::string& dir = m_out.Path();
    const std::vector<std::string> import = {"import", "--from", "csv", "--output-dir", dir};
    ExpectToolRun(import, kTwoRows, "",
                  "qel-material: import: 2 materials, 0 notes; into " + dir + ": Brass.json, Bronze.json\n",
                  0);
    SetAnHourBack(m_out.File("Brass.json"));
    SetAnHourBack(m_out.File("Bronze.json"));
    ExpectToolRun(import, kTwoRows, "",
                  "qel-material: import: 2 materials, 0 notes; unchanged: Brass.json, Bronze.json\n", 0);
    std::vector<std::string> forced = import;
    forced.push_back("--force");
    ExpectToolRun(forced, kTwoRows, "",
                  "qel-material: import: 2 materials, 0 notes; unchanged: Brass.json, Bronze.json\n", 0);
    // These checks come after both repeated runs, so a write by either the plain or the forced one
    // would show.
    EXPECT_TRUE(AnHourBack(m_out.File("Brass.json")));
    EXPECT_TRUE(AnHourBack(m_out.File("Bronze.json")));

    // One that differs is kept without --force and replaced with it; the other is still left alone.
    const std::string changed = "name,density,density unit\nBrass,8400,kg/m^3\nBronze,8800,kg/m^3\n";
    // Only Brass differs, 8400 instead of 8500. A kept file makes the status 2, although the
    // summary is still printed and Bronze still counts as unchanged.
    ExpectToolRun(
        import, changed, "",
        "qel-material: import: '" + m_out.File("Brass.json") +
            "' exists; kept\nqel-material: import: 2 materials, 0 notes; unchanged: Bronze.json; kept: "
            "Brass.json\n",
        2);
    ExpectToolRun(forced, changed, "",
                  "qel-material: import: 2 materials, 0 notes; into " + dir +
                      ": Brass.json; unchanged: Bronze.json\n",
                  0);
    // Brass now has a fresh time because it was replaced, while Bronze still has the time set
    // before the second run.
    EXPECT_FALSE(AnHourBack(m_out.File("Brass.json")));
    EXPECT_TRUE(AnHourBack(m_out.File("Bronze.json")));
    EXPECT_EQ(m_out.Names(), (std::vector<std::string>{"Brass.json", "Bronze.json"}));
}

// Both halves run the same command twice. The second run can only find equal bytes if the output
// is the same each time, so nothing that varies between runs may get into a deck or a chart.
TEST_F(Unchanged, AnOutputFileThatHoldsTheBytesIsLeftAlone) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const std::string deck = m_out.File("deck.inp");
    const std::vector<std::string> arguments = {
        "export", "--to", "calculix", "--output", deck, ExamplePath("structural-steel-s355.json")};
    ExpectToolRun(arguments, "", "", "qel-material: export: 1 material, 0 notes; into " + deck + "\n", 0);
    SetAnHourBack(deck);
    ExpectToolRun(arguments, "", "", "qel-material: export: 1 material, 0 notes; unchanged: " + deck + "\n",
                  0);
    EXPECT_TRUE(AnHourBack(deck));
    const std::string chart = m_out.File("chart.svg");
    const std::vector<std::string> drawn = {
        "chart",          "--x",      "density", "--y",
        "youngs-modulus", "--output", chart,     ExamplePath("structural-steel-s355.json")};
    // A chart written to a file prints nothing, whether it is new or unchanged, so the file time
    // is the only sign that the second run left it alone.
    ExpectToolRun(drawn, "", "", "", 0);
    SetAnHourBack(chart);
    ExpectToolRun(drawn, "", "", "", 0);
    EXPECT_TRUE(AnHourBack(chart));
    EXPECT_EQ(m_out.Names(), (std::vector<std::string>{"chart.svg", "deck.inp"}));
}

// Four imports at once into one directory, two of the same materials with other values: every file is there
// whole, from one run or another, and no temporary file is left.
TEST(ConcurrentImports, LoseNothing) {
    const TemporaryDirectory directory;
    constexpr int kRows = 50;
    std::vector<std::string> csvs;
    for (int run = 0; run < 4; ++run) {
        std::string csv = "name,density,density unit\n";
        for (int row = 0; row < kRows; ++row) {
            // Runs 0 and 2 write the M0 names, runs 1 and 3 the M1 names, each with its own
            // density. Row 7 of run 2 is "M0-7,1002,kg/m^3".
            csv += "M" + std::to_string(run % 2) + "-" + std::to_string(row) + "," +
                   std::to_string(1000 + run) + ",kg/m^3\n";
        }
        csvs.push_back(csv);
    }
    // The vector has its full size before any thread starts, so each thread stores into its own
    // element without a lock and nothing is moved.
    std::vector<ToolResult> results(csvs.size());
    std::vector<std::thread> runs;
    for (std::size_t run = 0; run < csvs.size(); ++run) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs; the rest outlives the joins below.
        runs.emplace_back([&, run] {
            // Without --force, a file already written by the other run with another density would
            // be kept and the status would be 2.
            results[run] =
                RunTool({"import", "--from", "csv", "--force", "--output-dir", directory.Path()}, csvs[run]);
        });
    }
    // The results may be read only after the joins, and destroying a thread that is still joinable
    // would end the program.
    for (std::thread& run : runs) {
        run.join();
    }
    for (const ToolResult& result : results) {
        EXPECT_EQ(result.status, 0) << result.err;
    }
    const std::vector<std::string> names = directory.Names();
    // Two sets of 50 names make 100 files; a leftover temporary file would raise the count.
    EXPECT_EQ(names.size(), 2u * kRows);
    for (const std::string& name : names) {
        const std::string document = ReadFile(directory.File(name));
        // The text "100" matches each density from 1000 to 1003, so either run may have written
        // last. The newline at the end shows that the document is complete. An empty file fails
        // the search first, so back() is not reached on an empty string.
        const bool whole = document.find("\"physicalMaterialValue\":100") != std::string::npos &&
                           document.back() == '\n' && name.front() == 'M';
        EXPECT_TRUE(whole) << name << ": " << document;
    }
}

// The system's reason is part of the message.
TEST(WriteErrors, SayWhy) {
    const TemporaryDirectory directory;
    const std::string absent = directory.File("absent");
    ExpectToolRun({"import", "--from", "csv", "--output-dir", absent}, kTwoRows, "",
                  "qel-material: import: --output-dir '" + absent + "' is not a directory\n", 2);
    // Here the parent directory is what is missing, so the write fails at its temporary file. A
    // build without units refuses the chart before it gets to the path.
    const std::string nowhere = directory.File("absent") + "/chart.svg";
    ExpectToolRun({"chart", "--x", "density", "--y", "youngs-modulus", "--output", nowhere,
                   ExamplePath("structural-steel-s355.json")},
                  "", "",
                  kToolReadsUnits ? "qel-material: chart: cannot write '" + nowhere +
                                        "': cannot create a temporary file in its directory: No such file or "
                                        "directory\n"
                                  : "qel-material: chart: this qel-material was built without UDUNITS-2\n",
                  2);
    const std::string taken = directory.File("taken.inp");
    std::filesystem::create_directory(std::filesystem::u8path(taken));
    // A plain condition is used instead of the skip macro so that the last check still runs in a
    // build without units.
    if (kToolReadsUnits) {
        ExpectToolRun(
            {"export", "--to", "calculix", "--output", taken, ExamplePath("structural-steel-s355.json")}, "",
            "", "qel-material: export: cannot write '" + taken + "': Is a directory\n", 2);
    }
    // Only the directory made by the test remains: no failed run created "absent" or left a
    // temporary file.
    EXPECT_EQ(directory.Names(), std::vector<std::string>{"taken.inp"});
}

} // namespace
} // namespace QEL::Testing
