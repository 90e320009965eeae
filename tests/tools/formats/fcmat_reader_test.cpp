// Reading material cards: what becomes a property (type, value, unit text as written), the name, and the
// notes for everything read otherwise than written or passed over.
#include "formats/fcmat_reader.h"

#include "support/known_property_matching.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Feeds cards held in strings to ReadFcmatCard and compares the name, the properties and the notes
// with what is expected. The table cases go through Read, which gathers the notes of the callback
// into the material, so that one object holds all there is to compare. The other tests build their
// cards in code: random bytes, a card and lines of many megabytes, and more unknown keys than a
// note may name.
struct CardCase {
    std::string description;
    std::string card;
    std::string name;
    // Listed in ascending type whatever the order in the card. The cases tie the types to the
    // keys: 0 Density, 1 YoungsModulus, 2 SpecificHeat, 3 ThermalConductivity, 4 PoissonRatio, 5
    // ShearModulus, 6 ThermalExpansionCoefficient, 7 YieldStrength.
    std::vector<KnownProperty> properties;
    // Compared as a whole, so wording and order both count: the notes on single lines first, then
    // those on the whole card.
    std::vector<std::string> notes;
};

// The ; and # within Description belong to its value, since only a line that begins with one is a
// comment. MaterialNumber and the rendering keys hold numbers too but must pass without a note;
// UltimateTensileStrength is the one key that has to be named.
const std::string kDebianSteel = "; Steel-Generic\n"
                                 "; (c) 2013 Juergen Riegel (CC-BY 3.0)\n"
                                 "# a hash comment too\n"
                                 "\n"
                                 "[General]\n"
                                 "Name = Steel-Generic\n"
                                 "Description = Generic steel; not a comment # nor this\n"
                                 "Father = Metal\n"
                                 "MaterialNumber = 1.4301\n"
                                 "KindOfMaterial = Solid\n"
                                 "\n"
                                 "[Mechanical]\n"
                                 "Density = 7900 kg/m^3\n"
                                 "PoissonRatio = 0.3\n"
                                 "UltimateTensileStrength = 430 MPa\n"
                                 "YieldStrength = 250 MPa\n"
                                 "YoungsModulus = 200000 MPa\n"
                                 "\n"
                                 "[Thermal]\n"
                                 "SpecificHeat = 500 J/kg/K\n"
                                 "ThermalConductivity = 30 W/m/K\n"
                                 "ThermalExpansionCoefficient = 12 \xC2\xB5m/m/K\n"
                                 "\n"
                                 "[Rendering]\n"
                                 "DiffuseColor = (0.9, 0.9, 0.9, 1.0)\n"
                                 "Shininess = 0.06\n"
                                 "Transparency = 0.0\n"
                                 "\n"
                                 "[VectorRendering]\n"
                                 "SectionLinewidth = 0.2\n";

