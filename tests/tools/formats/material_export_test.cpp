// Export: the deck's blocks in each unit system, the refusals that leave nothing written, the notes about the
// elastic block, names the solver takes, fields within its 20 characters, and cards that import back to the
// same SI values.
#include "support/unit_database_fixture.h"

#include "cli/command_units.h"
#include "formats/calculix_deck.h"
#include "formats/fcmat_reader.h"
#include "formats/material_export.h"
#include "formats/yaml_events.h"
#include "platform/tool_error.h"
#include "text/escaping.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Runs small sets of materials through Exporter and compares what comes back: the texts written,
// the refusals and the notes. A material is a file name with a name and properties, each a type
// number, a value and a unit. Deck gives one CalculiX text for all its materials, while the card
// tests get one text for each material and mostly read it back with ReadFcmatCard. The Export
// tests convert through s_si; the numbering test hands converted materials straight to
// CalculixDeck. This steel is complete and consistent, so it exports without notes, and the
// refusal test pairs it with a bad material.
const ExportMaterial kSteel = {"lib/steel.json",
                               {"Steel S235",
                                {{0, 7.85, "g/cm^3"},
                                 {1, 210, "GPa"},
                                 {2, 460, "J/(kg K)"},
                                 {3, 45, "W/(m K)"},
                                 {4, 0.3, ""},
                                 {5, 80.77, "GPa"},
                                 {6, 12, "\xC2\xB5m/(m K)"},
                                 {7, 235, "MPa"}}}};

// Empty lines in the middle are kept, so tests can index the result by line, and a final line feed
// adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // On a last line without a line feed, end is npos and end - start is still more than what
        // is left, so substr takes the rest.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

class Export : public UnitDatabaseFixture {
  protected:
    // The result of FindUnitSystem is dereferenced at once, so system has to be a name it knows.
    // The default mm-t-s matters to the expected numbers: the range refusals below depend on its
    // factors.
    static ExportResult Deck(const std::vector<ExportMaterial>& materials,
                             const std::string& system = "mm-t-s") {
        return Exporter(*s_si).ToCalculix(materials, *FindUnitSystem(system));
    }
};

TEST_F(Export, ADeckBlockInEachSystem) {
    const ExportResult result = Deck({kSteel});
    EXPECT_TRUE(result.refusals.empty());
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty vector.
    EXPECT_TRUE(result.notes.empty()) << result.notes.front();
    ASSERT_EQ(result.outputs.size(), 1u);
    // The shear modulus has no block of its own. It agrees with the other two constants, 210 / (2
    // * 1.3) = 80.769 GPa against 80.77, so it causes no note either.
    EXPECT_EQ(result.outputs.front().text,
              "** \"Steel S235\" from \"lib/steel.json\", units mm-t-s: *ELASTIC MPa, *DENSITY t/mm^3, "
              "*EXPANSION 1/K, *CONDUCTIVITY mW/(mm K), *SPECIFIC HEAT mJ/(t K), *PLASTIC MPa\n"
              "*MATERIAL, NAME=Steel_S235\n"
              "*ELASTIC\n210000, 0.3\n"
              "*DENSITY\n7.85e-9\n"
              "*EXPANSION\n1.2e-5\n"
              "*CONDUCTIVITY\n45\n"
              "*SPECIFIC HEAT\n4.6e8\n"
              "*PLASTIC\n235, 0\n");
    // Fields stand in the order of the blocks: elastic, density, expansion, conductivity, specific
    // heat, plastic. The inch system counts temperature in degrees Fahrenheit, so the expansion is
    // 1.2e-5 / 1.8 = 6.66666666666667e-6. In mm-kg-ms stress is in GPa, hence 210 and 0.235.
    const std::vector<std::pair<std::string, std::vector<std::string>>> systems = {
        {"si", {"2.1e11, 0.3", "7850", "1.2e-5", "45", "460", "2.35e8, 0"}},
        {"mm-kg-ms", {"210, 0.3", "7.85e-6", "1.2e-5", "4.5e-5", "460", "0.235, 0"}},
        {"in-lbf-s",
         {"30457924.923344, 0.3", "0.000734544492961071", "6.66666666666667e-6", "5.62022357749276",
          "396111.903334918", "34083.8683665992, 0"}},
    };
    for (const auto& [system, fields] : systems) {
        const std::vector<std::string> lines = Lines(Deck({kSteel}, system).outputs.front().text);
        ASSERT_EQ(lines.size(), 14u) << system;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(lines[3 + 2 * i], fields[i]) << system << " " << lines[2 + 2 * i];
        }
    }
}

