// export: documents to a CalculiX deck in a unit system, or to FreeCAD material cards. Every input is read
// and every value converted before anything is written: a refusal, or a file that cannot be read, leaves no
// deck that lacks a material or holds one half right.
#include "cli/command.h"
#include "cli/command_units.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/output_files.h"
#include "formats/calculix_deck.h"
#include "formats/material_export.h"
#include "formats/yaml_events.h"
#include "material/material.h"
#include "platform/tool_error.h"
#include "text/columns.h"
#include "text/counted.h"
#include "text/word_list.h"
#include "units/unit_systems.h"
#include "units/units_build.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

// Turns documents into one CalculiX deck or into FreeCAD cards, in stages that each must succeed
// before the next begins. The option setters fill ExportArguments, CheckUsage rejects combinations
// that make no sense and fills in the default unit system, and Export then reads all materials and
// lets an Exporter convert them in memory. Report prints refusals or notes and decides whether the
// run goes on. Only after that is output written, to a directory, a file or standard output.
enum class ExportFormat { Calculix, Fcmat, FcmatYaml }; // in the order of kFormats
constexpr std::string_view kFormats[] = {"calculix", "fcmat", "fcmat-yaml"};

struct ExportArguments : OutputArguments {
    // CheckUsage and Export dereference this without a test. They rely on --to being marked as
    // needed in kOptions.
    std::optional<ExportFormat> to;
    const UnitSystem* units = nullptr; // given by --units
};

void SetTo(Arguments& arguments, std::string_view format) {
    // Choice gives the position of the word in kFormats, and the cast makes that position the
    // enumerator: "fcmat-yaml" is at 2, which is FcmatYaml. A format inserted in only one of the
    // two lists would shift the meaning of those after it. The downcast holds because this command
    // is run with ExportArguments.
    static_cast<ExportArguments&>(arguments).to = static_cast<ExportFormat>(Choice(format, kFormats));
}

void SetUnits(Arguments& arguments, std::string_view name) {
    std::vector<std::string_view> names;
    for (const UnitSystem& system : UnitSystems()) {
        names.push_back(system.name);
    }
    // The names were collected in the order of UnitSystems(), so the position Choice gives is
    // valid there too. The address is kept until the deck is made, so the table must stay in place
    // for the whole run.
    static_cast<ExportArguments&>(arguments).units = &UnitSystems()[Choice(name, names)];
}

// The system of a deck without --units.
constexpr std::string_view kDefaultSystem = "si";

// "si (m, kg, s, K; N, Pa, J, W; the default), mm-t-s (...), ...": each system's base and named units.
std::string SystemList() {
    // Copies the names into strings because WordList is given a vector of strings; the initializer
    // list holds only views.
    const auto units = [](std::initializer_list<std::string_view> names) {
        return WordList(std::vector<std::string>(names.begin(), names.end()), ", ");
    };
    std::vector<std::string> systems;
    for (const UnitSystem& system : UnitSystems()) {
        systems.push_back(std::string(system.name) + " (" +
                          units({system.length, system.mass, system.time, system.temperature}) + "; " +
                          units({system.force, system.stress, system.energy, system.power}) +
                          (system.name == kDefaultSystem ? "; the default" : "") + ")");
    }
    return WordList(systems, ", ");
}

// The text for --units calls SystemList() while this table is initialised, before main runs, so
// UnitSystems() must already be usable then. In return the help follows the table of systems
// without a change here.
const Option kOptions[] = {
    {"--to", Choices(kFormats), SetTo,
     "needed: calculix for one deck of material blocks, fcmat for one FreeCAD card per document in the "
     "form FreeCAD 0.x reads (and 1.x still does), fcmat-yaml in the YAML form of FreeCAD 1.x",
     /*repeats=*/false, /*needed=*/true},
    {"--units", "SYSTEM", SetUnits, "the deck's unit system: " + SystemList()},
    OutputOption("the deck, or one card,"),
    OutputDirectoryOption("the cards into the existing directory DIR, named after the materials "
                          "(Steel_S235.FCMat); without it one card goes to standard output"),
    ForceOption("cards"),
};

const std::string kConversion =
    WrappedText("Values are converted with the UDUNITS-2 database, from the unit each document stores, and "
                "rounded to 15 significant digits; a deck's field holds at most " +
                    std::to_string(kDeckFieldChars) + " characters, all that the solver reads of it.",
                kHelpLineWidth);

constexpr std::string_view kWithoutUnits =
    "This qel-material was built without UDUNITS-2, so it converts no units and refuses to export.\n";
constexpr std::string_view kExample =
    "\n"
    "Exit status: 0, also with notes; 2 for a refusal, bad usage or a file that cannot be read (and then\n"
    "nothing is written), or for a card that could not be written or was kept.\n"
    "\n"
    "Example: qel-material export --to calculix --units mm-t-s --output materials.inp materials/*.json\n";
// Must stay below kConversion: objects in one source file are initialised in the order they are
// defined, and the other way round this would read a string not yet constructed.
const std::string kNotes =
    (kBuiltWithUnits ? kConversion : std::string(kWithoutUnits)) + std::string(kExample);

