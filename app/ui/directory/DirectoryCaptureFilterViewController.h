#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The "Filter Captures" window: it edits the pending copy of the captures filter (the
    "next…" twins of the "directoryBrowser" model) — the capture version, nine capture types
    and the own-captures switch. "Apply" copies the pending values over the applied ones and
    announces a change, "Clear all" resets the pending values, "Cancel" and the close button
    leave the applied filter as it was. Each opening starts from the applied filter; choosing
    another version clears the chosen types. Message thread. */
class DirectoryCaptureFilterViewController final : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "directoryCaptureFilterViewController";
    static constexpr const char* updatedNotification = "captureFilterUpdatedNotification";

    /** One applied property and its pending twin, with the type's display name (none for the
        own-captures flag). */
    struct FilterPair
    {
        const char* applied;
        const char* pending;
        const char* displayName;
    };
    /** The ten flag pairs in their fixed order; the version pair is apart. */
    static const std::vector<FilterPair>& getFilterPairs();

    using MalvorDialogViewController::MalvorDialogViewController;
    ~DirectoryCaptureFilterViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewWillAppear() override;

    /** The names of the chosen pending types, joined with ", ", into "valueLabel". */
    void updateValueLabel();
    /** Shows the icon group of the pending version, or of the selected factory folder. */
    void updateTypeIcons();
    /** Copies the eleven pending values over the applied ones; answers whether one changed. */
    bool applyPendingFilter();
    /** The pending version and flags back to their defaults. */
    void resetPendingFilter();

private:
    std::shared_ptr<velmo::mvc::ModelNode> directoryBrowserModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryCaptureFilterViewController)
};
} // namespace velmo::malvor::common
