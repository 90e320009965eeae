// Cost of the module's document conversions: writing a material to its carrier, reading it back, and its
// change-key contribution, for the Steel example and for a material with all eight properties. Each case also
// reports allocations per operation: blocks through the JSON hooks, calls of the global operator new (host
// strings, the property map), and for RapidJSON the blocks of its allocator. When nlohmann::json or RapidJSON
// is built in, the same document is written and read with them, into the same shapes, so that ratios come
// from one run.
#include "allocation_counters.h"
#include "global_locale_fixture.h"

#include <material_extension_data/physical_material_extension_data2.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#if defined(QEL_BENCH_WITH_NLOHMANN)
#include <nlohmann/json.hpp>
#endif
#if defined(QEL_BENCH_WITH_RAPIDJSON)
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#endif

namespace {

using QEL::Bench::AllocationCounts;
using QEL::Bench::CountJsonAllocations;
using QEL::Bench::CurrentAllocationCounts;
using QEL::Bench::CUtf8GlobalLocale;
using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
using QEL::MaterialExtensionData::PhysicalMaterialProperty;

// ---- The materials ----

// A material as plain data, the shape the peers write from and read into.
struct MaterialData {
    // The map walks its keys in ascending order, so a writer that loops over it puts the pairs in
    // the array by type number, whatever order the initializer used. The expected Steel text in
    // WriteOurs depends on this: 0 comes before 3.
    std::u16string name;
    std::map<int, std::pair<double, std::u16string>> properties;
};

// The peer cases build their documents from this same data. ReadOurs looks for the 45.0 under key
// 3, here and in kAllEight, so changing that value means changing its check too.
const MaterialData kSteel{u"Steel", {{0, {7850.0, u"kg/m^3"}}, {3, {45.0, u"W/(m K)"}}}};

// The values cover both ways of writing a number: 7850, 460, 45 and 3.55e8 are whole and fit in 32
// bits, while 2.1e11 and 8.1e10 are whole but too large, and 0.3 and 1.2e-5 are fractions.
const MaterialData kAllEight{u"Structural steel S355",
                             {{0, {7850.0, u"kg/m^3"}},
                              {1, {2.1e11, u"N/m^2"}},
                              {2, {460.0, u"J/(kg K)"}},
                              {3, {45.0, u"W/(m K)"}},
                              {4, {0.3, u""}},
                              {5, {8.1e10, u"N/m^2"}},
                              {6, {1.2e-5, u"/K"}},
                              {7, {3.55e8, u"N/m^2"}}}};

// The map key is cast straight to the property enum, so the keys in MaterialData must be that
// enum's numbers. Names and units are handed over as bare pointers, which means their length comes
// from the terminating null character.
PhysicalMaterialExtensionData2 MakeObject(const MaterialData& data) {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(QEL::UTF16String(data.name.c_str()));
    for (const auto& [type, property] : data.properties) {
        PhysicalMaterialProperty record;
        record.physicalMaterialValue = property.first;
        record.physicalMaterialUnit = QEL::UTF16String(property.second.c_str());
        object.SetMaterialProperty(
            static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(type), record);
    }
    return object;
}

// The document text as the module writes it: what every reader below is given.
std::string DocumentText(const MaterialData& data) {
    // The whole chain works on temporaries. The returned std::string is built before they are
    // destroyed at the end of the statement, so the caller holds a copy of its own.
    return MakeObject(data).AsExtensionDataContent().Data().Value();
}

// ---- Allocation counters ----

// Runs operation once to settle one-time costs, then once more counting what it allocates, and reports that
// as the per-operation counters. Operations are deterministic, so one counted run is exact.
template <class Operation> void ReportAllocations(benchmark::State& state, Operation&& operation) {
    // This uncounted run takes place before the counting hooks are installed, so anything
    // allocated once and then kept, such as a function-local static, does not show up in the
    // figures.
    operation();
    AllocationCounts before;
    AllocationCounts after;
    {
        // The snapshots are taken inside the lifetime of the hooks and directly around the
        // operation, so installing and removing the hooks falls outside the difference. Leaving
        // the block puts the default hooks back before anything else runs.
        const CountJsonAllocations counting;
        before = CurrentAllocationCounts();
        operation();
        after = CurrentAllocationCounts();
    }
    // The differences are stored after the second snapshot because adding an entry to the counters
    // map allocates through operator new itself. The counters are process-wide totals, so the
    // difference between snapshots is what matters, not either value alone.
    state.counters["json_allocs"] = static_cast<double>(after.jsonBlocks - before.jsonBlocks);
    state.counters["new_calls"] = static_cast<double>(after.newCalls - before.newCalls);
    state.counters["malloc_calls"] = static_cast<double>(after.mallocBlocks - before.mallocBlocks);
}

// ---- This module ----

void WriteOurs(benchmark::State& state, const MaterialData* data) {
    // The object is built once, outside the timed loop, so the loop measures the conversion to a
    // carrier and the release of that carrier, not the filling of the material.
    PhysicalMaterialExtensionData2 object = MakeObject(*data);
    // Comparing addresses picks out the Steel case, the one with a literal to compare against. The
    // array in that literal alternates type number and record: 0, its record, 3, its record.
    // 7850.0 must appear as 7850, with no decimal point.
    if (data == &kSteel &&
        std::string(object.AsExtensionDataContent().Data().Value()) !=
            R"json({"m_name":"Steel","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,)json"
            R"json("physicalMaterialUnit":"kg/m^3"},3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/(m K)"}]})json") {
        state.SkipWithError("the writer does not write the expected Steel document");
        return;
    }
    for (auto _ : state) {
        QEL::ExtensionDataContent content = object.AsExtensionDataContent();
        benchmark::DoNotOptimize(content);
    }
    // This runs after the timed loop has ended, so the two extra conversions add nothing to the
    // reported time. The same order is used in the other cases.
    ReportAllocations(state, [&] { benchmark::DoNotOptimize(object.AsExtensionDataContent()); });
}

