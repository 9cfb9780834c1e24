/*
 * Fills a directory row from a capture's model node and wires its buttons. The texts and pictures
 * are set first, then the buttons for the kind of list the row is in, then the download state,
 * which may override the button setup. The base class does the lookups by name and the shared row
 * behaviour.
 */
#include "app/ui/directory/CaptureCellController.h"

#include "app/ui/layout/DirectoryCell.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
CaptureCellController::CaptureCellController (layout::DirectoryCell* cellToUse, std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                                              DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection,
                                              bool forRecentFavoritesList)
    : CellController (cellToUse, std::move (itemToShow), owningSection, indexInSection), forRecentFavorites (forRecentFavoritesList)
{
}

// A capture without a version property counts as "V2".
juce::String CaptureCellController::getVersionText (const velmo::mvc::ModelNode& capture)
{
    return capture.hasProperty ("version") && capture.get<int> ("version") == 1 ? "V1" : "V2";
}

void CaptureCellController::fillCaptureCell()
{
    if (item == nullptr)
        return;
    setText ("nameLabel", readText ("name"));
    if (auto* label = find<juce::Label> ("nameLabel"); label != nullptr && cell != nullptr)
        updateLabelTooltip (*cell, *label);
    // A capture that names no author is shown as the user's own.
    const auto author = readText ("author");
    setText ("authorLabel", author.isEmpty() ? juce::String ("You") : author);
    setText ("versionLabel", getVersionText (*item));
    if (auto* label = find<juce::Label> ("authorLabel"); label != nullptr && cell != nullptr)
        updateLabelTooltip (*cell, *label);
    // A missing date is passed as 0, which getDateText turns into "--".
    setText ("dateLabel", getDateText (item->hasProperty ("date") ? (juce::int64) item->get ("date") : 0));
    const auto instrument = readText ("instrument");
    setVisible ("instrument", instrument.isNotEmpty());
    if (instrument.isNotEmpty())
        setBackgroundImage ("instrument", instrument + ".svg");
    // Only the picture is limited: a gain of 12 shows gain10.svg, while the label still reads
    // "12".
    const int gain = item->hasProperty ("gain") ? item->get<int> ("gain") : 0;
    setBackgroundImage ("gainImage", "gain" + juce::String (juce::jlimit (0, 10, gain)) + ".svg"); // pictures for 0 to 10
    setText ("gainLabel", juce::String (gain));
    // A capture without a type shows the default type's picture.
    const auto type = readText ("type");
    setBackgroundImage ("device", "captureType" + (type.isNotEmpty() ? type : juce::String ("Default")) + ".svg");
}

void CaptureCellController::initialize()
{
    setupNameLabelStateColourCallback();
    updateOnDeviceMarkUnderName();
    fillCaptureCell();
    if (forRecentFavorites)
    {
        setupButtonsForRecentFavorites (2);
        setVisible ("authorLabel", false);
    }
    else
    {
        setupSectionButtons (2);
    }
    // Must follow the button setup: setupSectionButtons makes the menu button appear on hover, and
    // a running download has to take it out of the hover set again.
    updateDownloadingSpinner();
    if (cell != nullptr)
        cell->stateChanged();
}
} // namespace velmo::malvor::common
