// Known properties' values in the unit a target wants for each quantity (a solver's unit system, a card's
// fixed units), or why a value cannot go there. The stored unit is read as check reads it, through SI.
#pragma once

#include "material/quantities.h"
#include "units/si_values.h"
#include "units/units.h"

#include <array>
#include <optional>
#include <string>

namespace QEL::Tool {

// A material's values in a target's units, as its writers take them.
struct ConvertedMaterial {
    std::string name; // as the document holds it
    std::string file;
    std::array<std::optional<double>, kKnownTypeCount> values;
    bool poissonsRatioDerived = false; // from the moduli, which a deck says in a comment
};

struct TargetValue {
    std::optional<double> value; // in the target's unit
    std::string why;             // when there is none: what check finds wrong, or why it cannot be written
};

class TargetUnits {
  public:
    // units holds each type's target unit as UDUNITS-2 reads it; where names them in messages ("in mm-t-s").
    // Si's database must know every unit; si is used for as long as this lives.
    TargetUnits(const SiValues& si, const std::array<std::string, kKnownTypeCount>& units, std::string where);

    TargetValue Convert(const KnownProperty& property) const;

  private:
    const SiValues& m_si;
    std::array<Converter, kKnownTypeCount> m_fromSi;
    std::string m_where;
};

} // namespace QEL::Tool
