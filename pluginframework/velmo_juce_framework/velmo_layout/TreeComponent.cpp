#include "velmo_layout/TreeComponent.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/IdentifierCache.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/ComponentCast.h"
#include "velmo_layout/ConstraintSolver.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/FocusControlStrategies.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace velmo::mvc
{
const ViewModel::Data& getDefaultViewModelData()
{
    // The common properties only: a class table with nothing of its own.
    return DefaultViewModel::sharedData ([] (ViewModel::Data&) {});
}

namespace
{
// The names the layout core reads later from the component's property set; they stay
// there whatever the setters did.
bool isJuceColourEntry (const juce::String& name)
{
    return name.startsWith ("jcclr_");
}

const juce::Identifier visibleName ("visible");
const juce::Identifier hasViewModelName ("hasViewModel");
const juce::Identifier styleNameName ("styleName");
// The view-model properties the component's own events write: made once, since making an
// identifier of a text looks it up in the program's identifier pool.
const juce::Identifier enabledName ("enabled");
const juce::Identifier componentNameName ("name");
const juce::Identifier isMouseOverName ("isMouseOver");
const juce::Identifier alphaName ("alpha");

/** Sets a flag for the scope, restoring what it was found at however the scope ends. */
class ScopedFlag
{
public:
    explicit ScopedFlag (bool& flagToSet) : flag (flagToSet), previous (flagToSet) { flag = true; }
    ~ScopedFlag() { flag = previous; }

private:
    bool& flag;
    const bool previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedFlag)
};

juce::var defaultOf (const PropertyDefinition& property)
{
    // As a new model node fills its records.
    return property.defaultValueFunction ? property.defaultValueFunction() : property.getDefaultValue();
}

/** The properties of a description that have a setter and no getter, with their defaults:
    what a new view model pushes to its component. Gathered once per description and slot
    table (message thread). */
struct SetterOnlyDefaults
{
    struct Entry
    {
        const ViewModel::Setter* setter;
        const PropertyDefinition* definition;
        juce::var value; // void when the definition makes a fresh default each time
        /** The anchor the setter only makes the component re-read; null for other setters. */
        const juce::Identifier* anchorReread = nullptr;
    };
    std::vector<Entry> entries;
    /** The description's definition when gathered: a description gone (and another made at
        its address) leaves this expired or different. */
    std::weak_ptr<ModelDefinition> definition;
};

const SetterOnlyDefaults& setterOnlyDefaults (const ViewModel::Data& data, const PropertySlots& slots)
{
    static std::map<std::pair<const ViewModel::Data*, const PropertySlots*>, SetterOnlyDefaults> gathered;
    auto [found, isNew] = gathered.try_emplace ({ &data, &slots });
    if (! isNew && found->second.definition.lock() != data.definition)
    {
        found->second = {};
        isNew = true;
    }
    if (isNew)
    {
        found->second.definition = data.definition;
        for (int slot = 0; slot < slots.size(); ++slot)
        {
            const auto* setter = data.getSetter (slots, slot);
            const auto* definition = slots[slot].definition.get();
            if (setter == nullptr || definition == nullptr || data.getGetter (slots, slot) != nullptr)
                continue;
            found->second.entries.push_back ({ setter, definition, definition->defaultValueFunction ? juce::var() : defaultOf (*definition),
                                               ConstraintSolver::getAnchorReread (*setter) });
        }
    }
    return found->second;
}
} // namespace

// ---- children ----

