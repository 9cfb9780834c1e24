#pragma once

#include "app/directory/DirectoryUtils.h"
#include "velmo_layout/MultiTextLabel.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::mvc
{
class ListModelNode;
class ModelNode;
class ViewController;
struct ModalWrapperControllerOptions;
} // namespace velmo::mvc

namespace velmo::malvor::common
{
class DirectorySectionViewControllerBase;
class IFileTypeInfoProvider;
class MalvorDialogViewController;

/** The library's small modal windows, opened over a view controller under the root view
    controller and wired to the directory state. No state of their own: each window's
    callbacks keep copies of what they need. Message thread. */
namespace DirectoryModals
{
    /** The dialog of the options (type "malvorDialogViewController" when they name none),
        found or made under the parent; null when it is not a MalvorDialogViewController. A
        window of the same name made from another layout is closed first and made anew. */
    std::shared_ptr<MalvorDialogViewController> createDialog (velmo::mvc::ViewController& parent, velmo::mvc::ModalWrapperControllerOptions options);

    /** Options of a modal window of that name and layout over the root view controller. */
    velmo::mvc::ModalWrapperControllerOptions windowOptions (const char* name, const char* view);

    /** One run of a message: its text in the style (1 regular, 3 bold) and colour. */
    velmo::layout::MultiTextLabel::TextItem textRun (const juce::String& text, int style, juce::Colour colour);

    /** Sizes the dialog's "message" label to its text plus 16 px and grows or shrinks the
        window "directoryDeleteFolderView" by the same amount. */
    void fitMessage (velmo::mvc::ViewController& dialog);

    namespace Presets
    {
        /** The new-setlist window: a name editor proposing getNewSetlistName, "Create" only for
            a name no presets folder has. */
        void showAddSetlistModal (velmo::mvc::ViewController& controller);

        /** The question before deleting presets; factory presets, empty slots and plug-in
            presets outside a "/User" folder are left out. Null when nothing is left (no window
            opens). */
        std::shared_ptr<MalvorDialogViewController> showDeletePresetsModal (velmo::mvc::ViewController& controller,
                                                                            std::shared_ptr<velmo::mvc::ListModelNode> selection,
                                                                            const std::vector<DirectoryUtils::FolderModelPair>& pairs);

        /** The question before presets are overwritten: the text, or one generated from the
            presets. Overwrite runs onOverwrite, closes, then runs afterOverwrite; Cancel and
            Escape run onCancel and close. Any callback may be empty. */
        void showReplacePresetModal (velmo::mvc::ViewController& controller, const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& presets,
                                     std::function<void()> onOverwrite, std::function<void()> onCancel, const juce::String& text,
                                     std::function<void()> afterOverwrite);

        /** The name that follows the last presets folder's name and that no folder has. */
        juce::String getNewSetlistName();
    } // namespace Presets

    // Deleting captures and impulse responses from the library and from the cloud.
    /** "Delete from Library" for captures (file type 2) or impulse responses: the items go
        from the library and every folder holding them. Factory captures are left out of the
        request, as the window says. Null when no window could be made. */
    std::shared_ptr<MalvorDialogViewController> showDeleteFromLibraryModal (velmo::mvc::ViewController& controller,
                                                                            std::shared_ptr<velmo::mvc::ListModelNode> selection,
                                                                            const std::vector<DirectoryUtils::FolderModelPair>& pairs,
                                                                            const IFileTypeInfoProvider& provider);

    /** "Delete" for downloaded or cloud items of a section; the window closes by itself once
        the cloud reports one of its items deleted. Null when no window could be made. */
    std::shared_ptr<MalvorDialogViewController> showDeleteFromCloudFolderModal (velmo::mvc::ViewController& controller,
                                                                                std::shared_ptr<velmo::mvc::ListModelNode> selection,
                                                                                const std::vector<DirectoryUtils::FolderModelPair>& pairs,
                                                                                const IFileTypeInfoProvider& provider);

    /** The window that removes a section's captures or impulse responses from the folder shown
        ("Remove") or deletes them from the library too ("Delete from Library", only when
        offered, for the library pairs). It closes itself when one of its items or the folder
        is deleted; the appear function fills its title and message. */
    std::shared_ptr<MalvorDialogViewController> showRemoveFromFolderModal (DirectorySectionViewControllerBase& section, const char* name,
                                                                           std::shared_ptr<velmo::mvc::ListModelNode> selection,
                                                                           const std::vector<DirectoryUtils::FolderModelPair>& pairs, int fileType,
                                                                           std::function<void (velmo::mvc::ViewController&)> appear,
                                                                           std::optional<std::vector<DirectoryUtils::FolderModelPair>> libraryPairs);

    /** Closes the dialog (wherever it stands) when "cloudProductForwardDeleteCompletedNotification"
        names the "cloudProductId" of one of the items. */
    void observeCloudProductDeletedForModal (const std::shared_ptr<MalvorDialogViewController>& dialog,
                                             const std::vector<DirectoryUtils::FolderModelPair>& pairs);

    namespace Captures
    {
        /** The capture filter window ("filterCapturesView") over the "directoryBrowser"
            filter settings; Escape closes it. */
        std::shared_ptr<MalvorDialogViewController> showFilterCapturesModal (velmo::mvc::ViewController& controller);
    } // namespace Captures
} // namespace DirectoryModals
} // namespace velmo::malvor::common
