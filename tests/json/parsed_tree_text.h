// Test helper for the parser's tests: writes a parsed tree as one short text that shows every byte of its
// strings and keys, and marks any node that breaks the shape the parser must build, so that one comparison
// checks a whole tree, links and stray fields included.
#pragma once

#include <json.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace QEL::Testing {

// Printable ASCII stays as it is; '"', '\\' and every other byte become \xHH.
inline std::string QuotedBytes(const char* text) {
    std::string quoted = "\"";
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p >= 0x20 && *p < 0x7F && *p != '"' && *p != '\\') {
            quoted += static_cast<char>(*p);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", *p);
            quoted += escape;
        }
    }
    return quoted + '"';
}

// Numbers with 17 significant digits as "%.17g" in the C locale; strings and keys through QuotedBytes; object
// members as "key":value. Marks: <bad m_prev>, <no key> (object member), <stray key> (array element or root),
// <stray text> (text on a node that is no string), <stray child>, <true N> (a parsed true whose m_valueInt is
// not 1), <type N>.
inline std::string ParsedTreeText(const Json::JsonNode* node, bool isMember = false) {
    namespace T = Json::JsonType;
    std::string text;
    if (isMember) {
        text += node->m_key != nullptr ? QuotedBytes(node->m_key) + ':' : "<no key>:";
    } else if (node->m_key != nullptr) {
        text += "<stray key>";
    }
    const int type = node->m_type;
    if (type != T::String && node->m_valueString != nullptr) {
        text += "<stray text>";
    }
    if (type != T::Array && type != T::Object && node->m_child != nullptr) {
        text += "<stray child>";
    }
    switch (type) {
    case T::False:
        return text + "false";
    case T::True:
        return text + (node->m_valueInt == 1 ? "true" : "<true " + std::to_string(node->m_valueInt) + '>');
    case T::Null:
        return text + "null";
    case T::Number: {
        char buffer[40]; // to_chars is "%.17g" without the locale, which a test may have switched
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, node->m_valueDouble,
                                           std::chars_format::general, 17);
        return text + std::string(buffer, written.ptr);
    }
    case T::String:
        return text + (node->m_valueString != nullptr ? QuotedBytes(node->m_valueString) : "<no text>");
    case T::Array:
    case T::Object: {
        text += type == T::Array ? '[' : '{';
        const Json::JsonNode* previous = nullptr;
        for (const Json::JsonNode* child = node->m_child; child != nullptr; child = child->m_next) {
            if (previous != nullptr) {
                text += ',';
            }
            if (child->m_prev != previous) {
                text += "<bad m_prev>";
            }
            text += ParsedTreeText(child, type == T::Object);
            previous = child;
        }
        return text + (type == T::Array ? ']' : '}');
    }
    default:
        return text + "<type " + std::to_string(type) + '>';
    }
}

// A root must also be free of siblings.
inline std::string ParsedRootText(const Json::JsonNode* root) {
    if (root == nullptr) {
        return "<no tree>";
    }
    std::string marks;
    if (root->m_next != nullptr || root->m_prev != nullptr) {
        marks = "<root with siblings>";
    }
    return marks + ParsedTreeText(root);
}

} // namespace QEL::Testing
