/*
 * Runs a search field that offers matching presets, captures and impulse responses in a pop-up
 * list while the user types. Typed text goes into the browser model as "nextSearchText"; the
 * observer of that property searches the directory's folders, refills the suggestions and opens,
 * resizes or closes the window. Committing either reveals the selected suggestion through a
 * notification to the parent or writes the text to "searchText", which is also shown back in the
 * field. The list reads its rows straight from this object, so it must be detached before the
 * window or this object goes away.
 */
#include "app/ui/directory/DirectorySearchFieldViewController.h"

#include "app/directory/DirectoryItem.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/directory/FuzzySearchPMFiles.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/CellDrawing.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/ListBox.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common
{
using velmo::mvc::ModelNode;
using velmo::mvc::ModelObserverSpec;

namespace
{
// Height given to each suggestion when the list is sized; the window's height is worked out from
// it in updateSuggestionsSize.
constexpr int rowHeight = 34;
constexpr int maxListHeight = 460;

// Null while there is no main state controller, so callers must check the result.
DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

// Turns a suggestion's kind into the section number requestShowInDirectory takes. An unknown kind
// gives -1, which that method rejects, so nothing is revealed for it.
int sectionOfKind (const juce::String& kind)
{
    if (kind == "captures")
        return 4;
    if (kind == "irs")
        return 5;
    return kind == "presets" ? 3 : -1;
}

// The directory's folder lists become one vector type here, so that updateSuggestions can put them
// all in the same table of searches. Null folders are dropped on the way.
template <typename Folders>
std::vector<std::shared_ptr<ModelNode>> nodesOf (const Folders& folders)
{
    std::vector<std::shared_ptr<ModelNode>> nodes;
    for (const auto& folder : folders)
        if (folder != nullptr)
            nodes.push_back (folder);
    return nodes;
}
} // namespace

DirectorySearchFieldViewController::DirectorySearchFieldViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                        const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

DirectorySearchFieldViewController::DirectorySearchFieldViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                        const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
}

// The list holds a plain pointer to its model, so it would call into a destroyed object if it
// outlived this one. The model is cleared only when it is this object, which leaves another
// owner's model alone.
DirectorySearchFieldViewController::~DirectorySearchFieldViewController()
{
    removeAllNotificationObservers();
    if (auto* list = getSuggestionList(); list != nullptr && list->getModel() == this)
        list->setModel (nullptr);
}

std::shared_ptr<ModelNode> DirectorySearchFieldViewController::browserModel() const { return DirectorySectionViewControllerBase::getDirectoryBrowserModel(); }

// Null until the view is loaded or when the view has no such editor; every caller tests for that.
juce::TextEditor* DirectorySearchFieldViewController::getField() const
{
    return isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::TextEditor> ("searchField").get() : nullptr;
}

// The window is held weakly, so this gives null once it has gone or before its view is loaded. It
// depends on suggestionsWindow, which must therefore be set before the list is looked up and reset
// only after the list is detached.
juce::ListBox* DirectorySearchFieldViewController::getSuggestionList() const
{
    auto window = suggestionsWindow.lock();
    return window != nullptr && window->isViewLoaded() ? window->getView()->getTree()->getComponent<velmo::layout::ListBox> ("searchResults").get() : nullptr;
}

