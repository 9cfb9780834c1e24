#pragma once

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/panels/BasePanelViewController.h"
#include "app/ui/panels/IrUtils.h"

#include <array>
#include <functional>
#include <memory>

namespace velmo::malvor::common
{
class CabsimPanelStrategy;
class CustomIrBrowserViewController;
class ParameterViewController;

/** The panel of a cabinet block (subcategories 12, 21, 32 and 33): the left and right
    microphone channels (each a `CabsimChannelPanelViewController` in its container), and in the
    centre the header and the sections the cabinet's `CabsimPanelStrategy` asks for: the two
    microphone pads, the high-pass / low-pass graph with its three knobs and, for the plug-in
    families, the room reverb. The panel's parameter list is the block's parameters but its last
    two; for channel c, with the channel offset o, o + 8c is the channel's bypass, + 1 its IR,
    + 2 to + 5 level, pan, distance and position, + 6 its phase; EQ offset + 16 and + 17 the
    filters, 18 the output volume.

    A user IR is tried from the embedded IR list ("customIrBrowserViewController"): a pick is
    written at once into the IR parameter the grid's "cabsimChannelToLoadIrOn" names, "Cancel"
    puts the IR loaded before back, "Done" keeps the new one. The list closes 500 ms after a
    double click, on the interface's layout clock. Message thread. */
class CabsimPanelViewController : public BasePanelViewController,
                                  public layout::EqResponse::DataSource,
                                  public layout::EqResponse::StateSource,
                                  public IrUtils::BrowserStateSource
{
public:
    static constexpr int listCloseDelayMs = 500;
    /** The IR list's place while it is open. */
    static constexpr int openListHeight = 415;
    static constexpr int openContainerY = 383;
    static constexpr int closedPanelHeight = 246;

    CabsimPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile);
    CabsimPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~CabsimPanelViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    /** The strategy's number of sections. */
    unsigned long getNumberOfPages() override;

    //==============================================================================
    // The IR list's owner.
    bool isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode> item) override;
    bool isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item) override;
    void irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool confirmed) override;

    virtual int getChannelParameterOffset() const;
    virtual int getEqParameterOffset() const;
    /** Parameters the callback above leaves to the subclass; nothing here. */
    virtual void handleExtraParameterChange (unsigned long index, bool animated);
    /** Closes the IR list. */
    virtual void hideIrList();

    //==============================================================================
    // The EQ graph's questions and reports.
    int getNumberOfBands() override { return 2; }
    bool isBandOff (int) override { return false; }
    bool isBandSelected (int) override { return false; }
    bool isBandGainAdjustable (int) override { return false; }
    juce::Point<float> getBandPoint (int band) override;
    std::vector<juce::Point<float>> getResponseData() override;
    void setGraphSize (int width, int height) override;
    void setSelectedBand (int band, bool refresh) override;

    //==============================================================================
    /** Makes one parameter control of the parameter at the panel index in the named container:
        a switch, the MerrowX distance buttons, a combo box or a knob; with the label as its
        name when one is given and the enable condition behind its mask. None for an index
        outside the parameter list. */
    std::shared_ptr<ParameterViewController> addCabsimParameterView (const juce::String& label, const juce::String& containerName,
                                                                     unsigned long index, std::function<bool()> enabled = {});
    void updateDisabledMasks();
    /** The channel's microphone pad: off for a user IR, dimmed while bypassed. */
    void updateMicState (int channel);
    enum class MicAxis
    {
        position,
        distance
    };
    void updateMicSlider (int channel, MicAxis axis);
    void updateThirdSectionButton();
    /** Hands a filter's frequency and on/off state to the calculator. */
    void updateEqBand (int band);
    void refreshEqResponse();
    /** Writes the selected filter's frequency at the normalised graph x (clamped to 0..1 and to
        the parameter's range); nothing before the graph has a size. */
    void setEqFrequencyFromGraph (double x);
    /** Writes the microphone position (1 - x) and distance (y) of the channel. */
    void setMicPosition (int channel, juce::Point<float> position);
    void refreshIrBrowser();
    std::shared_ptr<CustomIrBrowserViewController> getIrBrowser() const;
    void updateIrListLayout();

    /** The panel index of channel c's bypass switch: the channel offset + 0 or + 8 (a strategy
        may move them). */
    unsigned long getChannelBypassIndex (int channel) const;
    bool isChannelBypassed (int channel) const;
    /** The room switch of the side is on. */
    bool isRoomOn (int side) const;
    /** The parameter's text value; empty outside the list. */
    juce::String getParameterText (unsigned long index) const;
    bool getParameterFlag (unsigned long index) const;

    CabsimPanelStrategy* getStrategy() const noexcept { return strategy.get(); }
    const EqResponseCalculator& getEqCalculator() const noexcept { return *eqCalculator; }
    int getSelectedEqBand() const noexcept { return selectedEqBand; }

    std::array<int, 2> roomActiveParameters { 24, 26 };
    std::array<int, 2> channelBypassParameters { 0, 8 };

protected:
    void setupController();
    /** The value refresh of the observers: the two hooks around the parameter-changed callback. */
    void refreshParameter (unsigned long index, bool animated);
    /** Whether the panel observes the value of that parameter. */
    virtual bool observesParameter (unsigned long index) const;
    void createChannelPanels();
    juce::String gridText (const char* property) const;
    void setGridText (const char* property, const juce::String& text);
    /** The grid's "cabsimChannelToLoadIrOn" when it names an IR parameter of the panel (offset
        + 1 or + 9); none otherwise, the list being open on no channel's IR. */
    std::optional<unsigned long> getIrTargetParameter() const;
    /** The same, for an IR about to be written: none with a WARN line, nothing being loaded. */
    std::optional<unsigned long> getIrTargetToLoad() const;
    void showPart (const juce::String& id, bool visible) const;

    std::function<void (unsigned long, bool)> parameterChangedCallback;

private:
    void layoutEqLabels();
    void cancelSelection();
    void saveSelection();
    juce::Component* hostComponent (const juce::String& id) const;
    /** The IR list's mask and the corner mask take the panel's bounds, open or closed. */
    void fitMasksToPanel();

    std::unique_ptr<CabsimPanelStrategy> strategy;
    std::unique_ptr<EqResponseCalculator> eqCalculator;
    int selectedEqBand = 0;
    bool graphSized = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CabsimPanelViewController)
};
} // namespace velmo::malvor::common
