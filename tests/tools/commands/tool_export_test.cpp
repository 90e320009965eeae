// export through the built tool: usage errors, the deck and a card on standard output, --output through a
// rename, cards into a directory with kept files and --force, and refusals and unreadable files that leave
// nothing written.
#include "support/scoped_environment.h"
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// The expected deck for steel.json read from standard input: the "-" after "from" is the name that
// standard input gets, so a run that is compared with this text has to be piped the document, not
// given its path. The header says "units si" though no --units is given, so si is the default.
const std::string kSteelDeck = "** \"Steel\" from \"-\", units si: *DENSITY kg/m^3, *CONDUCTIVITY W/(m K)\n"
                               "*MATERIAL, NAME=Steel\n"
                               "*DENSITY\n"
                               "7850\n"
                               "*CONDUCTIVITY\n"
                               "45\n";
// A note, not an error: the deck is still written and the exit status stays 0. It too names its
// document "-", so it fits only runs that read standard input.
const std::string kSteelNote =
    "qel-material: export: -: no *ELASTIC: neither Young's modulus nor Poisson's ratio\n";

// Values that cannot be written right: a unit of another dimension, a density below zero, a Poisson's ratio
// beyond 0.5.
const std::string kImpossible = R"({"m_name":"X","m_physicalMaterialProperties2":[)"
                                R"(0,{"physicalMaterialValue":-1,"physicalMaterialUnit":"kg/m^3"},)"
                                R"(3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/mK"},)"
                                R"(4,{"physicalMaterialValue":0.7,"physicalMaterialUnit":""}]})";
// One line for each bad value of kImpossible, in the document's order, then the line that says
// nothing was written; the first refusal does not hide the others. In W/mK the mK reads as
// millikelvin: 1 W / 0.001 K is 1000 W/K, which has no length in its denominator, hence the 1000
// and the wrong dimension.
const std::string kRefusals =
    "qel-material: export: -: density: -1 kg/m^3 is not above zero; no material has that\n"
    "qel-material: export: -: thermal-conductivity: unit \"W/mK\" reads as 1000 m²·kg·s⁻³·K⁻¹ (1000 "
    "m2.kg.s-3.K-1), not of the dimension of W/(m K); did you mean \"W/(m K)\"?\n"
    "qel-material: export: -: poissons-ratio: 0.7 is outside -1 to 0.5; no stable isotropic material has "
    "that\n"
    "qel-material: export: nothing written\n";

class Export : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so Names() shows only what the current
    // test and the tool runs in it have put here.
    TemporaryDirectory m_out;
};

