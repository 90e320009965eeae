// Node model: the allocation hooks, the text routines, the creators, appenders and look-ups, and JsonDelete.
#include "json.h"

#include <cstdlib>
#include <cstring>

namespace QEL::Json {
namespace {

// Constant-initialised, so that the hooks hold malloc and free before any code of the process runs.
using AllocateFunction = void* (*)(std::size_t);
using FreeFunction = void (*)(void*);
constinit AllocateFunction g_allocate = &std::malloc;
constinit FreeFunction g_free = &std::free;

} // namespace

using detail::AsciiLower;
using detail::JsonAllocate;
using detail::JsonNewNodeOfType;
using detail::JsonStrDup;

void JsonInitHooks(const JsonHooks* hooks) {
    if (hooks == nullptr) {
        g_allocate = &std::malloc;
        g_free = &std::free;
        return;
    }
    g_allocate = hooks->m_allocate != nullptr ? hooks->m_allocate : &std::malloc;
    g_free = hooks->m_free != nullptr ? hooks->m_free : &std::free;
}

void* detail::JsonAllocate(std::size_t size) { return g_allocate(size); }

void JsonFree(void* pointer) { g_free(pointer); }

char* detail::JsonStrDup(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(JsonAllocate(size));
    if (copy != nullptr) {
        std::memcpy(copy, text, size);
    }
    return copy;
}

std::int32_t JsonStrCaseCmp(const char* a, const char* b) {
    if (a == nullptr) {
        return b == nullptr ? 0 : 1;
    }
    if (b == nullptr) {
        return 1;
    }
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    for (; AsciiLower(*pa) == AsciiLower(*pb); ++pa, ++pb) {
        if (*pa == '\0') {
            return 0;
        }
    }
    return static_cast<std::int32_t>(AsciiLower(*pa)) - static_cast<std::int32_t>(AsciiLower(*pb));
}

JsonNode* detail::JsonNewNode() {
    auto* node = static_cast<JsonNode*>(JsonAllocate(sizeof(JsonNode)));
    if (node != nullptr) {
        std::memset(node, 0, sizeof(JsonNode));
    }
    return node;
}

JsonNode* detail::JsonNewNodeOfType(std::int32_t type) {
    JsonNode* node = JsonNewNode();
    if (node != nullptr) {
        node->m_type = type;
    }
    return node;
}

JsonNode* JsonCreateObject() { return JsonNewNodeOfType(JsonType::Object); }

JsonNode* JsonCreateArray() { return JsonNewNodeOfType(JsonType::Array); }

JsonNode* JsonCreateString(const char* text) {
    JsonNode* node = JsonNewNodeOfType(JsonType::String);
    if (node != nullptr) {
        node->m_valueString = JsonStrDup(text); // a failed copy leaves a node without text
    }
    return node;
}

std::int32_t JsonIntView(double value) {
    // The comparisons are false for a NaN, which therefore takes the out-of-range value too.
    if (value > -2147483649.0 && value < 2147483648.0) {
        return static_cast<std::int32_t>(value);
    }
    return INT32_MIN;
}

JsonNode* JsonCreateNumber(double value) {
    JsonNode* node = JsonNewNodeOfType(JsonType::Number);
    if (node != nullptr) {
        node->m_valueDouble = value;
        node->m_valueInt = JsonIntView(value);
    }
    return node;
}

void JsonAddItemToArray(JsonNode* container, JsonNode* item) {
    if (item == nullptr) {
        return;
    }
    JsonNode* last = container->m_child;
    if (last == nullptr) {
        container->m_child = item;
        return;
    }
    while (last->m_next != nullptr) {
        last = last->m_next;
    }
    last->m_next = item;
    item->m_prev = last;
}

JsonNode* JsonAddItemToArrayAfter(JsonNode* container, JsonNode* tail, JsonNode* item) {
    if (item == nullptr) {
        return tail;
    }
    if (tail == nullptr) {
        container->m_child = item;
    } else {
        tail->m_next = item;
        item->m_prev = tail;
    }
    // An item that leads a chain brings the whole chain along, as with JsonAddItemToArray.
    while (item->m_next != nullptr) {
        item = item->m_next;
    }
    return item;
}

void JsonAddItemToObject(JsonNode* container, const char* name, JsonNode* item) {
    if (item == nullptr) {
        return;
    }
    if (item->m_key != nullptr) {
        JsonFree(item->m_key);
    }
    item->m_key = JsonStrDup(name); // a failed copy leaves a member without key
    JsonAddItemToArray(container, item);
}

std::int32_t JsonGetArraySize(const JsonNode* container) {
    std::int32_t count = 0;
    for (const JsonNode* child = container->m_child; child != nullptr; child = child->m_next) {
        ++count;
    }
    return count;
}

JsonNode* JsonGetArrayItem(const JsonNode* container, std::int32_t position) {
    JsonNode* child = container->m_child;
    while (child != nullptr && position > 0) {
        child = child->m_next;
        --position;
    }
    return child;
}

namespace {

// Two texts of the same length that differ somewhere: equal under JsonStrCaseCmp when every differing byte
// differs only in ASCII letter case.
bool EqualIgnoringAsciiCase(const char* a, const char* b, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

JsonNode* JsonGetObjectItem(const JsonNode* container, const char* name) {
    JsonNode* child = container->m_child;
    if (name == nullptr) {
        // Only a child without a key matches a null name.
        while (child != nullptr && child->m_key != nullptr) {
            child = child->m_next;
        }
        return child;
    }
    // Folding ASCII case keeps the length of a text, so only keys of the name's length can match: those are
    // compared bytewise first, and with case folded only when the bytes differ. The result is the first child
    // for which JsonStrCaseCmp(key, name) is 0.
    const std::size_t length = std::strlen(name);
    for (; child != nullptr; child = child->m_next) {
        const char* const key = child->m_key;
        if (key != nullptr && std::strlen(key) == length &&
            (std::memcmp(key, name, length) == 0 || EqualIgnoringAsciiCase(key, name, length))) {
            return child;
        }
    }
    return nullptr;
}

void JsonDelete(JsonNode* node) {
    while (node != nullptr) {
        JsonNode* next = node->m_next;
        if ((node->m_type & JsonType::IsReference) == 0) {
            if (node->m_child != nullptr) {
                JsonDelete(node->m_child);
            }
            if (node->m_valueString != nullptr) {
                JsonFree(node->m_valueString);
            }
        }
        if (node->m_key != nullptr) {
            JsonFree(node->m_key);
        }
        JsonFree(node);
        node = next;
    }
}

} // namespace QEL::Json