//==============================================================================
void DirectorySearchFieldViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    using Arguments = velmo::mvc::ViewController::ActionArguments;
    // Copied into each action that needs it. It does nothing before the view is loaded or when the
    // view has no erase button.
    const auto setEraseVisible = [this] (bool visible)
    {
        if (isViewLoaded())
            if (auto button = getView()->getTree()->getComponent<juce::Component> ("eraseTextFieldButton"))
                button->setVisible (visible);
    };

    registerAction ("browseSuggestions", [this] (const Arguments& arguments)
    {
        if (suggestionsWindow.expired())
            return;
        // The key code comes either as the first element of an array or as the value itself. Keys
        // other than up and down give a step of 0, which leaves the selection where it is.
        const int key = arguments.value.isArray() && arguments.value.size() > 0 ? (int) arguments.value[0] : (int) arguments.value;
        moveSelection (key == juce::KeyPress::downKey ? 1 : (key == juce::KeyPress::upKey ? -1 : 0));
    });
    registerAction ("searchFocusGained", [this, setEraseVisible] (const Arguments&)
    {
        auto* field = getField();
        showSuggestions (field != nullptr && field->getText().isNotEmpty() && ! suggestions.empty());
        updateSuggestionsSize();
        // The erase button shows only while the field is without focus and has text, so gaining
        // focus hides it and losing focus decides again.
        setEraseVisible (false);
    });
    registerAction ("searchFocusLost", [this, setEraseVisible] (const Arguments&)
    {
        showSuggestions (false);
        auto* field = getField();
        setEraseVisible (field != nullptr && field->getText().isNotEmpty());
    });
    registerAction ("eraseTextField", [this, setEraseVisible] (const Arguments&)
    {
        if (auto* field = getField())
        {
            // Set without notification so that clearing does not come back as typing; the model's
            // "searchText" is emptied directly below.
            field->setText ({}, juce::dontSendNotification);
            field->grabKeyboardFocus();
        }
        if (auto browser = browserModel())
            browser->set ("searchText", juce::String());
        setEraseVisible (false);
    });
    registerAction ("search", [this] (const Arguments&)
    {
        auto* field = getField();
        const auto typed = field != nullptr ? field->getText() : juce::String();
        // Setting this property is what leads to a new search, through the observer made in
        // connectToModel.
        if (auto browser = browserModel())
            browser->set ("nextSearchText", typed);
        // A selected row takes precedence in commitSearch. Dropping it after each edit makes a
        // commit use the new text, not a row chosen for the old one.
        if (auto* list = getSuggestionList())
            list->deselectAllRows();
        showSuggestions (typed.isNotEmpty() && ! suggestions.empty());
        updateSuggestionsSize();
    });
    registerAction ("commitSearch", [this] (const Arguments&) { commitSearch(); });
}

void DirectorySearchFieldViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    if (auto browser = browserModel())
    {
        observeModel (browser, ModelObserverSpec ("nextSearchText", ModelObserverSpec::didChangeLate, [this] { updateSuggestions(); }), 0);
        // The field shows the text being searched, wherever the search came from.
        observeModel (browser, ModelObserverSpec ("searchText", ModelObserverSpec::didChangeLate, [this] { showSearchText(); }), 0);
    }
    using velmo::mvc::NotificationObserver;
    // A clicked recent search only fills the field here; this callback writes nothing to the
    // browser model.
    addNotificationObserver (NotificationObserver (this).forNotification ("recentSearchClicked").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload)
        {
            if (auto* field = getField())
                field->setText (payload.toString(), juce::dontSendNotification);
        }));
}

void DirectorySearchFieldViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // The flag keeps a second appearance from triggering again before searchFieldGrabFocus has
    // cleared it.
    if (! grabFocusPending)
    {
        grabFocusPending = true;
        grabFocusTrigger.trigger (*this);
    }
    showSearchText();
}

// Copies "searchText" into the field, without notification so that it is not taken for typing. An
// unchanged text is left alone, as happens after a commit from this same field.
void DirectorySearchFieldViewController::showSearchText()
{
    auto* field = getField();
    auto browser = browserModel();
    if (field == nullptr || browser == nullptr)
        return;
    const auto searched = browser->get ("searchText").toString();
    if (field->getText() != searched)
        field->setText (searched, juce::dontSendNotification);
}

void DirectorySearchFieldViewController::viewDidDisappear()
{
    showSuggestions (false);
    removeAllNotificationObservers();
    BaseMalvorViewController::viewDidDisappear();
}

// The flag is cleared first, even when focus cannot be taken, so that a later appearance can ask
// again. A field that is not showing is skipped.
void DirectorySearchFieldViewController::searchFieldGrabFocus()
{
    grabFocusPending = false;
    if (auto* field = getField(); field != nullptr && field->isShowing())
        field->grabKeyboardFocus();
}

//==============================================================================
void DirectorySearchFieldViewController::showSuggestions (bool show)
{
    auto open = suggestionsWindow.lock();
    if (! show)
    {
        if (open != nullptr)
        {
            // The closing window can outlive this call, so its list is detached first and cannot
            // ask this object for rows meanwhile.
            if (auto* list = getSuggestionList(); list != nullptr && list->getModel() == this)
                list->setModel (nullptr);
            open->closeSelf ({});
        }
        suggestionsWindow.reset();
        return;
    }
    if (open != nullptr)
        return;
    // A panel asked to close on this loop turn is still there under its name: it goes now, so
    // that the new one is not the one about to close.
    if (auto* root = getRoot())
        if (auto closing = root->findChild (juce::Identifier ("searchSuggestions")))
            closing->closeSelfNow ({});
    auto window = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                                                            .attachedToRoot()
                                                                                                            .withType ("genericDialogViewController")
                                                                                                            .withName ("searchSuggestions")
                                                                                                            .withView ("directorySearchSuggestionWindow.xml")));
    if (window == nullptr)
        return;
    // Must come before the list is looked up, since getSuggestionList goes through this pointer.
    suggestionsWindow = window;
    if (auto* list = getSuggestionList())
    {
        list->setModel (this);
        list->updateContent();
    }
}

