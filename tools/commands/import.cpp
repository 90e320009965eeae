// import: material cards and the table's CSV into documents. Every input is read and its materials counted
// before anything is written, so that a usage error (several materials for standard output) writes nothing.
#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/output_files.h"
#include "formats/fcmat_reader.h"
#include "formats/table_csv_reader.h"
#include "material/imported_material.h"
#include "platform/tool_error.h"
#include "text/name_characters.h"
#include "text/output_names.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

enum class ImportFormat { Fcmat, Csv }; // in the order of kFormats
constexpr std::string_view kFormats[] = {"fcmat", "csv"};

struct ImportArguments : OutputArguments {
    std::optional<ImportFormat> from;
    char separator = ',';
};

void SetFrom(Arguments& arguments, std::string_view format) {
    static_cast<ImportArguments&>(arguments).from = static_cast<ImportFormat>(Choice(format, kFormats));
}

void SetSeparator(Arguments& arguments, std::string_view separator) {
    constexpr std::string_view kSeparators[] = {",", ";"};
    static_cast<ImportArguments&>(arguments).separator = kSeparators[Choice(separator, kSeparators)].front();
}

const Option kOptions[] = {
    {"--from", "fcmat|csv", SetFrom, "the format of every FILE; without it each file's extension says"},
    {"--separator", "SEP", SetSeparator,
     "the CSV's field separator: ',' (the default) or ';', with which a decimal comma is read as a point "
     "(what spreadsheets in many countries save)"},
    OutputDirectoryOption(
        "one document per material into the existing directory DIR, named after the material made safe "
        "(Steel_S235.json; -2, -3 where names collide); without it one material's document goes to standard "
        "output, and several are an error"),
    ForceOption("replace documents that exist in DIR; without it they are kept and not written"),
};

const std::string kNotes =
    "With --output-dir a summary ends the run on stderr: how many materials and notes, and which files were\n"
    "written or kept. Each document goes to a temporary file in DIR first and is then renamed.\n"
    "Exit status: 0; 1 when there were notes; 2 for bad usage, or when a file could not be read or written\n"
    "or was kept (the others are still done).\n"
    "\n"
    "Example: qel-material import --output-dir materials examples/freecad/*.FCMat\n";

// A file's extension without its dot, "" when it has none.
std::string_view Extension(std::string_view file) {
    const std::size_t name = file.find_last_of("/\\");
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name)) {
        return {};
    }
    return file.substr(dot + 1);
}

ImportFormat FormatOf(const std::string& command, const ImportArguments& arguments, const std::string& file) {
    if (arguments.from) {
        return *arguments.from;
    }
    if (file == "-") {
        throw ToolError(command + ": standard input has no extension; give --from fcmat or --from csv");
    }
    const std::string extension = FoldAsciiCase(Extension(file));
    if (extension == "fcmat") {
        return ImportFormat::Fcmat;
    }
    if (extension == "csv") {
        return ImportFormat::Csv;
    }
    throw ToolError(command + ": '" + file + "': neither .FCMat nor .csv; give --from fcmat or --from csv");
}

struct Source {
    std::string file;
    std::string stem; // for a material without a name: its file name's stem
    ImportedMaterial material;
};

int Import(const std::string& command, ImportArguments arguments) {
    CheckOutputOptions(command, arguments);
    for (const std::string& file : arguments.files) {
        FormatOf(command, arguments, file); // a usage error before any file is read
    }
    std::vector<Source> sources;
    std::vector<std::string> notes;
    const bool allRead =
        ForEachInput(command, arguments.files, [&](const std::string& file, const std::string& bytes) {
            const std::string stem = file == "-" ? std::string() : std::string(FileStem(file));
            const std::size_t first = sources.size();
            if (FormatOf(command, arguments, file) == ImportFormat::Fcmat) {
                sources.push_back({file, stem, ReadFcmatCard(bytes, stem)});
            } else {
                TableCsv table = ReadTableCsv(bytes, arguments.separator);
                for (const std::string& note : table.notes) {
                    notes.push_back(file + ": " + note);
                }
                if (table.materials.empty() && table.notes.empty()) {
                    notes.push_back(file + ": a header and no row: no material");
                }
                for (ImportedMaterial& material : table.materials) {
                    sources.push_back({file, stem, std::move(material)});
                }
            }
            for (std::size_t i = first; i < sources.size(); ++i) {
                for (const std::string& note : sources[i].material.notes) {
                    notes.push_back(file + ": " + note);
                }
            }
        });
    if (arguments.outputDirectory.empty() && sources.size() > 1) {
        throw ToolError(command + ": " + Counted(sources.size(), "material") +
                        ", and only one goes to standard output; give --output-dir DIR");
    }
    for (const std::string& note : notes) {
        PrintDiagnostic(command + ": " + note);
    }
    bool allWritten = true;
    if (arguments.outputDirectory.empty()) {
        for (const Source& source : sources) {
            PrintOut(DocumentOf(source.material) + "\n");
        }
    } else {
        DirectoryOutput output(command, arguments);
        OutputFileNames names(".json");
        for (const Source& source : sources) {
            output.Write(names.Next(source.material.name, source.stem), DocumentOf(source.material) + "\n");
        }
        allWritten = output.Finish(sources.size(), notes.size());
    }
    if (!allRead || !allWritten) {
        return kExitFailure;
    }
    return notes.empty() ? kExitOk : kExitFindings;
}

} // namespace

extern const Command kImport = {
    "import",
    "imports",
    "documents of the materials in FreeCAD material cards and in CSV as table --csv writes it",
    "has notes",
    {kFiles, kOptions,
     "Reads materials from FreeCAD material cards (.FCMat) and from CSV in the layout that table --csv "
     "writes (.csv), and writes one document per material. The format comes from each file's extension "
     "unless --from gives it, which standard input (no FILE, or \"-\") needs. Units are kept as the "
     "source writes them: check judges them. Notes on what was read otherwise than written, passed over "
     "or not understood go to stderr, one line each.",
     kNotes},
    RunWith<ImportArguments, Import>,
};

} // namespace QEL::Tool
