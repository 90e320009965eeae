// What the tool finds wrong with a material's known properties once it understands their units: units that do
// not fit their quantity (with the rewrite that would, where one is known), values no material can have, and
// a shear modulus that an isotropic material would not have. Each finding is one line of text without a
// location; the command that reports it adds that.
#pragma once

#include "material/quantities.h"
#include "units/si_values.h"

#include <string>
#include <vector>

namespace QEL::Tool {

// A stable isotropic material has a positive shear modulus E / (2 (1 + nu)) and a positive bulk modulus
// E / (3 (1 - 2 nu)), which hold for a Poisson's ratio between these alone.
inline constexpr double kLowestPoissonsRatio = -1.0;
inline constexpr double kHighestPoissonsRatio = 0.5;

// "-1 to 0.5", as findings and the help say the range.
std::string PoissonsRatioRange();

// Beyond this share the shear modulus is not what E / (2 (1 + ν)) gives: wider than the scatter of
// measured moduli of one isotropic material, narrower than the gap of a typical fibre composite.
inline constexpr double kIsotropicTolerance = 0.05;

struct MaterialFinding {
    int type;            // the property it is about
    std::string message; // what is wrong with it, without its quantity's name
};

// The finding as one line: its quantity's name, a colon and the message, "density: unit ...".
std::string FindingText(const MaterialFinding& finding);

// A line for each unit that does not fit its quantity (unparsed, too long to parse, of another dimension,
// missing): what write warns about.
std::vector<MaterialFinding> UnitFindings(const SiValues& si, const std::vector<KnownProperty>& properties);

// The unit findings, and for the properties whose units convert the values that cannot be or that are not
// finite in SI units, then the isotropic relation between the moduli: what check reports. Without si (units
// not read), and beside a unit that does not parse or is empty, only what needs no conversion is judged: a
// sign, and a ratio given without a unit. Values that are not finite as stored are left to the reader's
// findings.
std::vector<MaterialFinding> MaterialFindings(const SiValues* si,
                                              const std::vector<KnownProperty>& properties);

} // namespace QEL::Tool