// Prints the refusals, or where there is none the notes; true when there was no refusal. A refused value
// also gives notes of its own (no *ELASTIC without it), which would only blur why nothing is written.
bool Report(const std::string& command, const ExportResult& result) {
    // Goes through all refusals before giving up, so one run names every value that has to be put
    // right.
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

// The combinations of options that say no one output; checked before anything is read.
void CheckUsage(const std::string& command, ExportArguments& options, const std::vector<InputFile>& inputs) {
    // Checked first, since no other option can make this format available in a build without YAML.
    if (*options.to == ExportFormat::FcmatYaml && !kBuiltWithYaml) {
        throw ToolError(command + ": --to fcmat-yaml: " + std::string(kWithoutYaml));
    }
    if (!options.output.empty() && !options.outputDirectory.empty()) {
        throw ToolError(command + ": --output and --output-dir exclude each other");
    }
    if (*options.to == ExportFormat::Calculix) {
        if (!options.outputDirectory.empty()) {
            throw ToolError(command + ": --output-dir is for cards; a deck goes to --output FILE");
        }
        // The default is filled in here and not in ExportArguments, because for cards a non-null
        // pointer has to mean that --units was given, which the branch below refuses.
        if (options.units == nullptr) {
            options.units = FindUnitSystem(kDefaultSystem);
        }
    } else {
        if (options.units != nullptr) {
            throw ToolError(command + ": --units is for a deck; cards have FreeCAD's units");
        }
        // Counts only inputs without a problem. Of two paths with one that cannot be found, the
        // count is 1 and no usage error arises; the bad path is then reported when the inputs are
        // read, which says more about the cause.
        const auto documents = static_cast<std::size_t>(std::count_if(
            inputs.begin(), inputs.end(), [](const InputFile& input) { return input.problem.empty(); }));
        if (options.outputDirectory.empty() && documents > 1) {
            throw ToolError(
                command + ": " + std::to_string(documents) + " documents, and only one card goes to " +
                (options.output.empty() ? "standard output" : "--output") + "; give --output-dir DIR");
        }
    }
    CheckOutputOptions(command, options);
}

int Export(const std::string& command, ExportArguments arguments) {
    const std::vector<InputFile> inputs = InputFiles(arguments.files, kDocumentExtensions);
    // Takes the arguments by reference and may set the unit system, so it has to run before the
    // deck is made, where that pointer is dereferenced.
    CheckUsage(command, arguments, inputs);
    const CommandUnits units(UnitsNeed::Required, command);
    std::vector<ExportMaterial> materials;
    const bool allRead =
        ForEachInput(command, inputs, [&](const std::string& file, const std::string& bytes) {
            // Keeps the order of the inputs, which becomes the order of the blocks in the deck.
            // The file name travels along so that a refusal can name its source.
            materials.push_back({file, MaterialOf(bytes)});
        });
    // Thrown after the loop and not at the first bad file, so that each unreadable input has been
    // reported by then.
    if (!allRead) {
        throw ToolError(command + ": nothing written");
    }
    // Dereferenced without a test on the strength of UnitsNeed::Required above.
    const Exporter exporter(*units.Si());
    // Only the deck takes a unit system. CheckUsage has made sure that it is set for Calculix and
    // null for the card formats.
    const ExportResult result = *arguments.to == ExportFormat::Calculix
                                    ? exporter.ToCalculix(materials, *arguments.units)
                                : *arguments.to == ExportFormat::Fcmat ? exporter.ToFcmat(materials)
                                                                       : exporter.ToFcmatYaml(materials);
    // Stands before any output is opened, so a refusal cannot leave an empty or partial file
    // behind.
    if (!Report(command, result)) {
        return kExitFailure;
    }
    const std::size_t notes = result.notes.size();
    // Only card formats get here, as CheckUsage refuses a directory for a deck. A card that could
    // not be written or was kept makes Finish return false, and the run fails although other cards
    // may have been written.
    if (!arguments.outputDirectory.empty()) {
        DirectoryOutput output(command, arguments);
        for (const ExportedText& card : result.outputs) {
            output.Write(card.fileName, card.text);
        }
        return output.Finish(materials.size(), notes) ? kExitOk : kExitFailure;
    }
    // Uses the first output alone: a deck is one text, and without a directory CheckUsage has let
    // through no more than one document for cards.
    const WriteOutcome written = WriteOutput(command, arguments, result.outputs.front().text);
    // The summary is given only for a named file, such as "2 materials, 1 note; into
    // materials.inp". With standard output the run stays silent apart from its notes.
    if (!arguments.output.empty()) {
        PrintDiagnostic(
            command + ": " + Counted(materials.size(), "material") + ", " + Counted(notes, "note") +
            (written == WriteOutcome::Unchanged ? "; unchanged: " : "; into ") + arguments.output);
    }
    // Notes do not change the status here, whereas check ends with kExitFindings for anything it
    // reports.
    return kExitOk;
}

} // namespace

// The fourth text is empty because Export returns only kExitOk or kExitFailure; check and import,
// which can return kExitFindings, have words there.
extern const Command kExport = {
    "export",
    "exports",
    "a CalculiX deck's material blocks in a consistent unit system, or FreeCAD material cards",
    "",
    {kFiles, kOptions,
     "Writes the materials of documents for a solver or a material library: --to calculix one deck of "
     "material blocks (*MATERIAL, *ELASTIC, *DENSITY, *EXPANSION, *CONDUCTIVITY, *SPECIFIC HEAT, "
     "*PLASTIC) in the order given, its numbers in one consistent unit system; --to fcmat one FreeCAD "
     "material card per document, in the units of FreeCAD's own cards, and --to fcmat-yaml the same in "
     "the YAML form of FreeCAD 1.x, each card with a UUID from its material's name. A value whose unit does "
     "not "
     "convert, or that is not finite or physically impossible, refuses the export: its file, property and "
     "why go to stderr, and nothing is written. Notes (a property that a block cannot hold, a shear "
     "modulus that E and nu do not give, a name that a card line cannot hold as it stands) go to stderr "
     "too.",
     kNotes},
    RunWith<ExportArguments, Export>,
};

} // namespace QEL::Tool
