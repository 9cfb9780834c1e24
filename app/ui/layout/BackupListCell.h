#pragma once

#include "app/ui/layout/ListCellLayout.h"
#include "velmo_layout/ListCell.h"

namespace velmo::malvor::common::layout
{
/** A row of the device settings' backup list (a header row or a backup), with a tooltip.
    Its content is a layout file; its look is left to that layout and its controller, so it
    does not react to highlight or selection. It takes the keyboard. Message thread. */
class BackupListCell final : public velmo::layout::ListCell,
                             public juce::SettableTooltipClient
{
public:
    BackupListCell (const velmo::IndexPath& indexPath, int width, int height);
    ~BackupListCell() override;

    /** Replaces the row's layout with the named file. A file that does not load leaves the
        row empty, with the error line "CANNOT LOAD BACKUP LIST ITEM VIEW LAYOUT: " and the
        file name. */
    void loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                     velmo::mvc::vlang::MVCVarASTInterpreter* interpreter);
    velmo::layout::Tree* getLayoutTree() const noexcept { return layout.getTree(); }
    void attachLayout() { layout.attachTo (*this); }
    void updateLayout() { layout.update(); }
    void applySkin() { layout.applySkin(); }

    bool isKeyboardEnabled() const override { return true; }
    /** The layout follows the row's size. */
    void resized() override;
    void stateChanged() override {}

private:
    ListCellLayout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackupListCell)
};
} // namespace velmo::malvor::common::layout
