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
    its node's actions and routes keys through a focus strategy. */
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

    struct NodeChild
    {
        juce::String name;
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
    std::shared_ptr<ViewModel> getViewModel() override { return viewModel; }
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

    const std::unordered_map<juce::Identifier, std::unique_ptr<BindingEntry>, velmo::vlang::IdentifierHash>& getBindings() const noexcept
    {
        return bindings;
    }
    const juce::ValueTree& getNodeData() const noexcept { return nodeData; }

protected:
    juce::Component& asComponent() override { return *this; }
    /** Creates the view model of the description, unless there is one. */
    void createViewModelFrom (const ViewModel::Data& data);
    /** Sets a view-model property when a view model exists. */
    void writeViewModel (const juce::Identifier& name, const juce::var& value);

    std::shared_ptr<ViewModel> viewModel;
    std::unordered_map<juce::Identifier, std::unique_ptr<BindingEntry>, velmo::vlang::IdentifierHash> bindings;
    SelfListener selfListener;
    std::shared_ptr<ViewModel> parentViewModel;
    std::unordered_map<juce::Component*, NodeChild> nodeChildren;
    juce::ValueTree nodeData;

private:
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