// Must stand below kDebianSteel, which it copies: globals of one file are initialised in the order
// of their definition. The range case shows that the whole number decides, not its exponent:
// 0.00001e310 is 1e305 and fits, while 1e400 does not, and -0.0001e-320 keeps its sign as -0.0.
// The case with NUL bytes gives std::string a length, because without one the text would end at
// the first NUL.
const std::vector<CardCase> kCards = {
    {"a card as the libraries ship them: comments, sections, metadata, appearance, one quantity without a "
     "property",
     kDebianSteel,
     "Steel-Generic",
     {{0, 7900, "kg/m^3"},
      {1, 200000, "MPa"},
      {2, 500, "J/kg/K"},
      {3, 30, "W/m/K"},
      {4, 0.3, ""},
      {6, 12, "\xC2\xB5m/m/K"},
      {7, 250, "MPa"}},
     {"keys with a number that no document property holds, not imported: \"UltimateTensileStrength\""}},
    {"a BOM and CR LF line ends, keys in any section, no blank before the unit",
     "\xEF\xBB\xBF[General]\r\nName = Al\r\nDensity = 2700kg/m^3\r\n[Other]\r\nShearModulus=26e3 MPa\r\n",
     "Al",
     {{0, 2700, "kg/m^3"}, {5, 26e3, "MPa"}},
     {}},
    {"no Name: the file's stem; a Name outside [General] is not the card's name",
     "[Meta]\nName = Wrong\n[Mechanical]\nDensity = 1000 kg/m^3\n",
     "stem",
     {{0, 1000, "kg/m^3"}},
     {}},
    {"an empty Name is no name either",
     "[General]\nName =\n",
     "stem",
     {},
     {"none of the eight property keys has a value: a material without properties"}},
    {"a decimal comma is a point there, with a note",
     "[Mechanical]\nYieldStrength = 11,7 MPa\n",
     "stem",
     {{7, 11.7, "MPa"}},
     {"line 2: YieldStrength \"11,7 MPa\": the decimal comma is read as a point"}},
    {"a key given twice: the later counts, with a note; keys keep their letter case",
     "[Mechanical]\nDensity = 1 kg/m^3\ndensity = 5 kg/m^3\nDensity = 2 g/cm^3\n",
     "stem",
     {{0, 2, "g/cm^3"}},
     {"line 4: \"Density\" given again (first on line 2): this later value counts",
      "keys with a number that no document property holds, not imported: \"density\""}},
    {"a key given three times: each later one names the line it was first given on",
     "[Mechanical]\nDensity = 1 kg/m^3\nDensity = 2 kg/m^3\nDensity = 3 kg/m^3\n",
     "stem",
     {{0, 3, "kg/m^3"}},
     {"line 3: \"Density\" given again (first on line 2): this later value counts",
      "line 4: \"Density\" given again (first on line 2): this later value counts"}},
    {"an empty value is no property, silently; text keys pass silently",
     "[Mechanical]\nYoungsModulus =\nYoungsModulusNote = see the norm\n",
     "stem",
     {},
     {"none of the eight property keys has a value: a material without properties"}},
    {"values that are not numbers are notes and no property",
     "[Thermal]\nThermalConductivity = 13.59-6 W/m/K\nSpecificHeat = n/a\nDensity = inf kg/m^3\n"
     "PoissonRatio = 1,2,3\nShearModulus = 1e999 Pa\n",
     "stem",
     {},
     {"line 2: ThermalConductivity \"13.59-6 W/m/K\" is not a number: no property",
      "line 3: SpecificHeat \"n/a\" is not a number: no property",
      "line 4: Density \"inf kg/m^3\" is not a number: no property",
      "line 5: PoissonRatio \"1,2,3\" is not a number: no property",
      "line 6: ShearModulus \"1e999 Pa\" is out of the range of a double: no property",
      "none of the eight property keys has a value: a material without properties"}},
    {"a key outside the eight whose value starts like a number is named, mistyped or not; metadata, its "
     "translations and appearance pass silently",
     "[General]\nName = 30CrNiMo8\nNameDE = 30CrNiMo8\nDescriptionDE = 2 Zoll breit\nKindOfMaterialPL = 1 "
     "gatunek\n"
     "MaterialNumber = 1.6580\n[Fluidic]\nKinematicViscosity = 13.59-6 m^2/s\nBulkModulus = 160 GPa\n"
     "Hardness = hard\nNameX = 5\n[Rendering]\nShininess = 0.06\n",
     "30CrNiMo8",
     {},
     {"keys with a number that no document property holds, not imported: \"KinematicViscosity\", "
      "\"BulkModulus\", \"NameX\"",
      "none of the eight property keys has a value: a material without properties"}},
    {"a line that is none of the forms is named",
     "[General]\njust some words\n",
     "stem",
     {},
     {"line 2: neither a section, a comment nor Key = value: \"just some words\"; passed over",
      "none of the eight property keys has a value: a material without properties"}},
    {"signs, exponents and blanks; the unit is kept exactly, inner blanks and all",
     "ThermalExpansionCoefficient = -1.5E-6   1 / K\nPoissonRatio=\t+.25\t\n",
     "stem",
     {{4, 0.25, ""}, {6, -1.5e-6, "1 / K"}},
     {}},
    {"numbers beyond a double: too great is no property, too small the nearest double, each with a note",
     "YoungsModulus = 1e400 Pa\nDensity = 1e-400 kg/m^3\nPoissonRatio = -0.0001e-320\nYieldStrength = 4e-324 "
     "Pa\n"
     "ShearModulus = 0.00001e310 Pa\nSpecificHeat = -1e99999999999999999999 J/kg/K\n",
     "stem",
     {{0, 0, "kg/m^3"}, {4, -0.0, ""}, {5, 1e305, "Pa"}, {7, 4.9406564584124654e-324, "Pa"}},
     {"line 1: YoungsModulus \"1e400 Pa\" is out of the range of a double: no property",
      "line 2: Density \"1e-400 kg/m^3\" is too small for a double: read as 0",
      "line 3: PoissonRatio \"-0.0001e-320\" is too small for a double: read as 0",
      "line 6: SpecificHeat \"-1e99999999999999999999 J/kg/K\" is out of the range of a double: no "
      "property"}},
    {"CR alone ends a line, as old Mac editors write",
     "[General]\rName = Mac\r[Mechanical]\rDensity = 7900 kg/m^3\rPoissonRatio = 0.3\r",
     "Mac",
     {{0, 7900, "kg/m^3"}, {4, 0.3, ""}},
     {}},
    {"CR CR LF is one line end, as Windows' text mode makes of CR LF; line numbers count it once",
     "[General]\r\r\nName = Win\r\r\nDensity = 7900 kg/m^3\r\r\nbad line\r\r\n",
     "Win",
     {{0, 7900, "kg/m^3"}},
     {"line 4: neither a section, a comment nor Key = value: \"bad line\"; passed over"}},
    {"line ends mixed in one card",
     "[General]\nName = Mixed\r\n[Mechanical]\rDensity = 1 kg/m^3\r\r\nYieldStrength = 2 MPa",
     "Mixed",
     {{0, 1, "kg/m^3"}, {7, 2, "MPa"}},
     {}},
    {"a NUL byte is passed over, with a note for its line",
     std::string("[General]\nName = Steel\0Odd\nDensity = 7900\0 kg/m^3\n", 49),
     "SteelOdd",
     {{0, 7900, "kg/m^3"}},
     {"line 2: a NUL byte, passed over", "line 3: a NUL byte, passed over"}},
};

