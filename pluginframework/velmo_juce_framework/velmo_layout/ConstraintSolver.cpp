/*
 * Turns a component's anchor texts into bounds. Each anchor is parsed into an expression, and
 * updateObservers subscribes that expression to the model properties and sibling anchors it reads;
 * a change in one of them ends in relayout, which asks the tree for a new pass. In a pass,
 * computeBounds fixes the reference area, marks the automatic sizes as not yet asked for, and
 * solves the horizontal and then the vertical axis. Expressions are parsed on first use and kept
 * until the anchor is read again. The reference area and the pending flags must be set before
 * anything is evaluated, because the "%" operator and "auto" read them.
 */
#include "velmo_layout/ConstraintSolver.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/ComponentAnchors.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WrapContentSolver.h"
#include "velmo_mvc/mvc/vlang/MVCASTPreprocessor.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_mvc/mvc/vlang/ReferencedPropertiesObserver.h"
#include "velmo_mvc/mvc/vlang/Tokeniser.h"

#include <algorithm>

namespace velmo::mvc
{
namespace
{
// The two groups of anchors, in the order an axis evaluates them: start, centre, end,
// size, from the previous sibling, from the far end; then the start's other name.
struct AxisNames
{
    // The member order matters: axisNames fills this as an aggregate, and anchorIndex numbers the
    // names in the same order.
    juce::Identifier start, centre, end, size, fromPrevious, fromEnd, startAlias;
};

const AxisNames& axisNames (int axis)
{
    static const AxisNames names[2] { { "x", "centreX", "right", "w", "fromPrevRight", "fromRight", "left" },
                                      { "y", "centreY", "bottom", "h", "fromPrevBottom", "fromBottom", "top" } };
    return names[axis];
}

/** The anchor's place among the fourteen names of the two axes; -1 for any other name. */
int anchorIndex (const juce::Identifier& name)
{
    // Counts straight through both axes, so "x" is 0, "left" is 6, "y" is 7 and "top" is 13. The
    // result is used as a bit number in a 16-bit mask, which leaves room for two more names.
    int index = 0;
    for (int axis = 0; axis < 2; ++axis)
    {
        const auto& names = axisNames (axis);
        for (const auto* known : { &names.start, &names.centre, &names.end, &names.size, &names.fromPrevious, &names.fromEnd,
                                   &names.startAlias })
        {
            if (*known == name)
                return index;
            ++index;
        }
    }
    return -1;
}

/** The expression of an anchor text; none when the text does not parse whole ("10px +",
    or "50 %", where the blank makes the "%" a remainder without its right side). The
    tokeniser and parser log what they find. */
std::unique_ptr<velmo::vlang::ASTExpr> parseAnchorText (const juce::String& text)
{
    vlang::Tokeniser tokeniser (text, true);
    auto tokens = tokeniser.tokenise();
    if (! tokens.has_value())
        return {};

    vlang::Parser parser (*tokens, true);
    auto expression = parser.parseExpressionOnly();
    // A parser may hand back the part it understood before an error; dropping it keeps half an
    // anchor from placing the component.
    if (parser.hasErrors())
        expression.reset();
    return expression;
}

// Null when the tree has no interpreter. The solver then creates no property observers, and its
// axis environments get a null parent.
vlang::MVCVarEnvironment* environmentOf (velmo::layout::Tree& tree)
{
    auto* interpreter = tree.getInterpreter();
    return interpreter != nullptr ? interpreter->mvcEnvironment : nullptr;
}
} // namespace

// The tree's environment is looked up once, here, and the pointer is kept for the solver's whole
// life, so it has to outlive the solver. The owner may be a plain juce::Component; nodeComponent
// is then null, and "auto" is not given a preferred size.
ConstraintSolver::ConstraintSolver (velmo::layout::Tree& layoutTree, juce::Component& owner, std::shared_ptr<ViewModel> model,
                                    const juce::ValueTree& nodeData)
    : tree (layoutTree),
      treeEnvironment (environmentOf (layoutTree)),
      component (owner),
      nodeComponent (dynamic_cast<velmo::layout::NodeComponent*> (&owner)),
      viewModel (std::move (model)),
      node (nodeData),
      self (std::make_shared<ConstraintSolver*> (this))
{
    expressions.max_load_factor (1.0f);
}

ConstraintSolver::~ConstraintSolver()
{
    // Goes first, so that a listener firing during the rest of the teardown finds its weak
    // reference expired and does nothing. The wrap solvers go next, as they were built on this
    // solver and its environments.
    self.reset();
    horizontalWrap.reset();
    verticalWrap.reset();
    for (auto& [name, entry] : expressions)
        removeAnchorListeners (entry);
    expressions.clear();
}

vlang::MVCVarEnvironment& ConstraintSolver::getEnvironment (int axis)
{
    // Any axis other than 0 counts as vertical.
    auto& environment = environments[axis == 0 ? 0 : 1];
    if (environment == nullptr)
    {
        environment = std::make_unique<vlang::MVCVarEnvironment> (treeEnvironment, true);
        setUpAxis (*environment, axis == 0 ? 0 : 1);
    }
    return *environment;
}

void ConstraintSolver::markEmpty (const juce::Identifier& anchorName, bool empty)
{
    if (const auto index = anchorIndex (anchorName); index >= 0)
    {
        // Example: "bottom" has index 9, so its bit is 512. Marking sets that bit and clearing
        // masks it out, leaving the other anchors' bits as they were.
        const auto bit = static_cast<std::uint16_t> (1u << index);
        emptyAxisAnchors = static_cast<std::uint16_t> (empty ? (emptyAxisAnchors | bit) : (emptyAxisAnchors & ~bit));
    }
    else if (empty)
    {
        emptyAnchors.insert (anchorName);
    }
    else
    {
        emptyAnchors.erase (anchorName);
    }
}

bool ConstraintSolver::isMarkedEmpty (const juce::Identifier& anchorName) const
{
    if (const auto index = anchorIndex (anchorName); index >= 0)
        return (emptyAxisAnchors & (1u << index)) != 0;
    return emptyAnchors.count (anchorName) != 0;
}

void ConstraintSolver::setUpAxis (vlang::MVCVarEnvironment& environment, int axis)
{
    // The handle is kept so that updateAutoValue can replace the placeholder text with a number
    // without defining the variable again.
    autoValues[axis] = environment.defineVariable ("auto", juce::var ("auto"), true);

    environment.postfixOperators["%"] = velmo::vlang::Value::Function {
        [this, axis] (velmo::vlang::Value* arguments, int count) {
            if (count != 1 || arguments == nullptr)
            {
                VELMO_LOG_ERROR ("Calling vlang function with wrong number of arguments!");
                return velmo::vlang::Value();
            }
            const auto* datum = arguments[0].getVar();
            if (datum == nullptr || datum->isVoid())
                return velmo::vlang::Value();
            // The area is read when the operator runs, not when it is defined, so one environment
            // serves every pass. With a reference width of 300, "50%" gives 50 / 100 * 300 = 150
            // on the horizontal axis; the vertical one uses the height.
            const auto reference = static_cast<float> (axis == 0 ? referenceArea.getWidth() : referenceArea.getHeight());
            return velmo::vlang::Value (juce::var (static_cast<float> (*datum) / 100.0f * reference), false);
        },
        1
    };

    environment.postfixOperators["px"] = velmo::vlang::Value::Function {
        [] (velmo::vlang::Value* arguments, int count) {
            if (count != 1 || arguments == nullptr)
            {
                VELMO_LOG_ERROR ("Calling vlang function with wrong number of arguments!");
                return velmo::vlang::Value();
            }
            // Pixels are the unit of the bounds themselves, so the number passes through
            // unchanged.
            return arguments[0];
        },
        1
    };
}

// ---- expressions ----

bool ConstraintSolver::hasViewModel() const
{
    // True also for a model that is still to be made, in which case viewModel stays empty. A
    // caller must therefore check lock() before using it and otherwise go through nodeComponent,
    // which is not null in that case.
    if (! viewModel.expired())
        return true;
    // Made later than the solver, or not made yet.
    if (nodeComponent == nullptr || ! nodeComponent->hasViewModel())
        return false;
    if (auto made = nodeComponent->getViewModelIfMade())
        viewModel = made;
    return true;
}

// With a view model, even one not made yet, the text comes from there and the node data is not
// consulted. A missing property and an empty text are treated alike: the old expression and its
// listeners are dropped.
bool ConstraintSolver::parseAnchor (const juce::Identifier& anchorName)
{
    std::optional<juce::String> text;
    const bool modelled = hasViewModel();
    if (modelled)
    {
        // Through the node component: its view model may not be made yet.
        if (const auto model = viewModel.lock())
        {
            if (model->hasProperty (anchorName.toString()))
                text = model->get (anchorName.toString()).toString();
        }
        else if (const auto value = nodeComponent->getViewModelProperty (anchorName))
        {
            text = value->toString();
        }
    }
    else if (node.hasProperty (anchorName))
    {
        text = node.getProperty (anchorName).toString();
    }

    if (! text.has_value() || text->isEmpty())
    {
        // Marked only for a view model. Without one, evaluateAnchor looks in the node data again
        // at each pass, so a text added there later is found.
        if (modelled)
            markEmpty (anchorName, true);
        updateObservers (nullptr, anchorName);
        return false;
    }
    // Cleared before parsing, so a text that fails to parse is not taken for an empty one and is
    // tried again at the next evaluation.
    markEmpty (anchorName, false);

    auto expression = parseAnchorText (*text);
    const bool parsed = expression != nullptr;
    updateObservers (std::move (expression), anchorName);
    return parsed;
}

// The siblings' anchors are held weakly, so those of a sibling already destroyed are skipped.
// Removal passes the same listener pointer that was registered, which is why the entry keeps it.
void ConstraintSolver::removeAnchorListeners (Entry& entry)
{
    for (auto& registered : entry.anchorListeners)
        if (auto anchors = registered.anchors.lock())
            for (auto& [member, listener] : registered.listeners)
                anchors->removeAnchorListener (member, listener);
    entry.anchorListeners.clear();
}

void ConstraintSolver::updateObservers (std::unique_ptr<velmo::vlang::ASTExpr> expression, const juce::Identifier& anchorName)
{
    if (auto found = expressions.find (anchorName); found != expressions.end())
    {
        // The old subscriptions end before the old expression is replaced, so a change in
        // something only the old text read no longer causes a layout.
        removeAnchorListeners (found->second);
        found->second.observer.reset();
        if (expression == nullptr)
        {
            expressions.erase (found);
            return;
        }
    }
    else if (expression == nullptr)
    {
        return;
    }

    auto& entry = expressions[anchorName];
    entry.name = anchorName;
    entry.expression = std::move (expression);
    if (entry.observer == nullptr && treeEnvironment != nullptr)
    {
        entry.observer = std::make_unique<vlang::ReferencedPropertiesObserver> (treeEnvironment);
        // Captures a weak reference instead of this, so a callback that outlives the solver has no
        // effect.
        entry.observer->callback = [weak = std::weak_ptr<ConstraintSolver*> (self)] {
            if (auto solver = weak.lock())
                (*solver)->relayout();
        };
    }

    vlang::MVCASTPreprocessor preprocessor;
    preprocessor.collectMemberAccesses = true;
    preprocessor.collectIdentifiers = true;
    preprocessor.walk (entry.expression.get());

    if (entry.observer != nullptr)
        entry.observer->update (preprocessor.referencedProperties);

    for (auto* access : preprocessor.memberAccesses)
    {
        // Only the form name.member can refer to a sibling's anchor, such as "topbarView.bottom".
        // Accesses on anything but a plain identifier, and members ComponentAnchors has no getter
        // for, get no anchor listener.
        auto* object = dynamic_cast<velmo::vlang::ASTExprIdentifier*> (access->object.get());
        if (object == nullptr || ComponentAnchors::findGetter (access->member) == nullptr)
            continue;

        const auto sibling = tree.findComponent (object->name);
        // Bounds are relative to the parent, so only a component with the same parent has
        // coordinates that can be compared with this one's.
        if (sibling == nullptr || sibling->getParentComponent() != component.getParentComponent())
            continue;
        auto* siblingNode = dynamic_cast<velmo::layout::NodeComponent*> (sibling.get());
        if (siblingNode == nullptr)
            continue;
        auto anchors = siblingNode->getComponentAnchors();
        if (anchors == nullptr)
            continue;

        // Listeners are grouped by sibling, one for each member. An expression that reads
        // "a.bottom" twice registers one listener, and one reading "a.bottom" and "a.right"
        // registers two in the same group.
        auto registered = std::find_if (entry.anchorListeners.begin(), entry.anchorListeners.end(),
                                        [&] (const AnchorListeners& item) { return item.anchors.lock() == anchors; });
        if (registered == entry.anchorListeners.end())
            registered = entry.anchorListeners.insert (entry.anchorListeners.end(), AnchorListeners { anchors, {} });
        if (registered->listeners.count (access->member) != 0)
            continue;

        auto listener = std::make_shared<std::function<void()>> ([weak = std::weak_ptr<ConstraintSolver*> (self)] {
            if (auto solver = weak.lock())
                (*solver)->relayout();
        });
        anchors->addAnchorListener (access->member, listener);
        registered->listeners.emplace (access->member, std::move (listener));
    }

    entry.readsNames = false;
    for (auto* identifier : preprocessor.identifiers)
    {
        // An identifier that is the object of a member access does not count. "topbarView.bottom"
        // leaves readsNames false, while "auto" or "topbarView.bottom + auto" sets it, which makes
        // evaluateAnchor fetch the preferred size first.
        const auto names = [identifier] (velmo::vlang::ASTExprMemberAccess* access) { return access->object.get() == identifier; };
        if (std::none_of (preprocessor.memberAccesses.begin(), preprocessor.memberAccesses.end(), names))
            entry.readsNames = true;
    }

    static const juce::Identifier wrapContentName ("wrapContent");
    for (auto* identifier : preprocessor.identifiers)
    {
        if (identifier->name != wrapContentName)
            continue;
        // Both axes get their solver as soon as one anchor mentions the name, and each is made
        // once. They stay until the solver is destroyed, even if the anchor's text later changes.
        if (horizontalWrap == nullptr)
            horizontalWrap = std::make_unique<WrapContentSolver> (*this, getEnvironment (0), component, 0);
        if (verticalWrap == nullptr)
            verticalWrap = std::make_unique<WrapContentSolver> (*this, getEnvironment (1), component, 1);
        break;
    }
}

void ConstraintSolver::updateAutoValue (int axis)
{
    // The flag is set only when nodeComponent is not null, so the call below needs no check. It is
    // cleared at once, so several anchors of one axis that read names do the work once per pass.
    if (! autoValuePending[axis])
        return;
    autoValuePending[axis] = false;
    // One request serves both axes: the value holds width and height together, and the two
    // preferred... functions take it apart.
    if (! preferredSize.has_value())
        preferredSize = nodeComponent->getPreferredSize();
    const auto length = axis == 0 ? velmo::layout::NodeComponent::preferredWidth (*preferredSize)
                                  : velmo::layout::NodeComponent::preferredHeight (*preferredSize);
    if (autoValues[axis] != nullptr)
        autoValues[axis]->setVar (juce::var (std::max (0, length)), true);
}

// An empty result means the anchor does not take part in solving: it has no text, did not parse,
// or evaluated to nothing. The first call parses the text; later passes reuse the stored
// expression.
std::optional<float> ConstraintSolver::evaluateAnchor (int axis, const juce::Identifier& anchorName)
{
    auto found = expressions.find (anchorName);
    if (found == expressions.end())
    {
        if (isMarkedEmpty (anchorName) && hasViewModel())
            return std::nullopt;
        if (! parseAnchor (anchorName))
            return std::nullopt;
        found = expressions.find (anchorName);
        if (found == expressions.end())
            return std::nullopt;
    }

    if (found->second.expression == nullptr)
        return std::nullopt;
    auto& environment = getEnvironment (axis);
    // Must come before the interpreter runs, since the expression reads "auto" from the
    // environment as it stands at that moment.
    if (found->second.readsNames)
        updateAutoValue (axis);

    vlang::MVCVarASTInterpreter interpreter (&environment);
    const auto result = interpreter.evaluate (found->second.expression.get());
    if (result == nullptr)
        return std::nullopt;
    const auto* datum = result->getVar();
    if (datum == nullptr || datum->isVoid() || datum->isUndefined())
        return std::nullopt;
    return static_cast<float> (static_cast<double> (*datum));
}

// ---- solving ----

std::optional<ConstraintSolver::AxisResult> ConstraintSolver::solveAxis (int axis, float currentStart, float currentSize)
{
    const auto& names = axisNames (axis);

    auto start = evaluateAnchor (axis, names.start);
    auto centre = evaluateAnchor (axis, names.centre);
    auto end = evaluateAnchor (axis, names.end);
    const auto size = evaluateAnchor (axis, names.size);
    const auto fromPrevious = evaluateAnchor (axis, names.fromPrevious);
    const auto fromEnd = evaluateAnchor (axis, names.fromEnd);
    // The alias counts only when the main name gives nothing, so with both "x" and "left" set, "x"
    // wins.
    if (! start.has_value())
        start = evaluateAnchor (axis, names.startAlias);

    if (fromPrevious.has_value())
    {
        // Two sources for the same edge contradict each other, so the axis is left unsolved
        // instead of preferring one. The far edge below is handled the same way.
        if (start.has_value())
            return std::nullopt;
        // The first child, or a component without a parent, measures from 0. If the sibling before
        // it ends at 120, a distance of 8 gives a start of 128.
        float previousEnd = 0.0f;
        if (auto* parent = component.getParentComponent())
        {
            const auto index = parent->getIndexOfChildComponent (&component);
            if (index > 0)
            {
                const auto* previous = parent->getChildComponent (index - 1);
                previousEnd = static_cast<float> (axis == 0 ? previous->getRight() : previous->getBottom());
            }
        }
        start = previousEnd + *fromPrevious;
    }

    if (fromEnd.has_value())
    {
        if (end.has_value())
            return std::nullopt;
        const auto reference = static_cast<float> (axis == 0 ? referenceArea.getWidth() : referenceArea.getHeight());
        // Example: a reference width of 300 and a "fromRight" of 20 put the end at 280.
        end = reference - *fromEnd;
    }

    const int count = int (start.has_value()) + int (centre.has_value()) + int (end.has_value()) + int (size.has_value());
    // Two values fix an axis. A third could contradict them, so the axis is then not solved and
    // computeBounds keeps its current position and size.
    if (count == 0 || count > 2)
        return std::nullopt;

    if (count == 1)
    {
        // With a single value, the other part comes from the present bounds. A centre of 150 with
        // a current size of 40 gives a start of 130; a size alone keeps the current start.
        if (start)
            return AxisResult { *start, currentSize };
        if (end)
            return AxisResult { *end - currentSize, currentSize };
        if (centre)
            return AxisResult { *centre - currentSize / 2.0f, currentSize };
        return AxisResult { currentStart, *size };
    }

    // Exactly two values are present here, so the last branch can only be centre and end. With a
    // centre of 60 and an end of 110, the size is 2 * 50 = 100 and the start 110 - 100 = 10, the
    // same result that start 10 and centre 60 give.
    AxisResult result;
    if (start && size)
        result = { *start, *size };
    else if (start && end)
        result = { *start, *end - *start };
    else if (start && centre)
        result = { *start, 2.0f * (*centre - *start) };
    else if (centre && size)
        result = { *centre - *size / 2.0f, *size };
    else if (end && size)
        result = { *end - *size, *size };
    else
        result = { *end - 2.0f * (*end - *centre), 2.0f * (*end - *centre) };

    // Only logged; the negative start is still returned and used.
    if (result.start < 0.0f)
        VELMO_LOG_WARN ("Component coordinates are negative!");
    return result;
}

std::optional<juce::Rectangle<int>> ConstraintSolver::computeBounds (std::optional<juce::Rectangle<int>> area)
{
    if (area.has_value())
        referenceArea = *area;
    else if (auto* parent = component.getParentComponent())
        referenceArea = parent->getBounds();
    else
        return std::nullopt;

    // Only an expression that reads "auto" (or may, through a name) needs the preferred size,
    // which can cost a text measurement.
    autoValuePending[0] = autoValuePending[1] = nodeComponent != nullptr;
    // Forgets the last pass's size, as the component's content may have changed since.
    preferredSize.reset();

    // Taken once, before either axis is solved, and used for whatever the anchors leave open.
    // Nothing is moved here, so both axes work from the same bounds.
    const auto current = component.getBounds().toFloat();
    const auto across = solveAxis (0, current.getX(), current.getWidth());
    const auto down = solveAxis (1, current.getY(), current.getHeight());
    if (! across.has_value() && ! down.has_value())
        return std::nullopt;

    // An axis without a result keeps its current position and size, so anchors on one axis alone
    // are enough.
    const float x = across ? across->start : current.getX();
    const float w = across ? across->size : current.getWidth();
    const float y = down ? down->start : current.getY();
    const float h = down ? down->size : current.getHeight();
    // Position and size are rounded separately: a start of 10.4 and a size of 20.4 become 10 and
    // 20.
    return juce::Rectangle<int> (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h));
}

std::optional<juce::Rectangle<int>> ConstraintSolver::applyBounds (std::optional<juce::Rectangle<int>> area)
{
    auto bounds = computeBounds (area);
    // Without a result the component is left where it is, and the caller learns of it from the
    // empty return value.
    if (bounds.has_value())
        component.setBounds (*bounds);
    return bounds;
}

void ConstraintSolver::relayout()
{
    // A node component taken out of its tree has no tree to ask.
    auto* owningTree = nodeComponent != nullptr ? nodeComponent->getTree() : &tree;
    const auto name = component.getName();
    if (owningTree == nullptr)
        return;
    // The tree is asked by name, so a component without one cannot request a layout this way.
    if (name.isNotEmpty())
        owningTree->relayoutNode (juce::Identifier (name));
}
} // namespace velmo::mvc