void ReadOurs(benchmark::State& state, const MaterialData* data) {
    // The carrier is filled before the loop and reused, so making the text is not part of the
    // reading time.
    QEL::ExtensionDataContent content;
    content.SetData(QEL::UTF8String(DocumentText(*data).c_str()));
    PhysicalMaterialProperty probe;
    // Both materials hold 45.0 under key 3, so one probe serves both. It requires the property to
    // be reported as specified and its value to come back exactly; otherwise the case is skipped
    // instead of timing a reader that dropped the data.
    if (PhysicalMaterialExtensionData2(content).MaterialProperty(
            PhysicalMaterialExtensionData2::ThermalConductivity, probe) != QEL::ValueSpecified ||
        probe.physicalMaterialValue != 45.0) {
        state.SkipWithError("the reader does not read back the written document");
        return;
    }
    for (auto _ : state) {
        // The object lives for one pass of the loop, so its destruction is timed together with the
        // reading.
        PhysicalMaterialExtensionData2 object(content);
        benchmark::DoNotOptimize(object);
    }
    ReportAllocations(state, [&] {
        PhysicalMaterialExtensionData2 object(content);
        benchmark::DoNotOptimize(object);
    });
}

void ChangeKeyOurs(benchmark::State& state, const MaterialData* data) {
    const PhysicalMaterialExtensionData2 object = MakeObject(*data);
    for (auto _ : state) {
        // A fresh key is made on each pass, so the text cannot pile up from one pass to the next,
        // and each pass pays for the key's own storage.
        QEL::UTF8String key;
        object.ChangeKey(key, QEL::SnapshotVersionCurrent);
        benchmark::DoNotOptimize(key);
    }
    ReportAllocations(state, [&] {
        QEL::UTF8String key;
        object.ChangeKey(key, QEL::SnapshotVersionCurrent);
        benchmark::DoNotOptimize(key);
    });
}