// The type of the single property gives the name that the refusal must carry. The text of why is
// compared over its own length only, so the message may go on after it.
struct RefusalCase {
    std::vector<KnownProperty> property; // one
    std::string why;                     // the start of it
};

// The first entry also serves the card export below. The last two leave the range of a double only
// after conversion: 1e303 J/(kg K) times 1e6 is 1e309, above the greatest double of about 1.8e308,
// and 1e-320 kg/m^3 times 1e-12 is 1e-332, below the smallest one of about 4.9e-324.
const std::vector<RefusalCase> kRefusals = {
    {{{0, 7850, "kg/m3x"}}, "unit \"kg/m3x\" does not parse"},
    {{{1, 210, "kg"}}, "unit \"kg\" reads as kg, not of the dimension of Pa"},
    {{{0, 7850, ""}}, "the unit is empty"},
    {{{0, 7850, " "}}, "the unit is empty"},
    {{{4, 0.3, "m"}}, "unit \"m\" reads as m, not dimensionless"},
    {{{1, 0, "GPa"}}, "0 \"GPa\" (0 Pa) is not above zero"},
    {{{0, -1, "kg/m^3"}}, "-1 kg/m^3 is not above zero"},
    {{{4, 0.7, ""}}, "0.7 is outside -1 to 0.5"},
    {{{3, std::numeric_limits<double>::quiet_NaN(), "W/(m K)"}}, "the value is not finite"},
    {{{2, 1e303, "J/(kg K)"}}, "too large for a double in mm-t-s"},
    {{{0, 1e-320, "kg/m^3"}}, "too small for a double in mm-t-s: it would be 0"},
};

TEST_F(Export, WhatCannotBeWrittenRightRefusesTheWholeExport) {
    for (const RefusalCase& c : kRefusals) {
        // The good steel comes first, so empty outputs show that one bad property holds back the
        // other materials too, even those already passed.
        const ExportResult result = Deck({kSteel, {"bad.json", {"Bad", c.property}}});
        EXPECT_TRUE(result.outputs.empty()) << c.why;
        ASSERT_EQ(result.refusals.size(), 1u) << c.why;
        EXPECT_EQ(result.refusals.front().file, "bad.json");
        EXPECT_EQ(result.refusals.front().property, KnownQuantity(c.property.front().type)->name);
        EXPECT_EQ(result.refusals.front().why.substr(0, c.why.size()), c.why);
    }
    // Cards are separate texts, yet the rule is the same: the steel's card is not given out when
    // its neighbour is refused.
    const ExportResult cards =
        Exporter(*s_si).ToFcmat({kSteel, {"bad.json", {"Bad", kRefusals[0].property}}});
    EXPECT_TRUE(cards.outputs.empty());
    EXPECT_EQ(cards.refusals.size(), 1u);
}

struct ElasticCase {
    std::vector<KnownProperty> properties;
    std::string elastic; // the lines from *ELASTIC on, or "" for none
    std::vector<std::string> notes;
};

