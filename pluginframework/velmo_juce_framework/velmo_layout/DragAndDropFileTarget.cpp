/*
 * Turns mouse events into node actions and hands file drags from the operating system to
 * callbacks. The drag methods share one flag, fileDragInProgress: fileDragEnter sets it,
 * fileDragExit and filesDropped clear it, and the mouse handlers do nothing while it is set. A
 * drop is filtered down to existing regular files before the owner sees it.
 */
#include "velmo_layout/DragAndDropFileTarget.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Style.h"

#include <filesystem>

namespace velmo::layout
{
namespace
{
bool isExistingRegularFile (const juce::String& path)
{
    // A relative path is refused, since std::filesystem would resolve it against the process's
    // working directory.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;
    // With an error_code the check does not throw: a path that can't be examined simply gives
    // false. Links are followed, so a link to a regular file passes and a folder does not.
    std::error_code error;
    return std::filesystem::is_regular_file (std::filesystem::path (path.toStdString()), error);
}
} // namespace

DragAndDropFileTarget::DragAndDropFileTarget (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args) {}

DragAndDropFileTarget::~DragAndDropFileTarget() = default;

void DragAndDropFileTarget::mouseEnter (const juce::MouseEvent& e)
{
    if (fileDragInProgress)
        return;
    // The action may delete this component, so the pointer is checked before the member callback
    // is touched.
    juce::Component::SafePointer<DragAndDropFileTarget> self (this);
    if (isEnabled())
        triggerAction (Action::mouseEnter);
    // The callback also runs on a disabled component; only the action depends on isEnabled().
    if (self != nullptr && onMouseEnter)
        onMouseEnter (e);
}

void DragAndDropFileTarget::mouseExit (const juce::MouseEvent& e)
{
    if (fileDragInProgress)
        return;
    juce::Component::SafePointer<DragAndDropFileTarget> self (this);
    if (isEnabled())
        triggerAction (Action::mouseExit);
    if (self != nullptr && onMouseExit)
        onMouseExit (e);
}

void DragAndDropFileTarget::mouseDown (const juce::MouseEvent& e)
{
    if (fileDragInProgress || ! isEnabled())
        return;
    const bool popup = isPopupClick (e.mods);
    if (! isLongPressEnabled())
    {
        triggerAction (popup ? Action::mousePopupMenu : Action::mouseDown);
        return;
    }
    juce::Component::SafePointer<DragAndDropFileTarget> self (this);
    // Both callbacks may run after this call has returned, so they hold a SafePointer, and popup
    // is copied because the event is only valid during the call.
    startLongPress (
        [self] {
            if (self != nullptr)
                self->triggerAction (Action::mouseLongPress);
        },
        [self, popup] {
            if (self != nullptr)
                self->triggerAction (popup ? Action::mousePopupMenu : Action::mouseDown);
        });
}

bool DragAndDropFileTarget::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Without a callback the answer is false, and JUCE then sends this component none of the
    // drag's other calls.
    return onIsInterestedInFileDrag ? onIsInterestedInFileDrag (files) : false;
}

void DragAndDropFileTarget::fileDragEnter (const juce::StringArray& files, int x, int y)
{
    // Set before the callback, so that isFileDragInProgress() is already true inside it.
    fileDragInProgress = true;
    if (onFileDragEnter)
        onFileDragEnter (files, x, y);
}

void DragAndDropFileTarget::fileDragMove (const juce::StringArray& files, int x, int y)
{
    if (onFileDragMove)
        onFileDragMove (files, x, y);
}

void DragAndDropFileTarget::fileDragExit (const juce::StringArray& files)
{
    fileDragInProgress = false;
    if (onFileDragExit)
        onFileDragExit (files);
}

void DragAndDropFileTarget::filesDropped (const juce::StringArray& files, int x, int y)
{
    // A drop ends the drag as well; left set, the flag would keep the mouse handlers silent.
    fileDragInProgress = false;
    juce::StringArray kept;
    for (const auto& path : files)
    {
        if (isExistingRegularFile (path))
            kept.add (path);
        else
            VELMO_LOG_WARN ("Dropped path skipped, not an existing regular file: " << path);
    }
    if (kept.isEmpty())
    {
        // The callback gets the full dropped list, because kept is empty here.
        if (onFileDragExit)
            onFileDragExit (files);
        return;
    }
    // The paths keep their order, but there may be fewer than fileDragEnter announced: a folder
    // and one file arrive as one path.
    if (onFilesDropped)
        onFilesDropped (kept, x, y);
}

void DragAndDropFileTarget::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> DragAndDropFileTarget::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        // The exact type check is what makes the static_cast below valid.
        if (typeid (component) != typeid (DragAndDropFileTarget))
            return;
        const auto* style = static_cast<DragAndDropFileTarget&> (component).getComponentStyle();
        if (style == nullptr)
            return;
        const auto fill = style->getColour ("normalBackgroundColour");
        g.fillAll (fill);
        paintStyleBox (g, component, style, fill, style->getColour ("normalBorderColour"), false);
    });
}
} // namespace velmo::layout
