// Fields as RFC 4180 quotes them, rows ending where a line ends (LineEndAt; a line break inside quotes
// belongs to the field, CRs and all). Values are read exactly: the table prints the shortest digits that read
// back to the stored double.
#include "formats/table_csv_reader.h"

#include "formats/material_table.h"
#include "material/quantities.h"
#include "numbers/decimal_numbers.h"
#include "text/cut_list.h"
#include "text/escaping.h"
#include "text/line_ends.h"
#include "text/trimming.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace QEL::Tool {
namespace {

using Record = std::vector<std::string>;

// Cuts the text into records in one pass: m_at only moves forward, and each call starts where the
// last one stopped. It holds a view of the text and a reference to the note sink, so both must
// outlive it.
class RecordReader {
  public:
    RecordReader(std::string_view text, char separator, const NoteSink& note)
        : m_text(text), m_separator(separator), m_note(note) {}

    bool AtEnd() const { return m_at >= m_text.size(); }

    // Passes over an empty line, as a spreadsheet may leave at the end; false when the next record has bytes.
    bool SkipBlankLine() {
        // A length of zero means that no line end stands here, and then nothing is passed over.
        const std::size_t length = LineEndAt(m_text, m_at);
        m_at += length;
        return length != 0;
    }

    // Begins with one empty field, as a record without separators still has one; each separator
    // opens another, so "a,b," gives three fields, the last one empty. The row number serves only
    // the note about an open quote.
    Record Next(std::size_t row) {
        Record record(1);
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            // A quote opens a quoted field only where the field is still empty; in 5" pipe it is
            // an ordinary character and is kept.
            if (c == '"' && record.back().empty() && !m_quotedField) {
                ReadQuoted(record.back(), row);
                continue;
            }
            // Line breaks inside quotes never get here, as ReadQuoted has consumed them. The line
            // end itself is passed over, so that the next record starts on its first byte.
            if (const std::size_t end = LineEndAt(m_text, m_at)) {
                m_at += end;
                break;
            }
            ++m_at;
            if (c == m_separator) {
                record.emplace_back();
                m_quotedField = false;
            } else {
                record.back() += c;
            }
        }
        m_quotedField = false;
        return record;
    }

  private:
    // Starts on the opening quote and leaves m_at just behind the closing one, copying whole
    // stretches between quotes instead of single characters.
    void ReadQuoted(std::string& field, std::size_t row) {
        m_quotedField = true;
        ++m_at;
        for (;;) {
            const std::size_t quote = m_text.find('"', m_at);
            // The rest of the text, line breaks and separators included, becomes this field; with
            // m_at at the end, this is the last record.
            if (quote == std::string_view::npos) {
                field.append(m_text.substr(m_at));
                m_at = m_text.size();
                m_note("row " + std::to_string(row) + ": a quote is not closed; read to the end");
                return;
            }
            field.append(m_text.substr(m_at, quote - m_at));
            m_at = quote + 1;
            // A doubled quote stands for one and the field goes on: "a""b" is read as a"b.
            if (m_at < m_text.size() && m_text[m_at] == '"') {
                field += '"';
                ++m_at;
                continue;
            }
            return;
        }
    }

    std::string_view m_text;
    char m_separator;
    const NoteSink& m_note;
    std::size_t m_at = 0;
    bool m_quotedField = false; // what follows a closing quote, up to the separator, is kept as written
};

enum class ColumnRole { PassedOver, Name, Value, Unit };

// The default is a column passed over, so ReadHeader need only fill in those it recognises; type
// means something for values and units alone.
struct Column {
    ColumnRole role = ColumnRole::PassedOver;
    int type = 0;
};

// The file a row came from is the table's own: a material holds no file.
ColumnRole RoleOf(TableColumnRole role) {
    switch (role) {
    case TableColumnRole::File:
        break;
    case TableColumnRole::Name:
        return ColumnRole::Name;
    case TableColumnRole::Value:
        return ColumnRole::Value;
    case TableColumnRole::Unit:
        return ColumnRole::Unit;
    }
    return ColumnRole::PassedOver;
}

// Each title the table writes, with what its column holds.
const std::unordered_map<std::string, Column>& KnownTitles() {
    // Taken from TableColumns(), so the titles read are those written. A title must match exactly,
    // case and spaces included.
    static const std::unordered_map<std::string, Column> titles = [] {
        std::unordered_map<std::string, Column> known;
        for (const TableColumn& column : TableColumns()) {
            known[column.title] = {RoleOf(column.role), column.type};
        }
        return known;
    }();
    return titles;
}

// A spreadsheet's export may hold tens of thousands of columns, so each title is found by one lookup, and
// those passed over are named in one note each way, cut short.
std::vector<Column> ReadHeader(const Record& header, const NoteSink& note) {
    std::vector<Column> columns(header.size());
    // Holds views of the header's strings, which stay unchanged while this runs.
    std::unordered_set<std::string_view> seen;
    seen.reserve(header.size());
    CutList unknown;
    CutList repeated;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& title = header[i];
        // Asked before the title is looked up, so the first column of a title counts, and an
        // unknown title that comes twice is listed once as unknown and once as repeated. Columns
        // are numbered from 1 in the notes.
        if (!seen.insert(title).second) {
            repeated.Add(std::to_string(i + 1) + " " + QuotedInNote(title));
            continue;
        }
        const auto known = KnownTitles().find(title);
        if (known == KnownTitles().end()) {
            unknown.Add(std::to_string(i + 1) + " " + QuotedInNote(title));
            continue;
        }
        columns[i] = known->second;
    }
    if (!unknown.Empty()) {
        note("columns that are not the table's, passed over: " + unknown.Text());
    }
    if (!repeated.Empty()) {
        note("columns that repeat an earlier one, passed over: " + repeated.Text());
    }
    return columns;
}

