// Reads with network access off and no recovery: a document libxml2 has to repair counts as not well-formed.
#include "support/svg_reading.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdlib>

namespace QEL::Testing {
namespace {

// xmlNodeGetContent hands over a fresh copy that the caller owns, so the bytes are copied into a
// std::string before xmlFree releases them. A null result becomes an empty string, because a
// std::string must not be built from a null pointer.
std::string Content(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// Same ownership as in Content: the value is a copy to be freed. An absent attribute and an empty
// one both come back as "".
std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// Goes along the siblings in a loop and down to the children by recursion, so the depth of the
// calls follows the nesting of the document. Plain text nodes get no entry of their own; their
// text reaches the result through Content of the elements around them.
void Walk(const xmlNode* node, SvgDocument& document) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) {
            SvgElement element;
            element.name = reinterpret_cast<const char*>(node->name);
            for (const xmlAttr* attribute = node->properties; attribute != nullptr;
                 attribute = attribute->next) {
                const auto* name = reinterpret_cast<const char*>(attribute->name);
                element.attributes[name] = Attribute(node, name);
            }
            element.text = Content(node);
            // The root's parent is the document node, not an element, so its parentClass stays
            // empty.
            if (node->parent != nullptr && node->parent->type == XML_ELEMENT_NODE) {
                element.parentClass = Attribute(node->parent, "class");
            }
            // Looks at direct children only, so a title deeper down belongs to its own parent.
            // With several titles the last one stays.
            for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
                if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST "title")) {
                    element.title = Content(child);
                }
            }
            // Pushed before the recursion, which keeps the list in document order with parents
            // ahead of their children. The element is moved from here and must not be used below.
            document.elements.push_back(std::move(element));
            Walk(node->children, document);
        } else if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE ||
                   node->type == XML_CDATA_SECTION_NODE || node->type == XML_ENTITY_REF_NODE) {
            document.comments.push_back(Content(node));
        }
    }
}

} // namespace

// An absent attribute gives NaN, which equals nothing, so a comparison with an expected number
// fails instead of passing on a default. strtod reads the leading number only: "12px" gives 12,
// and text without a number gives 0.
double SvgElement::Number(const std::string& attribute) const {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? std::nan("") : std::strtod(found->second.c_str(), nullptr);
}

// Compares the whole class attribute of the immediate parent, so a parent of class "a b" is not
// found under "a". The pointers lead into elements and last only while this document lives and
// that vector is unchanged.
std::vector<const SvgElement*> SvgDocument::InGroup(const std::string& name,
                                                    const std::string& groupClass) const {
    std::vector<const SvgElement*> found;
    for (const SvgElement& element : elements) {
        if (element.name == name && element.parentClass == groupClass) {
            found.push_back(&element);
        }
    }
    return found;
}

SvgDocument ReadSvg(const std::string& bytes) {
    SvgDocument document;
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "chart.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        // The parse flags only silence libxml2's own printing; the last error is still recorded
        // and supplies the message here.
        const xmlError* error = xmlGetLastError();
        document.error = error != nullptr && error->message != nullptr ? error->message : "unknown error";
        return document;
    }
    document.wellFormed = true;
    // Walk copies every string out of the tree, which is why the tree can be freed right after it.
    Walk(xmlDocGetRootElement(doc), document);
    xmlFreeDoc(doc);
    return document;
}

} // namespace QEL::Testing