// E = 200 and G = 80 give 200 / 160 - 1 = 0.25, which is written, while G = 50 gives 1, out of
// range, which costs only the block and not the export. With all three constants E and the ratio
// win: they imply 200 / 2.6 = 76.92 GPa, so 60 is 22% off and noted, while 77 is about 0.1% off
// and passes silently.
const std::vector<ElasticCase> kElasticCases = {
    {{{1, 200, "GPa"}, {5, 80, "GPa"}},
     "** Poisson's ratio derived from the moduli: E / (2 G) - 1\n*ELASTIC\n2e5, 0.25\n",
     {}},
    {{{1, 200, "GPa"}, {5, 50, "GPa"}},
     "",
     {"m.json: no *ELASTIC: Poisson's ratio derived from the moduli, E / (2 G) - 1: poissons-ratio: 1 is "
      "outside "
      "-1 to 0.5; no stable isotropic material has that"}},
    {{{1, 200, "GPa"}},
     "",
     {"m.json: no *ELASTIC: Young's modulus without Poisson's ratio or the shear modulus"}},
    {{{4, 0.3, ""}, {5, 80, "GPa"}}, "", {"m.json: no *ELASTIC: Poisson's ratio without Young's modulus"}},
    {{{0, 1000, "kg/m^3"}}, "", {"m.json: no *ELASTIC: neither Young's modulus nor Poisson's ratio"}},
    {{{1, 200, "GPa"}, {4, 0.3, ""}, {5, 60, "GPa"}},
     "*ELASTIC\n2e5, 0.3\n",
     {"m.json: the shear modulus is not written (E and \xCE\xBD are): shear-modulus: 6e+10 Pa is 22% "
      "away "
      "from E / (2 (1 + \xCE\xBD)) = 7.692e+10 Pa, which an isotropic material with this youngs-modulus "
      "and "
      "poissons-ratio has"}},
    {{{1, 200, "GPa"}, {4, 0.3, ""}, {5, 77, "GPa"}}, "*ELASTIC\n2e5, 0.3\n", {}},
    {{{100, 1, "x"}}, "", {"m.json: no property that a deck holds"}},
};

TEST_F(Export, TheElasticBlockAndItsNotes) {
    for (const ElasticCase& c : kElasticCases) {
        const ExportResult result = Deck({{"m.json", {"M", c.properties}}});
        ASSERT_EQ(result.outputs.size(), 1u);
        const std::string& deck = result.outputs.front().text;
        // npos is the greatest size_t, so min picks whichever line exists, or the earlier of the
        // two, and gives npos only when both are absent. The leading line feed keeps the search
        // from matching "*ELASTIC" in the middle of the block's opening comment.
        const std::size_t start = std::min(deck.find("\n** Poisson"), deck.find("\n*ELASTIC"));
        // No case with an elastic block has a density, so end is npos there and substr runs to the
        // end of the deck. Were a density present, the cut would fall just after the line feed
        // before it.
        const std::size_t end = deck.find("\n*DENSITY");
        EXPECT_EQ(start == std::string::npos ? "" : deck.substr(start + 1, end - start), c.elastic) << deck;
        EXPECT_EQ(result.notes, c.notes) << deck;
    }
}

TEST_F(Export, NamesTheSolverTakesAndCommentsNoTextCanLeave) {
    // Written raw, this name would put keyword lines of its own into the deck. It is used as a
    // name here and its beginning also resembles the file name of that material.
    const std::string injection = "x\n*INCLUDE, INPUT=/etc/passwd\r\n*STEP";
    const std::string longName(100, 'n');
    const std::vector<ExportMaterial> materials = {
        {"a.json", {"Steel", {{0, 1, "kg/m^3"}}}},
        {"b.json", {"STEEL", {{0, 1, "kg/m^3"}}}},
        {"c.json",
         {"st\xC3\xA9"
          "el",
          {{0, 1, "kg/m^3"}}}},
        {"d.json", {"st_el", {{0, 1, "kg/m^3"}}}},
        {"e\n*x.json", {injection, {{0, 1, "kg/m^3"}}}},
        {"f.json", {"", {{0, 1, "kg/m^3"}}}},
        {"g.json", {longName, {{0, 1, "kg/m^3"}}}},
        {"h.json", {longName + "2", {{0, 1, "kg/m^3"}}}},
        {"i.json", {"a,b=c d", {{0, 1, "kg/m^3"}}}},
        // The solver reads a long line in pieces and takes each for a line of its own.
        {std::string(5000, 'f') + "*STEP",
         {std::string(1400, '\x01') + "*INCLUDE, INPUT=/etc/passwd", {{0, 1, "kg/m^3"}}}},
    };
    // All ten materials go into one deck, because names have to be unique across it and the order
    // decides who keeps the plain name.
    const std::string deck = Deck(materials).outputs.front().text;
    std::vector<std::string> names;
    for (const std::string& line : Lines(deck)) {
        EXPECT_LE(line.size(), kDeckLineChars) << line.substr(0, 100);
        // Beyond comments, only the expected keywords and lines that begin with a digit may occur,
        // so a keyword smuggled in through a name or file fails here. The cast is needed because
        // isdigit is undefined for negative char values, and an empty line fails too, since its
        // line[0] is NUL.
        EXPECT_TRUE(line.rfind("**", 0) == 0 || line == "*MATERIAL" ||
                    line.rfind("*MATERIAL, NAME=", 0) == 0 || line == "*DENSITY" ||
                    std::isdigit(static_cast<unsigned char>(line[0])))
            << line;
        if (line.rfind("*MATERIAL, NAME=", 0) == 0) {
            // 16 is the length of "*MATERIAL, NAME=".
            names.push_back(line.substr(16));
        }
    }
    // Names are compared without regard to case, so STEEL gets _2 after Steel. The two bytes of
    // the accented letter become one underscore, which makes that name collide with the real
    // st_el. An empty name becomes MATERIAL. Names that are too long are cut to 78 characters plus
    // a number starting at 1, 80 in all.
    EXPECT_EQ(names, (std::vector<std::string>{"Steel", "STEEL_2", "st_el", "st_el_2",
                                               "x__INCLUDE__INPUT__etc_passwd___STEP", "MATERIAL",
                                               std::string(78, 'n') + "_1", std::string(78, 'n') + "_2",
                                               "a_b_c_d", std::string(78, '_') + "_1"}));
    EXPECT_NE(deck.find("** \"x\\n*INCLUDE, INPUT=/etc/passwd\\r\\n*STEP\" from \"e\\n*x.json\""),
              std::string::npos);
}