// The capture passes the address of the constant itself, which the check against &kSteel in the
// writers relies on. A copy of the Steel data would run without the comparison of the text.
BENCHMARK_CAPTURE(WriteOurs, steel, &kSteel);
BENCHMARK_CAPTURE(WriteOurs, all_eight, &kAllEight);
BENCHMARK_CAPTURE(ReadOurs, steel, &kSteel);
BENCHMARK_CAPTURE(ReadOurs, all_eight, &kAllEight);
BENCHMARK_CAPTURE(ChangeKeyOurs, steel, &kSteel);
BENCHMARK_CAPTURE(ChangeKeyOurs, all_eight, &kAllEight);

// The fixture switches the locale before this body starts, so the checks and the allocation counts
// also run under it. If the locale is missing, the case is already marked as skipped and the timed
// loop makes no passes.
BENCHMARK_DEFINE_F(CUtf8GlobalLocale, WriteOursSteel)(benchmark::State& state) { WriteOurs(state, &kSteel); }
// Defining a fixture case does not register it. Without this line the body would compile but never
// run.
BENCHMARK_REGISTER_F(CUtf8GlobalLocale, WriteOursSteel);
BENCHMARK_DEFINE_F(CUtf8GlobalLocale, WriteOursAllEight)(benchmark::State& state) {
    WriteOurs(state, &kAllEight);
}
BENCHMARK_REGISTER_F(CUtf8GlobalLocale, WriteOursAllEight);
BENCHMARK_DEFINE_F(CUtf8GlobalLocale, ReadOursSteel)(benchmark::State& state) { ReadOurs(state, &kSteel); }
BENCHMARK_REGISTER_F(CUtf8GlobalLocale, ReadOursSteel);
BENCHMARK_DEFINE_F(CUtf8GlobalLocale, ReadOursAllEight)(benchmark::State& state) {
    ReadOurs(state, &kAllEight);
}
BENCHMARK_REGISTER_F(CUtf8GlobalLocale, ReadOursAllEight);

// ---- Peers ----

