// Export: materials from their documents to a solver's deck in a unit system, or to material cards, with
// everything checked first, so that a refusal leaves nothing written rather than a deck that is half right.
#pragma once

#include "material/material.h"
#include "units/si_values.h"
#include "units/unit_systems.h"

#include <string>
#include <vector>

namespace QEL::Tool {

// A material to export and the file it comes from, which messages and a card's comment name.
struct ExportMaterial {
    std::string file;
    Material material;
};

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
    // Values are read in SI units with si, the command's own, and converted on with its database; si is used
    // for as long as this lives.
    explicit Exporter(const SiValues& si);

    // One deck holding every material's block, in the order given.
    ExportResult ToCalculix(const std::vector<ExportMaterial>& materials, const UnitSystem& system) const;

    // One card per material, named as documents written into a directory are, with the extension ".FCMat".
    ExportResult ToFcmat(const std::vector<ExportMaterial>& materials) const;

    // The same in the YAML form of FreeCAD 1.x, each card with a UUID from its material's name (a second
    // material of one name from the name and "#2"), the same on every run.
    ExportResult ToFcmatYaml(const std::vector<ExportMaterial>& materials) const;

  private:
    ExportResult ToCards(const std::vector<ExportMaterial>& materials, bool yaml) const;

    const SiValues& m_si;
};

} // namespace QEL::Tool