namespace
{
/** The component whose table of node children was brought up to date last on this thread,
    with how many children it had then and its last one. JUCE tells a parent of every add
    and every reorder, so when it tells this one again with one child more, the new last
    child being another and the old last one just before it, that child was appended: a
    removal it was not told of leaves fewer children, an insertion moves the old last one
    to the end. */
struct ChildrenSeen
{
    const void* owner = nullptr;
    int count = 0;
    const juce::Component* last = nullptr;
};

ChildrenSeen& lastChildrenSeen()
{
    thread_local ChildrenSeen seen;
    return seen;
}

void rememberChildrenSeen (const void* owner, const juce::Array<juce::Component*>& children)
{
    auto& seen = lastChildrenSeen();
    seen.owner = owner;
    seen.count = children.size();
    seen.last = children.isEmpty() ? nullptr : children.getLast();
}

bool isOneAppended (const ChildrenSeen& seen, const void* owner, const juce::Array<juce::Component*>& children)
{
    const int count = children.size();
    if (seen.owner != owner || count != seen.count + 1)
        return false;
    return count == 1 || (children[count - 2] == seen.last && children[count - 1] != seen.last);
}
} // namespace

// ---- SelfListener ----

template <typename Base>
void TreeComponent<Base>::SelfListener::componentVisibilityChanged (juce::Component&)
{
    owner.writeViewModel (visibleName, owner.isVisible());
}

template <typename Base>
void TreeComponent<Base>::SelfListener::componentEnablementChanged (juce::Component&)
{
    owner.writeViewModel (enabledName, owner.isEnabled());
}

template <typename Base>
void TreeComponent<Base>::SelfListener::componentNameChanged (juce::Component&)
{
    if (! owner.hasViewModel())
        return;
    owner.attachToParent (nullptr);
    owner.writeViewModel (componentNameName, owner.getName());
}

template <typename Base>
void TreeComponent<Base>::SelfListener::componentParentHierarchyChanged (juce::Component&)
{
    if (! owner.hasViewModel())
        return;
    auto* parent = owner.getParentComponent();
    if (! velmo::layout::ComponentCast<velmo::layout::NodeComponent>::is (parent))
        owner.attachToParent (nullptr);
}

template <typename Base>
void TreeComponent<Base>::SelfListener::mouseEnter (const juce::MouseEvent&)
{
    owner.writeViewModel (isMouseOverName, true);
}

template <typename Base>
void TreeComponent<Base>::SelfListener::mouseExit (const juce::MouseEvent&)
{
    owner.writeViewModel (isMouseOverName, false);
}

// ---- life cycle ----

template <typename Base>
TreeComponent<Base>::~TreeComponent()
{
    if (lastChildrenSeen().owner == this)
        lastChildrenSeen().owner = nullptr;
    if (viewModel != nullptr && parentViewModel != nullptr)
        parentViewModel->removeSubModel (std::static_pointer_cast<ModelNode> (viewModel), nullptr);
    nodeData = {};
    nodeChildren.clear();
    parentViewModel.reset();
    this->removeComponentListener (&selfListener);
    this->removeMouseListener (&selfListener);
    bindings.reset();
    viewModel.reset();
}

template <typename Base>
const std::unordered_map<juce::Identifier, std::unique_ptr<typename TreeComponent<Base>::BindingEntry>, velmo::vlang::IdentifierHash>&
    TreeComponent<Base>::getBindings() const noexcept
{
    static const std::unordered_map<juce::Identifier, std::unique_ptr<BindingEntry>, velmo::vlang::IdentifierHash> none;
    return bindings != nullptr ? *bindings : none;
}

template <typename Base>
void TreeComponent<Base>::writeViewModel (const juce::Identifier& name, const juce::var& value)
{
    if (viewModel != nullptr)
    {
        viewModel->set (name.toString(), value);
    }
    else if (viewModelData != nullptr)
    {
        // The component's own state: a property with a getter already reads it.
        const auto slot = viewModelSlots->find (name);
        if (slot != PropertySlots::notFound && viewModelData->getGetter (*viewModelSlots, slot) != nullptr)
            return;
        juce::var copy (value);
        writeUnmadeViewModel (name, slot, copy);
    }
}