// The comment before a block says the name and the file as written: in full on one line where they fit, on a
// line each where that helps, and cut only beyond a line, a name at its end and a path at its start.
TEST_F(Export, CommentsQuoteNamesAndFilesInFull) {
    const std::string path = "library/metals/StandardMaterial__Steel-Generic.json";
    const std::string name200(200, 'N');
    // The line feed is written as two characters, so the quoted text is 952 long. On one line, 4 +
    // 952 + 8 + 51 for the opening, the name, the word between and the path already make 1015, so
    // the parts go on lines of their own.
    const std::string name950 = std::string(950, 'M') + "\n";
    // The expected line keeps the last 987 characters of this path. With 8 for "** from ", 3 for
    // the dots and 2 for the quotes it is exactly 1000 long.
    const std::string longPath = std::string(3000, 'd') + "/Steel.json";
    const struct {
        ExportMaterial material;
        std::vector<std::string> comments;
    } cases[] = {
        {{path, {"Steel-Generic", {{0, 1, "kg/m^3"}}}},
         {"** \"Steel-Generic\" from \"" + path + "\", units mm-t-s: *DENSITY t/mm^3"}},
        {{path, {name200, {{0, 1, "kg/m^3"}}}},
         {"** \"" + name200 + "\" from \"" + path + "\", units mm-t-s: *DENSITY t/mm^3"}},
        {{path, {name950, {{0, 1, "kg/m^3"}}}},
         {"** \"" + std::string(950, 'M') + "\\n\"", "** from \"" + path + "\"",
          "** units mm-t-s: *DENSITY t/mm^3"}},
        {{longPath, {"Steel", {{0, 1, "kg/m^3"}}}},
         {"** \"Steel\"", "** from ...\"" + longPath.substr(longPath.size() - 987) + "\"",
          "** units mm-t-s: *DENSITY t/mm^3"}},
        {{"a.json", {std::string(400, '\x01') + "tail", {{0, 1, "kg/m^3"}}}},
         {[] {
              std::string line = "** \"";
              // Each control character takes six characters once escaped, and the cut falls
              // between escapes, not inside one: 165 * 6 = 990, plus 4 before and 4 after, is 998,
              // and one more would make 1004.
              for (int i = 0; i < 165; ++i) {
                  line += "\\u0001";
              }
              return line + "\"...";
          }(),
          "** from \"a.json\"", "** units mm-t-s: *DENSITY t/mm^3"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = Lines(Deck({c.material}).outputs.front().text);
        std::vector<std::string> comments;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), kDeckLineChars);
            // Each deck holds one material, so the lines that start with two asterisks are
            // together the comment of its block, in order.
            if (line.rfind("**", 0) == 0) {
                comments.push_back(line);
            }
        }
        EXPECT_EQ(comments, c.comments) << c.material.material.name.substr(0, 20);
    }
}

