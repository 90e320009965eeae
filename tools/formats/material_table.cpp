// Types outside 0 to 7 have no column; check mentions them.
#include "formats/material_table.h"

#include "material/material.h"
#include "numbers/number_format.h"
#include "text/columns.h"
#include "text/escaping.h"

#include <cstddef>

namespace QEL::Tool {
namespace {

std::vector<std::string> HeaderCells() {
    std::vector<std::string> header;
    for (const TableColumn& column : TableColumns()) {
        header.push_back(column.title);
    }
    return header;
}

// Goes by the same column list as HeaderCells, so each cell stands under its title whatever the
// order of the list.
std::vector<std::string> RowCells(const TableRow& row) {
    std::vector<std::string> cells;
    for (const TableColumn& column : TableColumns()) {
        // File and name columns have type 0, so this is then the cell of type 0, which their cases
        // do not use.
        const TableCell& cell = row.cells[static_cast<std::size_t>(column.type)];
        switch (column.role) {
        case TableColumnRole::File:
            cells.push_back(row.file);
            break;
        case TableColumnRole::Name:
            cells.push_back(row.name);
            break;
        case TableColumnRole::Value:
            cells.push_back(cell.value);
            break;
        case TableColumnRole::Unit:
            cells.push_back(cell.unit);
            break;
        }
    }
    return cells;
}

} // namespace

// Built on the first call and kept, so the reference stays valid. The CSV reader recognises
// columns by these very titles: a changed title is no longer found in tables written before.
const std::vector<TableColumn>& TableColumns() {
    static const std::vector<TableColumn> kColumns = [] {
        std::vector<TableColumn> columns = {{TableColumnRole::File, 0, "file"},
                                            {TableColumnRole::Name, 0, "name"}};
        // Two columns per type after the first two: 2 + 2 * 8 = 18 for types 0 to 7.
        for (int type = 0; type < kKnownTypeCount; ++type) {
            const std::string quantity(KnownQuantity(type)->name);
            columns.push_back({TableColumnRole::Value, type, quantity});
            columns.push_back({TableColumnRole::Unit, type, quantity + " unit"});
        }
        return columns;
    }();
    return kColumns;
}

TableRow ReadTableRow(std::string file, const std::string& bytes, const SiValues* si) {
    Material material = MaterialOf(bytes);
    TableRow row;
    row.file = std::move(file);
    row.name = std::move(material.name);
    for (const KnownProperty& property : material.properties) {
        TableCell& cell = row.cells[static_cast<std::size_t>(property.type)];
        if (si == nullptr) {
            // The shortest digits that give the same double again, beside the document's own unit,
            // so that the CSV form loses nothing.
            cell.value = FormatShortest(property.value);
            cell.unit = property.unit;
            continue;
        }
        const SiReading reading = si->Read(property.type, property.value, property.unit);
        if (reading.fit == UnitFit::Fits) {
            cell.value = FormatConverted(reading.siValue);
            cell.unit = std::string(KnownQuantity(property.type)->siUnit);
        } else {
            // The value cell stays empty, so a reader of the table cannot take an unconverted
            // number for one in SI units.
            cell.unit = std::string(FitWord(reading.fit));
        }
    }
    return row;
}

std::string FormatTable(const std::vector<TableRow>& rows, TableFormat format) {
    CellRows lines;
    lines.reserve(rows.size() + 1);
    lines.push_back(HeaderCells());
    for (const TableRow& row : rows) {
        lines.push_back(RowCells(row));
        // Escaped before AlignedColumns, so that the widths are those of the text as printed. CSV
        // cells keep their bytes, and quoting is left to CsvText.
        if (format == TableFormat::Text) {
            for (std::string& cell : lines.back()) {
                cell = EscapedText(cell);
            }
        }
    }
    return format == TableFormat::Csv ? CsvText(lines) : AlignedColumns(lines);
}

} // namespace QEL::Tool
