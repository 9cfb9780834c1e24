#pragma once

#include "app/ui/panels/BasePanelViewController.h"

#include <vector>

namespace velmo::malvor::common
{
/** The place under the grid where the panel of the grid's selection shows: each time it
    appears it makes, as its child, the input or output panel of a selected port, the
    splitter/mixer panel of a selected point, or the panel of the selected block chosen by its
    model; it asks the unit for the block's meters while the panel shows one, dims the panel
    while a capture or impulse response is auditioned, and places itself from the grid's
    panel-size settings. Message thread. */
class GridModelPanelViewController final : public BasePanelViewController
{
public:
    static constexpr const char* defaultChildType = "gridModelPanelViewController";
    static constexpr const char* defaultChildDefinition = "gridModelPanelViewController.xml";
    static constexpr const char* containerId = "gridModelContainerView";
    static constexpr const char* topBarMaskId = "topBarMask";
    static constexpr const char* disabledMaskId = "disabledMask";

    /** Where the host stands with a normal panel, and how far up it goes in the gig view. */
    static constexpr int panelY = 431;
    static constexpr int panelHeight = 247;
    static constexpr int gigviewRaise = 217;
    /** The bottom of the host, which a big panel grows up from. */
    static constexpr int panelBottom = 678;
    /** The y of the host while the IR loader's list is open. */
    static constexpr int irLoaderListY = 48;

    /** The panel a block's model asks for: the first row whose ids hold the model's id, or
        a cabinet's panel; the generic model panel otherwise. */
    struct PanelRow
    {
        std::vector<int> ids;
        const char* identifier;
    };
    static const std::vector<PanelRow>& getPanelTable();
    static const char* panelFor (const modelRepo::Model& model);

    GridModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile);
    GridModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GridModelPanelViewController() override;

    void viewDidAppear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    /** The panel child made at the last appearance; null when none was made. */
    std::shared_ptr<velmo::mvc::ViewController> getPanel() const;

private:
    /** Makes the child of that identifier from its definition; a panel whose class the
        program does not have gives no child and one log line. */
    std::shared_ptr<velmo::mvc::ViewController> createPanel (const juce::String& panelIdentifier);
    /** Asks the unit to start (or stop) the meters of the selected slot; nothing without one. */
    void sendSlotMeter (bool start);
    bool readGridFlag (const char* property) const;
    int readGridInt (const char* property) const;

    juce::String panelIdentifier;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridModelPanelViewController)
};
} // namespace velmo::malvor::common