// GoogleTest finds this overload by the argument's type and prints the description for a failed
// case instead of the bytes of the struct.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.description; }

// The card's material with the notes that the reader gave on the way.
ImportedMaterial Read(std::string_view card, TextEncoding encoding = TextEncoding::Utf8) {
    std::vector<std::string> notes;
    std::optional<ImportedMaterial> material =
        ReadFcmatCard(card, "stem", encoding, [&](const std::string& note) { notes.push_back(note); });
    // ASSERT_TRUE returns without a value and so does not compile in a function that returns a
    // material. The failure is recorded here, and value_or hands the caller an empty material to
    // go on with.
    EXPECT_TRUE(material) << "a card";
    ImportedMaterial read = material.value_or(ImportedMaterial{});
    read.notes = std::move(notes);
    return read;
}

class CardTable : public ::testing::TestWithParam<CardCase> {};

// Runs once for each entry of kCards. EXPECT rather than ASSERT, so that a wrong name does not
// hide what is wrong with the properties or notes.
TEST_P(CardTable, ReadsAsTheProgramReadsIt) {
    const CardCase& c = GetParam();
    const ImportedMaterial material = Read(c.card);
    EXPECT_EQ(material.name, c.name);
    EXPECT_EQ(material.properties, c.properties);
    EXPECT_EQ(material.notes, c.notes);
}

