#pragma once

#include "velmo_vlang/core/CodePosition.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace velmo::xml
{
/** Base of the XML syntax tree. A node's class is told by typeId, compared with the class id
    of ASTXMLNodeImpl<T>; no run-time type information is used. */
class ASTXMLNode : public vlang::CodeElement
{
public:
    explicit ASTXMLNode (int kind) : typeId (kind) {}
    virtual ~ASTXMLNode() = default;

    /** Direct children in document order; borrowed pointers. */
    virtual std::vector<ASTXMLNode*> getChildren() const { return {}; }

    const int typeId;

    static inline std::atomic<int> typeCount { 0 };
    static int takeNextTypeId() noexcept { return typeCount.fetch_add (1); }

    /** True when this node is of the concrete class T. */
    template <typename T>
    bool is() const noexcept { return typeId == T::getClassTypeId(); }

private:
    JUCE_LEAK_DETECTOR (ASTXMLNode)
};

template <typename T>
class ASTXMLNodeImpl : public ASTXMLNode
{
public:
    ASTXMLNodeImpl() : ASTXMLNode (getClassTypeId()) { (void) &classTypeId; }

    static int getClassTypeId()
    {
        static const int id = ASTXMLNode::takeNextTypeId();
        return id;
    }

    static inline const int classTypeId = getClassTypeId();
};

using ASTXMLNodePtr = std::unique_ptr<ASTXMLNode>;
} // namespace velmo::xml
