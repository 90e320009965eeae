// The judgements of one material. Values are judged in SI units, so that 0.3 "%" and 210 "GPa" are what they
// are; a unit that does not convert gets its unit finding alone, since its value means nothing known.
#include "material_findings.h"

#include "property_types.h"
#include "text_output.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace QEL::Tool {
namespace {

// Beyond this the shear modulus is not what E / (2 (1 + ν)) gives: wider than the scatter of measured moduli
// of one isotropic material, narrower than the gap of a typical fibre composite.
constexpr double kIsotropicTolerance = 0.05;

// Enough of a unit too long to show whole to tell which it is.
constexpr std::size_t kQuotedStart = 32;

// The first kQuotedStart bytes, or fewer so as not to cut a UTF-8 sequence.
std::string_view TextStart(std::string_view text) {
    std::size_t end = std::min(text.size(), kQuotedStart);
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::string UnitFindingText(const Quantity& quantity, const KnownProperty& property,
                            const SiReading& reading) {
    const std::string head = std::string(quantity.name) + ": ";
    switch (reading.fit) {
    case UnitFit::Fits:
    case UnitFit::Overflow: // the value's, not the unit's
        break;
    case UnitFit::Empty:
        return head + "the unit is empty; it needs one of the dimension of " + std::string(quantity.siUnit);
    case UnitFit::Unparsed:
        return head + "unit " + QuoteText(property.unit) + " does not parse";
    case UnitFit::TooLong:
        return head + "unit " + QuoteText(TextStart(property.unit)) + "... is longer than " +
               std::to_string(kUnitTextLimit) + " bytes; not parsed";
    case UnitFit::Dimension:
        return head + "unit " + QuoteText(property.unit) + " reads as " + reading.definition +
               (IsDimensionless(quantity) ? ", not dimensionless"
                                          : ", not of the dimension of " + std::string(quantity.siUnit));
    }
    return {};
}

// The value in SI units, after the value as given where its unit is another: "7850 kg/m^3", "0.7",
// "-7.85 "g/cm^3" (-7850 kg/m^3)", "70 "%" (0.7)".
std::string ValueText(const Quantity& quantity, const KnownProperty& property, double siValue) {
    std::string si = FormatConverted(siValue);
    if (!IsDimensionless(quantity)) {
        si += " " + std::string(quantity.siUnit);
    }
    if (property.unit == quantity.siUnit || TrimBlanks(property.unit).empty()) {
        return si;
    }
    return FormatShortest(property.value) + " " + QuoteText(property.unit) + " (" + si + ")";
}

std::optional<std::string> ValueFindingText(const Quantity& quantity, const KnownProperty& property,
                                            double siValue) {
    if (!std::isfinite(property.value) || !std::isfinite(siValue)) {
        return std::nullopt;
    }
    const std::string head = std::string(quantity.name) + ": " + ValueText(quantity, property, siValue);
    switch (quantity.bound) {
    case ValueBound::Positive:
        if (siValue <= 0.0) {
            return head + " is not above zero; no material has that";
        }
        break;
    case ValueBound::PoissonsRatio:
        if (siValue < -1.0 || siValue > 0.5) {
            return head + " is outside -1 to 0.5; no stable isotropic material has that";
        }
        break;
    case ValueBound::Any:
        break;
    }
    return std::nullopt;
}

std::string Significant(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
}

} // namespace

std::vector<MaterialFinding> UnitFindings(const SiValues& si, const std::vector<KnownProperty>& properties) {
    std::vector<MaterialFinding> findings;
    for (const KnownProperty& property : properties) {
        const SiReading reading = si.Read(property.type, property.value, property.unit);
        if (reading.fit != UnitFit::Fits && reading.fit != UnitFit::Overflow) {
            findings.push_back(
                {property.type, UnitFindingText(*KnownQuantity(property.type), property, reading)});
        }
    }
    return findings;
}

std::vector<MaterialFinding> MaterialFindings(const SiValues& si,
                                              const std::vector<KnownProperty>& properties) {
    std::vector<MaterialFinding> findings;
    // The SI values of the moduli and the ratio that passed their own checks, for the relation between them.
    std::optional<double> youngs;
    std::optional<double> shear;
    std::optional<double> poisson;
    for (const KnownProperty& property : properties) {
        const Quantity& quantity = *KnownQuantity(property.type);
        const SiReading reading = si.Read(property.type, property.value, property.unit);
        if (reading.fit == UnitFit::Overflow) {
            findings.push_back({property.type, std::string(quantity.name) + ": " +
                                                   FormatShortest(property.value) + " " +
                                                   QuoteText(property.unit) + " is not finite in SI units"});
            continue;
        }
        if (reading.fit != UnitFit::Fits) {
            findings.push_back({property.type, UnitFindingText(quantity, property, reading)});
            continue;
        }
        if (auto text = ValueFindingText(quantity, property, reading.siValue)) {
            findings.push_back({property.type, std::move(*text)});
            continue;
        }
        if (!std::isfinite(reading.siValue)) {
            continue;
        }
        using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;
        if (property.type == Types::YoungsModulus) {
            youngs = reading.siValue;
        } else if (property.type == Types::ShearModulus) {
            shear = reading.siValue;
        } else if (property.type == Types::PoissonsRatio) {
            poisson = reading.siValue;
        }
    }
    // At a ratio of -1 the relation has no finite shear modulus to compare with.
    if (youngs && shear && poisson && *poisson > -1.0) {
        const double isotropic = *youngs / (2.0 * (1.0 + *poisson));
        const double away = std::fabs(*shear - isotropic) / isotropic;
        if (away > kIsotropicTolerance) {
            const int type = MaterialExtensionData::PhysicalMaterialExtensionData2::ShearModulus;
            const std::string pascal(KnownQuantity(type)->siUnit);
            findings.push_back({type, "shear-modulus: " + FormatConverted(*shear) + " " + pascal + " is " +
                                          Significant(away * 100.0) +
                                          "% away from E / (2 (1 + \xCE\xBD)) = " + Significant(isotropic) +
                                          " " + pascal +
                                          ", which an isotropic material with this youngs-modulus and "
                                          "poissons-ratio has"});
        }
    }
    return findings;
}

} // namespace QEL::Tool
