// Fuzz target for the JSON library. Parses arbitrary bytes; the telling parse must build what the silent one
// builds, end and fail where it does, and tell only of bytes within the text. When they parse, the printed
// text must parse again and print identically. Then the bytes at the end of the input drive a run of edits
// (detach, delete, replace, re-attach) on the tree, followed by a reference or two, and the edited tree is
// printed and freed, so that the sanitizers watch every link the editing operations rewrite.
#include <json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace QEL::Json;

// Hands out the input's bytes from its end backwards, so that the edits are driven by the bytes least likely
// to belong to the JSON value at its start; 0 once they run out.
class EditBytes {
  public:
    EditBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}
    bool Empty() const { return m_left == 0; }
    std::uint8_t Next() { return m_left == 0 ? 0 : m_data[--m_left]; }

  private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

int TypeOf(const JsonNode* node) { return node->m_type & JsonType::TypeMask; }

bool IsContainer(const JsonNode* node) {
    return TypeOf(node) == JsonType::Array || TypeOf(node) == JsonType::Object;
}

// Every node of the tree in pre-order, with the index of its parent (-1 for the root).
struct Place {
    JsonNode* node;
    int parent;
};

void Collect(JsonNode* node, int parent, std::vector<Place>& places) {
    for (; node != nullptr; node = node->m_next) {
        places.push_back({node, parent});
        Collect(node->m_child, static_cast<int>(places.size()) - 1, places);
    }
}

std::vector<Place> Places(JsonNode* root) {
    std::vector<Place> places;
    places.push_back({root, -1});
    Collect(root->m_child, 0, places);
    return places;
}

JsonNode* PickContainer(const std::vector<Place>& places, std::uint8_t byte) {
    std::vector<JsonNode*> containers;
    for (const Place& place : places) {
        if (IsContainer(place.node)) {
            containers.push_back(place.node);
        }
    }
    return containers.empty() ? nullptr : containers[byte % containers.size()];
}

// A member name for a by-name operation: an existing child's key, that key with its letter case flipped, a
// name absent from the tree, or (where allowed) null.
std::string g_name;
const char* PickName(JsonNode* container, EditBytes& bytes, bool allowNull) {
    const std::uint8_t byte = bytes.Next();
    switch (byte % 4) {
    case 0:
    case 1: {
        const std::int32_t count = JsonGetArraySize(container);
        const JsonNode* child = count > 0 ? JsonGetArrayItem(container, bytes.Next() % count) : nullptr;
        if (child == nullptr || child->m_key == nullptr) {
            return allowNull ? nullptr : "";
        }
        g_name = child->m_key;
        if (byte % 4 == 1) {
            for (char& c : g_name) {
                if (c >= 'a' && c <= 'z') {
                    c = static_cast<char>(c - 'a' + 'A');
                } else if (c >= 'A' && c <= 'Z') {
                    c = static_cast<char>(c - 'A' + 'a');
                }
            }
        }
        return g_name.c_str();
    }
    case 2:
        g_name.assign(1 + bytes.Next() % 3, static_cast<char>('a' + bytes.Next() % 4));
        return g_name.c_str();
    default:
        return allowNull ? nullptr : "A";
    }
}

// A fresh node for a replace operation, or one detached earlier.
JsonNode* MakeItem(EditBytes& bytes, std::vector<JsonNode*>& detached) {
    switch (bytes.Next() % 8) {
    case 0:
        return JsonCreateNumber(static_cast<double>(static_cast<std::int8_t>(bytes.Next())) / 4.0);
    case 6: {
        const double numbers[] = {0.1, -2.5e9, 1e300};
        return JsonCreateDoubleArray(numbers, bytes.Next() % 4);
    }
    case 7: {
        const char* const texts[] = {"a", "", "\u00e9"};
        return JsonCreateStringArray(texts, bytes.Next() % 4);
    }
    case 1:
        return JsonCreateString("x\"\\\n");
    case 2:
        return JsonCreateBool(bytes.Next() % 2);
    case 3: {
        const std::int32_t numbers[] = {1, -2, 2147483647};
        return JsonCreateIntArray(numbers, bytes.Next() % 4);
    }
    case 4:
        return JsonCreateNull();
    default:
        if (detached.empty()) {
            return JsonCreateObject();
        }
        JsonNode* item = detached.back();
        detached.pop_back();
        return item;
    }
}

