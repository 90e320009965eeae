// chart through the built tool: its usage errors, which documents it leaves out and says so, its exit
// statuses, --output written whole or not at all, the same bytes for the same input, and the README's chart
// of the examples as the tool makes it today.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// Small documents are built in memory, handed to the tool as files or standard input, and its
// status, stdout and stderr are compared with expected text. Document writes the JSON and With
// puts the two axes in front of a case's arguments; IsSvg and Markers then judge the picture by
// its two ends and its number of markers. Tests that draw need a tool that reads units and skip
// without one, while RefusedWithoutUnits runs just where they skip. Stderr is mostly compared
// whole, so a change in wording, or in the order of documents, shows up here.
struct Property {
    // The key in front of the value element; the cases here use 0 for density and 1 for Young's
    // modulus.
    int type;
    std::string value; // as the document writes it
    std::string unit;
};

// Key and value element alternate in one flat array: {0, "7850", "kg/m^3"} becomes
// 0,{"physicalMaterialValue":7850,"physicalMaterialUnit":"kg/m^3"}. Nothing is escaped, so a name
// or unit with a quote or a backslash would break the JSON. The value goes in without quotes,
// which lets a case choose the number's spelling, such as 72e9. No properties give an empty array.
std::string Document(const std::string& name, const std::vector<Property>& properties) {
    std::string text = R"j({"m_name":")j" + name + R"j(","m_physicalMaterialProperties2":[)j";
    for (std::size_t i = 0; i < properties.size(); ++i) {
        // The comma goes before each pair but the first, since a trailing comma would make the
        // text invalid JSON.
        text += (i == 0 ? "" : ",") + std::to_string(properties[i].type) + R"j(,{"physicalMaterialValue":)j" +
                properties[i].value + R"j(,"physicalMaterialUnit":")j" + properties[i].unit + R"j("})j";
    }
    return text + "]}";
}

// The search text includes the closing quote of the class, so a class that merely starts with
// "marker" does not count. It also needs class to be the circle's first attribute; if the drawing
// code reorders attributes, the count drops to 0.
std::size_t Markers(const std::string& svg) {
    std::size_t count = 0;
    // Each search starts one past the last hit; from the hit itself it would find the same circle
    // forever.
    for (std::size_t at = svg.find("<circle class=\"marker\""); at != std::string::npos;
         at = svg.find("<circle class=\"marker\"", at + 1)) {
        ++count;
    }
    return count;
}

bool IsSvg(const std::string& out) {
    // "</svg>\n" is 7 characters. The size test must come before the compare: for shorter text
    // size() - 7 wraps to a huge position, and compare throws for a position past the end.
    return out.rfind("<?xml", 0) == 0 && out.size() > 7 && out.compare(out.size() - 7, 7, "</svg>\n") == 0;
}

