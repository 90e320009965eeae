// Fuzz target for the reader of the table's CSV: any bytes (the first one choosing ',' or ';' and the
// encoding) give rows and notes of one line each, and each row's document goes through the table and back
// unchanged: its row as table --csv writes it reads back to the same document.
#include "formats/material_table.h"
#include "formats/table_csv_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = data[0] % 2 == 0 ? ',' : ';';
    const auto encoding = static_cast<QEL::Tool::TextEncoding>(data[0] / 2 % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto oneLine = [](const std::string& note) {
        if (note.find_first_of("\r\n") != std::string::npos) {
            std::abort();
        }
    };
    QEL::Tool::ReadTableCsv(
        text, separator, encoding,
        [&](QEL::Tool::ImportedMaterial&& material) {
            for (const std::string& note : material.notes) {
                oneLine(note);
            }
            const std::string document = QEL::Tool::DocumentOf(material);
            const std::string csv = QEL::Tool::FormatTable(
                {QEL::Tool::ReadTableRow("f.json", document, nullptr)}, QEL::Tool::TableFormat::Csv);
            const QEL::Tool::TableCsv back = QEL::Tool::ReadTableCsv(csv, ',');
            if (back.materials.size() != 1 || !back.notes.empty() ||
                QEL::Tool::DocumentOf(back.materials.front()) != document) {
                std::abort();
            }
        },
        oneLine);
    return 0;
}