// A library of one material's name: each gets the next number, within the solver's 80 characters; a cut name
// is numbered from 1.
TEST(DeckNames, ManyMaterialsOfOneNameAreNumberedInTurn) {
    // CalculixDeck takes materials already converted, so this test needs no unit database. The
    // property lists are empty because only the names count.
    std::vector<ConvertedMaterial> materials(20000, ConvertedMaterial{"Steel", "s.json", {}});
    // Placed third, STEEL_3 takes the number 3 before the third Steel asks for it. That Steel has
    // to go on to 4, since names that differ only in case are equal.
    materials.insert(materials.begin() + 2, ConvertedMaterial{"STEEL_3", "t.json", {}});
    const std::string longName(100, 'n');
    materials.resize(materials.size() + 200, ConvertedMaterial{longName, "n.json", {}});
    std::vector<std::string> names;
    for (const std::string& line : Lines(CalculixDeck(materials, *FindUnitSystem("si")))) {
        if (line.rfind("*MATERIAL, NAME=", 0) == 0) {
            names.push_back(line.substr(16));
        }
    }
    std::vector<std::string> expected = {"Steel", "Steel_2", "STEEL_3"};
    // Of the 20000 materials named Steel two are listed above, so 19998 are left, numbered from 4
    // to 20001.
    for (unsigned number = 4; number <= 20001; ++number) {
        expected.push_back("Steel_" + std::to_string(number));
    }
    for (unsigned number = 1; number <= 200; ++number) {
        const std::string digits = std::to_string(number);
        // The cut leaves room for the underscore and the digits, so the letters shrink from 78 to
        // 77 at number 10 and to 76 at 100 while the whole stays at the limit.
        expected.push_back(std::string(kDeckNameChars - 1 - digits.size(), 'n') + "_" + digits);
    }
    EXPECT_EQ(names, expected);
}

// Every data field of a deck is read back: at most 20 characters, and the value to the 15 digits it had or to
// what fits.
TEST_F(Export, EveryFieldFitsTheSolversWidth) {
    std::vector<ExportMaterial> materials;
    // 59 magnitudes, kept to 290 so that the conversion factors cannot push a value out of the
    // range of a double, which would be refused. With 15 digits and a three-digit exponent, as in
    // 1.23456789012346e-290, a field would have 21 characters and has to lose a digit.
    for (int exponent = -290; exponent <= 290; exponent += 10) {
        // Poisson's ratio stays fixed below because it has to lie between -1 and 0.5. The
        // expansion is negative, so that a sign takes up a character too.
        const double value = 1.2345678901234567 * std::pow(10.0, exponent);
        materials.push_back({"m.json",
                             {"m",
                              {{0, value, "kg/m^3"},
                               {1, value, "Pa"},
                               {2, value, "J/(kg K)"},
                               {3, value, "W/(m K)"},
                               {4, -0.123456789012345678, ""},
                               {6, -value, "1/degF"},
                               {7, value, "psi"}}}});
    }
    std::size_t fields = 0;
    for (const UnitSystem& system : UnitSystems()) {
        const ExportResult result = Deck(materials, std::string(system.name));
        ASSERT_TRUE(result.refusals.empty()) << system.name << ": " << result.refusals.front().why;
        for (const std::string& line : Lines(result.outputs.front().text)) {
            // Comments and keyword lines both begin with an asterisk; what is left is data.
            if (line.empty() || line[0] == '*') {
                continue;
            }
            std::size_t start = 0;
            // For the last field comma is the line's length, so start becomes one more than that
            // and the loop ends. With <= a trailing comma yields an empty field, which then fails
            // to parse.
            while (start <= line.size()) {
                const std::size_t comma = std::min(line.find(',', start), line.size());
                std::string field = line.substr(start, comma - start);
                // from_chars does not skip blanks, so the one after a comma has to go first.
                field.erase(0, field.find_first_not_of(' '));
                EXPECT_LE(field.size(), kDeckFieldChars) << field;
                double value = 0;
                const auto read = std::from_chars(field.data(), field.data() + field.size(), value);
                // Reading must also end at the field's end; otherwise "1.2x" would pass as 1.2.
                EXPECT_TRUE(read.ec == std::errc() && read.ptr == field.data() + field.size()) << field;
                ++fields;
                start = comma + 1;
            }
        }
    }
    // Guards against a loop that checked nothing. Each material gives 8 fields, two each for
    // *ELASTIC and *PLASTIC and one for each other block, so a system gives 59 * 8 = 472.
    EXPECT_GT(fields, 1000u);
}

