// Export: materials from their documents to a solver's deck in a unit system, or to material cards, with
// everything checked first, so that a refusal leaves nothing written rather than a deck that is half right.
#pragma once

#include "material/quantities.h"
#include "units/si_values.h"
#include "units/unit_systems.h"
#include "units/units.h"

#include <string>
#include <vector>

namespace QEL::Tool {

struct ExportMaterial {
    std::string name;
    std::string file;
    std::vector<KnownProperty> properties;
};

// The material of a document's bytes, as the module reads it.
ExportMaterial ExportMaterialOf(std::string file, const std::string& bytes);

struct ExportRefusal {
    std::string file;
    std::string property; // the quantity's name
    std::string why;
};

struct ExportedText {
    std::string fileName; // a card's file name within the output directory; empty for a deck
    std::string text;
};

struct ExportResult {
    std::vector<ExportedText> outputs; // none when anything was refused
    std::vector<ExportRefusal> refusals;
    std::vector<std::string> notes; // "file: ...", one line each
};

class Exporter {
  public:
    // The database must be loaded (a ToolError says why not); it is used for as long as this lives.
    explicit Exporter(const UnitDatabase& database);

    // One deck holding every material's block, in the order given.
    ExportResult ToCalculix(const std::vector<ExportMaterial>& materials, const UnitSystem& system) const;

    // One card per material, named as documents written into a directory are, with the extension ".FCMat".
    ExportResult ToFcmat(const std::vector<ExportMaterial>& materials) const;

  private:
    const UnitDatabase& m_database;
    SiValues m_si;
};

} // namespace QEL::Tool
