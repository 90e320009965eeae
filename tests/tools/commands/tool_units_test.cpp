// What the commands make of units: check's unit and value findings, show --si, write's warnings and --strict,
// and what each command does when the unit database cannot be read.
#include "support/scoped_environment.h"
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// What "W/mK" reads as, in UDUNITS' UTF-8 and ASCII forms, and the hint it gets.
const std::string kPerMillikelvin =
    "1000 m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9 (1000 m2.kg.s-3.K-1)";
// UDUNITS reads "mK" as millikelvin, so "W/mK" is 1000 W/K and lacks the "per metre" of a
// conductivity. The hint starts with a semicolon because it is appended to a finding; a unit such
// as "J/K" gets the finding without one.
const std::string kConductivityHint = "; did you mean \"W/(m K)\"?";

// The name is fixed to "m", which is why the change keys in this file begin with "u1:m;".
std::string Document(const std::string& pairs) {
    return R"j({"m_name":"m","m_physicalMaterialProperties2":[)j" + pairs + "]}";
}

// The quotes round the unit are added here, so callers pass the bare text. The value goes in as
// written, which lets "30e6" reach the reader in that form.
std::string Pair(int type, const std::string& value, const std::string& unit) {
    return std::to_string(type) + R"j(,{"physicalMaterialValue":)j" + value +
           R"j(,"physicalMaterialUnit":")j" + unit + "\"}";
}

// An index after this counts the array's entries, types and objects alike. The pair at position n
// has its type at [2n] and its object at [2n + 1], so a finding on the third pair's value is at
// [5], while one on its type is at [4].
const std::string kAt = "m_physicalMaterialProperties2";