// chart of Young's modulus against density, with these arguments after the axes.
std::vector<std::string> With(const std::vector<std::string>& more) {
    std::vector<std::string> arguments = {"chart", "--x", "density", "--y", "youngs-modulus"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The error text ends with this list, so both the names and their order are fixed by the
// comparison.
const std::string kQuantities =
    "density, youngs-modulus, specific-heat, thermal-conductivity, poissons-ratio, "
    "shear-modulus, thermal-expansion, yield-strength";

// What is wrong with the command line is said before anything is read, and the same in every build.
TEST(QelMaterialChart, UsageErrors) {
    // A file that exists, so that the message can come only from the arguments and not from a
    // failure to open it.
    const std::string file = ExamplePath("structural-steel-s355.json");
    const auto error = [](const std::string& message) { return "qel-material: chart: " + message + "\n"; };
    // Each case expects one line on stderr and status 2. Both ways to give a value occur, "--guide
    // 0" and "--guide=-1/2", and the message quotes the value the same way for both. 1e400 is well
    // formed but above the largest double, about 1.8e308, so its message differs from the one for
    // "half". The last case also lacks both axes, yet the unknown option is what gets reported.
    const std::vector<ToolCase> cases = {
        {"no --x", {"chart", "--y", "density", file}, "", "", error("--x QUANTITY is needed"), 2},
        {"no --y", {"chart", "--x", "density", file}, "", "", error("--y QUANTITY is needed"), 2},
        {"an unknown quantity",
         {"chart", "--x", "weight", "--y", "density", file},
         "",
         "",
         error("--x 'weight': not a quantity; one of " + kQuantities),
         2},
        {"a type without a quantity",
         {"chart", "--x", "density", "--y=9", file},
         "",
         "",
         error("--y '9': not a quantity; one of " + kQuantities),
         2},
        {"a guide of zero",
         {"chart", "--x", "density", "--y", "youngs-modulus", "--guide", "0", file},
         "",
         "",
         error("--guide '0': must be above zero"),
         2},
        {"a negative guide",
         {"chart", "--x", "density", "--y", "youngs-modulus", "--guide=-1/2", file},
         "",
         "",
         error("--guide '-1/2': must be above zero"),
         2},
        {"a guide that is no number",
         {"chart", "--x", "density", "--y", "youngs-modulus", "--guide", "half", file},
         "",
         "",
         error("--guide 'half': is not a number"),
         2},
        {"a guide beyond the range of a double",
         {"chart", "--x", "density", "--y", "youngs-modulus", "--guide", "1e400", file},
         "",
         "",
         error("--guide '1e400': is out of the range of a double"),
         2},
        {"a guide without its value",
         {"chart", "--x", "density", "--y", "youngs-modulus", "--guide"},
         "",
         "",
         error("option --guide needs a value"),
         2},
        {"an unknown option", {"chart", "--log", file}, "", "", error("unknown option '--log'"), 2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// The synopsis is written once and looked for in both places, so the command's own help and the
// tool's general help cannot drift apart.
TEST(QelMaterialChart, HelpIsListed) {
    const ToolResult help = RunTool({"chart", "--help"});
    EXPECT_EQ(help.status, 0);
    const std::string synopsis = "chart --x QUANTITY --y QUANTITY [--guide A]... [--linear] [--title TEXT] "
                                 "[--output FILE] [FILE|-]...";
    // Only the first line is compared. Without a line end find gives npos, and substr then takes
    // the whole text.
    EXPECT_EQ(help.out.substr(0, help.out.find('\n')), "Usage: qel-material " + synopsis);
    EXPECT_NE(help.out.find("Example: qel-material chart --x density --y youngs-modulus"), std::string::npos);
    // Compares two truth values: the note must be there in a build without units and must be
    // absent in one with them.
    EXPECT_EQ(help.out.find("built without UDUNITS-2") != std::string::npos, !kToolReadsUnits);
    EXPECT_NE(RunTool({"--help"}).out.find("\n  " + synopsis + "\n"), std::string::npos);
}

// The command line is valid and the file exists, so the build is the only reason left to refuse.
// GTEST_SKIP returns from the test, so nothing runs after it where units are read.
TEST(QelMaterialChart, RefusedWithoutUnits) {
    if (kToolReadsUnits) {
        GTEST_SKIP() << "this qel-material reads units";
    }
    ExpectToolRun(
        {"chart", "--x", "density", "--y", "youngs-modulus", ExamplePath("structural-steel-s355.json")}, {},
        "", "qel-material: chart: this qel-material was built without UDUNITS-2\n", 2);
}

// Each document that cannot be drawn gets one line that says why; the exit status says whether all, some or
// none were drawn, and a file that cannot be read stops the picture.
TEST(QelMaterialChart, DocumentsLeftOutAndExitStatus) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const TemporaryDirectory directory;
    // Returns the path because the tool's messages repeat it exactly as it was given.
    const auto file = [&](const std::string& name, const std::string& text) {
        const std::string path = directory.File(name);
        WriteFile(path, text);
        return path;
    };
    // Steel and glass give the same two properties in different units, so drawing both takes a
    // conversion on each axis.
    const std::string steel =
        file("steel.json", Document("Steel", {{0, "7850", "kg/m^3"}, {1, "210", "GPa"}}));
    const std::string glass =
        file("glass.json", Document("Glass", {{0, "2.5", "g/cm^3"}, {1, "72e9", "Pa"}}));
    const std::string foam = file("foam.json", Document("Foam", {{0, "30", "kg/m^3"}}));
    const std::string empty = file("empty.json", Document("Empty", {}));
    // "Gpa" with a small p is no unit, so this fails in parsing, while the N/m^2 of the next
    // document parses but is no density.
    const std::string peek = file("peek.json", Document("PEEK", {{0, "1320", "kg/m^3"}, {1, "3.6", "Gpa"}}));
    const std::string mixed = file("mixed.json", Document("Mixed", {{0, "1", "N/m^2"}, {1, "1", ""}}));
    // Zero and a negative value have no logarithm; the same file is drawn in the case with
    // --linear.
    const std::string vacuum = file("vacuum.json", Document("Vacuum", {{0, "0", "kg/m^3"}, {1, "-1", "Pa"}}));
    // This path is never written, so opening it fails.
    const std::string missing = directory.File("missing.json");
    const auto leftOut = [](const std::string& path, const std::string& why) {
        return "qel-material: chart: " + path + ": left out: " + why + "\n";
    };
    struct ChartCase {
        std::string description;
        std::vector<std::string> arguments;
        std::size_t markers; // 0: no SVG at all
        std::string err;
        int status;
    };
    // Lines on stderr follow the order of the arguments, and within a line density comes before
    // Young's modulus. In the second case seven documents go in, five are left out and two markers
    // remain, which gives status 1. A guide that is not drawn gets its line but leaves the status
    // at 0. In the last case steel and glass could be drawn, but the missing file between them
    // still means no SVG and status 2.
    const std::vector<ChartCase> cases = {
        {"every document drawn", With({steel, glass}), 2, "", 0},
        {"a property missing, a unit that does not convert, values a log axis cannot show",
         With({steel, foam, empty, peek, mixed, vacuum, glass}), 2,
         leftOut(foam, "no youngs-modulus") + leftOut(empty, "no density; no youngs-modulus") +
             leftOut(peek, "youngs-modulus: unit \"Gpa\" does not convert (unparsed)") +
             leftOut(mixed, "density: unit \"N/m^2\" does not convert (dimension); youngs-modulus: unit \"\" "
                            "does not convert (empty)") +
             leftOut(vacuum,
                     "density 0 kg/m^3 is not above zero, which a log axis cannot show; youngs-modulus "
                     "-1 Pa is not above zero, which a log axis cannot show"),
         1},
        {"linear axes show zero and below", With({"--linear", vacuum, steel}), 2, "", 0},
        {"a guide whose indices no double can print", With({"--guide", "1e300", steel, glass}), 2,
         "qel-material: chart: guide youngs-modulus^1e+300/density not drawn: guide's index beyond "
         "10^\u00b1300\n",
         0},
        {"nothing to draw", With({foam, peek}), 0,
         leftOut(foam, "no youngs-modulus") +
             leftOut(peek, "youngs-modulus: unit \"Gpa\" does not convert "
                           "(unparsed)") +
             "qel-material: chart: no document could be drawn; no SVG written\n",
         2},
        {"a file that cannot be read", With({steel, missing, glass}), 0,
         "qel-material: chart: cannot open '" + missing +
             "': No such file or directory\nqel-material: chart: a file could not be read; no SVG written\n",
         2},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.description);
        const ToolResult result = RunTool(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        // Without a picture stdout must be empty, which is stricter than finding no markers: an
        // SVG with bare axes would fail too.
        if (c.markers == 0) {
            EXPECT_EQ(result.out, "");
        } else {
            EXPECT_TRUE(IsSvg(result.out)) << result.out.substr(0, 200);
            EXPECT_EQ(Markers(result.out), c.markers);
        }
    }
    // Standard input is a document like any other, and the same input gives the same bytes.
    const ToolResult fromFiles = RunTool(With({steel, glass}));
    EXPECT_EQ(RunTool(With({steel, glass})).out, fromFiles.out);
    // Glass now comes through standard input in the same position, so equal bytes also show that
    // its path does not reach the picture.
    EXPECT_EQ(RunTool(With({steel, "-"}), ReadFile(glass)).out, fromFiles.out);
}

// The labels that find no place are named on one line of stderr, twenty at most and then counted; their
// markers are drawn and the exit status does not change.
TEST(QelMaterialChart, LabelsNotPlacedAreListed) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // With 12 documents fewer than 20 labels can be left over, so the list is complete; 60 leaves
    // room for the counted form.
    for (const std::size_t count : {12, 60}) {
        SCOPED_TRACE(count);
        const TemporaryDirectory directory;
        std::vector<std::string> arguments = {"chart", "--x", "density", "--y", "youngs-modulus"};
        // The index of the first file argument, so arguments[first + i] is the path of document i.
        const std::size_t first = arguments.size();
        // Many names at one point, each as wide as half the plot: a few fit around it.
        const std::string longName = "A material whose name is longer than most, so that its label is wide ";
        for (std::size_t i = 0; i < count; ++i) {
            arguments.push_back(directory.File(std::to_string(i) + ".json"));
            // All documents share one point, so their labels compete for the same space while each
            // marker is still drawn.
            WriteFile(arguments.back(),
                      Document(longName + std::to_string(i), {{0, "5000", "kg/m^3"}, {1, "100", "GPa"}}));
        }
        const ToolResult result = RunTool(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Markers(result.out), count);
        // Which labels fit depends on the layout, so the expected message is worked out from the
        // picture itself and stderr must agree with it.
        std::size_t notPlaced = 0;
        std::string listed;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = longName + std::to_string(i);
            // The brackets on both sides matter: they keep the name ending in 1 from matching the
            // one ending in 10, and "</text>" tells a label from a marker's title.
            if (result.out.find(">" + name + "</text>") == std::string::npos) {
                // Names go in only while fewer than twenty are listed, with a comma before all but
                // the first. With 25 left over, 20 are named and " and 5 more" follows.
                listed += notPlaced < 20
                              ? (notPlaced == 0 ? "\"" : ", \"") + name + "\" (" + arguments[first + i] + ")"
                              : "";
                ++notPlaced;
            }
        }
        // The two bounds keep the case meaningful: at least one label must be missing and at least
        // one must be placed.
        EXPECT_GT(notPlaced, 0u);
        EXPECT_LT(notPlaced, count) << "some labels find a place around the point";
        EXPECT_EQ(result.err,
                  "qel-material: chart: " + std::to_string(notPlaced) + " labels not placed: " + listed +
                      (notPlaced > 20 ? " and " + std::to_string(notPlaced - 20) + " more" : "") + "\n");
    }
}

// --output gets the whole SVG or, when there is none, keeps what it held; stdout stays empty.
TEST(QelMaterialChart, OutputFile) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const TemporaryDirectory directory;
    const std::string steel = ExamplePath("structural-steel-s355.json");
    const std::string chart = directory.File("chart.svg");
    const std::string expected = RunTool(With({steel})).out;
    // An assertion that ends the test, because comparing a file with a broken picture would prove
    // nothing.
    ASSERT_TRUE(IsSvg(expected));

    // The old content shows that the file is replaced, not appended to or left alone.
    WriteFile(chart, "old");
    ExpectToolRun(With({"--output", chart, steel}), {}, "", "", 0);
    EXPECT_EQ(ReadFile(chart), expected);

    // Put back, so that the next run has something to lose. The example steel.json has no Young's
    // modulus, so no SVG comes of it.
    WriteFile(chart, "old");
    const ToolResult nothing = RunTool(With({"--output=" + chart, ExamplePath("steel.json")}));
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.out, "");
    EXPECT_EQ(ReadFile(chart), "old");

    // The directory "absent" is never created, so the output cannot be written there.
    const std::string nowhere = directory.File("absent") + "/chart.svg";
    const ToolResult failed = RunTool(With({"--output", nowhere, steel}));
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.out, "");
    // Only the start of the message is fixed; the count of line ends then holds it to a single
    // line.
    EXPECT_EQ(failed.err.rfind("qel-material: chart: cannot write '", 0), 0u) << failed.err;
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1);
    // Counts the directory's entries: chart.svg must be the only one, after the successful run as
    // well as the two failed ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(chart).parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";
}