void DirectorySearchFieldViewController::updateSuggestionsSize()
{
    auto window = suggestionsWindow.lock();
    if (window == nullptr || ! window->isViewLoaded())
        return;
    // Three suggestions give a list of 3 * 34 = 102 and a panel of 142. Fourteen would need 476,
    // so the list stops at 460, the panel at 500, and the rest is reached by scrolling.
    const int h = juce::jmin (rowHeight * (int) suggestions.size(), maxListHeight);
    auto* tree = window->getView()->getTree();
    if (auto panel = tree->getComponent<juce::Component> ("searchResultsView"))
        panel->setSize (panel->getWidth(), h + 40);
    if (auto list = tree->getComponent<juce::Component> ("searchResults"))
        list->setSize (list->getWidth(), h < 2 ? 0 : h);
}

// Searches for "nextSearchText" and brings the window in line with the result. An empty text
// closes the window but keeps the previous suggestions, which is why the other callers of
// showSuggestions test the field's text as well as the list.
void DirectorySearchFieldViewController::updateSuggestions()
{
    auto browser = browserModel();
    const auto typed = browser != nullptr ? browser->get ("nextSearchText").toString() : juce::String();
    if (typed.isNotEmpty())
    {
        // Cleared before the directory is looked up, so without a directory the result is empty
        // and the window closes.
        suggestions.clear();
        if (auto* directory = directoryState())
        {
            std::vector<std::shared_ptr<ModelNode>> presets;
            for (std::shared_ptr<ModelNode> folder : { std::shared_ptr<ModelNode> (directory->getCloudPresetsRootFolder()),
                                                       std::shared_ptr<ModelNode> (directory->getCloudPresetsFolder()),
                                                       std::shared_ptr<ModelNode> (directory->getFactoryPresetsRootFolder()) })
                if (folder != nullptr)
                    presets.push_back (folder);
            for (const auto& folder : directory->getAllPresetsFolders())
                if (folder != nullptr)
                    presets.push_back (folder);

            SearchCaptureFilter filter (getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr);
            // The resolver keeps a plain pointer to the directory, which is enough because it is
            // used only by the searches within this call.
            const ModelResolver resolve = [directory] (const std::shared_ptr<ModelNode>& item) { return directory->resolveReference (item); };
            // The table's order is the order of the suggestions: presets, captures, impulse
            // responses, then plugin presets. Plugin presets carry the kind "presets" too, so they
            // get the same icon and section as the others.
            const std::pair<std::vector<std::shared_ptr<ModelNode>>, const char*> searches[] = {
                { presets, "presets" },
                { nodesOf (directory->getAllVCsFolders()), "captures" },
                { nodesOf (directory->getAllIRsFolders()), "irs" },
                { nodesOf (directory->getAllPluginPresetsFolders()), "presets" },
            };
            for (const auto& [folders, kind] : searches)
                for (const auto& group : fuzzySearchPMFiles (folders, typed, "Relevance", true, filter, resolve))
                    for (const auto& match : group.matches)
                        suggestions.push_back ({ match.item, kind });
        }
    }

    auto* field = getField();
    // The search can finish after focus has left the field; the focus test keeps such a late
    // result from reopening the window.
    showSuggestions (typed.isNotEmpty() && ! suggestions.empty() && field != nullptr && field->hasKeyboardFocus (true));
    if (auto* list = getSuggestionList())
        list->updateContent();
    updateSuggestionsSize();
}

// With nothing selected the current row is -1, so down selects row 0 and up deselects. Up from row
// 0 also ends at -1 and clears the selection, while down on the last row stays there. With no
// suggestions the limit itself is -1.
void DirectorySearchFieldViewController::moveSelection (int step)
{
    auto* list = getSuggestionList();
    if (list == nullptr)
        return;
    const int current = list->getSelectedRow();
    const int row = juce::jmin (current + step, (int) suggestions.size() - 1);
    if (row < 0)
        list->deselectAllRows();
    else
        list->selectRow (row, false, true);
}