// Expected output is the exact text, so the cases also fix the order: the reader's own findings
// come first, then those on units and values in type order, whatever the order in the document.
// Findings go to standard output and give status 1.
TEST(QelMaterialCheckUnits, UnitAndValueFindingsAtTheStoredPair) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // E / (2 (1 + ν)) with 210 GPa and 0.3 is 210 / 2.6 = 80.77 GPa, and 90 GPa lies 11.43% above
    // it. In the first case 30e6 psi gives 11.54e6 psi, so 11.5e3 ksi is about 0.3% off and
    // passes. A ratio of -1 is still within its range but makes the divisor zero, hence the
    // separate wording. A negative thermal-expansion draws no finding. With "--no-units" 60 "%" is
    // not judged, as its range check needs the conversion to 0.6.
    const std::vector<ToolCase> cases = {
        {"units as datasheets write them, values that fit",
         {"check"},
         Document(Pair(0, "7.85", "g/cc") + "," + Pair(1, "30e6", "psi") + "," + Pair(4, "30", "%") + "," +
                  Pair(5, "11.5e3", "ksi") + "," + Pair(6, "12", "\u00b5m/(m K)") + "," +
                  Pair(9, "1", "furlongs")),
         kAt + "[10]: type 9 is outside 0 to 7; kept, but not part of the change key\n",
         "",
         1},
        {"each kind of unit finding, after the reader's findings",
         {"check"},
         Document(R"j(0,{"physicalMaterialUnit":""},)j" + Pair(1, "210", "Mpa") + "," +
                  Pair(3, "45", "W/mK")),
         kAt + "[1]: physicalMaterialValue missing; the value is 0\n" + kAt +
             "[1]: density: the unit is empty; it needs one of the dimension of kg/m^3\n" + kAt +
             "[1]: density: 0 is not above zero; no material has that\n" + kAt +
             "[3]: youngs-modulus: unit \"Mpa\" does not parse; did you mean \"MPa\"?\n" + kAt +
             "[5]: thermal-conductivity: unit \"W/mK\" reads as " + kPerMillikelvin +
             ", not of the dimension of W/(m K)" + kConductivityHint + "\n",
         "",
         1},
        {"a repeated type is judged as the reader stored it, at the pair that won",
         {"check"},
         Document(Pair(0, "1", "furlongs") + "," + Pair(0, "-1", "kg/m^3")),
         kAt + "[2]: type 0 again (as at [0]); this pair replaces that one whole\n" + kAt +
             "[3]: density: -1 kg/m^3 is not above zero; no material has that\n",
         "",
         1},
        {"values no material has, in SI units, in type order",
         {"check"},
         Document(Pair(7, "0", "MPa") + "," + Pair(4, "70", "%") + "," + Pair(6, "-2e-6", "1/K")),
         kAt +
             "[3]: poissons-ratio: 70 \"%\" (0.7) is outside -1 to 0.5; no stable isotropic material has "
             "that\n" +
             kAt + "[1]: yield-strength: 0 \"MPa\" (0 Pa) is not above zero; no material has that\n",
         "",
         1},
        {"a shear modulus that no isotropic material with this E and ratio has",
         {"check"},
         Document(Pair(1, "210", "GPa") + "," + Pair(4, "0.3", "") + "," + Pair(5, "90", "GPa")),
         kAt + "[5]: shear-modulus: 9e+10 Pa is 11.43% away from E / (2 (1 + \xCE\xBD)) = 8.077e+10 Pa, "
               "which an "
               "isotropic material with this youngs-modulus and poissons-ratio has\n",
         "",
         1},
        {"a sign is judged beside a unit that does not parse, a range only where the unit converts",
         {"check"},
         Document(Pair(1, "-5", "Gpa") + "," + Pair(4, "0.9", "none")),
         kAt + "[1]: youngs-modulus: unit \"Gpa\" does not parse; did you mean \"GPa\"?\n" + kAt +
             "[1]: youngs-modulus: -5 \"Gpa\" is not above zero; no material has that\n" + kAt +
             "[3]: poissons-ratio: unit \"none\" does not parse; did you mean \"\"?\n",
         "",
         1},
        {"a ratio of -1 beside both moduli",
         {"check"},
         Document(Pair(1, "210", "GPa") + "," + Pair(4, "-1", "") + "," + Pair(5, "80", "GPa")),
         kAt +
             "[5]: shear-modulus: E / (2 (1 + \xCE\xBD)) is infinite at a poissons-ratio of -1; no isotropic "
             "material with this youngs-modulus has a finite shear modulus\n",
         "",
         1},
        {"--no-units leaves out the units and what needs them converted",
         {"check", "--no-units"},
         Document(Pair(1, "210", "Mpa") + "," + Pair(3, "-45", "W/mK") + "," + Pair(4, "60", "%") + "," +
                  Pair(7, "3", "MPa")),
         kAt + "[3]: thermal-conductivity: -45 \"W/mK\" is not above zero; no material has that\n",
         "",
         1},
        {"types outside 0 to 7 carry any unit",
         {"check"},
         Document(Pair(8, "-1", "W/mK")),
         kAt + "[0]: type 8 is outside 0 to 7; kept, but not part of the change key\n",
         "",
         1},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// The same document is shown as text and as JSON. It has one property for each type from 0 to 7,
// so that successful conversions and the four reasons for a missing one appear side by side, and a
// type 9, which has no SI unit.
TEST(QelMaterialShowSi, ValuesInSiUnitsOrWhyNot) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // Type 2 overflows by its unit's factor: 1e10 times 1e300 is 1e310, more than a double holds.
    // Type 3 has the wrong dimension, type 5 an empty unit, and type 7 a unit that does not parse.
    // The other four convert, such as 12 µm/(m K) to 1.2e-05 1/K.
    const std::string document = Document(
        Pair(0, "2.81", "g/cm^3") + "," + Pair(1, "210", "GPa") + "," + Pair(2, "1e10", "1e300 J/(kg K)") +
        "," + Pair(3, "45", "W/mK") + "," + Pair(4, "70", "%") + "," + Pair(5, "80", "") + "," +
        Pair(6, "12", "\u00b5m/(m K)") + "," + Pair(7, "355", "Mpa") + "," + Pair(9, "1", "x"));
    // The key holds the stored values, not the SI ones, so --si does not change it. After the name
    // it lists types 0, 1, 4, 5, 3, 2, 6, 7, each as "d" with the value and "u" with the unit's
    // length in bytes and its text. "1e300 J/(kg K)" has 14 bytes; the empty unit of type 5 gives
    // no "u" part, and type 9 is absent.
    const std::string changeKey =
        "u1:m;d2.81;u6:g/cm^3;d210;u3:GPa;d70;u1:%;d80;d45;u4:W/mK;d1e+10;u14:1e300 "
        "J/(kg K);d12;u9:\xC2\xB5m/(m K);d355;u3:Mpa;";
    // In JSON a failed conversion gives a null `siValue`, while `siUnit` still names the unit it
    // would have been in; 1e300 GPa is 1e309 Pa and so null too. In the last case the two glyphs
    // take four columns and six with their quotes, so "Pa", four with its quotes, is padded by two
    // more blanks. Padding by bytes would misplace the si column, as the two glyphs have six
    // bytes.
    const std::vector<ToolCase> cases = {
        {"text: a column of SI values; types outside 0 to 7 have none",
         {"show", "--si"},
         document,
         "name: \"m\"\n"
         "type  quantity              value  unit              si\n"
         "0     density               2.81   \"g/cm^3\"          2810 kg/m^3\n"
         "1     youngs-modulus        210    \"GPa\"             2.1e+11 Pa\n"
         "2     specific-heat         1e+10  \"1e300 J/(kg K)\"  overflow\n"
         "3     thermal-conductivity  45     \"W/mK\"            dimension\n"
         "4     poissons-ratio        70     \"%\"               0.7\n"
         "5     shear-modulus         80     \"\"                empty\n"
         "6     thermal-expansion     12     \"\xC2\xB5m/(m K)\"        1.2e-05 1/K\n"
         "7     yield-strength        355    \"Mpa\"             unparsed\n"
         "9     (other)               1      \"x\"\n"
         "change key: \"" +
             changeKey + "\"\n",
         "",
         0},
        {"json: siValue, null where there is none, and siUnit",
         {"show", "--json", "--si"},
         document,
         R"j({"name":"m","properties":[)j"
         R"j({"type":0,"quantity":"density","value":2.81,"unit":"g/cm^3","siValue":2810,"siUnit":"kg/m^3"},)j"
         R"j({"type":1,"quantity":"youngs-modulus","value":210,"unit":"GPa","siValue":2.1e+11,"siUnit":"Pa"},)j"
         R"j({"type":2,"quantity":"specific-heat","value":1e+10,"unit":"1e300 J/(kg K)","siValue":null,"siUnit":"J/(kg K)"},)j"
         R"j({"type":3,"quantity":"thermal-conductivity","value":45,"unit":"W/mK","siValue":null,"siUnit":"W/(m K)"},)j"
         R"j({"type":4,"quantity":"poissons-ratio","value":70,"unit":"%","siValue":0.7,"siUnit":"1"},)j"
         R"j({"type":5,"quantity":"shear-modulus","value":80,"unit":"","siValue":null,"siUnit":"Pa"},)j"
         "{\"type\":6,\"quantity\":\"thermal-expansion\",\"value\":12,\"unit\":\"\xC2\xB5m/(m "
         "K)\",\"siValue\":1.2e-05,\"siUnit\":\"1/K\"},"
         R"j({"type":7,"quantity":"yield-strength","value":355,"unit":"Mpa","siValue":null,"siUnit":"Pa"},)j"
         R"j({"type":9,"quantity":"(other)","value":1,"unit":"x"}],"changeKey":")j" +
             changeKey + "\"}\n",
         "",
         0},
        {"json: a value that converts to no finite number is null",
         {"show", "--json", "--si"},
         Document(Pair(1, "1e300", "GPa")),
         R"j({"name":"m","properties":[{"type":1,"quantity":"youngs-modulus","value":1e+300,"unit":"GPa","siValue":null,"siUnit":"Pa"}],)j"
         R"j("changeKey":"u1:m;p;d1e+300;u3:GPa;p;p;p;p;p;p;"})j"
         "\n",
         "",
         0},
        {"text: the si column stands after the widest unit as a terminal shows it; \u92fc takes two columns",
         {"show", "--si"},
         Document(Pair(0, "1", "\xE9\x8B\xBC\xE9\x8B\xBC") + "," + Pair(1, "2", "Pa")),
         "name: \"m\"\n"
         "type  quantity        value  unit    si\n"
         "0     density         1      \"\xE9\x8B\xBC\xE9\x8B\xBC\"  unparsed\n"
         "1     youngs-modulus  2      \"Pa\"    2 Pa\n"
         "change key: \"u1:m;d1;u6:\xE9\x8B\xBC\xE9\x8B\xBC;d2;u2:Pa;p;p;p;p;p;p;\"\n",
         "",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// write reports a unit that does not fit on standard error, yet still prints the document with
// status 0. With --strict the same finding leaves standard output empty and ends with status 2.
TEST(QelMaterialWriteUnits, WarnsAboutUnitsThatDoNotFitAndStillWrites) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // Numbers are written with up to 17 significant digits, enough to read back the same double,
    // so 7.85 appears as 7.8499999999999996. "J/kg K" is read from left to right as (J/kg)·K,
    // which puts the kelvin above the slash. A ratio of 0.3 without a unit fits, since it is
    // dimensionless, but 7850 without one does not. Warnings and pairs both come in type order,
    // although the options are given in another. The --strict summary has its own wording for one
    // unit and for several.
    const std::vector<ToolCase> cases = {
        {"units as datasheets write them fit",
         {"write", "--property", "density=7.85:g/cm^3", "--property", "youngs-modulus=30e6:psi", "--property",
          "thermal-expansion=12:ppm/K", "--property", "poissons-ratio=0.3"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7.8499999999999996,"physicalMaterialUnit":"g/cm^3"},)j"
         R"j(1,{"physicalMaterialValue":30000000,"physicalMaterialUnit":"psi"},4,{"physicalMaterialValue":0.29999999999999999,"physicalMaterialUnit":""},)j"
         R"j(6,{"physicalMaterialValue":12,"physicalMaterialUnit":"ppm/K"}]})j"
         "\n",
         "",
         0},
        {"one line per unit that does not fit, in type order; other types carry any unit",
         {"write", "--property", "3=45:W/mK", "--property", "0=7850", "--property", "1=210:Mpa", "--property",
          "9=1:furlongs", "--property", "7=1:"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,"physicalMaterialUnit":""},)j"
         R"j(1,{"physicalMaterialValue":210,"physicalMaterialUnit":"Mpa"},3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/mK"},)j"
         R"j(7,{"physicalMaterialValue":1,"physicalMaterialUnit":""},9,{"physicalMaterialValue":1,"physicalMaterialUnit":"furlongs"}]})j"
         "\n",
         "qel-material: write: density: the unit is empty; it needs one of the dimension of kg/m^3\n"
         "qel-material: write: youngs-modulus: unit \"Mpa\" does not parse; did you mean \"MPa\"?\n"
         "qel-material: write: thermal-conductivity: unit \"W/mK\" reads as " +
             kPerMillikelvin + ", not of the dimension of W/(m K)" + kConductivityHint +
             "\n"
             "qel-material: write: yield-strength: the unit is empty; it needs one of the dimension of Pa\n",
         0},
        {"hints for a product after a slash and a superscript exponent",
         {"write", "--property", "specific-heat=460:J/kg K", "--property",
          "thermal-expansion=12e-6:K\xE2\x81\xBB\xC2\xB9"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[2,{"physicalMaterialValue":460,"physicalMaterialUnit":"J/kg K"},)j"
         "6,{\"physicalMaterialValue\":1.2e-05,\"physicalMaterialUnit\":\"K\xE2\x81\xBB\xC2\xB9\"}]}\n",
         "qel-material: write: specific-heat: unit \"J/kg K\" reads as "
         "m\xC2\xB2\xC2\xB7s\xE2\x81\xBB\xC2\xB2\xC2\xB7K (m2.s-2.K), not of the dimension of J/(kg K); did "
         "you mean "
         "\"J/(kg K)\"?\n"
         "qel-material: write: thermal-expansion: unit \"K\xE2\x81\xBB\xC2\xB9\" does not parse; did you "
         "mean "
         "\"1/K\"?\n",
         0},
        {"a value no material has is check's to report, not write's",
         {"write", "--property", "density=-1:kg/m^3"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":-1,"physicalMaterialUnit":"kg/m^3"}]})j"
         "\n",
         "",
         0},
        {"--strict: units that fit are written",
         {"write", "--strict", "--property", "thermal-conductivity=45:W/(m K)"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/(m K)"}]})j"
         "\n",
         "",
         0},
        {"--strict: a unit that does not fit writes nothing",
         {"write", "--property", "thermal-conductivity=45:W/mK", "--strict"},
         "",
         "",
         "qel-material: write: thermal-conductivity: unit \"W/mK\" reads as " + kPerMillikelvin +
             ", not of the dimension of W/(m K)" + kConductivityHint +
             "\n"
             "qel-material: write: --strict: 1 unit does not fit its quantity; nothing written\n",
         2},
        {"--strict: several",
         {"write", "--strict", "--property", "poissons-ratio=0.3:Pa", "--property", "specific-heat=460:J/K"},
         "",
         "",
         "qel-material: write: specific-heat: unit \"J/K\" reads as "
         "m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2\xC2\xB7K\xE2\x81\xBB\xC2\xB9 (m2.kg.s-2.K-1), not "
         "of "
         "the dimension of J/(kg K)\n"
         "qel-material: write: poissons-ratio: unit \"Pa\" reads as "
         "m\xE2\x81\xBB\xC2\xB9\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2 (m-1.kg.s-2), not dimensionless\n"
         "qel-material: write: --strict: 2 units do not fit their quantities; nothing written\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// UDUNITS-2 takes time quadratic in the nesting of logarithmic units, so a long unit text is never handed to
// it.
TEST(QelMaterialUnits, LongUnitTextsAreNotParsed) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // The text opens 9000 brackets of six bytes each, adds "1 Pa" and closes them again: 54000 + 4
    // + 9000 = 63004 bytes. It is balanced, so its length and not a stray bracket is the reason to
    // refuse it.
    std::string nested;
    for (int depth = 0; depth < 9000; ++depth) {
        nested += "lg(re ";
    }
    nested += "1 Pa" + std::string(9000, ')');
    std::string pairs;
    // One pair for each type with a column, so that all eight quantities meet the limit in a
    // single run.
    for (int type = 0; type < 8; ++type) {
        pairs += (type == 0 ? "" : ",") + Pair(type, "1", nested);
    }
    const std::string document = Document(pairs); // about 500 KB
    // The message quotes the first 32 bytes: five times "lg(re " makes 30, and "lg" fills the
    // rest. Quoting the whole unit would put 63004 bytes on the line.
    const std::string tooLong =
        "unit \"lg(re lg(re lg(re lg(re lg(re lg\"... is longer than 256 bytes; not parsed\n";
    // The position in this list is the type number, which the loop below uses for both the index
    // and the name.
    const std::vector<std::string> quantities = {
        "density",        "youngs-modulus", "specific-heat",     "thermal-conductivity",
        "poissons-ratio", "shear-modulus",  "thermal-expansion", "yield-strength"};
    std::string checked;
    for (std::size_t type = 0; type < quantities.size(); ++type) {
        // The object of type t stands at [2t + 1], since the pairs were added in type order. The
        // length is the one finding for each: the values are 1, and the poissons-ratio of 1,
        // though out of range, is not judged because its unit was not converted.
        checked += kAt + "[" + std::to_string(2 * type + 1) + "]: " + quantities[type] + ": " + tooLong;
    }
    // At 300 bytes this is just over the limit and has no closing bracket. The message expected
    // for it speaks of its length and not of a failed parse, which shows that the length is looked
    // at first.
    const std::string wide(300, '(');
    // The three commands treat the same problem in their own ways: check counts it as a finding
    // with status 1, table puts "unparsed" into the unit cell, and write warns but writes the unit
    // out in full. The last two end with status 0.
    const std::vector<ToolCase> cases = {
        {"check quotes the start of each", {"check"}, document, checked, "", 1},
        {"table --si says it is unparsed",
         {"table", "--si", "--csv"},
         document,
         "file,name,density,density unit,youngs-modulus,youngs-modulus unit,specific-heat,specific-heat unit,"
         "thermal-conductivity,thermal-conductivity unit,poissons-ratio,poissons-ratio unit,shear-modulus,"
         "shear-modulus unit,thermal-expansion,thermal-expansion unit,yield-strength,yield-strength unit\r\n"
         "-,m,,unparsed,,unparsed,,unparsed,,unparsed,,unparsed,,unparsed,,unparsed,,unparsed\r\n",
         "",
         0},
        {"write warns alike about one given on the command line",
         {"write", "--property", "youngs-modulus=1:" + wide},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[1,{"physicalMaterialValue":1,"physicalMaterialUnit":")j" +
             wide + "\"}]}\n",
         "qel-material: write: youngs-modulus: unit \"" + wide.substr(0, 32) +
             "\"... is longer than 256 bytes; not parsed\n",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// What needs no conversion is judged wherever units are not read: with --no-units, without the unit database,
// and in a build without UDUNITS-2, alike.
TEST(QelMaterialCheckUnits, ValuesThatNeedNoUnits) {
    // A conversion by a positive factor keeps the sign, so -7.85 g/cm^3 and even 0 in the
    // unparsable "Gpa" can be judged as they stand. The ratio of 0.7 has an empty unit and is
    // already the plain number its range applies to. The other three draw nothing: 80 GPa and 1e30
    // Pa are above zero, and a thermal-expansion may be negative.
    const std::string document =
        Document(Pair(0, "-7.85", "g/cm^3") + "," + Pair(1, "0", "Gpa") + "," + Pair(4, "0.7", "") + "," +
                 Pair(5, "80", "GPa") + "," + Pair(6, "-1", "1/K") + "," + Pair(7, "1e30", "Pa"));
    // Both runs below must print exactly these lines, so a finding that depended on the database
    // would show up as a difference between them.
    const std::string findings =
        kAt + "[1]: density: -7.85 \"g/cm^3\" is not above zero; no material has that\n" + kAt +
        "[3]: youngs-modulus: 0 \"Gpa\" is not above zero; no material has that\n" + kAt +
        "[5]: poissons-ratio: 0.7 is outside -1 to 0.5; no stable isotropic material has that\n";
    const ScopedEnvironment path("UDUNITS2_XML_PATH", "/nonexistent/udunits2.xml");
    const std::string problem = kToolReadsUnits
                                    ? "cannot read the unit database '/nonexistent/udunits2.xml' (named by "
                                      "UDUNITS2_XML_PATH): No such file or directory"
                                    : "this qel-material was built without UDUNITS-2";
    // Here the units are left out on request, so standard error stays empty.
    ExpectToolCase({"--no-units", {"check", "--no-units"}, document, findings, "", 1});
    // Here the units were wanted but could not be read: the findings and the status are the same,
    // and one line on standard error says why units are missing from them.
    ExpectToolCase({"no unit database",
                    {"check"},
                    document,
                    findings,
                    "qel-material: check: units not checked: " + problem + "\n",
                    1});
}

// A build without UDUNITS-2 takes the same ways, for its own reason.
TEST(QelMaterialUnits, WithoutTheUnitDatabase) {
    const ScopedEnvironment path("UDUNITS2_XML_PATH", "/nonexistent/udunits2.xml");
    // The messages below differ in what stands before this text, so the two kinds of build share
    // one list of cases.
    const std::string problem = kToolReadsUnits ? "cannot read the unit database '/nonexistent/udunits2.xml' "
                                                  "(named by UDUNITS2_XML_PATH): No such file or directory"
                                                : "this qel-material was built without UDUNITS-2";
    // The note comes once per run, although write has two units to check and check has two files.
    // check ends with status 1 because of the trailing text, not because of the units:
    // "wrong-units.json" adds no line here, and alone with --no-units it gives status 0. The last
    // case reads an empty standard input, which gives a material without name or properties and an
    // empty change key.
    const std::vector<ToolCase> cases = {
        {"write says so once and writes",
         {"write", "--property", "3=45:W/mK", "--property", "1=210:Mpa"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[1,{"physicalMaterialValue":210,"physicalMaterialUnit":"Mpa"},)j"
         R"j(3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/mK"}]})j"
         "\n",
         "qel-material: write: units not checked: " + problem + "\n",
         0},
        {"--strict cannot be kept",
         {"write", "--strict", "--property", "3=45:W/(m K)"},
         "",
         "",
         "qel-material: write: --strict: units cannot be checked: " + problem + "\n",
         2},
        {"check says so once and reports everything else",
         {"check", ExamplePath("trailing-text.json"), ExamplePath("wrong-units.json")},
         "",
         ExamplePath("trailing-text.json") + ": byte 118: text after the document; passed over\n",
         "qel-material: check: units not checked: " + problem + "\n",
         1},
        {"check --no-units does not need the database",
         {"check", "--no-units", ExamplePath("wrong-units.json")},
         "",
         "",
         "",
         0},
        {"show --si fails",
         {"show", "--si", ExamplePath("steel.json")},
         "",
         "",
         "qel-material: show: --si: " + problem + "\n",
         2},
        {"table --si fails",
         {"table", "--si", ExamplePath("steel.json")},
         "",
         "",
         "qel-material: table: --si: " + problem + "\n",
         2},
        {"show and table without --si do not need it",
         {"show", "--json"},
         "",
         R"j({"name":"","properties":[],"changeKey":""})j"
         "\n",
         "",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

} // namespace
} // namespace QEL::Testing
