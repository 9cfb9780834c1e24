/*
 * Keeps an applied and a pending set of capture filter values in the "directoryBrowser" model and
 * moves values between them. connectToModel copies applied to pending, the reset action works on
 * the pending set alone, and the apply action copies pending back, posts the notification if
 * something changed, and closes. Observers on the pending values keep the label and the icon group
 * current while the window is open. The table in getFilterPairs drives the copying, clearing and
 * labelling of the flags, while the version is handled separately beside those loops.
 */
#include "app/ui/directory/DirectoryCaptureFilterViewController.h"

#include "app/state/MainStateController.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
// Ends with a slash so that a folder key can be appended directly, giving for example
// "/treeRoot/VELMO CAPTURES/LIBRARY/1_f".
const juce::String capturesLibraryPath = juce::String ("/treeRoot/") + "VELMO CAPTURES" + "/" + "LIBRARY" + "/";

// A null node gives a void value, so isTrue and intOf treat a missing model like a missing
// property.
juce::var valueOf (const velmo::mvc::ModelNode* node, const char* property)
{
    return node != nullptr ? node->get (property) : juce::var();
}

bool isTrue (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = valueOf (node, property);
    return ! value.isVoid() && static_cast<bool> (value);
}

int intOf (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = valueOf (node, property);
    return value.isVoid() ? 0 : static_cast<int> (value);
}
} // namespace

const std::vector<DirectoryCaptureFilterViewController::FilterPair>& DirectoryCaptureFilterViewController::getFilterPairs()
{
    // The order here is also the order of the names in "valueLabel". An entry without a display
    // name is still copied and cleared, but is left out of the label and its observer.
    static const std::vector<FilterPair> pairs {
        { "captureFilterAmp", "nextCaptureFilterAmp", "Amp" },
        { "captureFilterComboAmp", "nextCaptureFilterComboAmp", "Combo Amp" },
        { "captureFilterAmpCab", "nextCaptureFilterAmpCab", "Amp+Cab" },
        { "captureFilterCab", "nextCaptureFilterCab", "Cab" },
        { "captureFilterPedal", "nextCaptureFilterPedal", "Pedal" },
        { "captureFilterFuzz", "nextCaptureFilterFuzz", "Fuzz" },
        { "captureFilterCompressor", "nextCaptureFilterCompressor", "Compressor" },
        { "captureFilterOverdrive", "nextCaptureFilterOverdrive", "Overdrive" },
        { "captureFilterDefault", "nextCaptureFilterDefault", "Default" },
        { "captureFilterOwn", "nextCaptureFilterOwn", nullptr },
    };
    return pairs;
}

DirectoryCaptureFilterViewController::~DirectoryCaptureFilterViewController() = default;

void DirectoryCaptureFilterViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    registerAction ("applyFilters", [this] (const ActionArguments&) {
        // The notification is posted only when an applied value differs from before; the window
        // closes either way.
        if (applyPendingFilter())
            postNotification (updatedNotification);
        closeSelf (AllowClosing::AnyLevel);
    });
    registerAction ("resetFilters", [this] (const ActionArguments&) { resetPendingFilter(); });
}

void DirectoryCaptureFilterViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    directoryBrowserModel = getCurrentMainModelNode ("directoryBrowser");
    // Without the model no observers are registered, and the other methods either return early or
    // read false and 0.
    if (directoryBrowserModel == nullptr)
        return;
    auto& browser = *directoryBrowserModel;

    // Every opening starts from the applied filter (before the observers exist).
    browser.set ("nextCaptureFilterVersion", intOf (&browser, "captureFilterVersion"));
    for (const auto& pair : getFilterPairs())
        browser.set (pair.pending, isTrue (&browser, pair.applied));

    juce::StringArray types;
    for (const auto& pair : getFilterPairs())
        if (pair.displayName != nullptr)
            types.add (pair.pending);
    registerPropertyObserver (ModelObservation::ofProperties (browser, types, [this] { updateValueLabel(); }));
    // A version change clears all ten pending flags, the own-captures flag included, not just the
    // types. The applied flags stay untouched.
    registerPropertyObserver (ModelObservation::ofProperties (browser, { "nextCaptureFilterVersion" }, [this] {
        for (const auto& pair : getFilterPairs())
            directoryBrowserModel->set (pair.pending, false);
        updateTypeIcons();
    }));
}

