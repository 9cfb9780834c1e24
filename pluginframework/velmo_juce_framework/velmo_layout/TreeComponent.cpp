#include "velmo_layout/TreeComponent.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/FocusControlStrategies.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"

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
} // namespace

// ---- SelfListener ----

template <typename Base>
void TreeComponent<Base>::SelfListener::componentVisibilityChanged (juce::Component&)
{
    owner.writeViewModel ("visible", owner.isVisible());
}

template <typename Base>
void TreeComponent<Base>::SelfListener::componentEnablementChanged (juce::Component&)
{
    owner.writeViewModel ("enabled", owner.isEnabled());
}

template <typename Base>
void TreeComponent<Base>::SelfListener::componentNameChanged (juce::Component&)
{
    if (owner.viewModel == nullptr)
        return;
    owner.attachToParent (nullptr);
    owner.writeViewModel ("name", owner.getName());
}

template <typename Base>
void TreeComponent<Base>::SelfListener::componentParentHierarchyChanged (juce::Component&)
{
    if (owner.viewModel == nullptr)
        return;
    auto* parent = owner.getParentComponent();
    if (parent == nullptr || dynamic_cast<velmo::layout::NodeComponent*> (parent) == nullptr)
        owner.attachToParent (nullptr);
}

template <typename Base>
void TreeComponent<Base>::SelfListener::mouseEnter (const juce::MouseEvent&)
{
    owner.writeViewModel ("isMouseOver", true);
}

template <typename Base>
void TreeComponent<Base>::SelfListener::mouseExit (const juce::MouseEvent&)
{
    owner.writeViewModel ("isMouseOver", false);
}

// ---- life cycle ----

template <typename Base>
TreeComponent<Base>::~TreeComponent()
{
    if (viewModel != nullptr && parentViewModel != nullptr)
        parentViewModel->removeSubModel (std::static_pointer_cast<ModelNode> (viewModel), nullptr);
    nodeData = {};
    nodeChildren.clear();
    parentViewModel.reset();
    this->removeComponentListener (&selfListener);
    this->removeMouseListener (&selfListener);
    bindings.clear();
    viewModel.reset();
}

template <typename Base>
void TreeComponent<Base>::writeViewModel (const juce::Identifier& name, const juce::var& value)
{
    if (viewModel != nullptr)
        viewModel->set (name.toString(), value);
}

template <typename Base>
void TreeComponent<Base>::createViewModelFrom (const ViewModel::Data& data)
{
    if (viewModel != nullptr)
        return;
    viewModel = std::make_shared<ViewModel> (data, this);
    viewModel->initialise();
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
    if (viewModel == nullptr)
        return false;
    juce::var copy (value);
    return viewModel->set (name.toString(), copy);
}

template <typename Base>
std::optional<juce::var> TreeComponent<Base>::getViewModelProperty (const juce::Identifier& name)
{
    if (viewModel == nullptr)
        return std::nullopt;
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
    if (chosen == nullptr)
    {
        constraintSolver.reset();
        return;
    }

    if (tree != nullptr && tree->getInterpreter() != nullptr)
        constraintSolver = std::make_shared<ConstraintSolver> (*tree, *this, viewModel, nodeData);
    else
        constraintSolver.reset();

    if (auto* parentNode = dynamic_cast<velmo::layout::NodeComponent*> (chosen))
    {
        parentViewModel = parentNode->getViewModel();
        if (viewModel != nullptr && parentViewModel != nullptr)
            parentViewModel->addSubModel (this->getName(), viewModel, nullptr);
    }
}

template <typename Base>
void TreeComponent<Base>::childrenChanged()
{
    Base::childrenChanged();

    for (auto it = nodeChildren.begin(); it != nodeChildren.end();)
    {
        if (it->second.component == nullptr)
        {
            it = nodeChildren.erase (it);
            continue;
        }
        it->second.seen = false;
        ++it;
    }

    for (auto* child : this->getChildren())
    {
        // Known children first: this runs at every add, so the cast is kept for new ones.
        if (auto found = nodeChildren.find (child); found != nodeChildren.end())
        {
            found->second.seen = true;
            continue;
        }
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (child);
        if (node == nullptr)
            continue;
        nodeChildren[child] = NodeChild { child->getName(), juce::WeakReference<juce::Component> (child), true };
        node->attachToParent (nullptr);
    }

    for (auto it = nodeChildren.begin(); it != nodeChildren.end();)
    {
        if (it->second.seen)
        {
            ++it;
            continue;
        }
        auto* gone = it->second.component.get();
        it = nodeChildren.erase (it);
        if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (gone))
            node->attachToParent (nullptr);
    }
}