template <typename Base>
void TreeComponent<Base>::createViewModelFrom (const ViewModel::Data& data)
{
    if (viewModel != nullptr)
        return;
    if (viewModelData != nullptr)
    {
        makeViewModel();
        return;
    }

    viewModelData = &data;
    if (! deferViewModel)
    {
        viewModel = std::make_shared<ViewModel> (data, this);
        viewModel->initialise();
        return;
    }

    // What the view model's initialise would push now: each setter-only property's default.
    viewModelSlots = &data.definition->getPropertySlots();
    // An anchor's setter ignores the value: the component re-reads the anchor at once.
    for (const auto& entry : setterOnlyDefaults (data, *viewModelSlots).entries)
    {
        if (entry.anchorReread != nullptr)
            parseAnchor (*entry.anchorReread);
        else
            (*entry.setter) (*this, *this, entry.definition->defaultValueFunction ? defaultOf (*entry.definition) : entry.value);
    }
}

template <typename Base>
std::shared_ptr<ViewModel> TreeComponent<Base>::getViewModel()
{
    makeViewModel();
    return viewModel;
}

template <typename Base>
void TreeComponent<Base>::makeViewModel()
{
    if (viewModel != nullptr || viewModelData == nullptr)
        return;

    auto made = std::make_shared<ViewModel> (*viewModelData, this);
    viewModel = made;
    const auto written = std::move (writtenValues);
    writtenValues.clear();
    viewModelSlots = nullptr;
    made->initialiseAfterSetup (written);
    made->setName (this->getName());
    linkViewModelToParent (this->getParentComponent() != nullptr ? this->getParentComponent() : givenParent.getComponent());
}

template <typename Base>
void TreeComponent<Base>::linkViewModelToParent (juce::Component* chosen)
{
    if (viewModel == nullptr)
        return;
    if (auto* parentNode = velmo::layout::ComponentCast<velmo::layout::NodeComponent>::from (chosen))
    {
        parentViewModel = parentNode->getViewModel();
        if (parentViewModel != nullptr)
            parentViewModel->addSubModel (this->getName(), viewModel, nullptr);
    }
}

template <typename Base>
std::optional<juce::var> TreeComponent<Base>::readUnmadeViewModel (int slot)
{
    if (viewModelSlots == nullptr)
        return std::nullopt;
    const auto& slots = *viewModelSlots;
    if (slot < 0 || slot >= slots.size() || slots[slot].definition == nullptr)
        return std::nullopt;
    if (const auto* getter = viewModelData->getGetter (slots, slot))
        return (*getter) (*this, *this);
    for (const auto& written : writtenValues)
        if (written.name == slots[slot].identifier)
            return written.value;
    return defaultOf (*slots[slot].definition);
}

template <typename Base>
bool TreeComponent<Base>::writeUnmadeViewModel (const juce::Identifier& name, int slot, juce::var& value)
{
    const auto& slots = *viewModelSlots;
    if (slot == PropertySlots::notFound)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO SET MISSING PROPERTY " << name.toString());
        return false;
    }
    const auto& definition = slots[slot].definition;
    if (definition == nullptr)
        return false;
    if (definition->type != nullptr)
        definition->type->sanitiseValue (value);
    if (definition->validator && ! definition->validator (value))
        return false;

    const auto current = readUnmadeViewModel (slot);
    if (! definition->hasTag (PropertyAttributes::alwaysFire) && current.has_value() && isSameValue (*current, value))
        return false;

    if (viewModelData->getGetter (slots, slot) == nullptr)
    {
        const auto& identifier = slots[slot].identifier;
        auto found = std::find_if (writtenValues.begin(), writtenValues.end(),
                                   [&identifier] (const ViewModel::WrittenValue& w) { return w.name == identifier; });
        if (found != writtenValues.end())
            found->value = value;
        else
            writtenValues.push_back ({ identifier, value });
    }

    // The setter may make the view model (a class's setter asking for it): the value is kept
    // above first, so the view model made starts from it.
    if (const auto* setter = viewModelData->getSetter (slots, slot))
        (*setter) (*this, *this, value);
    return true;
}

