// The chart's SVG read back by libxml2, a real XML parser, as the oracle of what a browser sees: whether the
// bytes are well-formed, and each element with its attributes and the text it holds.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace QEL::Testing {

struct SvgElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;        // all the text inside, as the parser decoded it
    std::string parentClass; // the class attribute of its parent
    std::string title;       // the text of its <title> child, if any

    double Number(const std::string& attribute) const;
};

struct SvgDocument {
    bool wellFormed = false;
    std::string error;                 // the parser's message when not
    std::vector<SvgElement> elements;  // in document order, the root first
    std::vector<std::string> comments; // processing instructions, comments, CDATA and entity nodes found

    std::vector<const SvgElement*> InGroup(const std::string& name, const std::string& groupClass) const;
};

SvgDocument ReadSvg(const std::string& bytes);

} // namespace QEL::Testing
