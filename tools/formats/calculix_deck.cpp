// The solver upper-cases names and ends them at a comma, blank or '=', so a name keeps letters, digits, '_'
// and '-' only; the original stands in the comment line, escaped as show escapes it, so that a line break in
// it cannot start a keyword line.
#include "formats/calculix_deck.h"

#include "numbers/rounded_numbers.h"
#include "text/ascii_case.h"
#include "text/escaping.h"
#include "text/name_characters.h"
#include "text/numbered_names.h"
#include "text/utf8_sequence.h"

#include <array>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

bool KeptInDeckName(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '-'; }

class DeckNames {
  public:
    std::string Next(std::string_view name) {
        std::string base = ReplaceCharacters(name, KeptInDeckName);
        if (base.empty()) {
            base = "MATERIAL";
        }
        // A cut name is always numbered, so that two long names that share their start stay apart visibly.
        return m_names.Next(base, base.size() > kDeckNameChars);
    }

  private:
    NumberedNames m_names{'_', kDeckNameChars};
};

// The text quoted as QuoteText quotes it where that takes at most room characters; else as much of its start
// (or, with keepEnd, of its end: a path's file name) as fits, "..." standing where it was cut. Cut only
// between characters, never inside an escape.
std::string QuotedWithin(std::string_view text, std::size_t room, bool keepEnd) {
    std::string whole = QuoteText(text);
    if (whole.size() <= room) {
        return whole;
    }
    std::vector<std::string> pieces; // each character's escaped text
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = NextUtf8Sequence(text, at).length;
        const std::string quoted = QuoteText(text.substr(at, length));
        pieces.push_back(quoted.substr(1, quoted.size() - 2));
        at += length;
    }
    std::string kept;
    const std::size_t fits = room - 5; // the quotes and "..."
    if (keepEnd) {
        std::size_t first = pieces.size();
        for (std::size_t size = 0; first > 0 && size + pieces[first - 1].size() <= fits; --first) {
            size += pieces[first - 1].size();
        }
        for (std::size_t i = first; i < pieces.size(); ++i) {
            kept += pieces[i];
        }
        return "...\"" + kept + "\"";
    }
    for (const std::string& piece : pieces) {
        if (kept.size() + piece.size() > fits) {
            break;
        }
        kept += piece;
    }
    return "\"" + kept + "\"...";
}

// The comment before a block: name, file and units on one line where it is short enough, else a line each.
std::string CommentLines(const ConvertedMaterial& material, const UnitSystem& system,
                         const std::string& units) {
    const std::string unitsText = "units " + std::string(system.name) + (units.empty() ? "" : ": " + units);
    const std::string line =
        "** " + QuoteText(material.name) + " from " + QuoteText(material.file) + ", " + unitsText + "\n";
    if (line.size() <= kDeckLineChars + 1) {
        return line;
    }
    const std::string_view name = "** ";
    const std::string_view file = "** from ";
    return std::string(name) + QuotedWithin(material.name, kDeckLineChars - name.size(), false) + "\n" +
           std::string(file) + QuotedWithin(material.file, kDeckLineChars - file.size(), true) + "\n** " +
           unitsText + "\n";
}

std::string Field(double value) { return FormatRoundedWithin(value, kDeckFieldChars); }

struct Keyword {
    std::string_view keyword;
    int type;
};

// In the order of the block; *ELASTIC and *PLASTIC are written apart, having two fields.
constexpr std::array<Keyword, 4> kOneValueKeywords = {{
    {"*DENSITY", Types::Density},
    {"*EXPANSION", Types::CoefficientOfThermalExpansion},
    {"*CONDUCTIVITY", Types::ThermalConductivity},
    {"*SPECIFIC HEAT", Types::SpecificHeatCapacity},
}};

std::string UnitsLine(const ConvertedMaterial& material, const UnitSystem& system, bool elastic) {
    std::string units;
    const auto add = [&](std::string_view keyword, int type) {
        units += (units.empty() ? "" : ", ") + std::string(keyword) + " " + ReadableSystemUnit(system, type);
    };
    if (elastic) {
        add("*ELASTIC", Types::YoungsModulus);
    }
    for (const Keyword& keyword : kOneValueKeywords) {
        if (material.values[static_cast<std::size_t>(keyword.type)]) {
            add(keyword.keyword, keyword.type);
        }
    }
    if (material.values[Types::YieldStrength]) {
        add("*PLASTIC", Types::YieldStrength);
    }
    return units;
}

} // namespace

std::string CalculixDeck(const std::vector<ConvertedMaterial>& materials, const UnitSystem& system) {
    DeckNames names;
    std::string deck;
    for (const ConvertedMaterial& material : materials) {
        const auto& values = material.values;
        const bool elastic = values[Types::YoungsModulus] && values[Types::PoissonsRatio];
        deck += CommentLines(material, system, UnitsLine(material, system, elastic));
        deck += "*MATERIAL, NAME=" + names.Next(material.name) + "\n";
        if (elastic) {
            if (material.poissonsRatioDerived) {
                deck += "** Poisson's ratio derived from the moduli: E / (2 G) - 1\n";
            }
            deck += "*ELASTIC\n" + Field(*values[Types::YoungsModulus]) + ", " +
                    Field(*values[Types::PoissonsRatio]) + "\n";
        }
        for (const Keyword& keyword : kOneValueKeywords) {
            if (const auto& value = values[static_cast<std::size_t>(keyword.type)]) {
                deck += std::string(keyword.keyword) + "\n" + Field(*value) + "\n";
            }
        }
        if (const auto& yield = values[Types::YieldStrength]) {
            deck += "*PLASTIC\n" + Field(*yield) + ", 0\n";
        }
    }
    return deck;
}

} // namespace QEL::Tool
