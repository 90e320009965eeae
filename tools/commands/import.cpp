// import: material cards and the table's CSV into documents. Every input is read and its materials counted
// before anything is written, so that a usage error (several materials for standard output) writes nothing.
#include "cli/commands.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/output_directory.h"
#include "formats/fcmat_reader.h"
#include "formats/table_csv_reader.h"
#include "material/imported_material.h"
#include "platform/tool_error.h"
#include "text/ascii_case.h"
#include "text/counted.h"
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

struct ImportArguments : Arguments {
    std::optional<ImportFormat> from;
    char separator = ',';
    std::string outputDirectory; // empty: standard output
    bool force = false;
};

void SetFrom(Arguments& arguments, std::string_view format) {
    static_cast<ImportArguments&>(arguments).from =
        static_cast<ImportFormat>(Choice("import", "--from", format, kFormats));
}

void SetSeparator(Arguments& arguments, std::string_view separator) {
    constexpr std::string_view kSeparators[] = {",", ";"};
    static_cast<ImportArguments&>(arguments).separator =
        kSeparators[Choice("import", "--separator", separator, kSeparators)].front();
}

constexpr Option kOptions[] = {
    {"--from", "fcmat|csv", SetFrom, "the format of every FILE; without it each file's extension says"},
    {"--separator", "SEP", SetSeparator,
     "the CSV's field separator: ',' (the default) or ';', with which a\n"
     "decimal comma is read as a point (what spreadsheets in many countries\n"
     "save)"},
    {"--output-dir", "DIR", SetText<ImportArguments, &ImportArguments::outputDirectory>,
     "one document per material into the existing directory DIR, named\n"
     "after the material made safe (Steel_S235.json; -2, -3 where names\n"
     "collide); without it one material's document goes to standard output,\n"
     "and several are an error"},
    {"--force", "", SetFlag<ImportArguments, &ImportArguments::force>,
     "replace documents that exist in DIR; without it they are kept and\n"
     "not written"},
};

constexpr std::string_view kNotes[] = {
    "With --output-dir a summary ends the run on stderr: how many materials and notes, and which files were\n"
    "written or kept. Each document goes to a temporary file in DIR first and is then renamed.\n"
    "Exit status: 0; 1 when there were notes; 2 for bad usage, or when a file could not be read or written\n"
    "or was kept (the others are still done).\n"
    "\n"
    "Example: qel-material import --output-dir materials examples/freecad/*.FCMat\n",
};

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
    CheckOutputDirectory(command, arguments.outputDirectory, arguments.force);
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
        DirectoryOutput output(arguments.outputDirectory, arguments.force, [&](const std::string& problem) {
            PrintDiagnostic(command + ": " + problem);
        });
        OutputFileNames names(".json");
        for (const Source& source : sources) {
            output.Write(names.Next(source.material.name, source.stem), DocumentOf(source.material) + "\n");
        }
        PrintDiagnostic(command + ": " + output.Summary(sources.size(), notes.size()));
        allWritten = output.AllWritten();
    }
    if (!allRead || !allWritten) {
        return kExitFailure;
    }
    return notes.empty() ? kExitOk : kExitFindings;
}

} // namespace

const Usage kImportUsage = {
    Operands::Files,
    kOptions,
    "Reads materials from FreeCAD material cards (.FCMat) and from CSV in the layout that table --csv "
    "writes\n"
    "(.csv), and writes one document per material. The format comes from each file's extension unless "
    "--from\n"
    "gives it, which standard input (no FILE, or \"-\") needs. Units are kept as the source writes them: "
    "check\n"
    "judges them. Notes on what was read otherwise than written, passed over or not understood go to "
    "stderr,\n"
    "one line each.\n",
    kNotes,
};

int RunImport(const Invocation& invocation) { return RunWith<ImportArguments, Import>(invocation); }

} // namespace QEL::Tool