template <typename Base>
void TreeComponent<Base>::alphaChanged()
{
    Base::alphaChanged();
    writeViewModel ("alpha", static_cast<double> (this->getAlpha()));
}

// ---- setup ----

template <typename Base>
void TreeComponent<Base>::setupFromNode (juce::ValueTree node, velmo::layout::ActionManager& actionManager,
                                         const juce::Identifier& ownerPath, juce::ValueTree actionsData,
                                         vlang::MVCVarASTInterpreter* interpreterToUse)
{
    nodeData = node;
    interpreter = interpreterToUse;

    if (static_cast<bool> (node.getProperty ("hasViewModel", true)))
        createViewModel();

    const auto& generic = velmo::layout::Factory::getSetupPropertyMap();
    auto own = getSetupPropertyMap();
    auto model = getViewModel();

    juce::StringArray colourEntries;
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        const auto& value = node.getProperty (name);
        const auto nameText = name.toString();

        if (model != nullptr && model->hasProperty (nameText) && setNodeProperty (nameText, value, name != juce::Identifier ("visible")))
            continue;
        if (name == juce::Identifier ("visible"))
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

    if (node.hasProperty ("visible"))
        if (const auto setter = generic.find ("visible"); setter != generic.end() && setter->second)
            setter->second (*this, &node.getProperty ("visible"));

    if (model != nullptr)
        model->setName (this->getName());

    propertiesLoaded();

    if (velmo::layout::loadActions (*actionDispatcher, actionManager, ownerPath.toString(), actionsData))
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
    if (! isSetUp && ! ComponentAnchors::isAnchorProperty (name))
    {
        if (auto items = vlang::DynamicBindingParser::parse (value.toString()))
        {
            auto entry = std::make_unique<BindingEntry>();
            entry->items = std::move (*items);
            bindings[juce::Identifier (name)] = std::move (entry);
            return true;
        }
    }
    if (viewModel == nullptr)
        return false;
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
    if (viewModel == nullptr)
        return;
    for (auto& [name, entry] : bindings)
    {
        auto target = ModelNode::resolvePropertyPath (viewModel.get(), name.toString());
        entry->binding = std::make_shared<vlang::DynamicBinding> (interpreter, entry->items, std::move (target));
    }
}

template <typename Base>
bool TreeComponent<Base>::hasBindings()
{
    return ! bindings.empty() || hasCustomBindings();
}

template <typename Base>
void TreeComponent<Base>::removeBindings()
{
    bindings.clear();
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

    const auto styleName = viewModel != nullptr ? viewModel->get ("styleName").toString()
                                                : this->getProperties().getWithDefault ("styleName", juce::String()).toString();
    const auto type = this->getComponentID();
    if (type.isEmpty())
    {
        VELMO_LOG_ERROR ("Cannot find style " << styleName << " for component type " << type);
        return;
    }

    std::shared_ptr<velmo::layout::Style> found;
    for (auto* skin : skins)
        if (found == nullptr && skin != nullptr)
            found = skin->getStyle (juce::Identifier (type), styleName);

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
    return actionDispatcher->triggerAction (static_cast<velmo::layout::Action::EventType> (eventId), this);
}

template <typename Base>
bool TreeComponent<Base>::triggerActionWithValue (int eventId, const juce::var& value)
{
    if (eventId < 0 || eventId >= velmo::layout::Action::getEventNames().size())
        return false;
    return actionDispatcher->triggerActionWithValue (static_cast<velmo::layout::Action::EventType> (eventId), this, value,
                                                     mainKeyCode);
}

template <typename Base>
std::unique_ptr<velmo::layout::FocusControlStrategy> TreeComponent<Base>::createFocusControlStrategy()
{
    const auto& properties = this->getProperties();
    if (! properties.contains ("focusControlStrategy"))
        return nullptr;
    const auto name = properties["focusControlStrategy"].toString();
    if (focusStrategyNames.count (name) == 0)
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
    focusControlContext->setStrategy (std::move (strategy));
    for (auto* s = focusControlContext->getStrategy(); s != nullptr; s = s->getFollowingStrategy())
        if (s->handleKeyPress (*this, key))
            return true;
    return false;
}

template <typename Base>
void TreeComponent<Base>::focusGained (juce::Component::FocusChangeType cause)
{
    if (auto strategy = createFocusControlStrategy())
    {
        focusControlContext->setStrategy (std::move (strategy));
        for (auto* s = focusControlContext->getStrategy(); s != nullptr; s = s->getFollowingStrategy())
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
