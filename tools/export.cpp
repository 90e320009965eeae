// export: documents to a CalculiX deck in a unit system, or to FreeCAD material cards. Every input is read
// and every value converted before anything is written: a refusal, or a file that cannot be read, leaves no
// deck that lacks a material or holds one half right.
#include "commands.h"
#include "diagnostics.h"
#include "input_files.h"
#include "material_export.h"
#include "output_directory.h"
#include "text_output.h"
#include "unit_systems.h"
#include "units.h"
#include "units_build.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

// The choice also settles which options may accompany it: RunExport lets a deck have --units and
// --output, and cards have --output, --output-dir and --force.
enum class ExportFormat { Calculix, Fcmat };

// What the command line asked for. RunExport fills it and refuses the combinations that make no
// sense; Export relies on that and reads to and units without testing them, so call it only with
// to set and, for a deck, units not null.
struct ExportArguments {
    std::vector<std::string> files;
    std::optional<ExportFormat> to;
    const UnitSystem* units = nullptr; // given by --units
    std::string output;                // empty: standard output
    // Empty means that no directory takes the cards; Export and the checks in RunExport both
    // branch on that.
    std::string outputDirectory;
    bool force = false;
};

// The separator is chosen before a name is appended, so the first one gets none: systems a and b
// give "a, b".
std::string SystemNames() {
    std::string names;
    for (const UnitSystem& system : UnitSystems()) {
        names += (names.empty() ? "" : ", ") + std::string(system.name);
    }
    return names;
}

std::string Help() {
    std::string help =
        "Usage: qel-material export --to calculix|fcmat [--units SYSTEM] [--output FILE | --output-dir DIR]\n"
        "                           [--force] [FILE|-]...\n"
        "\n"
        "Writes the materials of documents for a solver or a material library: --to calculix one deck of\n"
        "material blocks (*MATERIAL, *ELASTIC, *DENSITY, *EXPANSION, *CONDUCTIVITY, *SPECIFIC HEAT, "
        "*PLASTIC)\n"
        "in the order given, its numbers in one consistent unit system; --to fcmat one FreeCAD material "
        "card\n"
        "per document, in the units of FreeCAD's own cards. A value whose unit does not convert, or that is\n"
        "not finite or physically impossible, refuses the export: its file, property and why go to stderr,\n"
        "and nothing is written. Notes (a property that a block cannot hold, a shear modulus that E and nu\n"
        "do not give) go to stderr too. FILE defaults to standard input, as does \"-\".\n"
        "\n"
        "  --to FORMAT       calculix or fcmat\n"
        "  --units SYSTEM    the deck's unit system (calculix): si (m, kg, s, K; N, Pa, J, W; the default),\n"
        "                    mm-t-s (mm, t, s, K; N, MPa, mJ, mW), mm-kg-ms (mm, kg, ms, K; kN, GPa, J, "
        "kW),\n"
        "                    in-lbf-s (in, lbf s^2/in, s, degR; lbf, psi)\n"
        "  --output FILE     the deck, or one card, written to FILE (through a temporary file beside it and\n"
        "                    a rename) instead of standard output\n"
        "  --output-dir DIR  the cards (fcmat) into the existing directory DIR, named after the materials\n"
        "                    (Steel_S235.FCMat); without it one card goes to standard output\n"
        "  --force           replace cards that exist in DIR; without it they are kept and not written\n"
        "  --help            this text\n"
        "\n"
        "Exit status: 0, also with notes; 2 for a refusal, bad usage, a file that cannot be read, or a card\n"
        "that could not be written or was kept.\n"
        "\n"
        "Example: qel-material export --to calculix --units mm-t-s --output materials.inp materials/*.json\n";
    // A tool built without UDUNITS-2 still prints its help, since --help returns before Export
    // tests the build; this paragraph tells the user there that an export will be refused.
    if (!kBuiltWithUnits) {
        help += "\nThis qel-material was built without UDUNITS-2, so it converts no units and refuses to "
                "export.\n";
    }
    return help;
}

// Prints the refusals, or where there is none the notes; true when there was no refusal. A refused value
// also gives notes of its own (no *ELASTIC without it), which would only blur why nothing is written.
bool Report(const std::string& command, const ExportResult& result) {
    // All refusals are printed, not just the first, so that one run shows every value to correct.
    for (const ExportRefusal& refusal : result.refusals) {
        PrintDiagnostic(command + ": " + refusal.file + ": " + refusal.property + ": " + refusal.why);
    }
    if (!result.refusals.empty()) {
        PrintDiagnostic(command + ": nothing written");
        return false;
    }
    for (const std::string& note : result.notes) {
        PrintDiagnostic(command + ": " + note);
    }
    return true;
}

