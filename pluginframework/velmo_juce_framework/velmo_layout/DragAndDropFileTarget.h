#pragma once

#include "velmo_layout/TreeComponent.h"

#include <functional>

namespace velmo::layout
{
/** "dragAndDropFileTarget": a drop zone for files dragged from the operating system. The
    owning view controller's callbacks decide which files it takes and what happens to them;
    during a file drag the mouse handlers stay quiet. */
class DragAndDropFileTarget final : public velmo::mvc::TreeComponent<juce::Component>,
                                    public juce::FileDragAndDropTarget,
                                    public juce::SettableTooltipClient
{
public:
    explicit DragAndDropFileTarget (const Factory::BuilderCallbackArgs& args);
    ~DragAndDropFileTarget() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    /** Hands on the paths that name existing regular files; every other path is skipped
        with a WARN line. When none is left the drop counts as the drag leaving. */
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    bool isFileDragInProgress() const noexcept { return fileDragInProgress; }

    std::function<void (const juce::MouseEvent&)> onMouseEnter;
    std::function<void (const juce::MouseEvent&)> onMouseExit;
    std::function<bool (const juce::StringArray&)> onIsInterestedInFileDrag;
    std::function<void (const juce::StringArray&, int, int)> onFileDragEnter;
    std::function<void (const juce::StringArray&, int, int)> onFileDragMove;
    std::function<void (const juce::StringArray&)> onFileDragExit;
    std::function<void (const juce::StringArray&, int, int)> onFilesDropped;

private:
    bool fileDragInProgress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragAndDropFileTarget)
};
} // namespace velmo::layout
