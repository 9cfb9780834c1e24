#pragma once

#include "velmo_layout/ComponentAnchors.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/ViewModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo::mvc
{
/** The view-model description every component gets unless its class adds properties of
    its own: the default properties, built on first use. */
const ViewModel::Data& getDefaultViewModelData();

/** A JUCE widget that is a node of a layout tree: reads its node, keeps a view model under
    its parent's, turns binding texts into bindings, takes its style from the skins, runs
    its node's actions and routes keys through a focus strategy.

    A component set up from a layout node makes its view model on first use: when something
    asks for it (getViewModel, to observe or hold it), binds to it, writes it from outside
    (setViewModelProperty) or reaches it by name through its parent's view model. Until
    then the node's attributes and the component's own writes go straight to the component
    through the properties' setters, reads answer what the view model would hold (the
    getter's value, else the last value written, else the default), and the view model made
    later starts from the same values. A component that calls createViewModel itself gets
    its view model at once. */
template <typename Base>
class TreeComponent : public Base,
                      public velmo::layout::NodeComponent
{
public:
    struct BindingEntry
    {
        std::vector<vlang::DynamicBindingParser::Item> items;
        std::shared_ptr<vlang::DynamicBinding> binding;
    };

    /** Listens to the component itself (and, for the mouse, to all its children). */
    class SelfListener : public juce::ComponentListener,
                         public juce::MouseListener
    {
    public:
        explicit SelfListener (TreeComponent& owner) : owner (owner) {}

        void componentVisibilityChanged (juce::Component&) override;
        void componentParentHierarchyChanged (juce::Component&) override;
        void componentNameChanged (juce::Component&) override;
        void componentEnablementChanged (juce::Component&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;

    private:
        TreeComponent& owner;
    };

    /** A child that is a node component, as the table of node children knows it. */
    struct NodeChild
    {
        juce::Component* child = nullptr; // the key: the pointer the child had when it was seen
        juce::WeakReference<juce::Component> component;
        bool seen = false;
    };

    template <typename... BaseArguments>
    explicit TreeComponent (const velmo::layout::Factory::BuilderCallbackArgs& args, BaseArguments&&... baseArguments)
        : Base (std::forward<BaseArguments> (baseArguments)...),
          NodeComponent (args),
          selfListener (*this)
    {
        this->addComponentListener (&selfListener);
        this->addMouseListener (&selfListener, true);
    }

    ~TreeComponent() override;

    // ---- after the widget's own virtual operations ----
    void attachToParent (juce::Component* parent) override;
    /** The view model, made now when the component has one to make. */
    std::shared_ptr<ViewModel> getViewModel() override;
    std::shared_ptr<ViewModel> getViewModelIfMade() override { return viewModel; }
    bool hasViewModel() override { return viewModel != nullptr || viewModelData != nullptr; }
    /** Writes through the view model; answers whether the write changed the property (false
        without a view model, for a missing property and for a refused value). */
    bool setViewModelProperty (const juce::Identifier& name, const juce::var& value) override;
    std::optional<juce::var> getViewModelProperty (const juce::Identifier& name) override;
    std::optional<juce::Rectangle<int>> applyBounds (juce::Rectangle<int> bounds) override;
    void parseAnchor (const juce::Identifier& anchorName) override;
    void setupFromNode (juce::ValueTree node, velmo::layout::ActionManager& actionManager, const juce::Identifier& ownerPath,
                        juce::ValueTree actionsData, vlang::MVCVarASTInterpreter* interpreter) override;
    void clearAnchors() override;
    virtual std::unique_ptr<velmo::layout::FocusControlStrategy> createFocusControlStrategy();
    bool triggerAction (int eventId) override;
    bool triggerActionWithValue (int eventId, const juce::var& value) override;
    void applySkin (velmo::layout::Skin* skin, velmo::layout::Skin* fallbackSkin) override;
    void reloadStyle() override;
    /** A binding text becomes a binding only while the node is being set up; afterwards
        every text is a plain value. */
    bool setNodeProperty (const juce::String& name, const juce::var& value, bool allowViewModel) override;
    void setupBindings() override;
    bool hasBindings() override;
    void removeBindings() override;
    virtual void createCustomBindings() {}
    virtual bool hasCustomBindings() { return false; }
    virtual void removeCustomBindings() {}
    void createViewModel() override;

    // ---- JUCE ----
    void childrenChanged() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void alphaChanged() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (juce::Component::FocusChangeType cause) override;

    /** The bindings made from the node's binding texts, by property name. */
    const std::unordered_map<juce::Identifier, std::unique_ptr<BindingEntry>, velmo::vlang::IdentifierHash>& getBindings() const noexcept;
    const juce::ValueTree& getNodeData() const noexcept { return nodeData; }

protected:
    juce::Component& asComponent() override { return *this; }
    /** Creates the view model of the description, unless there is one; while the node is
        being set up it only takes the description, and the view model is made on first use. */
    void createViewModelFrom (const ViewModel::Data& data);
    /** Sets a view-model property when the component has a view model (made or not yet). */
    void writeViewModel (const juce::Identifier& name, const juce::var& value);

    std::shared_ptr<ViewModel> viewModel;
    /** Made for the first binding text: most components have none. */
    std::unique_ptr<std::unordered_map<juce::Identifier, std::unique_ptr<BindingEntry>, velmo::vlang::IdentifierHash>> bindings;
    SelfListener selfListener;
    std::shared_ptr<ViewModel> parentViewModel;
    /** The children that are node components, in the order they were first seen. */
    std::vector<NodeChild> nodeChildren;
    juce::ValueTree nodeData;

private:
    /** Makes the view model the description was taken for, links it under the parent's and
        gives it what was written meanwhile. */
    void makeViewModel();
    /** The view model's value of the property at a slot while it is not made; nullopt for a
        missing one. */
    std::optional<juce::var> readUnmadeViewModel (int slot);
    /** ViewModel::set for the view model not made yet: the value, sanitised and validated,
        goes to the component through the setter when it changes what a read answers. */
    bool writeUnmadeViewModel (const juce::Identifier& name, int slot, juce::var& value);
    /** Puts the made view model under the parent's (the parent component's, else the one
        attachToParent was given last). */
    void linkViewModelToParent (juce::Component* chosen);

    /** The description the view model is made from; null when the component has none. */
    const ViewModel::Data* viewModelData = nullptr;
    /** Its slot table, while the view model is not made. */
    const PropertySlots* viewModelSlots = nullptr;
    /** Values written before the view model was made, to properties without getter. */
    std::vector<ViewModel::WrittenValue> writtenValues;
    /** The parent attachToParent was last given while the component had none of its own. */
    juce::Component::SafePointer<juce::Component> givenParent;
    bool deferViewModel = false;
    /** The component ID as the type the skin's styles are filed under, made again only when
        the ID changes. */
    juce::Identifier styleComponentType;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreeComponent)
};

extern template class TreeComponent<juce::Component>;
extern template class TreeComponent<juce::Label>;
extern template class TreeComponent<juce::ListBox>;
extern template class TreeComponent<juce::ComboBox>;
extern template class TreeComponent<juce::TextEditor>;
extern template class TreeComponent<juce::Button>;
extern template class TreeComponent<juce::TextButton>;
extern template class TreeComponent<juce::Slider>;
} // namespace velmo::mvc