// The steps that can refuse come first: the build, the unit database, reading, converting, then
// Report. Only after those does anything go to a directory, file or standard output. A new check
// that can refuse belongs above the first write, or "nothing written" stops being true.
int Export(const std::string& command, const ExportArguments& arguments) {
    if (!kBuiltWithUnits) {
        throw ToolError(command + ": this qel-material was built without UDUNITS-2, so it converts no units");
    }
    const UnitDatabase database;
    if (!database.Loaded()) {
        throw ToolError(command + ": " + database.Problem());
    }
    std::vector<ExportMaterial> materials;
    const bool allRead =
        ForEachInput(command, arguments.files, [&](const std::string& file, const std::string& bytes) {
            // Materials are kept in the order the inputs are handed over, which is what puts the
            // deck's blocks in the order given.
            materials.push_back(ExportMaterialOf(file, bytes));
        });
    // One unreadable input ends the export even when the others were read, because a deck from the
    // rest would lack a material that the user named.
    if (!allRead) {
        throw ToolError(command + ": nothing written");
    }
    const Exporter exporter(database);
    const ExportResult result = *arguments.to == ExportFormat::Calculix
                                    ? exporter.ToCalculix(materials, *arguments.units)
                                    : exporter.ToFcmat(materials);
    // The refusals are on standard error by now, so the failure is returned as an exit status;
    // throwing would add another message to them.
    if (!Report(command, result)) {
        return kExitFailure;
    }
    const std::size_t notes = result.notes.size();
    // Only cards get here with a directory, as RunExport refuses --output-dir for a deck.
    if (!arguments.outputDirectory.empty()) {
        DirectoryOutput output(arguments.outputDirectory, arguments.force);
        // A card that is kept or fails does not stop the loop: the remaining cards are still
        // tried, and AllWritten makes the exit status a failure afterwards. With three cards of
        // which the second exists and --force is absent, the first and third are still attempted.
        for (const ExportedText& card : result.outputs) {
            const FileWrite write = output.Write(card.fileName, card.text);
            if (write.outcome != WriteOutcome::Written) {
                PrintDiagnostic(command + ": " + write.problem +
                                (write.outcome == WriteOutcome::Kept ? " (--force replaces it)" : ""));
            }
        }
        PrintDiagnostic(command + ": " + output.Summary(materials.size(), notes));
        return output.AllWritten() ? kExitOk : kExitFailure;
    }
    if (!arguments.output.empty()) {
        // Taking the front is enough here: a deck is one text, and without a directory RunExport
        // admits a single document for cards.
        const FileWrite write = WriteFileReplacing(arguments.output, result.outputs.front().text);
        if (write.outcome != WriteOutcome::Written) {
            throw ToolError(command + ": " + write.problem);
        }
        // The summary goes to standard error and only when a file was written; output to standard
        // output is followed by no summary.
        PrintDiagnostic(command + ": " + Counted(materials.size(), "material") + ", " +
                        Counted(notes, "note") + "; into " + arguments.output);
        return kExitOk;
    }
    PrintOut(result.outputs.front().text);
    return kExitOk;
}

} // namespace

// Reads the arguments in one pass, then checks them together, so options may come in any order.
// The checks need no input file, so a bad combination is refused before a document is read.
int RunExport(ArgumentCursor& arguments) {
    ExportArguments options;
    while (!arguments.AtEnd()) {
        // Help is printed as soon as it is met, so it needs no --to. An earlier argument is still
        // judged first: "--to x --help" fails at x.
        if (arguments.Flag("--help")) {
            PrintOut(Help());
            return kExitOk;
        }
        if (const auto to = arguments.Value("--to")) {
            if (*to == "calculix") {
                options.to = ExportFormat::Calculix;
            } else if (*to == "fcmat") {
                options.to = ExportFormat::Fcmat;
            } else {
                throw ToolError(arguments.Command() + ": --to '" + std::string(*to) +
                                "': not calculix or fcmat");
            }
        } else if (const auto units = arguments.Value("--units")) {
            // A null result means an unknown name, and the message then lists the known ones. The
            // pointer is kept as it is, so the export uses the system found here.
            options.units = FindUnitSystem(*units);
            if (options.units == nullptr) {
                throw ToolError(arguments.Command() + ": --units '" + std::string(*units) + "': not one of " +
                                SystemNames());
            }
        } else if (const auto output = arguments.Value("--output")) {
            options.output = std::string(*output);
        } else if (const auto directory = arguments.Value("--output-dir")) {
            options.outputDirectory = std::string(*directory);
        } else if (arguments.Flag("--force")) {
            options.force = true;
        } else if (arguments.IsOption()) {
            // Asked after the known options have been tried, so what arrives here is an option
            // that export does not have; anything else is a file.
            arguments.RejectOption();
        } else {
            options.files.emplace_back(arguments.Operand());
        }
    }
    // Added only after the loop, so that standard input is read when no file is named and not in
    // addition to named ones. From here on files has at least one entry.
    if (options.files.empty()) {
        options.files.emplace_back("-");
    }
    const std::string& command = arguments.Command();
    if (!options.to) {
        throw ToolError(command + ": --to calculix or --to fcmat is needed");
    }
    if (!options.output.empty() && !options.outputDirectory.empty()) {
        throw ToolError(command + ": --output and --output-dir exclude each other");
    }
    if (*options.to == ExportFormat::Calculix) {
        if (!options.outputDirectory.empty()) {
            throw ToolError(command + ": --output-dir is for cards; a deck goes to --output FILE");
        }
        // The default is set here and not in ExportArguments, because a null pointer is how the
        // branch for cards knows that --units was not given.
        if (options.units == nullptr) {
            options.units = FindUnitSystem("si");
        }
    } else {
        if (options.units != nullptr) {
            throw ToolError(command + ": --units is for a deck; cards have FreeCAD's units");
        }
        // Two files with --to fcmat and --output give "2 documents, and only one card goes to
        // --output". "-" counts as a document like any file.
        if (options.outputDirectory.empty() && options.files.size() > 1) {
            throw ToolError(command + ": " + std::to_string(options.files.size()) +
                            " documents, and only one card goes to " +
                            (options.output.empty() ? "standard output" : "--output") +
                            "; give --output-dir DIR");
        }
    }
    // This also refuses --force for a deck, which cannot have a directory by this point.
    if (options.force && options.outputDirectory.empty()) {
        throw ToolError(command + ": --force is for --output-dir");
    }
    // Tested before Export reads and converts, so a mistyped directory is reported without that
    // work.
    if (!options.outputDirectory.empty() && !IsDirectory(options.outputDirectory)) {
        throw ToolError(command + ": --output-dir '" + options.outputDirectory + "' is not a directory");
    }
    return Export(command, options);
}

} // namespace QEL::Tool