template <typename Base>
void TreeComponent<Base>::createViewModel()
{
    createViewModelFrom (getDefaultViewModelData());
}

// ---- view model ----

template <typename Base>
bool TreeComponent<Base>::setViewModelProperty (const juce::Identifier& name, const juce::var& value)
{
    makeViewModel();
    if (viewModel == nullptr)
        return false;
    juce::var copy (value);
    return viewModel->set (name.toString(), copy);
}

template <typename Base>
std::optional<juce::var> TreeComponent<Base>::getViewModelProperty (const juce::Identifier& name)
{
    if (viewModel == nullptr)
    {
        if (viewModelData == nullptr)
            return std::nullopt;
        // A missing property reads as void, as the view model's get answers.
        return readUnmadeViewModel (viewModelSlots->find (name)).value_or (juce::var());
    }
    return viewModel->get (name.toString());
}

template <typename Base>
void TreeComponent<Base>::attachToParent (juce::Component* parent)
{
    if (viewModel != nullptr && parentViewModel != nullptr)
    {
        parentViewModel->removeSubModel (std::static_pointer_cast<ModelNode> (viewModel), nullptr);
        parentViewModel.reset();
    }

    auto* chosen = this->getParentComponent() != nullptr ? this->getParentComponent() : parent;
    givenParent = this->getParentComponent() != nullptr ? nullptr : parent;
    if (chosen == nullptr)
    {
        constraintSolver.reset();
        return;
    }

    if (tree != nullptr && tree->getInterpreter() != nullptr)
        constraintSolver = std::make_shared<ConstraintSolver> (*tree, *this, viewModel, nodeData);
    else
        constraintSolver.reset();

    // A view model not made yet is linked when it is made.
    linkViewModelToParent (chosen);
}

template <typename Base>
void TreeComponent<Base>::childrenChanged()
{
    Base::childrenChanged();

    // A layout is built by adding children one after another: when the children are those of
    // the last look at this component plus one at the end, only that one needs a look, and
    // the whole table is not walked again at every add.
    auto& last = lastChildrenSeen();
    const auto& children = this->getChildren();
    const bool oneAppended = isOneAppended (last, this, children);
    last.owner = nullptr;
    if (oneAppended)
    {
        auto* child = children.getLast();
        if (auto* node = velmo::layout::ComponentCast<velmo::layout::NodeComponent>::from (child))
        {
            // Unknown here: the table matched the children at the last look.
            nodeChildren.push_back (NodeChild { child, juce::WeakReference<juce::Component> (child), true });
            node->attachToParent (nullptr);
        }
        rememberChildrenSeen (this, this->getChildren());
        return;
    }

    // JUCE tells a parent of a child's removal only while the child shows: one taken away and
    // given back meanwhile is still known here, though its view model left this one's. It is
    // attached again, as a new child is.
    const auto attachIfTakenBack = [this] (juce::Component& child) {
        if (viewModel == nullptr)
            return;
        auto* node = velmo::layout::ComponentCast<velmo::layout::NodeComponent>::from (&child);
        if (node == nullptr)
            return;
        const auto childModel = node->getViewModelIfMade();
        if (childModel != nullptr && childModel->getParent() != viewModel.get() && child.getName().isNotEmpty()
            && viewModel->getSubModel (child.getName()) == nullptr)
            node->attachToParent (nullptr);
    };

    nodeChildren.erase (std::remove_if (nodeChildren.begin(), nodeChildren.end(),
                                        [] (const NodeChild& known) { return known.component == nullptr; }),
                        nodeChildren.end());
    // The known children by pointer, for the look-ups below.
    std::vector<std::pair<juce::Component*, size_t>> known;
    known.reserve (nodeChildren.size());
    for (size_t i = 0; i < nodeChildren.size(); ++i)
    {
        nodeChildren[i].seen = false;
        known.emplace_back (nodeChildren[i].child, i);
    }
    std::sort (known.begin(), known.end());

    for (auto* child : this->getChildren())
    {
        // Known children first: this runs at every add, so the cast is kept for new ones.
        const auto found = std::lower_bound (known.begin(), known.end(), std::make_pair (child, size_t {}));
        if (found != known.end() && found->first == child)
        {
            nodeChildren[found->second].seen = true;
            attachIfTakenBack (*child);
            continue;
        }
        auto* node = velmo::layout::ComponentCast<velmo::layout::NodeComponent>::from (child);
        if (node == nullptr)
            continue;
        nodeChildren.push_back (NodeChild { child, juce::WeakReference<juce::Component> (child), true });
        node->attachToParent (nullptr);
    }

    std::vector<juce::Component*> gone;
    for (const auto& entry : nodeChildren)
        if (! entry.seen)
            gone.push_back (entry.component.get());
    nodeChildren.erase (std::remove_if (nodeChildren.begin(), nodeChildren.end(), [] (const NodeChild& entry) { return ! entry.seen; }),
                        nodeChildren.end());
    for (auto* child : gone)
        if (auto* node = velmo::layout::ComponentCast<velmo::layout::NodeComponent>::from (child))
            node->attachToParent (nullptr);
    rememberChildrenSeen (this, this->getChildren());
}