// A card written from imported properties imports back to the same SI values.
TEST_F(Export, CardsImportBackToTheSameSiValues) {
    const std::vector<std::string> cards = {
        "[General]\nName = Al\n[Mechanical]\nDensity = 2.81 g/cm^3\nYoungsModulus = 71.7 GPa\nPoissonRatio = "
        "0.33\n"
        "ShearModulus = 26.9 GPa\nYieldStrength = 503 MPa\n[Thermal]\nSpecificHeat = 0.96 J/(g K)\n"
        "ThermalConductivity = 130 W/m/K\nThermalExpansionCoefficient = 23.6 \xC2\xB5m/(m K)\n",
        "[General]\nName = Imperial\n[Mechanical]\nDensity = 0.284 lb/in^3\nYoungsModulus = 29e6 psi\n"
        "YieldStrength = 36 ksi\n[Thermal]\nThermalConductivity = 26 BTU/(h ft degF)\n"
        "ThermalExpansionCoefficient = 6.5e-6 1/degF\nSpecificHeat = 0.12 BTU/(lb degF)\n",
        "[General]\nName = Odd\n[Mechanical]\nDensity = 1.2345678901234567e-7 kg/m^3\nPoissonRatio = 30 %\n"
        "YoungsModulus = 9.87654321012345e20 Pa\n",
    };
    for (const std::string& card : cards) {
        const ImportedMaterial first = ReadFcmatCard(card, "card");
        // A note would mean that something was dropped or changed on the first reading, and the
        // comparison below could not notice it.
        ASSERT_TRUE(first.notes.empty()) << first.notes.front();
        const ExportResult exported = Exporter(*s_si).ToFcmat({{"card.FCMat", first}});
        ASSERT_TRUE(exported.refusals.empty()) << exported.refusals.front().why;
        ASSERT_EQ(exported.outputs.size(), 1u);
        // Holds because these names need no replacement; a blank in a name becomes an underscore
        // in the file name.
        EXPECT_EQ(exported.outputs.front().fileName, first.name + ".FCMat");
        // The second argument names a card that has no name. It differs from the first reading's,
        // so equal names show that the name came from the text.
        const ImportedMaterial second = ReadFcmatCard(exported.outputs.front().text, "other");
        EXPECT_TRUE(second.notes.empty());
        EXPECT_EQ(second.name, first.name);
        ASSERT_EQ(second.properties.size(), first.properties.size());
        for (std::size_t i = 0; i < first.properties.size(); ++i) {
            const KnownProperty& a = first.properties[i];
            const KnownProperty& b = second.properties[i];
            ASSERT_EQ(a.type, b.type);
            // Values are compared in SI because the export changes units: 2.81 g/cm^3 returns as
            // 2810 kg/m^3. The relative limit leaves room for the rounding of two conversions, and
            // dividing by before needs cards without zero values.
            const double before = s_si->Read(a.type, a.value, a.unit).siValue;
            const double after = s_si->Read(b.type, b.value, b.unit).siValue;
            EXPECT_LT(std::fabs(after - before) / std::fabs(before), 1e-14)
                << KnownQuantity(a.type)->name << ": " << a.value << " " << a.unit << " -> " << b.value << " "
                << b.unit;
        }
    }
}

TEST_F(Export, ACardInTheProgramsSectionsAndUnits) {
    const ExportResult result =
        Exporter(*s_si).ToFcmat({kSteel, {"x.json", {"line\nbreak", {{4, 0.3, ""}}}}});
    ASSERT_EQ(result.outputs.size(), 2u);
    EXPECT_EQ(result.outputs[0].fileName, "Steel_S235.FCMat");
    EXPECT_EQ(result.outputs[0].text,
              "; Steel S235\n; exported by qel-material from \"lib/steel.json\"\n\n"
              "[General]\nName = Steel S235\n\n"
              "[Mechanical]\nDensity = 7850 kg/m^3\nPoissonRatio = 0.3\n"
              "ShearModulus = 80770 MPa\nYieldStrength = 235 MPa\nYoungsModulus = 210000 MPa\n\n"
              "[Thermal]\nSpecificHeat = 460 J/kg/K\nThermalConductivity = 45 W/m/K\n"
              "ThermalExpansionCoefficient = 1.2e-5 m/m/K\n");
    EXPECT_EQ(result.outputs[1].fileName, "line_break.FCMat");
    // The fifth line, after two comments, a blank line and [General]. A line break kept raw in the
    // first comment would shift it.
    EXPECT_EQ(Lines(result.outputs[1].text)[4], "Name = line\\nbreak");
}

