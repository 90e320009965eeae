// chart: reads each file through the module's public class, converts its two properties to SI units and hands
// them to the chart's drawing. Every document it cannot draw gets one line on stderr, so that a library's
// chart never drops a material unsaid.
#include "chart/chart_svg.h"
#include "cli/command.h"
#include "cli/command_units.h"
#include "cli/help_texts.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/output_files.h"
#include "material/material.h"
#include "material/quantities.h"
#include "platform/tool_error.h"
#include "text/counted.h"
#include "text/cut_list.h"
#include "text/escaping.h"
#include "units/si_values.h"
#include "units/units_build.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {
namespace {

// What the option setters fill in before ChartCommand runs. x and y start null and are later
// dereferenced without a check, so the code relies on both rows being marked needed in kOptions.
struct ChartArguments : OutputArguments {
    const Quantity* x = nullptr;
    const Quantity* y = nullptr;
    std::vector<GuideExponent> guides;
    bool linear = false;
    std::string title;
};

// Text that parses to no type and a type that has no known quantity both end in the same error,
// which lists the names that would do. The result is never null.
const Quantity* AxisQuantity(std::string_view text) {
    const std::optional<int> type = ParsePropertyType(text);
    const Quantity* quantity = type ? KnownQuantity(*type) : nullptr;
    if (quantity == nullptr) {
        throw ToolError("not a quantity; one of " + QuantityNames(", "));
    }
    return quantity;
}

// The downcast here and in the other setters holds because kChart pairs kOptions with
// RunWith<ChartArguments, ...>. Using these rows for a command with another argument type would
// break it.
void SetX(Arguments& arguments, std::string_view text) {
    static_cast<ChartArguments&>(arguments).x = AxisQuantity(text);
}
void SetY(Arguments& arguments, std::string_view text) {
    static_cast<ChartArguments&>(arguments).y = AxisQuantity(text);
}
// Adds to the list instead of replacing it, so a repeated --guide gives several families of lines,
// in the order given.
void SetGuide(Arguments& arguments, std::string_view text) {
    const GuideExponentParse parse = ParseGuideExponent(text);
    if (!parse.exponent) {
        throw ToolError(parse.problem);
    }
    static_cast<ChartArguments&>(arguments).guides.push_back(*parse.exponent);
}

// On the guide's slope: y^A/x = c gives log y = (1/A) log x + a constant, so A = 1/2 draws lines
// of slope 2 and A = 1/3 lines of slope 3. The bare true that ends that row is its repeats flag.
const Option kOptions[] = {
    {"--x", "QUANTITY", SetX,
     "the quantity along the x axis, by its name in table's columns: " + QuantityNames(" or ") +
         " (or its type, " + KnownTypes() + ")",
     /*repeats=*/false, /*needed=*/true},
    {"--y", "QUANTITY", SetY, "the quantity along the y axis, likewise", /*repeats=*/false, /*needed=*/true},
    {"--guide", "A", SetGuide,
     "lines of equal y^A/x, a decade of it apart (straight, of slope 1/A, on log axes); A is " +
         std::string(kGuideExponentRange) +
         ", a decimal (0.5) or a fraction (1/2). With youngs-modulus over density, A = 1, 1/2, 1/3 are the "
         "indices of a light tie, beam and plate",
     true},
    {"--linear", "", SetFlag<ChartArguments, &ChartArguments::linear>,
     "linear axes, which also show zero and values below it; without it both axes are logarithmic"},
    {"--title", "TEXT", SetText<ChartArguments, &ChartArguments::title>,
     "the chart's title; without it \"<y> against <x>\""},
    OutputOption("the SVG"),
};

// The statuses told here are decided at the end of ChartCommand; a change in one needs the same
// change in the other.
const std::string kNotes =
    "Exit status: 0 when every document was drawn, 1 when any was left out, 2 (and no SVG) when none could\n"
    "be drawn, a file could not be read, or the command line is wrong.\n"
    "\n"
    "Example: qel-material chart --x density --y youngs-modulus --guide 1 --guide 1/2 examples/*.json >\n"
    "         chart.svg\n";

// A document's value of one axis' quantity in SI units, or why it has none.
struct AxisValue {
    // Either si is set and problem is empty, or si is empty and problem says why. ReadPoints
    // counts on this: a document without a point always has a reason to print.
    std::optional<double> si;
    std::string problem;
};

// The first property of the wanted type decides. If its unit does not convert, that is the answer,
// and a later property of the same type is not tried.
AxisValue ValueOf(const std::vector<KnownProperty>& properties, const Quantity& quantity,
                  const SiValues& si) {
    for (const KnownProperty& property : properties) {
        if (property.type != static_cast<int>(quantity.type)) {
            continue;
        }
        const SiReading reading = si.Read(property.type, property.value, property.unit);
        if (reading.fit == UnitFit::Fits) {
            return {reading.siValue, ""};
        }
        return {std::nullopt, std::string(quantity.name) + ": unit " + QuoteText(property.unit) +
                                  " does not convert (" + std::string(FitWord(reading.fit)) + ")"};
    }
    return {std::nullopt, "no " + std::string(quantity.name)};
}

std::string NotPositive(double value, const Quantity& quantity) {
    return std::string(quantity.name) + " " + SiValueText(value, quantity) +
           " is not above zero, which a log axis cannot show";
}

// Builds one line out of several reasons: "no density" and then "no youngs-modulus" give "no
// density; no youngs-modulus". An empty reason adds nothing, so callers can pass an AxisValue's
// problem without testing it.
void Join(std::string& reasons, const std::string& reason) {
    if (!reason.empty()) {
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
}

// The chart as the options set it, without its points yet.
ChartInput ChartSettings(const ChartArguments& options) {
    ChartInput input;
    input.x = options.x;
    input.y = options.y;
    input.scale = options.linear ? AxisScale::Linear : AxisScale::Log;
    input.title = options.title;
    input.guides = options.guides;
    return input;
}

// Each document read, what became of it, and which of them each chart point is.
struct Document {
    std::string file;
    std::string leftOut;   // why it is not drawn: empty when it is
    std::string notPlaced; // its label as listed, when the label found no place
};
struct Documents {
    // In the order read, with the documents that got no point included, so an index here is not a
    // point's index.
    std::vector<Document> read;
    // For each chart point, the index of its document in read. With three documents of which the
    // second has no density, read has three entries and ofPoint is {0, 2}; a remark about point 1
    // then belongs to read[2].
    std::vector<std::size_t> ofPoint;
    bool allRead = false;
};

// Reads every file, and adds a point to the chart for each document that has both values in SI units.
Documents ReadPoints(const std::string& command, const std::vector<std::string>& files, const SiValues& si,
                     ChartInput& input) {
    Documents documents;
    documents.allRead = ForEachInput(command, InputFiles(files, kDocumentExtensions),
                                     [&](const std::string& file, const std::string& bytes) {
                                         Material material = MaterialOf(bytes);
                                         const AxisValue x = ValueOf(material.properties, *input.x, si);
                                         const AxisValue y = ValueOf(material.properties, *input.y, si);
                                         Document document{file, "", ""};
                                         // Both axes are asked before anything is decided, so a
                                         // document that lacks both values says so in one line.
                                         Join(document.leftOut, x.problem);
                                         Join(document.leftOut, y.problem);
                                         if (x.si && y.si) {
                                             input.points.push_back({std::move(material.name), *x.si, *y.si});
                                             // read.size() is the index this document is about to
                                             // get, so this must come before the push_back into
                                             // read below. It must also stay paired with the push
                                             // into input.points.
                                             documents.ofPoint.push_back(documents.read.size());
                                         }
                                         documents.read.push_back(std::move(document));
                                     });
    return documents;
}

// Gives each document what the chart left out of it; returns the lines about guides, which belong to none.
std::vector<std::string> AttributeLeftOut(const Chart& chart, const ChartInput& input, Documents& documents) {
    std::vector<std::string> guideLines;
    for (const LeftOut& left : chart.leftOut) {
        // Tested first because kGuideLabel marks an entry that is no point and must not be used as
        // an index into input.points.
        if (left.point == kGuideLabel) {
            guideLines.push_back(left.reason == LeftOutReason::LabelNotPlaced
                                     ? "guide label " + QuoteText(left.label) + " not placed"
                                     : "guide " + left.label +
                                           " not drawn: " + std::string(LeftOutWords(left.reason)));
            continue;
        }
        const ChartPoint& point = input.points[left.point];
        Document& document = documents.read[documents.ofPoint[left.point]];
        if (left.reason == LeftOutReason::LabelNotPlaced) {
            // Kept apart from leftOut, since the marker is still drawn: a missing label does not
            // count as a document left out and leaves the exit status alone.
            document.notPlaced = QuoteText(point.name) + " (" + document.file + ")";
        } else if (left.reason == LeftOutReason::NotPositive) {
            // The reason does not tell which axis is at fault, so both are tested. A point at x =
            // 0 and y = -2 gets both reasons.
            if (point.x <= 0) {
                Join(document.leftOut, NotPositive(point.x, *input.x));
            }
            if (point.y <= 0) {
                Join(document.leftOut, NotPositive(point.y, *input.y));
            }
        } else {
            Join(document.leftOut, std::string(LeftOutWords(left.reason)));
        }
    }
    return guideLines;
}

// A line on stderr for each document left out, one for the labels not placed and one for each guide line;
// true when a document was left out.
bool ReportLeftOut(const std::string& command, const Documents& documents,
                   const std::vector<std::string>& guideLines) {
    bool anyLeftOut = false;
    // A crowded library leaves thousands of labels without a place: one line names the first of them.
    CutList notPlaced;
    for (const Document& document : documents.read) {
        // A document left out gets its own line and is not counted among the labels, even if
        // notPlaced is set too.
        if (!document.leftOut.empty()) {
            PrintDiagnostic(command + ": " + document.file + ": left out: " + document.leftOut);
            anyLeftOut = true;
        } else if (!document.notPlaced.empty()) {
            notPlaced.Add(document.notPlaced);
        }
    }
    if (!notPlaced.Empty()) {
        PrintDiagnostic(command + ": " + Counted(notPlaced.Count(), "label") +
                        " not placed: " + notPlaced.Text());
    }
    // Guide lines are reported but do not set anyLeftOut, so a guide that is not drawn does not
    // change the exit status.
    for (const std::string& line : guideLines) {
        PrintDiagnostic(command + ": " + line);
    }
    return anyLeftOut;
}

// Settings come first because ReadPoints needs the axes in input, then adds the points that
// DrawChart places. Reasons gather in documents at two stages: while reading, for values missing
// or not converted, and after drawing, for what the chart refused.
int ChartCommand(const std::string& command, ChartArguments options) {
    const CommandUnits units(UnitsNeed::Required, command);
    ChartInput input = ChartSettings(options);
    Documents documents = ReadPoints(command, options.files, *units.Si(), input);
    const Chart chart = DrawChart(input);
    // AttributeLeftOut changes documents while ReportLeftOut takes it by reference. Arguments are
    // evaluated before the call begins, so the report sees the reasons just added.
    const bool anyLeftOut = ReportLeftOut(command, documents, AttributeLeftOut(chart, input, documents));
    // Comes after the report, so the reason for each document is on stderr even when no chart
    // results. One unreadable file is enough to withhold the SVG, even if the other documents were
    // drawn.
    if (!documents.allRead || chart.svg.empty()) {
        throw ToolError(command + ": " +
                        (documents.allRead ? "no document could be drawn" : "a file could not be read") +
                        "; no SVG written");
    }
    // The outcome can be ignored: a failed write throws, and a file left unchanged already holds
    // this chart.
    WriteOutput(command, options, chart.svg);
    return anyLeftOut ? kExitFindings : kExitOk;
}

} // namespace

// Without extern, a const at namespace scope would be visible in this file alone, unless an
// earlier declaration had made it external.
extern const Command kChart = {
    "chart",
    "charts",
    "an SVG chart of one property against another, each document a labelled marker, with guide lines of "
    "equal performance; exit status 1 if any document is left out",
    "left a document out",
    {kFiles, kOptions,
     kBuiltWithUnits
         ? "Draws a materials chart as a standalone SVG image: each document a marker at its two "
           "properties in SI units, labelled with its name, on logarithmic axes from decade to decade "
           "whose ticks carry SI prefixes (1 GPa, 10 GPa). --x and --y are needed. A document without "
           "both properties, with a unit that does not convert or with a value of zero or below on a log "
           "axis is left out, with one line on stderr; the labels that find no free place are left out and "
           "named there on one line, their markers drawn. Units are read with the UDUNITS-2 database."
         : "Refused: this qel-material was built without UDUNITS-2, so it converts no units, and a chart "
           "needs its values in SI units.",
     kNotes},
    RunWith<ChartArguments, ChartCommand>,
};

} // namespace QEL::Tool
