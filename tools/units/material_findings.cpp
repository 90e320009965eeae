// The judgements of one material. Values are judged in SI units, so that 0.3 "%" and 210 "GPa" are what they
// are. Where there is no conversion, what holds in any unit is judged still: every unit of the quantities
// that must be positive is a positive multiple of the SI unit without an offset (only a temperature has one,
// and none of them is a temperature), so a sign is the same in whichever of their units was meant. A unit of
// another dimension names another quantity, perhaps one with an offset (degC), so its value gets the unit
// finding alone.
#include "units/material_findings.h"

#include "material/quantities.h"
#include "numbers/number_format.h"
#include "text/escaping.h"
#include "text/trimming.h"
#include "units/unit_hints.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace QEL::Tool {
namespace {

using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

// Enough of a unit too long to show whole to tell which it is.
constexpr std::size_t kQuotedStart = 32;

constexpr std::string_view kNotAboveZero = " is not above zero; no material has that";

std::string HintText(const SiValues& si, const KnownProperty& property) {
    const auto hint = UnitHint(si, property.type, property.unit);
    return hint ? "; did you mean " + QuoteText(*hint) + "?" : "";
}

std::string UnitFindingText(const SiValues& si, const Quantity& quantity, const KnownProperty& property,
                            const SiReading& reading) {
    switch (reading.fit) {
    case UnitFit::Fits:
    case UnitFit::Overflow: // the value's, not the unit's
        break;
    case UnitFit::Empty:
        return "the unit is empty; it needs one of the dimension of " + std::string(quantity.siUnit);
    case UnitFit::Unparsed:
        return "unit " + QuoteText(property.unit) + " does not parse" + HintText(si, property);
    case UnitFit::TooLong:
        return "unit " + QuotedStart(property.unit, kQuotedStart) + " is longer than " +
               std::to_string(kUnitTextLimit) + " bytes; not parsed";
    case UnitFit::Dimension: {
        // The ASCII form too where it differs, for copying back.
        const std::string ascii =
            reading.asciiDefinition == reading.definition ? "" : " (" + reading.asciiDefinition + ")";
        return "unit " + QuoteText(property.unit) + " reads as " + reading.definition + ascii +
               (IsDimensionless(quantity) ? ", not dimensionless"
                                          : ", not of the dimension of " + std::string(quantity.siUnit)) +
               HintText(si, property);
    }
    }
    return {};
}

// A ratio's unit that means the number itself: none, or "1".
bool IsBareRatio(std::string_view unit) {
    const std::string_view text = TrimBlanks(unit);
    return text.empty() || text == "1";
}

// The value in SI units, after the value as given where its unit is another: "7850 kg/m^3", "0.7",
// "-7.85 "g/cm^3" (-7850 kg/m^3)", "70 "%" (0.7)".
std::string ValueText(const Quantity& quantity, const KnownProperty& property, double siValue) {
    const std::string si = SiValueText(siValue, quantity);
    if (property.unit == quantity.siUnit || TrimBlanks(property.unit).empty()) {
        return si;
    }
    return FormatShortest(property.value) + " " + QuoteText(property.unit) + " (" + si + ")";
}

// The value as given, where it is not converted: "-5 "Gpa"", "0 Pa", "-1", "0.7" (for 0.7 "1").
std::string GivenValueText(const Quantity& quantity, const KnownProperty& property) {
    const std::string value = FormatShortest(property.value);
    if ((IsDimensionless(quantity) && IsBareRatio(property.unit)) || TrimBlanks(property.unit).empty()) {
        return value;
    }
    return value + " " + (property.unit == quantity.siUnit ? property.unit : QuoteText(property.unit));
}

// What follows the value in the finding when no material has it, or nothing. A ratio's range holds in its SI
// unit only; a sign holds in every unit of the quantity.
std::optional<std::string> ImpossibleValue(const Quantity& quantity, double value, bool inSiUnit) {
    switch (quantity.bound) {
    case ValueBound::Positive:
        if (value <= 0.0) {
            return std::string(kNotAboveZero);
        }
        break;
    case ValueBound::PoissonsRatio:
        if (inSiUnit && (value < kLowestPoissonsRatio || value > kHighestPoissonsRatio)) {
            return " is outside " + PoissonsRatioRange() + "; no stable isotropic material has that";
        }
        break;
    case ValueBound::Any:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> ValueFindingText(const Quantity& quantity, const KnownProperty& property,
                                            double siValue) {
    if (!std::isfinite(property.value) || !std::isfinite(siValue)) {
        return std::nullopt;
    }
    if (const std::optional<std::string> impossible = ImpossibleValue(quantity, siValue, true)) {
        return ValueText(quantity, property, siValue) + *impossible;
    }
    return std::nullopt;
}

// The same where the value has no SI form: what is impossible in every unit it may be in.
std::optional<std::string> UnconvertedValueFindingText(const Quantity& quantity,
                                                       const KnownProperty& property) {
    if (!std::isfinite(property.value)) {
        return std::nullopt;
    }
    const bool bare = IsDimensionless(quantity) && IsBareRatio(property.unit);
    if (const std::optional<std::string> impossible = ImpossibleValue(quantity, property.value, bare)) {
        return GivenValueText(quantity, property) + *impossible;
    }
    return std::nullopt;
}

} // namespace

std::string PoissonsRatioRange() {
    return FormatShortest(kLowestPoissonsRatio) + " to " + FormatShortest(kHighestPoissonsRatio);
}

std::string FindingText(const MaterialFinding& finding) {
    return std::string(KnownQuantity(finding.type)->name) + ": " + finding.message;
}

std::vector<MaterialFinding> UnitFindings(const SiValues& si, const std::vector<KnownProperty>& properties) {
    std::vector<MaterialFinding> findings;
    for (const KnownProperty& property : properties) {
        const SiReading reading = si.Read(property.type, property.value, property.unit);
        if (reading.fit != UnitFit::Fits && reading.fit != UnitFit::Overflow) {
            findings.push_back(
                {property.type, UnitFindingText(si, *KnownQuantity(property.type), property, reading)});
        }
    }
    return findings;
}

std::vector<MaterialFinding> MaterialFindings(const SiValues* si,
                                              const std::vector<KnownProperty>& properties) {
    std::vector<MaterialFinding> findings;
    if (si == nullptr) {
        for (const KnownProperty& property : properties) {
            if (auto text = UnconvertedValueFindingText(*KnownQuantity(property.type), property)) {
                findings.push_back({property.type, std::move(*text)});
            }
        }
        return findings;
    }
    // The SI values of the moduli and the ratio that passed their own checks, for the relation between them.
    std::optional<double> youngs;
    std::optional<double> shear;
    std::optional<double> poisson;
    for (const KnownProperty& property : properties) {
        const Quantity& quantity = *KnownQuantity(property.type);
        const SiReading reading = si->Read(property.type, property.value, property.unit);
        if (reading.fit == UnitFit::Overflow) {
            findings.push_back({property.type, FormatShortest(property.value) + " " +
                                                   QuoteText(property.unit) + " is not finite in SI units"});
            continue;
        }
        if (reading.fit != UnitFit::Fits) {
            findings.push_back({property.type, UnitFindingText(*si, quantity, property, reading)});
            if (reading.fit != UnitFit::Dimension) {
                if (auto text = UnconvertedValueFindingText(quantity, property)) {
                    findings.push_back({property.type, std::move(*text)});
                }
            }
            continue;
        }
        if (auto text = ValueFindingText(quantity, property, reading.siValue)) {
            findings.push_back({property.type, std::move(*text)});
            continue;
        }
        if (!std::isfinite(reading.siValue)) {
            continue;
        }
        if (property.type == Types::YoungsModulus) {
            youngs = reading.siValue;
        } else if (property.type == Types::ShearModulus) {
            shear = reading.siValue;
        } else if (property.type == Types::PoissonsRatio) {
            poisson = reading.siValue;
        }
    }
    const std::string youngsName(KnownQuantity(Types::YoungsModulus)->name);
    const std::string poissonName(KnownQuantity(Types::PoissonsRatio)->name);
    if (youngs && shear && poisson && *poisson == kLowestPoissonsRatio) {
        findings.push_back({Types::ShearModulus, "E / (2 (1 + \xCE\xBD)) is infinite at a " + poissonName +
                                                     " of " + FormatShortest(kLowestPoissonsRatio) +
                                                     "; no isotropic material with this " + youngsName +
                                                     " has a finite shear modulus"});
    } else if (youngs && shear && poisson) {
        const double isotropic = *youngs / (2.0 * (1.0 + *poisson));
        const double away = std::fabs(*shear - isotropic) / isotropic;
        if (away > kIsotropicTolerance) {
            const std::string pascal(KnownQuantity(Types::ShearModulus)->siUnit);
            findings.push_back(
                {Types::ShearModulus,
                 FormatConverted(*shear) + " " + pascal + " is " + FormatSignificant(away * 100.0, 4) +
                     "% away from E / (2 (1 + \xCE\xBD)) = " + FormatSignificant(isotropic, 4) + " " +
                     pascal + ", which an isotropic material with this " + youngsName + " and " +
                     poissonName + " has"});
        }
    }
    return findings;
}

} // namespace QEL::Tool