#if defined(QEL_BENCH_WITH_NLOHMANN) || defined(QEL_BENCH_WITH_RAPIDJSON)
// The peers convert names and units themselves, as the module has the host convert them.
std::string ToUtf8(const std::u16string& text) {
    std::string out;
    // One byte per unit is exact for ASCII text such as kg/m^3; other text makes the string grow,
    // which then shows up in new_calls.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high surrogate followed by a low one is joined into one code point, and ++i consumes
        // the second half. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The test on i
        // + 1 comes first, so a high surrogate at the end of the text does not look past it.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // A surrogate that has no partner reaches the branch below and becomes U+FFFD, since
            // UTF-8 has no valid form for it.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        // The lead byte carries the length and the top bits, and each following byte carries six
        // more. U+00B3 becomes C2 B3, U+20AC becomes E2 82 AC, and U+1F600 becomes F0 9F 98 80.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Decodes well-formed UTF-8; anything else becomes U+FFFD, one per offending byte.
std::u16string ToUtf16(const char* text, std::size_t length) {
    std::u16string out;
    // This is enough for any input: sequences of one to three bytes give one unit, four bytes give
    // two, and an offending byte gives one.
    out.reserve(length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < length;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // Extra is the number of bytes that must follow the lead. Stray continuation bytes (80 to
        // BF) and the leads C0 and C1, which could only start overlong forms, get -1 and are
        // rejected below.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        char32_t code = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : lead & 0x1F;
        // The order of the tests matters: extra > 0 must come before the sum with i, and the
        // length test keeps the loop below from reading past the end. For the two bytes E2 82,
        // extra is 2 and 0 + 2 < 2 fails, so the cut-off sequence is rejected.
        bool valid = extra > 0 && i + extra < length && lead < 0xF5;
        for (int k = 1; valid && k <= extra; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // The smallest code point that needs this many bytes. E0 80 80 decodes to 0, below 0x800,
        // and is refused as overlong. The same test turns away encoded surrogates such as ED A0 80
        // and values beyond U+10FFFF such as F4 90 80 80.
        const char32_t minimum = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : 0x80;
        if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            out += u'\uFFFD';
            // Advancing by one byte, not by the whole sequence, gives the bytes after a bad lead
            // their own chance to decode. E0 80 80 therefore yields three U+FFFD.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // The reverse of the joining in ToUtf8: 0x1F600 - 0x10000 is 0xF600, whose upper bits
            // give D83D and whose lower ten bits give DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += extra + 1;
    }
    return out;
}

// Whole values are written as integers, as the module's printer does, so that the peers write the same text.
bool IsSmallWholeNumber(double value) {
    // The range test also guards the casts to int in the writers, since converting a double
    // outside that range is undefined. 3.55e8 passes, 2.1e11 is whole but too large, and 0.3 fails
    // the first test. NaN fails because it is not equal to itself, infinities because of the
    // range.
    return std::trunc(value) == value && value >= -2147483648.0 && value <= 2147483647.0;
}
#endif

#if defined(QEL_BENCH_WITH_NLOHMANN)
// ordered_json keeps the members in insertion order, as the document needs; the default type sorts them.
std::string WriteNlohmann(const MaterialData& data) {
    nlohmann::ordered_json properties = nlohmann::ordered_json::array();
    for (const auto& [type, property] : data.properties) {
        // Key and record are pushed as two neighbouring elements of one flat array, not as a
        // nested pair; the readers step through it by two.
        properties.push_back(type);
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        if (IsSmallWholeNumber(property.first)) {
            record["physicalMaterialValue"] = static_cast<std::int32_t>(property.first);
        } else {
            record["physicalMaterialValue"] = property.first;
        }
        record["physicalMaterialUnit"] = ToUtf8(property.second);
        // Moving hands the record's storage to the array; a copy would add allocations to the
        // count that the document does not need.
        properties.push_back(std::move(record));
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["m_name"] = ToUtf8(data.name);
    document["m_physicalMaterialProperties2"] = std::move(properties);
    return document.dump();
}

MaterialData ReadNlohmann(const std::string& text) {
    MaterialData data;
    // With exceptions turned off, a syntax error yields a discarded value. That is not an object,
    // so the next test returns an empty material.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return data;
    }
    if (const auto name = document.find("m_name"); name != document.end() && name->is_string()) {
        const auto& utf8 = name->get_ref<const std::string&>();
        data.name = ToUtf16(utf8.data(), utf8.size());
    }
    const auto properties = document.find("m_physicalMaterialProperties2");
    if (properties == document.end() || !properties->is_array()) {
        return data;
    }
    // Writing the bound as i + 1 < size covers an empty array without unsigned wrap-around and
    // ignores a last key that has no record.
    for (std::size_t i = 0; i + 1 < properties->size(); i += 2) {
        const nlohmann::json& key = (*properties)[i];
        const nlohmann::json& record = (*properties)[i + 1];
        // Going through double accepts 3 and 3.0 alike as type 3. A key that is not a number
        // counts as type 0.
        const int type = key.is_number() ? static_cast<int>(key.get<double>()) : 0;
        std::pair<double, std::u16string> property{0.0, u""};
        if (record.is_object()) {
            if (const auto value = record.find("physicalMaterialValue");
                value != record.end() && value->is_number()) {
                property.first = value->get<double>();
            }
            if (const auto unit = record.find("physicalMaterialUnit");
                unit != record.end() && unit->is_string()) {
                const auto& utf8 = unit->get_ref<const std::string&>();
                property.second = ToUtf16(utf8.data(), utf8.size());
            }
        }
        // A record that is not an object still makes an entry, with value 0 and no unit. When a
        // type occurs twice, the later pair replaces the earlier one.
        data.properties[type] = std::move(property);
    }
    return data;
}

void WriteNlohmann(benchmark::State& state, const MaterialData* data) {
    // The call with one argument picks the overload that returns the text; the one with a state is
    // the benchmark. Only Steel is held to the module's exact text; all_eight is timed without
    // this comparison.
    if (data == &kSteel && WriteNlohmann(*data) != DocumentText(*data)) {
        state.SkipWithError("nlohmann::json writes a different Steel document");
        return;
    }
    for (auto _ : state) {
        std::string text = WriteNlohmann(*data);
        benchmark::DoNotOptimize(text);
    }
    ReportAllocations(state, [&] { benchmark::DoNotOptimize(WriteNlohmann(*data)); });
}

void ReadNlohmann(benchmark::State& state, const MaterialData* data) {
    const std::string text = DocumentText(*data);
    // Compares the number of properties, 2 or 8, not their values. Text that fails to parse gives
    // an empty material and is caught here as well.
    if (ReadNlohmann(text).properties.size() != data->properties.size()) {
        state.SkipWithError("nlohmann::json does not read back the document");
        return;
    }
    for (auto _ : state) {
        MaterialData read = ReadNlohmann(text);
        benchmark::DoNotOptimize(read);
    }
    ReportAllocations(state, [&] { benchmark::DoNotOptimize(ReadNlohmann(text)); });
}

BENCHMARK_CAPTURE(WriteNlohmann, steel, &kSteel);
BENCHMARK_CAPTURE(WriteNlohmann, all_eight, &kAllEight);
BENCHMARK_CAPTURE(ReadNlohmann, steel, &kSteel);
BENCHMARK_CAPTURE(ReadNlohmann, all_eight, &kAllEight);
#endif

#if defined(QEL_BENCH_WITH_RAPIDJSON)
// RapidJSON's base allocator, counting through CountedMalloc.
struct CountingRapidJsonAllocator {
    [[maybe_unused]] static const bool kNeedFree = true; // part of the allocator concept
    void* Malloc(std::size_t size) { return size != 0 ? QEL::Bench::CountedMalloc(size) : nullptr; }
    // The unnamed parameter is the old size, which realloc does not need. Size zero is handled
    // here as a release returning null, so the result does not depend on how the C library treats
    // realloc to zero. A resize counts as one more block in malloc_calls.
    void* Realloc(void* block, std::size_t, std::size_t size) {
        if (size == 0) {
            QEL::Bench::CountedFree(block);
            return nullptr;
        }
        return QEL::Bench::CountedRealloc(block, size);
    }
    static void Free(void* block) { QEL::Bench::CountedFree(block); }
};

using RapidEncoding = rapidjson::UTF8<>;
using RapidDocument =
    rapidjson::GenericDocument<RapidEncoding, rapidjson::MemoryPoolAllocator<CountingRapidJsonAllocator>,
                               CountingRapidJsonAllocator>;
using RapidValue = RapidDocument::ValueType;
using RapidBuffer = rapidjson::GenericStringBuffer<RapidEncoding, CountingRapidJsonAllocator>;
using RapidWriter = rapidjson::Writer<RapidBuffer, RapidEncoding, RapidEncoding, CountingRapidJsonAllocator>;

std::string WriteRapidJson(const MaterialData& data) {
    RapidDocument document;
    // Nodes and copied strings come from this pool, which belongs to the document and takes larger
    // chunks from the counting allocator. So malloc_calls counts chunks and buffers, not single
    // values.
    auto& allocator = document.GetAllocator();
    document.SetObject();
    const std::string name = ToUtf8(data.name);
    document.AddMember("m_name",
                       RapidValue(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                       allocator);
    RapidValue properties(rapidjson::kArrayType);
    for (const auto& [type, property] : data.properties) {
        properties.PushBack(RapidValue(type), allocator);
        RapidValue record(rapidjson::kObjectType);
        if (IsSmallWholeNumber(property.first)) {
            record.AddMember("physicalMaterialValue", RapidValue(static_cast<int>(property.first)),
                             allocator);
        } else {
            record.AddMember("physicalMaterialValue", RapidValue(property.first), allocator);
        }
        const std::string unit = ToUtf8(property.second);
        // The constructor that takes the allocator copies the characters into the pool. That is
        // needed because unit is gone at the end of this pass, while the document is not written
        // until after the loop. The member names are literals and can be referenced without a
        // copy.
        record.AddMember("physicalMaterialUnit",
                         RapidValue(unit.data(), static_cast<rapidjson::SizeType>(unit.size()), allocator),
                         allocator);
        // RapidJSON moves on PushBack and AddMember: record is left null afterwards, and so is
        // properties once it has been added to the document. Neither can be read after that.
        properties.PushBack(record, allocator);
    }
    document.AddMember("m_physicalMaterialProperties2", properties, allocator);
    RapidBuffer buffer;
    RapidWriter writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

MaterialData ReadRapidJson(const std::string& text) {
    MaterialData data;
    RapidDocument document;
    // Parse copies strings into the document and leaves the text as it was, so the same text can
    // be read again on each pass.
    document.Parse(text.c_str());
    if (document.HasParseError() || !document.IsObject()) {
        return data;
    }
    // Const iterators on both sides: comparing mutable ones is ambiguous in C++20 with this library's
    // operators.
    const RapidDocument& root = document;
    if (const auto name = root.FindMember("m_name"); name != root.MemberEnd() && name->value.IsString()) {
        // Passing the length along keeps a null character inside the name from cutting it short.
        data.name = ToUtf16(name->value.GetString(), name->value.GetStringLength());
    }
    const auto properties = root.FindMember("m_physicalMaterialProperties2");
    if (properties == root.MemberEnd() || !properties->value.IsArray()) {
        return data;
    }
    const RapidValue& array = properties->value;
    // Follows the same rules as ReadNlohmann for odd lengths, keys that are not numbers, malformed
    // records and repeated types, so both peers do the same work on the same text.
    for (rapidjson::SizeType i = 0; i + 1 < array.Size(); i += 2) {
        const RapidValue& key = array[i];
        const RapidValue& record = array[i + 1];
        const int type = key.IsNumber() ? static_cast<int>(key.GetDouble()) : 0;
        std::pair<double, std::u16string> property{0.0, u""};
        if (record.IsObject()) {
            if (const auto value = record.FindMember("physicalMaterialValue");
                value != record.MemberEnd() && value->value.IsNumber()) {
                property.first = value->value.GetDouble();
            }
            if (const auto unit = record.FindMember("physicalMaterialUnit");
                unit != record.MemberEnd() && unit->value.IsString()) {
                property.second = ToUtf16(unit->value.GetString(), unit->value.GetStringLength());
            }
        }
        data.properties[type] = std::move(property);
    }
    return data;
}

void WriteRapidJson(benchmark::State& state, const MaterialData* data) {
    // As with nlohmann::json, the text is compared for Steel alone, and the overload is chosen by
    // the arguments.
    if (data == &kSteel && WriteRapidJson(*data) != DocumentText(*data)) {
        state.SkipWithError("RapidJSON writes a different Steel document");
        return;
    }
    for (auto _ : state) {
        std::string text = WriteRapidJson(*data);
        benchmark::DoNotOptimize(text);
    }
    ReportAllocations(state, [&] { benchmark::DoNotOptimize(WriteRapidJson(*data)); });
}

void ReadRapidJson(benchmark::State& state, const MaterialData* data) {
    const std::string text = DocumentText(*data);
    if (ReadRapidJson(text).properties.size() != data->properties.size()) {
        state.SkipWithError("RapidJSON does not read back the document");
        return;
    }
    for (auto _ : state) {
        // The parsed tree is built and released inside the call, so the time covers both, along
        // with the copy into MaterialData.
        MaterialData read = ReadRapidJson(text);
        benchmark::DoNotOptimize(read);
    }
    ReportAllocations(state, [&] { benchmark::DoNotOptimize(ReadRapidJson(text)); });
}

BENCHMARK_CAPTURE(WriteRapidJson, steel, &kSteel);
BENCHMARK_CAPTURE(WriteRapidJson, all_eight, &kAllEight);
BENCHMARK_CAPTURE(ReadRapidJson, steel, &kSteel);
BENCHMARK_CAPTURE(ReadRapidJson, all_eight, &kAllEight);
#endif

} // namespace
