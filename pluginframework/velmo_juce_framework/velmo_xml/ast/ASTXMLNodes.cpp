/*
 * Gathers the separately held parts of an element or document into one list of borrowed pointers,
 * skipping null slots so callers never receive one.
 */
#include "velmo_xml/ast/ASTXMLNodes.h"

namespace velmo::xml
{
std::vector<ASTXMLNode*> ASTXMLElement::getChildren() const
{
    std::vector<ASTXMLNode*> list;
    list.reserve (attributes.size() + children.size());

    // Attributes precede child nodes, as in the XML text.
    for (auto& attribute : attributes)
        if (attribute != nullptr)
            list.push_back (attribute.get());

    for (auto& child : children)
        if (child != nullptr)
            list.push_back (child.get());

    return list;
}

std::vector<ASTXMLNode*> ASTXMLDocument::getChildren() const
{
    std::vector<ASTXMLNode*> list;
    // The extra slot is for the declaration: three children need room for four.
    list.reserve (children.size() + 1);

    if (declaration != nullptr)
        list.push_back (declaration.get());

    for (auto& child : children)
        if (child != nullptr)
            list.push_back (child.get());

    return list;
}
} // namespace velmo::xml