template <typename Base>
void TreeComponent<Base>::alphaChanged()
{
    Base::alphaChanged();
    writeViewModel (alphaName, static_cast<double> (this->getAlpha()));
}

// ---- setup ----

template <typename Base>
void TreeComponent<Base>::setupFromNode (juce::ValueTree node, velmo::layout::ActionManager& actionManager,
                                         const juce::Identifier& ownerPath, juce::ValueTree actionsData,
                                         vlang::MVCVarASTInterpreter* interpreterToUse)
{
    nodeData = node;
    interpreter = interpreterToUse;

    if (static_cast<bool> (node.getProperty (hasViewModelName, true)))
    {
        const ScopedFlag deferring (deferViewModel);
        createViewModel();
    }

    const auto& generic = velmo::layout::Factory::getSetupPropertyMap();
    auto own = getSetupPropertyMap();
    const auto hasModelProperty = [this] (const juce::Identifier& name) {
        if (viewModel != nullptr)
            return viewModel->getPropertySlot (name) != PropertySlots::notFound;
        return viewModelSlots != nullptr && viewModelSlots->find (name) != PropertySlots::notFound;
    };

    juce::StringArray colourEntries;
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        const auto& value = node.getProperty (name);
        const auto nameText = name.toString();

        if (hasModelProperty (name) && setNodeProperty (nameText, value, name != visibleName))
            continue;
        if (name == visibleName)
            continue;
        if (const auto setter = generic.find (name); setter != generic.end())
        {
            if (setter->second)
                setter->second (*this, &value);
            continue;
        }
        this->getProperties().set (name, value);
        if (const auto setter = own.find (name); setter != own.end())
        {
            if (setter->second)
                setter->second (value);
            continue;
        }
        if (isJuceColourEntry (nameText))
            colourEntries.add (nameText);
    }
    for (const auto& name : colourEntries)
        this->getProperties().remove (juce::Identifier (name));

    if (node.hasProperty (visibleName))
        if (const auto setter = generic.find (visibleName); setter != generic.end() && setter->second)
            setter->second (*this, &node.getProperty (visibleName));

    if (viewModel != nullptr)
        viewModel->setName (this->getName());

    propertiesLoaded();

    // Without actions data there is nothing to load (loading would only empty the table):
    // a component that never had actions makes no dispatcher for none.
    if ((actionsData.isValid() || getActionDispatcherIfMade() != nullptr)
        && velmo::layout::loadActions (getActionDispatcher(), actionManager, ownerPath.toString(), actionsData))
        actionsLoaded();

    nodeDataLoaded (node);

    // The old anchors let go of the component's name before the new ones look for it.
    anchors.reset();
    if (interpreter != nullptr)
        anchors = std::make_shared<ComponentAnchors> (interpreter->mvcEnvironment, *this);

    isSetUp = true;
}