// Every name that a card keeps comes back from export and import as it was; one that a card line cannot hold
// as it is comes back otherwise, and the export says so.
TEST_F(Export, NamesSurviveACardOrTheExportSaysWhatChanged) {
    const struct {
        std::string name;
        std::string read; // the name that the exported card gives back
        bool noted;
    } cases[] = {
        {"Steel\\Stainless", "Steel\\Stainless", false},
        {"C:\\lib\\x \\n", "C:\\lib\\x \\n", false},
        {"a; b # c = d [e]", "a; b # c = d [e]", false},
        {"tab\tinside", "tab\tinside", false},
        {"line\nbreak\r", "line\\nbreak\\r", true},
        {"bell\a", "bell\\u0007", true},
        {"  blanks at the ends\t", "blanks at the ends", true},
    };
    // Reading does not undo escapes: a typed backslash and n come back as those two characters,
    // and so does an escaped line feed. That is why the first is kept without a note and the
    // second has to be noted.
    for (const auto& c : cases) {
        const ExportResult exported = Exporter(*s_si).ToFcmat({{"x.json", {c.name, {{4, 0.3, ""}}}}});
        ASSERT_EQ(exported.outputs.size(), 1u);
        const ImportedMaterial read = ReadFcmatCard(exported.outputs.front().text, "stem");
        EXPECT_EQ(read.name, c.read) << c.name;
        // Reading the exported card has to be silent in each case; the change is reported by the
        // export alone.
        EXPECT_EQ(read.notes, std::vector<std::string>{}) << c.name;
        const std::vector<std::string> notes =
            c.noted ? std::vector<std::string>{"x.json: name " + QuoteText(c.name) + " is written as " +
                                               QuoteText(c.read) + ", as a card line can hold it"}
                    : std::vector<std::string>{};
        EXPECT_EQ(exported.notes, notes) << c.name;
    }
}

// A card without a name is read as named after its file, in either form: an empty name does not come back,
// and the export says so.
TEST_F(Export, ANameThatNoCardHoldsIsSaid) {
    const std::string namedAfterTheFile = "; import names a card without a name after its file";
    const struct {
        std::string name;
        std::string note; // of the old form's export; the YAML form keeps blanks
    } cases[] = {
        {"", "x.json: no name" + namedAfterTheFile},
        {" \t", "x.json: name \" \\t\" is written as \"\", as a card line can hold it" + namedAfterTheFile},
    };
    for (const auto& c : cases) {
        const ExportResult card = Exporter(*s_si).ToFcmat({{"x.json", {c.name, {{4, 0.3, ""}}}}});
        ASSERT_EQ(card.outputs.size(), 1u);
        // Blanks at the ends of a name are dropped, so " \t" is read as empty too and both cases
        // fall back to the name passed in.
        EXPECT_EQ(ReadFcmatCard(card.outputs.front().text, "stem").name, "stem") << c.name;
        EXPECT_EQ(card.notes, std::vector<std::string>{c.note}) << c.name;
    }
    if (kBuiltWithYaml) {
        const ExportResult yaml = Exporter(*s_si).ToFcmatYaml({{"x.json", {"", {{4, 0.3, ""}}}}});
        EXPECT_EQ(yaml.notes, std::vector<std::string>{"x.json: no name" + namedAfterTheFile});
    }
}

TEST(ExportWithoutUnits, IsRefusedWithTheDatabasesProblem) {
    // GTEST_SKIP returns from the test, so the expectation below runs only in a build without
    // units.
    if (QEL_TOOL_UNITS) {
        GTEST_SKIP() << "this build reads units";
    }
    // The units that export requires refuse, with the database's problem, before any exporter is made.
    EXPECT_THROW(CommandUnits(UnitsNeed::Required, "export"), ToolError);
}

} // namespace
} // namespace QEL::Tool
