#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/List.h"

namespace velmo::malvor::common
{
namespace layout
{
class DirectoryBankBrowser;
}

/** The bank column beside the presets listed by bank: one button per group of banks of the
    unit ("gridDevice" "numBanks", "numPresetBanksPerBankButton" per button, twice that while
    a gig-view mode shows presets with scenes or stomps), labelled "1", "2"... or "1-2",
    "3-4"...; the button of "directoryBrowser" "selectedBank" is selected and kept in view, and
    a click scrolls the presets section to the group's first bank over 600 ms. A change of the
    available gig-view modes rebuilds the buttons once per loop turn. Message thread. */
class DirectoryBankBrowserViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                                 public velmo::layout::NavigationList::DataSource,
                                                 public velmo::layout::NavigationList::StateSource
{
public:
    static constexpr const char* defaultChildType = "directoryBankBrowserViewController";
    /** The rows the list keeps; a unit with fewer banks shows fewer buttons. */
    static constexpr int numBankRows = 32;

    DirectoryBankBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile);
    DirectoryBankBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectoryBankBrowserViewController() override;

    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    void rebuildBankList();
    /** Selects the button of "selectedBank" and scrolls it into view. */
    void updateSelectedBank();
    /** The list of the "directoryBankBrowser" widget; null while the view is not loaded. */
    velmo::layout::NavigationList* getBankList();
    /** Banks per button: the unit's, at least 1, doubled while a mode shows presets with
        scenes or stomps. */
    int getBanksPerButton() const;
    /** The button's text: "5", or "9-12" for a group. */
    static juce::String getBankLabel (int row, int banksPerButton);

    // The list's data and notifications.
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return numBankRows; }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;
    void cellClicked (velmo::layout::NavigationList& list, juce::int64 section, juce::int64 row) override;

    bool isRebuildPending() const noexcept { return rebuildBankListTrigger.isPending(); }

private:
    velmo::mvc::Controller::AsyncMethod<&DirectoryBankBrowserViewController::rebuildBankList> rebuildBankListTrigger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBankBrowserViewController)
};
} // namespace velmo::malvor::common
