#pragma once

#include "app/ui/panels/BasePanelViewController.h"

#include <map>
#include <optional>
#include <vector>

namespace velmo::malvor::common
{
/** The unit's rear panel for the input or output of one grid chain: each jack is a button that
    picks the chain's input or output (Shift for a stereo pair, Shift and Command for multiple
    outputs), the USB and FX jacks have menus of their mono and stereo choices, and the jacks
    show what is plugged in, what the port hovered elsewhere uses and what an FX loop holds.
    The input and output panels show it while their chain has none. Message thread. */
class PortsPanelViewController : public BasePanelViewController
{
public:
    /** One group of a jack's menu: its heading, the menu item style and the port ids. */
    struct PortMenuGroup
    {
        juce::String heading;
        juce::String itemStyle;
        std::vector<int> ids;
    };
    using PortMenuTable = std::map<juce::String, std::vector<PortMenuGroup>>;

    /** What a click on a jack sends: an input or an output, and the id. */
    struct PortSelection
    {
        bool input = false;
        int id = 0;
        bool operator== (const PortSelection& other) const noexcept { return input == other.input && id == other.id; }
    };

    static constexpr const char* menuStyle = "malvorPortsPanelMenu";
    static constexpr const char* defaultViewFile = "portsPanelPmView.xml";
    static constexpr const char* compactViewFile = "portsPanelUdraView.xml";

    /** Whether a layout name the unit gives is one of the two rear panels the program ships. */
    static bool isEmbeddedLayout (const juce::String& file);

    PortsPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile);
    PortsPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PortsPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    /** The jacks' menus by button name, for the panel's direction. */
    static PortMenuTable buildPortMenuTable (bool inputPanel);
    /** What the jack of that layout tag sends; none for a tag that sends nothing. */
    static std::optional<PortSelection> getPortSelection (int tag, bool inputPanel, bool shift, bool command);
    /** The input ("inputs") or output ("outputs") whose jacks a tag's mouse exit restores; none
        for a tag that restores nothing on this panel. */
    static std::optional<PortSelection> getPortStateSource (int tag, bool inputPanel);

    bool getIsInputPanel() const noexcept { return isInputPanel; }
    /** True when the unit named a layout the program does not ship: no diagram is shown. */
    bool isLayoutRefused() const noexcept { return layoutRefused; }
    int getChainIndex() const;

    void selectPort (juce::Component& jack, juce::ModifierKeys modifiers);
    void updatePortState (int tag);
    void showSelectPortMenu (const juce::String& buttonId);
    void updatePortButtonState (const juce::String& port);
    void restoreHoveredInputPorts();
    void highlightHoveredInputPorts();
    void restoreHoveredOutputPorts();
    void highlightHoveredOutputPorts();
    void updateInputPortButtons();
    void updateOutputPortButtons();
    void updateLinked12Button();
    void updateLinked34Button();
    void updateOutputTooltips (bool shift);

private:
    /** A part of the diagram by name; null, without an error, when this unit's diagram has no
        such jack (a unit with one FX loop has no second send and return). */
    template <typename T>
    std::shared_ptr<T> jackPart (const juce::String& id) const
    {
        auto view = getView();
        auto* tree = view != nullptr ? view->getTree() : nullptr;
        return tree != nullptr && tree->hasComponent (id) ? findComponent<T> (id) : nullptr;
    }

    void setupPortModels();
    void replaceViewFile (const juce::String& file);
    juce::StringArray portsOf (bool inputs, int id) const;
    /** (id, jack name) of every element of the panel's assignable list, or of the other one. */
    std::vector<std::pair<int, juce::String>> assignable (bool inputs) const;
    std::shared_ptr<velmo::mvc::ModelNode> portSettings (const juce::String& port) const;
    void setPortButtonsState (const juce::StringArray& ports, juce::Button::ButtonState state);
    void enableJack (const juce::String& port, bool enabled);
    void sendSelection (const PortSelection& selection) const;
    void updateLinkedButton (const juce::String& buttonId, const juce::String& property);
    void updateAssignableButtons (bool inputs);

    std::shared_ptr<velmo::mvc::ModelNode> ioModel;
    bool isInputPanel = false;
    bool layoutRefused = false;
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> observedSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PortsPanelViewController)
};
} // namespace velmo::malvor::common