// There is no skip for a tool without units here: the arguments are checked before units are
// needed, so both builds must give the same messages.
TEST_F(Export, UsageErrorsWriteNothing) {
    const std::string steel = ExamplePath("steel.json");
    // Never created by the test. The check of Names() after each case also shows that export does
    // not make the missing directory itself.
    const std::string absent = m_out.File("absent");
    const std::string deck = m_out.File("deck.inp");
    // The fields of a case are its description, the arguments, standard input, the expected
    // standard output and standard error, and the exit status.
    const std::vector<ToolCase> cases = {
        {"no format",
         {"export", steel},
         "",
         "",
         "qel-material: export: --to calculix|fcmat|fcmat-yaml is needed\n",
         2},
        {"a format that is not one",
         {"export", "--to", "abaqus", steel},
         "",
         "",
         "qel-material: export: --to 'abaqus': not 'calculix', 'fcmat' or 'fcmat-yaml'\n",
         2},
        {"a unit system that is not one",
         {"export", "--to", "calculix", "--units", "mks", "--output", deck, steel},
         "",
         "",
         "qel-material: export: --units 'mks': not 'si', 'mm-t-s', 'mm-kg-ms' or 'in-lbf-s'\n",
         2},
        {"a deck into a directory",
         {"export", "--to", "calculix", "--output-dir", m_out.Path(), steel},
         "",
         "",
         "qel-material: export: --output-dir is for cards; a deck goes to --output FILE\n",
         2},
        {"a unit system for cards",
         {"export", "--to", "fcmat", "--units", "si", steel},
         "",
         "",
         "qel-material: export: --units is for a deck; cards have FreeCAD's units\n",
         2},
        {"two cards for standard output",
         {"export", "--to", "fcmat", steel, steel},
         "",
         "",
         "qel-material: export: 2 documents, and only one card goes to standard output; give --output-dir "
         "DIR\n",
         2},
        {"two cards for one file",
         {"export", "--to", "fcmat", "--output", deck, steel, steel},
         "",
         "",
         "qel-material: export: 2 documents, and only one card goes to --output; give --output-dir DIR\n",
         2},
        {"a file and a directory",
         {"export", "--to", "fcmat", "--output", deck, "--output-dir", m_out.Path(), steel},
         "",
         "",
         "qel-material: export: --output and --output-dir exclude each other\n",
         2},
        {"--force without a directory",
         {"export", "--to", "calculix", "--force", "--output", deck, steel},
         "",
         "",
         "qel-material: export: --force is for --output-dir\n",
         2},
        {"a directory that is not there",
         {"export", "--to", "fcmat", "--output-dir", absent, steel},
         "",
         "",
         "qel-material: export: --output-dir '" + absent + "' is not a directory\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
        // Looked at after each case, not once at the end, so that a file left behind is reported
        // with the case that left it.
        EXPECT_EQ(m_out.Names(), std::vector<std::string>{}) << c.description;
    }
}

// Export converts units, so without them it is refused, whatever else it is given.
TEST_F(Export, WithoutUnitsIsRefused) {
    const std::string steel = ReadFile(ExamplePath("steel.json"));
    const std::string deck = m_out.File("deck.inp");
    // Each build can lack units in one way only: a tool without UDUNITS-2 says so at once, and one
    // with it is made to fail by a database that is not there.
    if (!kToolReadsUnits) {
        ExpectToolRun({"export", "--to", "calculix", "--output", deck}, steel, "",
                      "qel-material: export: this qel-material was built without UDUNITS-2\n", 2);
    } else {
        // UDUNITS-2 takes the path of its database from this variable. The object needs a name, as
        // a temporary would end with this statement, before the tool is run.
        const ScopedEnvironment noDatabase("UDUNITS2_XML_PATH", m_out.File("no-such-database.xml"));
        const ToolResult result = RunTool({"export", "--to", "calculix", "--output", deck}, steel);
        EXPECT_EQ(result.status, 2);
        // With position 0, rfind can match only at the start, so this asks whether the message
        // begins with the text. What follows it is left open.
        EXPECT_EQ(result.err.rfind("qel-material: export: cannot read the unit database", 0), 0u)
            << result.err;
        // The first line break is also the last character, so the message is exactly one line. For
        // an empty message both sides would be npos and compare equal; the check of the beginning
        // above rules that out.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    EXPECT_EQ(m_out.Names(), std::vector<std::string>{});
}

TEST_F(Export, ToStandardOutputOrThroughARename) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // Piped to the tool as text, which is what makes "-" the source named in kSteelDeck and
    // kSteelNote.
    const std::string steel = ReadFile(ExamplePath("steel.json"));
    const std::string deck = m_out.File("deck.inp");
    // 7850 kg/m^3 is 7.85 t/m^3, and a cubic metre has 1e9 mm^3, so the mm-t-s deck says 7.85e-9;
    // 45 W/(m K) is 45000 mW over 1000 mm, so that number stays 45. The name of 200 letters is cut
    // to 78 plus "_1", 80 characters in all, while the comment line keeps it whole. In the last
    // case only the line break changes in the card; the note doubles backslashes because it quotes
    // both names in escaped form.
    const std::vector<ToolCase> cases = {
        {"a deck, its notes on stderr, exit status 0",
         {"export", "--to", "calculix"},
         steel,
         kSteelDeck,
         kSteelNote,
         0},
        {"in another unit system",
         {"export", "--to", "calculix", "--units", "mm-t-s", "-"},
         steel,
         "** \"Steel\" from \"-\", units mm-t-s: *DENSITY t/mm^3, *CONDUCTIVITY mW/(mm K)\n"
         "*MATERIAL, NAME=Steel\n*DENSITY\n7.85e-9\n*CONDUCTIVITY\n45\n",
         kSteelNote,
         0},
        {"one card",
         {"export", "--to", "fcmat"},
         steel,
         "; Steel\n; exported by qel-material from \"-\"\n\n[General]\nName = Steel\n\n[Mechanical]\n"
         "Density = 7850 kg/m^3\n\n[Thermal]\nThermalConductivity = 45 W/m/K\n",
         "",
         0},
        {"a long name in full in the deck's comment",
         {"export", "--to", "calculix"},
         R"({"m_name":")" + std::string(200, 'N') +
             R"(","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":1,"physicalMaterialUnit":"kg/m^3"}]})",
         "** \"" + std::string(200, 'N') + "\" from \"-\", units si: *DENSITY kg/m^3\n*MATERIAL, NAME=" +
             std::string(78, 'N') + "_1\n*DENSITY\n1\n",
         "qel-material: export: -: no *ELASTIC: neither Young's modulus nor Poisson's ratio\n",
         0},
        {"a backslash goes as it stands; a line break is escaped, with a note",
         {"export", "--to", "fcmat"},
         R"({"m_name":"A\\B\nC","m_physicalMaterialProperties2":[4,{"physicalMaterialValue":0.3}]})",
         "; A\\B\\nC\n; exported by qel-material from \"-\"\n\n[General]\nName = A\\B\\nC\n\n[Mechanical]\n"
         "PoissonRatio = 0.3\n",
         "qel-material: export: -: name \"A\\\\B\\nC\" is written as \"A\\\\B\\\\nC\", as a card line can "
         "hold it\n",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
    // The file exists beforehand, so the run has to replace it, and --output does so without
    // --force. Only with --output does a summary line follow the note; the same deck on standard
    // output has the note alone.
    WriteFile(deck, "an older deck");
    ExpectToolRun({"export", "--to", "calculix", "--output", deck}, steel, "",
                  kSteelNote + "qel-material: export: 1 material, 1 note; into " + deck + "\n", 0);
    EXPECT_EQ(ReadFile(deck), kSteelDeck);
    EXPECT_EQ(m_out.Names(), std::vector<std::string>{"deck.inp"}); // no temporary file left beside it
}

