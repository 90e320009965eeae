// import: material cards and the table's CSV into documents. With --output-dir each material is written as
// it is read, so that a library of any size is held one material at a time; without it the first is kept
// and the rest only counted, so that several materials for standard output write nothing. A YAML card that
// inherits waits for the end, when every card of the run is known and the libraries are read to find the
// parents that the run lacks; the run's YAML cards are kept by UUID meanwhile, their properties alone.
#include "cli/command.h"
#include "cli/folder_files.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/output_files.h"
#include "formats/card_inheritance.h"
#include "formats/fcmat_reader.h"
#include "formats/material_card.h"
#include "formats/table_csv_reader.h"
#include "material/imported_material.h"
#include "platform/system_text.h"
#include "platform/tool_error.h"
#include "text/ascii_case.h"
#include "text/counted.h"
#include "text/output_names.h"
#include "text/text_decoding.h"
#include "text/word_list.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace QEL::Tool {
namespace {

enum class ImportFormat { Fcmat, Csv }; // in the order of kFormats
constexpr std::string_view kFormats[] = {"fcmat", "csv"};
// Each format's extension, in the order of kFormats, in any letter case: a file's format where --from does
// not give it, and what a folder stands for (the files of one format where --from gives it, else all).
constexpr std::string_view kExtensions[] = {".FCMat", ".csv"};

struct ImportArguments : OutputArguments {
    std::optional<ImportFormat> from;
    char separator = ',';
    TextEncoding encoding = TextEncoding::Utf8;
    std::vector<std::string> libraries;
};

void SetFrom(Arguments& arguments, std::string_view format) {
    static_cast<ImportArguments&>(arguments).from = static_cast<ImportFormat>(Choice(format, kFormats));
}

void SetSeparator(Arguments& arguments, std::string_view separator) {
    constexpr std::string_view kSeparators[] = {",", ";"};
    static_cast<ImportArguments&>(arguments).separator = kSeparators[Choice(separator, kSeparators)].front();
}

constexpr std::string_view kEncodings[] = {"utf-8", "windows-1252", "latin-1"}; // in TextEncoding's order

void SetEncoding(Arguments& arguments, std::string_view encoding) {
    static_cast<ImportArguments&>(arguments).encoding =
        static_cast<TextEncoding>(Choice(encoding, kEncodings));
}

void AddLibrary(Arguments& arguments, std::string_view folder) {
    if (folder.empty()) {
        throw ToolError("names no folder");
    }
    static_cast<ImportArguments&>(arguments).libraries.emplace_back(folder);
}

const Option kOptions[] = {
    {"--from", Choices(kFormats), SetFrom, "the format of every FILE; without it each file's extension says"},
    {"--separator", "SEP", SetSeparator,
     "the CSV's field separator: ',' (the default) or ';', with which a decimal comma is read as a point "
     "(what spreadsheets in many countries save)"},
    {"--encoding", Choices(kEncodings), SetEncoding,
     "what a file without a byte order mark is written in: UTF-8 (the default), Windows' Western European "
     "code page, or ISO 8859-1; a byte order mark says UTF-8, UTF-16 LE or UTF-16 BE whatever this says"},
    {"--library", "DIR", AddLibrary,
     "a folder whose .FCMat files (at any depth, any letter case) are read only to find the parents that "
     "FreeCAD 1.x cards inherit from by UUID, where the cards given lack them; the first library card of a "
     "UUID in byte order of the paths counts",
     true},
    OutputDirectoryOption(
        "one document per material into the existing directory DIR, named after the material made safe "
        "(Steel_S235.json; -2, -3 where names collide); without it one material's document goes to standard "
        "output, and several are an error"),
    ForceOption("documents"),
};

const std::string kNotes =
    "With --output-dir a summary ends the run on stderr: how many materials and notes, and which files were\n"
    "written, unchanged or kept. Each document goes to a temporary file in DIR first and is then renamed.\n"
    "Exit status: 0; 1 when there were notes; 2 for bad usage, or when a file could not be read, held no\n"
    "material (an empty card, one without a section or Key = value line, a CSV without a row), or could\n"
    "not be written or was kept (the others are still done).\n"
    "\n"
    "A folder stands for its .FCMat and .csv files, in any letter case (with --from, those of that format\n"
    "alone), at any depth; names that start with '.' are passed over.\n"
    "\n"
    "Example: qel-material import --output-dir materials examples/freecad/*.FCMat\n";

// "--from fcmat or --from csv": what a file needs whose name says no format.
std::string FromChoices() {
    std::vector<std::string> choices;
    for (const std::string_view format : kFormats) {
        choices.push_back("--from " + std::string(format));
    }
    return WordList(choices, " or ");
}

ImportFormat FormatOf(const std::string& command, const ImportArguments& arguments, const std::string& file) {
    if (arguments.from) {
        return *arguments.from;
    }
    if (file == "-") {
        throw ToolError(command + ": standard input has no extension; give " + FromChoices());
    }
    const std::string extension = "." + std::string(FileExtension(file));
    for (std::size_t i = 0; i < std::size(kExtensions); ++i) {
        if (EqualsIgnoringAsciiCase(extension, kExtensions[i])) {
            return static_cast<ImportFormat>(i);
        }
    }
    const std::vector<std::string> extensions(std::begin(kExtensions), std::end(kExtensions));
    throw ToolError(command + ": '" + file + "': neither " + WordList(extensions, " nor ") + "; give " +
                    FromChoices());
}

// The library folders exist, and go with cards only.
void CheckLibraries(const std::string& command, const ImportArguments& arguments) {
    if (!arguments.libraries.empty() && arguments.from == ImportFormat::Csv) {
        throw ToolError(command + ": --library is for the parents of cards, and --from csv reads none");
    }
    for (const std::string& library : arguments.libraries) {
        if (!IsDirectory(library)) {
            throw ToolError(command + ": --library '" + library + "': not a folder");
        }
    }
}

// The YAML cards of the libraries, after those of the run, in byte order of their paths; a file of the run,
// or one found twice, counts once. What a library card says of itself is not a note of the run: it is read
// only to find parents, and named only when it is one that cannot be read.
void AddLibraries(CardIndex& index, const std::string& command, const ImportArguments& arguments,
                  std::unordered_set<std::string>& seen) {
    std::vector<std::string> files;
    for (const std::string& library : arguments.libraries) {
        const FolderFiles found = FilesInFolder(library, std::span(kExtensions).first(1));
        files.insert(files.end(), found.files.begin(), found.files.end());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        if (!seen.insert(CanonicalName(file)).second) {
            continue;
        }
        std::string bytes;
        try {
            bytes = ReadInput(command, file);
        } catch (const ToolError&) {
            continue; // no UUID known of it to be sought
        }
        MaterialCard card =
            ReadMaterialCard(bytes, FileStem(file), arguments.encoding, [](const std::string&) {});
        if (!card.material) {
            index.AddUnreadable(file, card.failure, UuidsIn(bytes));
        } else if (card.yaml) {
            index.Add(
                {file, card.material->name, card.uuid, card.parent, std::move(card.material->properties)});
        }
    }
}

// A YAML card with a parent, until the parents can be found.
struct Inheriting {
    std::string stem;
    ImportedMaterial material;
    InheritingCard card;
};

int Import(const std::string& command, ImportArguments arguments) {
    CheckOutputOptions(command, arguments);
    CheckLibraries(command, arguments);
    const std::span<const std::string_view> extensions =
        arguments.from ? std::span(kExtensions).subspan(static_cast<std::size_t>(*arguments.from), 1)
                       : std::span(kExtensions);
    const std::vector<InputFile> inputs = InputFiles(arguments.files, extensions);
    for (const InputFile& input : inputs) {
        if (input.problem.empty()) {
            FormatOf(command, arguments, input.path); // a usage error before any file is read
        }
    }
    std::optional<DirectoryOutput> output;
    if (!arguments.outputDirectory.empty()) {
        output.emplace(command, arguments);
    }
    OutputFileNames names(".json");
    std::size_t materials = 0;
    std::size_t notes = 0;
    std::string firstDocument; // for standard output
    bool allRead = true;       // every file held a material
    const auto note = [&](const std::string& file, const std::string& text) {
        PrintDiagnostic(command + ": " + file + ": " + text);
        ++notes;
    };
    const auto take = [&](const std::string& file, const std::string& stem,
                          const ImportedMaterial& material) {
        for (const std::string& text : material.notes) {
            note(file, text);
        }
        if (output) {
            output->Write(names.Next(material.name, stem), DocumentOf(material) + "\n");
        } else if (materials == 0) {
            firstDocument = DocumentOf(material) + "\n";
        }
        ++materials;
    };
    CardIndex cards;                      // the run's YAML cards, then the libraries'
    std::unordered_set<std::string> seen; // their files, by their canonical names
    std::vector<Inheriting> inheriting;
    const bool filesRead =
        ForEachInput(command, inputs, [&](const std::string& file, const std::string& bytes) {
            const std::string stem = file == "-" ? std::string() : std::string(FileStem(file));
            const auto fileNote = [&](const std::string& text) { note(file, text); };
            std::string nothingRead;
            if (FormatOf(command, arguments, file) == ImportFormat::Fcmat) {
                MaterialCard card = ReadMaterialCard(bytes, stem, arguments.encoding, fileNote);
                // A file given twice is imported twice, but is one card to find a parent among.
                const bool first = file == "-" || seen.insert(CanonicalName(file)).second;
                if (!card.material) {
                    nothingRead = card.failure;
                    cards.AddUnreadable(file, card.failure, UuidsIn(bytes));
                } else if (card.yaml) {
                    InheritingCard inheritingCard{file, card.material->name, card.uuid, card.parent,
                                                  card.material->properties};
                    if (first) {
                        cards.Add(inheritingCard);
                    }
                    if (card.parent) {
                        inheriting.push_back({stem, std::move(*card.material), std::move(inheritingCard)});
                    } else {
                        take(file, stem, *card.material);
                    }
                } else {
                    take(file, stem, *card.material);
                }
            } else {
                nothingRead = ReadTableCsv(
                    bytes, arguments.separator, arguments.encoding,
                    [&](ImportedMaterial&& material) { take(file, stem, material); }, fileNote);
            }
            if (!nothingRead.empty()) {
                PrintDiagnostic(command + ": " + file + ": " + nothingRead + ": no material");
                allRead = false;
            }
        });
    if (!inheriting.empty()) {
        AddLibraries(cards, command, arguments, seen);
    }
    for (Inheriting& card : inheriting) {
        Inherited inherited = Inherit(card.card, cards);
        for (const std::string& text : inherited.notes) {
            note(card.card.file, text);
        }
        card.material.properties = std::move(inherited.properties);
        take(card.card.file, card.stem, card.material);
    }
    if (!output) {
        if (materials > 1) {
            throw ToolError(command + ": " + Counted(materials, "material") +
                            ", and only one goes to standard output; give --output-dir DIR");
        }
        PrintOut(firstDocument);
    }
    const bool allWritten = !output || output->Finish(materials, notes);
    if (!filesRead || !allRead || !allWritten) {
        return kExitFailure;
    }
    return notes == 0 ? kExitOk : kExitFindings;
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
     "unless --from gives it, which standard input (no FILE, or \"-\") needs. A card is of FreeCAD 1.x "
     "(YAML) when its first line that is neither blank nor a # comment is --- or Key:, else of the old "
     "form; a YAML card gets what it does not set from its parent, found by UUID among the cards given, "
     "then in the --library folders. Units are kept as the "
     "source writes them: check judges them. Notes on what was read otherwise than written, passed over "
     "or not understood go to stderr, one line each.",
     kNotes},
    RunWith<ImportArguments, Import>,
};

} // namespace QEL::Tool