// Names and the title reach the picture as text: a name that looks like markup stays a name.
TEST(QelMaterialChart, TextsStayText) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const std::string document =
        Document("<script>alert(1)</script> & co", {{0, "7850", "kg/m^3"}, {1, "210", "GPa"}});
    // No file is named, so the document is read from standard input.
    const ToolResult result =
        RunTool({"chart", "--x", "density", "--y", "youngs-modulus", "--title", "E <&> rho"}, document);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.find("<script"), std::string::npos);
    EXPECT_NE(result.out.find("<title>E &lt;&amp;&gt; rho</title>"), std::string::npos);
    EXPECT_NE(result.out.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; co"), std::string::npos);
    // 210 GPa is 2.1e+11 Pa, while the density is in SI units already and keeps its number.
    EXPECT_NE(result.out.find("density 7850 kg/m^3\nyoungs-modulus 2.1e+11 Pa</title>"), std::string::npos)
        << "a marker's title holds its SI values as show --si prints them";
}

// The README shows the chart of the examples; the tool still makes that file, byte for byte, and says which
// examples it left out.
TEST(QelMaterialChart, TheReadmeChartOfTheExamples) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    std::vector<std::string> examples;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir())) {
        if (entry.path().extension() == ".json") {
            // Only the name is kept; ExamplePath then builds the same path for the argument and
            // for the expected message.
            examples.push_back(entry.path().filename().string());
        }
    }
    // A directory iterator promises no order, and the lines on stderr follow the order of the
    // arguments.
    std::sort(examples.begin(), examples.end()); // as the shell's glob in the C locale
    std::vector<std::string> arguments = {"chart",   "--x", "density", "--y", "youngs-modulus",
                                          "--guide", "1",   "--guide", "1/2"};
    for (const std::string& name : examples) {
        arguments.push_back(ExamplePath(name));
    }
    const ToolResult result = RunTool(arguments);
    EXPECT_EQ(result.status, 1);
    const auto leftOut = [](const std::string& name, const std::string& why) {
        return "qel-material: chart: " + ExamplePath(name) + ": left out: " + why + "\n";
    };
    // In out-of-range-types.json the key 1.9 reads as type 1, so only the density is at fault. In
    // wrong-units.json other units are wrong too, but only those on the two axes are reported.
    EXPECT_EQ(result.err,
              leftOut("not-an-object.json", "no density; no youngs-modulus") +
                  leftOut("odd-element.json", "no youngs-modulus") +
                  leftOut("out-of-range-types.json", "density: unit \"N/m^2\" does not convert (dimension)") +
                  leftOut("repeated-types.json", "no youngs-modulus") +
                  leftOut("steel.json", "no youngs-modulus") +
                  leftOut("trailing-text.json", "no youngs-modulus") +
                  leftOut("upper-case-members.json", "no youngs-modulus") +
                  leftOut("wrong-units.json", "youngs-modulus: unit \"Gpa\" does not convert (unparsed)"));
    // The 8 is the number of lines expected above; an added example that cannot be drawn needs a
    // line there and a higher number here.
    EXPECT_EQ(Markers(result.out), examples.size() - 8);
    EXPECT_EQ(result.out, ReadFile(ExamplePath("materials-chart.svg")))
        << "remake it with: qel-material chart --x density --y youngs-modulus --guide 1 --guide 1/2 "
           "--output examples/materials-chart.svg examples/*.json";
}

} // namespace
} // namespace QEL::Testing