// GoogleTest allows only letters, digits and underscores in these names, which rules out the
// descriptions, so the index serves: the first entry is case0. An entry put in the middle renames
// those after it.
INSTANTIATE_TEST_SUITE_P(Cards, CardTable, ::testing::ValuesIn(kCards),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CardReader, AnyBytesGiveAMaterialWithNotesOfOneLineEach) {
    // The fixed seed gives the same cards on every run, so a failure can be repeated.
    std::mt19937 generator(16);
    // Mostly characters that mean something in a card. They are drawn one byte at a time, so the
    // two bytes of the micro sign also turn up apart, as broken UTF-8.
    const std::string alphabet = "[]=;#\r\n \t,.0123456789eE+-DensityName\xC2\xB5\xFF\x00";
    for (int round = 0; round < 2000; ++round) {
        std::string card;
        const int length = static_cast<int>(generator() % 200);
        for (int i = 0; i < length; ++i) {
            // Even rounds draw from the alphabet and often come near to real sections and keys;
            // odd rounds take any byte value.
            card += round % 2 == 0 ? alphabet[generator() % alphabet.size()] : static_cast<char>(generator());
        }
        // The material is dropped: the test asks that reading comes to an end and that no note
        // carries a line break over from the card.
        ReadFcmatCard(card, "stem", TextEncoding::Utf8, [](const std::string& note) {
            EXPECT_EQ(note.find_first_of("\r\n"), std::string::npos) << note;
        });
    }
}

TEST(CardReader, HugeCardsAndLinesAreReadAndQuotedShort) {
    // A card of 100 MB: the same block over and over, the later keys counting.
    const std::string block = "[Mechanical]\nDensity = 7850 kg/m^3\n; padding padding padding padding\n";
    std::string card;
    // The loop stops at the first length of 100,000,000 or more, so it overshoots by less than one
    // block and never reallocates.
    card.reserve(100'000'000 + block.size());
    while (card.size() < 100'000'000) {
        card += block;
    }
    // The block ends in a line feed, so this starts a line of its own. Standing last, it shows
    // that the card was read to its end.
    card += "YoungsModulus = 210 GPa\n";
    const ImportedMaterial big = Read(card);
    // ASSERT, because the next line indexes the second property.
    ASSERT_EQ(big.properties.size(), 2u);
    EXPECT_EQ(big.properties[1].value, 210);
    // A block has 69 bytes, so the card repeats Density about 1.4 million times, and each one
    // after the first is a key given again.
    EXPECT_GT(big.notes.size(), 1000u); // each repeated Density says so

    // A line of 10 MB as a value that is not a number, and as a unit.
    const std::string longValue(10'000'000, '7');
    // The x keeps the first value from being a number. In the second the sevens follow 0.3
    // directly, so they are further decimals of one very long number.
    const ImportedMaterial line = Read("Density = x" + longValue + "\nPoissonRatio = 0.3" + longValue);
    // The one note is for Density. PoissonRatio gives a property, so the note on a material
    // without properties stays away.
    ASSERT_EQ(line.notes.size(), 1u);
    // The value has ten million characters, so this holds only if the note quotes a short piece of
    // it.
    EXPECT_LT(line.notes.front().size(), 200u);
    ASSERT_EQ(line.properties.size(), 1u);
    EXPECT_EQ(line.properties.front().type, 4);
}

// A card of many keys that no property holds: the note names the first ones and counts the rest, so that it
// stays one line a person reads.
TEST(CardReader, ANoteNamesTwentyKeysAndCountsTheRest) {
    // Density gives the material a property; without it a second note, on a material without
    // properties, would join the one compared below.
    std::string card = "[Mechanical]\nDensity = 7850 kg/m^3\n";
    std::string named;
    for (int key = 1; key <= 100000; ++key) {
        card += "Key" + std::to_string(key) + " = " + std::to_string(key) + " Pa\n";
        // Builds the expected list beside the card: \"Key1\", \"Key2\" and so on up to Key20,
        // which leaves 100000 - 20 = 99980 keys to be counted.
        if (key <= 20) {
            named += (key == 1 ? "\"Key" : ", \"Key") + std::to_string(key) + "\"";
        }
    }
    // Called without an encoding and a callback, the reader returns the material itself, with the
    // notes already in it.
    const ImportedMaterial material = ReadFcmatCard(card, "stem");
    EXPECT_EQ(material.notes,
              (std::vector<std::string>{"keys with a number that no document property holds, not imported: " +
                                        named + " and 99980 more"}));
    EXPECT_EQ(material.properties, (std::vector<KnownProperty>{{0, 7850, "kg/m^3"}}));
}

} // namespace
} // namespace QEL::Tool
