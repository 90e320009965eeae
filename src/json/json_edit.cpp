// Tree editing: the remaining scalar creators, typed array builders, references to existing nodes, and taking
// a child out of a container by position or by name to detach, delete or replace it.
#include "json.h"

namespace QEL::Json {

using detail::JsonCreateReference;
using detail::JsonNewNodeOfType;
using detail::JsonStrDup;

namespace {

// Builds an array from count entries, making each element with makeElement(i). The elements are linked after
// the previous one as they are made, so n elements take n steps. When an element cannot be made the array and
// the elements made so far are freed: the caller gets a usable array or nothing.
template <class MakeElement> JsonNode* BuildArray(std::int32_t count, MakeElement makeElement) {
    JsonNode* array = JsonCreateArray();
    if (array == nullptr) {
        return nullptr;
    }
    JsonNode* tail = nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        JsonNode* element = makeElement(i);
        if (element == nullptr) {
            JsonDelete(array);
            return nullptr;
        }
        tail = JsonAddItemToArrayAfter(array, tail, element);
    }
    return array;
}

// The position of the first child whose key matches name (a null name: the first child without key), or -1.
std::int32_t PositionOfName(const JsonNode* container, const char* name) {
    std::int32_t position = 0;
    for (const JsonNode* child = container->m_child; child != nullptr; child = child->m_next, ++position) {
        if (JsonStrCaseCmp(child->m_key, name) == 0) {
            return position;
        }
    }
    return -1;
}

} // namespace

JsonNode* JsonCreateTrue() { return JsonNewNodeOfType(JsonType::True); }

JsonNode* JsonCreateFalse() { return JsonNewNodeOfType(JsonType::False); }

// m_valueInt stays 0 even for True: only the parser sets it to 1.
JsonNode* JsonCreateBool(std::int32_t value) {
    return JsonNewNodeOfType(value != 0 ? JsonType::True : JsonType::False);
}

JsonNode* JsonCreateNull() { return JsonNewNodeOfType(JsonType::Null); }

JsonNode* JsonCreateIntArray(const std::int32_t* numbers, std::int32_t count) {
    return BuildArray(count, [numbers](std::int32_t i) {
        JsonNode* element = JsonNewNodeOfType(JsonType::Number);
        if (element != nullptr) {
            element->m_valueInt = numbers[i];
            element->m_valueDouble = numbers[i];
        }
        return element;
    });
}

JsonNode* JsonCreateFloatArray(const float* numbers, std::int32_t count) {
    return BuildArray(
        count, [numbers](std::int32_t i) { return JsonCreateNumber(static_cast<double>(numbers[i])); });
}

JsonNode* JsonCreateDoubleArray(const double* numbers, std::int32_t count) {
    return BuildArray(count, [numbers](std::int32_t i) { return JsonCreateNumber(numbers[i]); });
}

JsonNode* JsonCreateStringArray(const char* const* texts, std::int32_t count) {
    // A text that cannot be copied leaves its element without text, as JsonCreateString does.
    return BuildArray(count, [texts](std::int32_t i) { return JsonCreateString(texts[i]); });
}

JsonNode* detail::JsonCreateReference(const JsonNode* node) {
    JsonNode* reference = detail::JsonNewNode();
    if (reference == nullptr) {
        return nullptr;
    }
    *reference = *node;
    reference->m_type |= JsonType::IsReference;
    reference->m_key = nullptr;
    reference->m_prev = nullptr;
    reference->m_next = nullptr;
    return reference;
}

void JsonAddItemReferenceToArray(JsonNode* container, const JsonNode* node) {
    JsonAddItemToArray(container, JsonCreateReference(node));
}

void JsonAddItemReferenceToObject(JsonNode* container, const char* name, const JsonNode* node) {
    // A reference that cannot be made appends nothing and copies no name.
    JsonAddItemToObject(container, name, JsonCreateReference(node));
}

JsonNode* JsonDetachItemFromArray(JsonNode* container, std::int32_t position) {
    JsonNode* child = JsonGetArrayItem(container, position);
    if (child == nullptr) {
        return nullptr;
    }
    if (child->m_prev != nullptr) {
        child->m_prev->m_next = child->m_next;
    }
    if (child->m_next != nullptr) {
        child->m_next->m_prev = child->m_prev;
    }
    if (child == container->m_child) {
        container->m_child = child->m_next;
    }
    child->m_next = nullptr;
    child->m_prev = nullptr;
    return child;
}

JsonNode* JsonDetachItemFromObject(JsonNode* container, const char* name) {
    const std::int32_t position = PositionOfName(container, name);
    return position < 0 ? nullptr : JsonDetachItemFromArray(container, position);
}

void JsonDeleteItemFromObject(JsonNode* container, const char* name) {
    JsonDelete(JsonDetachItemFromObject(container, name));
}

void JsonReplaceItemInArray(JsonNode* container, std::int32_t position, JsonNode* item) {
    JsonNode* old = JsonGetArrayItem(container, position);
    if (old == nullptr) {
        return; // the new node stays with the caller
    }
    item->m_next = old->m_next;
    item->m_prev = old->m_prev;
    if (item->m_next != nullptr) {
        item->m_next->m_prev = item;
    }
    if (old == container->m_child) {
        container->m_child = item;
    } else {
        item->m_prev->m_next = item;
    }
    old->m_next = nullptr;
    old->m_prev = nullptr;
    JsonDelete(old);
}

void JsonReplaceItemInObject(JsonNode* container, const char* name, JsonNode* item) {
    const std::int32_t position = PositionOfName(container, name);
    if (position < 0) {
        return; // the new node keeps its key and stays with the caller
    }
    if (item->m_key != nullptr) {
        JsonFree(item->m_key);
    }
    // The member takes the caller's spelling of the name; a failed copy leaves it without key.
    item->m_key = JsonStrDup(name);
    JsonReplaceItemInArray(container, position, item);
}

} // namespace QEL::Json