template <typename Base>
bool TreeComponent<Base>::setNodeProperty (const juce::String& name, const juce::var& value, bool allowViewModel)
{
    if (! isSetUp)
    {
        // Only a text with a block can be a binding.
        const auto text = value.toString();
        // A byte search: '{' is never part of a longer UTF-8 sequence.
        if (std::strchr (text.toRawUTF8(), '{') != nullptr && ! ComponentAnchors::isAnchorProperty (name))
        {
            if (auto items = vlang::DynamicBindingParser::parse (text))
            {
                auto entry = std::make_unique<BindingEntry>();
                entry->items = std::move (*items);
                if (bindings == nullptr)
                    bindings = std::make_unique<std::unordered_map<juce::Identifier, std::unique_ptr<BindingEntry>, velmo::vlang::IdentifierHash>>();
                (*bindings)[juce::Identifier (name)] = std::move (entry);
                return true;
            }
        }
    }
    if (viewModel == nullptr)
    {
        const auto slot = viewModelData != nullptr && allowViewModel ? viewModelSlots->find (name) : PropertySlots::notFound;
        if (slot == PropertySlots::notFound)
            return false;
        juce::var copy (value);
        writeUnmadeViewModel ((*viewModelSlots)[slot].identifier, slot, copy);
        return true;
    }
    if (allowViewModel && viewModel->hasProperty (name))
    {
        juce::var copy (value);
        viewModel->set (name, copy);
        return true;
    }
    return false;
}

template <typename Base>
void TreeComponent<Base>::setupBindings()
{
    createCustomBindings();
    // A binding writes the view model: it is made for the first one.
    if (bindings == nullptr || bindings->empty())
        return;
    makeViewModel();
    if (viewModel == nullptr)
        return;
    for (auto& [name, entry] : *bindings)
    {
        auto target = ModelNode::resolvePropertyPath (viewModel.get(), name.toString());
        entry->binding = std::make_shared<vlang::DynamicBinding> (interpreter, entry->items, std::move (target));
    }
}

template <typename Base>
bool TreeComponent<Base>::hasBindings()
{
    return (bindings != nullptr && ! bindings->empty()) || hasCustomBindings();
}

template <typename Base>
void TreeComponent<Base>::removeBindings()
{
    if (bindings != nullptr)
        bindings->clear();
    removeCustomBindings();
}

// ---- styles ----

template <typename Base>
void TreeComponent<Base>::applySkin (velmo::layout::Skin* skin, velmo::layout::Skin* fallbackSkin)
{
    skins[0] = skin;
    skins[1] = fallbackSkin;
    reloadStyle();
}

template <typename Base>
void TreeComponent<Base>::reloadStyle()
{
    if (skins[0] == nullptr && skins[1] == nullptr)
        return;

    const auto styleName = hasViewModel() ? getViewModelProperty (styleNameName)->toString()
                                          : this->getProperties().getWithDefault (styleNameName, juce::String()).toString();
    const auto type = this->getComponentID();
    if (type.isEmpty())
    {
        VELMO_LOG_ERROR ("Cannot find style " << styleName << " for component type " << type);
        return;
    }

    if (styleComponentType.toString() != type)
        styleComponentType = velmo::IdentifierCache::get (type);
    std::shared_ptr<velmo::layout::Style> found;
    for (auto* skin : skins)
        if (found == nullptr && skin != nullptr)
            found = skin->getStyle (styleComponentType, styleName);

    if (found == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot find style " << styleName << " for component type " << type);
        return;
    }
    setStyle (*found);
}

// ---- bounds and anchors ----

template <typename Base>
std::optional<juce::Rectangle<int>> TreeComponent<Base>::applyBounds (juce::Rectangle<int> bounds)
{
    if (constraintSolver == nullptr)
        return std::nullopt;
    return constraintSolver->applyBounds (bounds);
}

