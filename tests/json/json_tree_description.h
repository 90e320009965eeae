// Test helper: describes a JSON tree as a short text of types, keys and values, checking every sibling link
// on the way, so that a test compares a whole chain, links included, in one expectation.
#pragma once

#include <json.h>

#include <cstdio>
#include <string>

namespace QEL::Testing {

std::string DescribeJsonNode(const Json::JsonNode* node);

// The children of container, comma-separated. A child whose m_prev does not point back at the child before it
// (or is not null for the first child) is marked "<bad m_prev>", so a forward walk checks the links both
// ways.
inline std::string DescribeJsonChildren(const Json::JsonNode* container) {
    std::string text;
    const Json::JsonNode* previous = nullptr;
    for (const Json::JsonNode* child = container->m_child; child != nullptr; child = child->m_next) {
        if (previous != nullptr) {
            text += ',';
        }
        if (child->m_prev != previous) {
            text += "<bad m_prev>";
        }
        text += DescribeJsonNode(child);
        previous = child;
    }
    return text;
}

// "&" marks a reference, "key:" a key; numbers use 17 significant digits; a String without text shows "<no
// text>".
inline std::string DescribeJsonNode(const Json::JsonNode* node) {
    namespace T = Json::JsonType;
    std::string text;
    if ((node->m_type & T::IsReference) != 0) {
        text += '&';
    }
    if (node->m_key != nullptr) {
        text += std::string(node->m_key) + ':';
    }
    switch (node->m_type & T::TypeMask) {
    case T::False:
        return text + "false";
    case T::True:
        return text + "true";
    case T::Null:
        return text + "null";
    case T::Number: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", node->m_valueDouble);
        return text + buffer;
    }
    case T::String:
        return text +
               (node->m_valueString != nullptr ? '"' + std::string(node->m_valueString) + '"' : "<no text>");
    case T::Array:
        return text + '[' + DescribeJsonChildren(node) + ']';
    case T::Object:
        return text + '{' + DescribeJsonChildren(node) + '}';
    default:
        return text + "<type " + std::to_string(node->m_type) + '>';
    }
}

} // namespace QEL::Testing