TEST_F(Export, CardsIntoADirectoryAreKeptUnlessForced) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const std::string steel = ExamplePath("structural-steel-s355.json");
    const std::string glass = ExamplePath("soda-lime-glass.json");
    const std::string& dir = m_out.Path();
    // The file name comes from the material's name, "Soda-lime glass", with the space turned into
    // an underscore. It must match exactly, or the run would find nothing to keep.
    WriteFile(m_out.File("Soda-lime_glass.FCMat"), "mine");
    // A kept file makes the exit status 2, yet the other card is written, and the summary counts
    // both materials.
    ExpectToolRun({"export", "--to", "fcmat", "--output-dir", dir, steel, glass}, "", "",
                  "qel-material: export: '" + m_out.File("Soda-lime_glass.FCMat") +
                      "' exists; kept\n"
                      "qel-material: export: 2 materials, 0 notes; into " +
                      dir + ": Structural_steel_S355.FCMat; kept: Soda-lime_glass.FCMat\n",
                  2);
    EXPECT_EQ(ReadFile(m_out.File("Soda-lime_glass.FCMat")), "mine");
    // This builds on the run before: the steel card is already there with the same content and is
    // listed as unchanged, while "mine" is replaced.
    ExpectToolRun({"export", "--to", "fcmat", "--force", "--output-dir", dir, steel, glass}, "", "",
                  "qel-material: export: 2 materials, 0 notes; into " + dir +
                      ": Soda-lime_glass.FCMat; unchanged: Structural_steel_S355.FCMat\n",
                  0);
    // The extra parentheses keep the macro from splitting its argument at the comma, since braces
    // do not group for the preprocessor.
    EXPECT_EQ(m_out.Names(),
              (std::vector<std::string>{"Soda-lime_glass.FCMat", "Structural_steel_S355.FCMat"}));
    const std::string card = ReadFile(m_out.File("Soda-lime_glass.FCMat"));
    // The line breaks on both sides make this match a whole line: inside the card the name keeps
    // its space.
    EXPECT_NE(card.find("\nName = Soda-lime glass\n"), std::string::npos) << card;
}

TEST_F(Export, RefusalsAndUnreadableFilesWriteNothing) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const std::string deck = m_out.File("deck.inp");
    const std::string absent = m_out.File("absent.json");
    WriteFile(deck, "an older deck");
    // The good steel.json comes before the bad document, so a tool that wrote as it went would
    // already have left a deck or a card. Its own note about *ELASTIC is not expected either: when
    // a document is refused, only the refusals are printed.
    const std::vector<ToolCase> cases = {
        {"each refusal names its file, property and why",
         {"export", "--to", "calculix"},
         kImpossible,
         "",
         kRefusals,
         2},
        {"not a half deck in --output",
         {"export", "--to", "calculix", "--output", deck, ExamplePath("steel.json"), "-"},
         kImpossible,
         "",
         kRefusals,
         2},
        {"no card of the others either",
         {"export", "--to", "fcmat", "--output-dir", m_out.Path(), ExamplePath("steel.json"), "-"},
         kImpossible,
         "",
         kRefusals,
         2},
        {"no deck without a file that cannot be read",
         {"export", "--to", "calculix", "--output", deck, ExamplePath("steel.json"), absent},
         "",
         "",
         "qel-material: export: cannot open '" + absent +
             "': No such file or directory\nqel-material: export: nothing written\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
        EXPECT_EQ(ReadFile(deck), "an older deck") << c.description;
        // The directory is also the --output-dir of one case, so a card of steel.json, or a
        // temporary file beside the deck, would show up as a second name.
        EXPECT_EQ(m_out.Names(), std::vector<std::string>{"deck.inp"}) << c.description;
    }
}

} // namespace
} // namespace QEL::Testing