template <typename Base>
void TreeComponent<Base>::parseAnchor (const juce::Identifier& anchorName)
{
    if (constraintSolver == nullptr)
        return;
    constraintSolver->parseAnchor (anchorName);
    if (tree != nullptr && this->getName().isNotEmpty())
        tree->relayoutNode (juce::Identifier (this->getName()));
}

template <typename Base>
void TreeComponent<Base>::clearAnchors()
{
    interpreter = nullptr;
    anchors.reset();
    // The solver places the component in its layout tree and calls into it: it goes with the node.
    constraintSolver.reset();
}

// ---- actions, keys and focus ----

template <typename Base>
bool TreeComponent<Base>::triggerAction (int eventId)
{
    if (eventId < 0 || eventId >= velmo::layout::Action::getEventNames().size())
        return false;
    return actionDispatcher != nullptr && actionDispatcher->triggerAction (static_cast<velmo::layout::Action::EventType> (eventId), this);
}

template <typename Base>
bool TreeComponent<Base>::triggerActionWithValue (int eventId, const juce::var& value)
{
    if (eventId < 0 || eventId >= velmo::layout::Action::getEventNames().size())
        return false;
    return actionDispatcher != nullptr
           && actionDispatcher->triggerActionWithValue (static_cast<velmo::layout::Action::EventType> (eventId), this, value,
                                                     mainKeyCode);
}

template <typename Base>
std::unique_ptr<velmo::layout::FocusControlStrategy> TreeComponent<Base>::createFocusControlStrategy()
{
    const auto& properties = this->getProperties();
    if (! properties.contains ("focusControlStrategy"))
        return nullptr;
    const auto name = properties["focusControlStrategy"].toString();
    if (getFocusStrategyNames().count (name) == 0)
    {
        VELMO_LOG_ERROR ("Unknown focus control strategy " << name << " of " << this->getName());
        return nullptr;
    }
    return velmo::layout::createFocusControlStrategyNamed (name);
}

template <typename Base>
bool TreeComponent<Base>::keyPressed (const juce::KeyPress& key)
{
    auto strategy = createFocusControlStrategy();
    if (strategy == nullptr)
        return Base::keyPressed (key);
    getFocusControlContext().setStrategy (std::move (strategy));
    for (auto* s = getFocusControlContext().getStrategy(); s != nullptr; s = s->getFollowingStrategy())
        if (s->handleKeyPress (*this, key))
            return true;
    return false;
}

template <typename Base>
void TreeComponent<Base>::focusGained (juce::Component::FocusChangeType cause)
{
    if (auto strategy = createFocusControlStrategy())
    {
        getFocusControlContext().setStrategy (std::move (strategy));
        for (auto* s = getFocusControlContext().getStrategy(); s != nullptr; s = s->getFollowingStrategy())
            if (s->focusInitialComponent (*this))
                return;
    }
    Base::focusGained (cause);
}

template <typename Base>
std::unique_ptr<juce::ComponentTraverser> TreeComponent<Base>::createKeyboardFocusTraverser()
{
    return traverserFactory ? traverserFactory() : nullptr;
}

// ---- painting ----

template <typename Base>
void TreeComponent<Base>::paint (juce::Graphics& g)
{
    if (style != nullptr)
        if (auto painter = style->getPainter())
            painter->paint (g, *this);
}

template <typename Base>
void TreeComponent<Base>::paintOverChildren (juce::Graphics& g)
{
    if (style != nullptr)
        if (auto painter = style->getPainter())
            painter->paintOverChildren (g, *this);
}

template class TreeComponent<juce::Component>;
template class TreeComponent<juce::Label>;
template class TreeComponent<juce::ListBox>;
template class TreeComponent<juce::ComboBox>;
template class TreeComponent<juce::TextEditor>;
template class TreeComponent<juce::Button>;
template class TreeComponent<juce::TextButton>;
template class TreeComponent<juce::Slider>;
} // namespace velmo::mvc