// Values and units are first gathered by type and paired only at the end, so a unit's column may
// stand before its value's or anywhere else in the row.
ImportedMaterial ReadRow(const Record& record, const std::vector<Column>& columns, std::size_t row,
                         char separator) {
    ImportedMaterial material;
    const std::string prefix = "row " + std::to_string(row) + ": ";
    std::array<std::optional<double>, kKnownTypeCount> values;
    std::array<std::string, kKnownTypeCount> units;
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Noted once with the count: five cells under three columns give "2 cells". A row shorter
        // than the header needs no note; its missing cells act like empty ones.
        if (i >= columns.size()) {
            material.notes.push_back(prefix + std::to_string(record.size() - columns.size()) +
                                     " cells beyond the header's columns; passed over");
            break;
        }
        const Column& column = columns[i];
        const std::string& cell = record[i];
        const auto slot = static_cast<std::size_t>(column.type);
        switch (column.role) {
        case ColumnRole::PassedOver:
            break;
        case ColumnRole::Name:
            // The name and the units are taken as they stand, spaces included; only values are
            // trimmed.
            material.name = cell;
            break;
        case ColumnRole::Unit:
            units[slot] = cell;
            break;
        case ColumnRole::Value: {
            const std::string_view text = TrimSpaces(cell);
            // An empty cell is how the table shows a property that is not there, so it gives
            // neither a property nor a note.
            if (text.empty()) {
                break;
            }
            const std::optional<LeadingNumber> number = ReadLeadingNumber(text, separator == ';');
            // The number must fill the whole cell: "7850 kg" has a number of 4 characters in a
            // text of 7, so it is noted and gives no property.
            if (!number || number->length != text.size()) {
                material.notes.push_back(prefix + std::string(KnownQuantity(column.type)->name) + " " +
                                         QuotedInNote(cell) + " is not a number: no property");
                break;
            }
            const std::string quoted =
                std::string(KnownQuantity(column.type)->name) + " " + QuotedInNote(cell) + " ";
            // Too large a number is dropped with its note, whereas one too small is noted and its
            // value still kept.
            if (number->range == NumberRange::Overflow) {
                material.notes.push_back(prefix + quoted + std::string(kBeyondADouble));
                break;
            }
            if (number->range == NumberRange::Underflow) {
                material.notes.push_back(prefix + quoted + std::string(kBelowADouble));
            }
            values[slot] = number->value;
            break;
        }
        }
    }
    // The properties come out in the order of their types, whatever the order of the columns. A
    // unit whose value is empty or was dropped goes with it.
    for (int type = 0; type < kKnownTypeCount; ++type) {
        const auto slot = static_cast<std::size_t>(type);
        if (values[slot]) {
            material.properties.push_back({type, *values[slot], units[slot]});
        }
    }
    return material;
}

} // namespace

// Hands each material to row as soon as it is read, so a long table need not be held as materials.
// The result is empty when at least one row was handed on, else the reason why none was.
std::string ReadTableCsv(std::string_view bytes, char separator, TextEncoding encoding,
                         const std::function<void(ImportedMaterial&& material)>& row, const NoteSink& note) {
    // The reader only views this string, so it must live until the last record is read.
    const std::string text = DecodeText(bytes, encoding, note);
    RecordReader reader(text, separator, note);
    if (reader.AtEnd()) {
        return "no header row";
    }
    const std::vector<Column> columns = ReadHeader(reader.Next(1), note);
    bool anyRow = false;
    // The header is row 1, and blank lines and rows of empty cells are counted too: after a header
    // and one blank line the first material is row 3. A row with line breaks inside quotes counts
    // once.
    for (std::size_t number = 2; !reader.AtEnd(); ++number) {
        if (reader.SkipBlankLine()) {
            continue;
        }
        const Record record = reader.Next(number);
        // A row of empty cells is what a spreadsheet leaves below its last row: a blank line, not a material.
        if (std::all_of(record.begin(), record.end(), [](const std::string& cell) { return cell.empty(); })) {
            continue;
        }
        row(ReadRow(record, columns, number, separator));
        // A row counts even if none of its values could be read: the material goes out with its
        // notes.
        anyRow = true;
    }
    return anyRow ? std::string() : "a header and no row";
}

// Gathers what the streaming form hands on, materials and notes each in the order they come, for
// bytes read as UTF-8.
TableCsv ReadTableCsv(std::string_view bytes, char separator) {
    TableCsv table;
    table.nothingRead = ReadTableCsv(
        bytes, separator, TextEncoding::Utf8,
        [&](ImportedMaterial&& material) { table.materials.push_back(std::move(material)); },
        [&](const std::string& note) { table.notes.push_back(note); });
    return table;
}

} // namespace QEL::Tool
