// The solver upper-cases names and ends them at a comma, blank or '=', so a name keeps letters, digits, '_'
// and '-' only; the original stands in the comment line, escaped as show escapes it, so that a line break in
// it cannot start a keyword line.
#include "formats/calculix_deck.h"

#include "numbers/rounded_numbers.h"
#include "text/escaping.h"
#include "text/name_characters.h"
#include "text/numbered_names.h"

#include <array>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

bool KeptInDeckName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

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

// The start of a name or file that the comment line quotes: escaped, each byte may take six characters, and
// the two with the units stay within kDeckLineChars.
constexpr std::size_t kQuotedBytes = 60;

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
        deck += "** " + QuotedStart(material.name, kQuotedBytes) + " from " +
                QuotedStart(material.file, kQuotedBytes) + ", units " + std::string(system.name);
        const std::string units = UnitsLine(material, system, elastic);
        deck += units.empty() ? "\n" : ": " + units + "\n";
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