// One edit chosen by the bytes. Nodes that leave the tree go to detached, to be deleted or put back later.
void Edit(JsonNode* root, EditBytes& bytes, std::vector<JsonNode*>& detached) {
    JsonNode* container = PickContainer(Places(root), bytes.Next());
    if (container == nullptr) {
        return;
    }
    const std::uint8_t operation = bytes.Next();
    // Signed, so that negative positions (which designate the first child) are tried too.
    const auto position = static_cast<std::int32_t>(static_cast<std::int8_t>(bytes.Next())) % 8;
    switch (operation % 7) {
    case 0:
        if (JsonNode* item = JsonDetachItemFromArray(container, position)) {
            detached.push_back(item);
        }
        break;
    case 1:
        if (JsonNode* item = JsonDetachItemFromObject(container, PickName(container, bytes, true))) {
            detached.push_back(item);
        }
        break;
    case 2:
        JsonDeleteItemFromObject(container, PickName(container, bytes, true));
        break;
    case 3: {
        JsonNode* item = MakeItem(bytes, detached);
        if (item == nullptr) {
            break;
        }
        // The caller keeps the new node when there is no child to replace.
        const bool replaced = JsonGetArrayItem(container, position) != nullptr;
        JsonReplaceItemInArray(container, position, item);
        if (!replaced) {
            JsonDelete(item);
        }
        break;
    }
    case 4: {
        const char* name = PickName(container, bytes, false);
        JsonNode* item = MakeItem(bytes, detached);
        if (item == nullptr) {
            break;
        }
        const bool replaced = JsonGetObjectItem(container, name) != nullptr;
        JsonReplaceItemInObject(container, name, item);
        if (!replaced) {
            JsonDelete(item);
        }
        break;
    }
    case 5: // put a detached node back, into a container that is still in the tree
        if (!detached.empty()) {
            JsonNode* item = detached.back();
            detached.pop_back();
            if (bytes.Next() % 2 == 0) {
                JsonAddItemToArray(container, item);
            } else {
                JsonAddItemToObject(container, PickName(container, bytes, false), item);
            }
        }
        break;
    default:
        if (!detached.empty()) {
            JsonDelete(detached.back());
            detached.pop_back();
        }
        break;
    }
}

bool IsWithin(const std::vector<Place>& places, int index, const JsonNode* ancestor) {
    for (; index >= 0; index = places[static_cast<std::size_t>(index)].parent) {
        if (places[static_cast<std::size_t>(index)].node == ancestor) {
            return true;
        }
    }
    return false;
}

void AbortUnless(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

// Checks that what it is told lies within the text, and that a token is given only after a tolerance.
class BoundsSink final : public JsonToleranceSink {
  public:
    explicit BoundsSink(const char* text) : m_text(text), m_end(text + std::strlen(text)) {}
    void Tolerated(JsonTolerance, const char* at, const char* end) override {
        AbortUnless(m_text <= at && at < end && end <= m_end);
        m_untold = false;
    }
    void TokenRead(const JsonNode&) override {
        AbortUnless(!m_untold);
        m_untold = true;
    }
    void MemberNamed(const JsonNode& member, const char* at) override {
        AbortUnless(m_text <= at && at < m_end && *at == '"' && member.m_key != nullptr);
    }

  private:
    const char* m_text;
    const char* m_end;
    bool m_untold = true;
};

// The telling parse of text against the silent one's root, end and error position.
void CheckTellingParse(const char* text, const JsonNode* root, const char* end) {
    const char* const error = JsonGetErrorPtr();
    BoundsSink sink(text);
    const char* toldEnd = nullptr;
    JsonNode* told = JsonParseTelling(text, &toldEnd, sink);
    AbortUnless(toldEnd == end && JsonGetErrorPtr() == error && (told == nullptr) == (root == nullptr));
    if (told != nullptr) {
        char* printed = JsonPrintUnformatted(root);
        char* toldPrinted = JsonPrintUnformatted(told);
        AbortUnless(printed != nullptr && toldPrinted != nullptr && std::strcmp(printed, toldPrinted) == 0);
        std::free(toldPrinted);
        std::free(printed);
        JsonDelete(told);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size); // c_str() adds the terminating NUL
    const char* end = nullptr;
    JsonNode* root = JsonParseWithEnd(text.c_str(), &end);
    CheckTellingParse(text.c_str(), root, end);
    if (root == nullptr) {
        return 0;
    }

    char* printed = JsonPrintUnformatted(root);
    AbortUnless(printed != nullptr);
    // What the printer writes is JSON (a non-finite number as null) that reads back to the same text.
    JsonNode* again = JsonParse(printed);
    AbortUnless(again != nullptr);
    char* reprinted = JsonPrintUnformatted(again);
    AbortUnless(reprinted != nullptr && std::strcmp(printed, reprinted) == 0);
    std::free(reprinted);
    JsonDelete(again);
    std::free(printed);

    EditBytes bytes(data, size);
    std::vector<JsonNode*> detached;
    for (int edits = bytes.Next() % 16; edits > 0 && !bytes.Empty(); --edits) {
        Edit(root, bytes, detached);
    }

    // References come last: the referenced node must stay unchanged while they exist. One goes into a side
    // array, one into a container of the tree outside the referenced node's own subtree, so that no cycle
    // forms.
    const std::vector<Place> places = Places(root);
    JsonNode* side = JsonCreateArray();
    const JsonNode* target = places[bytes.Next() % places.size()].node;
    if (side != nullptr) {
        JsonAddItemReferenceToArray(side, target);
        JsonAddItemReferenceToArray(side, root);
    }
    const std::size_t at = bytes.Next() % places.size();
    if (IsContainer(places[at].node) && !IsWithin(places, static_cast<int>(at), target)) {
        if (TypeOf(places[at].node) == JsonType::Object) {
            JsonAddItemReferenceToObject(places[at].node, "ref", target);
        } else {
            JsonAddItemReferenceToArray(places[at].node, target);
        }
    }

    std::free(JsonPrintUnformatted(root));
    if (side != nullptr) {
        std::free(JsonPrintUnformatted(side));
        JsonDelete(side);
    }
    JsonDelete(root);
    for (JsonNode* item : detached) {
        JsonDelete(item);
    }
    return 0;
}