// A selected suggestion is revealed and the text is not recorded as a search. Otherwise the
// field's text becomes "searchText"; an empty text clears the search but does not enter the recent
// ones.
void DirectorySearchFieldViewController::commitSearch()
{
    if (auto* list = getSuggestionList(); list != nullptr && list->getSelectedRow() >= 0)
    {
        // The row is read when the call runs: a row the suggestions no longer have is ignored.
        std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
        juce::MessageManager::callAsync ([alive, this, row = list->getSelectedRow()]
        {
            if (! alive.expired())
                revealSuggestion (row);
        });
        return;
    }
    auto browser = browserModel();
    auto* field = getField();
    if (browser != nullptr)
    {
        const auto committed = field != nullptr ? field->getText() : juce::String();
        browser->set ("searchText", committed);
        if (committed.isNotEmpty())
        {
            // Shifted from the oldest end so that no value is overwritten before it is copied:
            // with a, b, c stored, committing d leaves d, a, b. Repeats are not filtered, so
            // committing d again gives d, d, a.
            browser->set ("recentSearch2", browser->get ("recentSearch1").toString());
            browser->set ("recentSearch1", browser->get ("recentSearch0").toString());
            browser->set ("recentSearch0", committed);
        }
    }
    showSuggestions (false);
}

// Shared by a click and by the delayed commit, whose row may be out of range by the time it runs.
void DirectorySearchFieldViewController::revealSuggestion (int row)
{
    if (row >= 0 && row < (int) suggestions.size())
        requestShowInDirectory (getParent(), suggestions[(size_t) row].item, sectionOfKind (suggestions[(size_t) row].kind));
}

// Sends the item to the parent as a "performShowInDirectoryNotification". Sections 3, 4 and 5
// become file types 0, 2 and 1, so captures and impulse responses swap order between the two
// numberings. A null parent or item, or another section, sends nothing.
void DirectorySearchFieldViewController::requestShowInDirectory (velmo::mvc::ViewController* parent, const std::shared_ptr<ModelNode>& item, int section)
{
    if (parent == nullptr || item == nullptr || section < 3 || section > 5)
        return;
    const int fileType = section == 3 ? 0 : (section == 4 ? 2 : 1);
    velmo::mvc::Notification show;
    show.setName ("performShowInDirectoryNotification").setData (juce::var (new DirectoryItem::NotificationData (item, fileType)));
    parent->sendNotification (show);
}

//==============================================================================
int DirectorySearchFieldViewController::getNumRows() { return (int) suggestions.size(); }

void DirectorySearchFieldViewController::listBoxItemClicked (int row, const juce::MouseEvent&) { revealSuggestion (row); }

void DirectorySearchFieldViewController::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // The list box may paint rows beyond the last suggestion; those stay blank.
    if (row < 0 || row >= (int) suggestions.size())
        return;
    const auto& suggestion = suggestions[(size_t) row];
    g.setColour (layout::paletteColour (selected ? 6 : 2));
    g.fillRoundedRectangle (juce::Rectangle<int> (width, height).toFloat(), 8.0f);

    // Kinds other than "presets" and "captures" fall through to the impulse response icon.
    const char* icon = suggestion.kind == "presets" ? "gigviewPresetOn.svg" : (suggestion.kind == "captures" ? "captureSearch.svg" : "irSearch.svg");
    if (auto drawable = velmo::layout::getDrawable (icon))
        layout::drawAtLeft (g, *drawable, 10.0f, (float) height, 1.0f);

    auto* directory = directoryState();
    // The name is read from the item the reference resolves to. Without a directory the
    // suggestion's own item is used, and a null result draws an empty name.
    auto model = directory != nullptr ? directory->resolveReference (suggestion.item) : suggestion.item;
    juce::AttributedString name;
    name.append (model != nullptr ? model->get ("name").toString() : juce::String(), layout::cellFont (1, 16.9f), layout::paletteColour (14));
    name.setJustification (juce::Justification::centredLeft);
    name.setWordWrap (juce::AttributedString::none);
    juce::TextLayout textLayout;
    textLayout.createLayout (name, (float) (width - 5), (float) height);
    textLayout.draw (g, { 40.0f, 0.0f, (float) (width - 5), (float) height });
}
} // namespace velmo::malvor::common