void DirectoryCaptureFilterViewController::viewWillAppear()
{
    MalvorDialogViewController::viewWillAppear();
    // The pending values were filled in before the observers existed, so the label and the icons
    // need this first update.
    updateValueLabel();
    updateTypeIcons();
}

void DirectoryCaptureFilterViewController::updateValueLabel()
{
    auto label = isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::TextLabel> ("valueLabel") : nullptr;
    if (label == nullptr)
        return;
    juce::StringArray names;
    // With "Amp" and "Cab" pending the label reads "Amp, Cab"; with no type pending it becomes
    // empty.
    for (const auto& pair : getFilterPairs())
        if (pair.displayName != nullptr && isTrue (directoryBrowserModel.get(), pair.pending))
            names.add (pair.displayName);
    label->setText (names.joinIntoString (", "), juce::dontSendNotification);
}

void DirectoryCaptureFilterViewController::updateTypeIcons()
{
    if (! isViewLoaded())
        return;
    const auto* browser = directoryBrowserModel.get();
    const int version = intOf (browser, "nextCaptureFilterVersion");
    // In a factory folder outside the search, the folder decides which icons show and the pending
    // version is ignored.
    const bool factoryOutsideSearch = isTrue (browser, "selectedCaptureItemIsFactory")
                                      && valueOf (browser, "selectedSidebarItem").toString() != "search";
    const auto selected = valueOf (browser, "selectedCaptureItem").toString();

    const bool all = ! factoryOutsideSearch && version == 0;
    // The prefix test also covers subfolders: a selected path of ".../LIBRARY/2_f/x" shows the V2
    // group alone. A factory path under neither prefix hides all three groups.
    const bool v1 = factoryOutsideSearch ? selected.startsWith (capturesLibraryPath + "1_f") : version == 1;
    const bool v2 = factoryOutsideSearch ? selected.startsWith (capturesLibraryPath + "2_f") : version == 2;
    for (const auto& [name, shown] : { std::pair { "captureTypeIconsContainerAll", all }, std::pair { "captureTypeIconsContainerV1", v1 },
                                       std::pair { "captureTypeIconsContainerV2", v2 } })
        if (auto group = getComponent (name))
            group->setVisible (shown);
}

bool DirectoryCaptureFilterViewController::applyPendingFilter()
{
    if (directoryBrowserModel == nullptr)
        return false;
    auto& browser = *directoryBrowserModel;
    bool changed = false;
    // The comparison must come before the write, and the flag is never set back, so one difference
    // among the eleven values is enough.
    const auto assign = [&browser, &changed] (const char* applied, const juce::var& value) {
        if (browser.get (applied) != value)
            changed = true;
        browser.set (applied, value);
    };
    assign ("captureFilterVersion", intOf (&browser, "nextCaptureFilterVersion"));
    for (const auto& pair : getFilterPairs())
        assign (pair.applied, isTrue (&browser, pair.pending));
    return changed;
}

void DirectoryCaptureFilterViewController::resetPendingFilter()
{
    if (directoryBrowserModel == nullptr)
        return;
    directoryBrowserModel->set ("nextCaptureFilterVersion", 0);
    // The flags are cleared here too, so the reset does not depend on the version observer, for
    // instance when the version was already 0.
    for (const auto& pair : getFilterPairs())
        directoryBrowserModel->set (pair.pending, false);
}
} // namespace velmo::malvor::common
