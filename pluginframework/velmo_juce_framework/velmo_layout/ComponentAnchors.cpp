#include "velmo_layout/ComponentAnchors.h"

namespace velmo::mvc
{
namespace vlang
{
std::optional<std::vector<DynamicBindingParser::Item>> DynamicBindingParser::parse (const juce::String& text, bool allowBlocks)
{
    std::vector<Item> items;
    bool anyExpression = false;
    juce::String literal;
    const int length = text.length();
    int i = 0;
    while (i < length)
    {
        const auto c = text[i];
        if (c != '{')
        {
            literal += juce::String::charToString (c);
            ++i;
            continue;
        }
        const bool block = allowBlocks && i + 1 < length && text[i + 1] == '{';
        const juce::String closing = block ? "}}" : "}";
        const int start = i + (block ? 2 : 1);
        const int end = text.indexOf (start, closing);
        if (end < 0)
        {
            // An opening brace without its closing one is plain text.
            literal += text.substring (i);
            break;
        }
        if (literal.isNotEmpty())
            items.push_back ({ false, literal });
        literal.clear();
        items.push_back ({ true, text.substring (start, end) });
        anyExpression = true;
        i = end + closing.length();
    }
    if (! anyExpression)
        return std::nullopt;
    if (literal.isNotEmpty())
        items.push_back ({ false, literal });
    return items;
}

DynamicBinding::DynamicBinding (MVCVarASTInterpreter* interpreterToUse, std::vector<DynamicBindingParser::Item> parsedItems,
                                std::optional<ModelNode::PropertyData> resolvedTarget, std::function<void()> onChange)
    : interpreter (interpreterToUse), items (std::move (parsedItems)), target (std::move (resolvedTarget)), callback (std::move (onChange))
{
}

DynamicBinding::~DynamicBinding() = default;
} // namespace vlang

ComponentAnchors::ComponentAnchors (vlang::MVCVarEnvironment* environmentToUse, juce::Component& owner)
    : environment (environmentToUse), component (owner)
{
}

ComponentAnchors::~ComponentAnchors() = default;

const juce::StringArray& ComponentAnchors::getAnchorNames()
{
    static const juce::StringArray names { "x", "left", "centreX", "right", "fromPrevRight", "fromRight", "w",
                                           "y", "top", "centreY", "bottom", "fromPrevBottom", "fromBottom", "h" };
    return names;
}

bool ComponentAnchors::isAnchorProperty (const juce::String& name)
{
    return getAnchorNames().contains (name);
}

ConstraintSolver::ConstraintSolver (velmo::layout::Tree& layoutTree, juce::Component& owner, std::shared_ptr<ViewModel> model,
                                    const juce::ValueTree& nodeData)
    : tree (layoutTree), component (owner), viewModel (std::move (model)), node (nodeData)
{
}

ConstraintSolver::~ConstraintSolver() = default;

std::optional<juce::Rectangle<int>> ConstraintSolver::applyBounds (juce::Rectangle<int>)
{
    return std::nullopt;
}

void ConstraintSolver::parseAnchor (const juce::Identifier&) {}
} // namespace velmo::mvc
