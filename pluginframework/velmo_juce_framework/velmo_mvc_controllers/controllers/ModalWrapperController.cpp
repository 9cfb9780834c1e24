/*
 * Turns one set of options into a wrapper view with a single child inside. viewDidLoad decides how
 * the wrapper's components take focus and clicks, then creates the child from a reduced set of
 * options with wrapping switched off. The appear and disappear hooks move the keyboard focus into
 * the content and hand it back afterwards, either to the component named in the options or through
 * the focus manager's pending request.
 */
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc_controllers/focus/FocusManager.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::mvc
{
// An empty name changes nothing, so callers can chain this without a test. The file name is
// recorded even when the lookup gives no definition.
ModalWrapperControllerOptions ModalWrapperControllerOptions::withDefinition (const juce::String& fileName)
{
    if (fileName.isNotEmpty())
    {
        definition = ViewControllerFactory::getInstance()->getDefinition (fileName);
        definitionFile = fileName;
    }
    return *this;
}

// When chained after withDefinition, a non-empty identifier wins: the result of this lookup
// replaces the definition found by file.
ModalWrapperControllerOptions ModalWrapperControllerOptions::withDefinitionName (const juce::String& definitionIdentifier)
{
    if (definitionIdentifier.isNotEmpty())
    {
        definition = ViewControllerFactory::getInstance()->findDefinition (juce::Identifier (definitionIdentifier));
        definitionName = definitionIdentifier;
    }
    return *this;
}

// An explicit type ranks below the definition's name but above the definition's type. With no name
// given, an unnamed definition of type "A" and the option type "B" yield "B".
juce::String ModalWrapperControllerOptions::getLookupName() const
{
    if (name.isNotEmpty())
        return name;

    if (definition != nullptr)
    {
        if (definition->name.isNotEmpty())
            return definition->name;
        if (type.isNotEmpty())
            return type;
        return definition->type.toString();
    }

    return type;
}

//==============================================================================
ModalWrapperController::ModalWrapperController (const Options& optionsToUse, Manager& managerToUse, ViewController* parentController)
    : ViewController (managerToUse, parentController, juce::Identifier (juce::String (identifierPrefix) + "_" + optionsToUse.getLookupName()),
                      viewFileName),
      options (optionsToUse)
{
}

ModalWrapperController::~ModalWrapperController() = default;

void ModalWrapperController::viewDidLoad()
{
    auto root = view->getRootNode();
    auto contentView = view->getTree() != nullptr && view->hasComponent ("contentView") ? view->getComponent ("contentView") : nullptr;

    // The content area itself lets clicks through while its children still receive them, so a
    // click beside the child's view falls to what lies beneath.
    if (contentView != nullptr)
        contentView->setInterceptsMouseClicks (false, true);

    // Modal is tested first because asModal sets blocking too. Options that are blocking but not
    // modal match neither branch, so the root keeps its default handling and stops the clicks.
    if (options.modal)
    {
        if (root != nullptr)
        {
            root->setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
            root->setWantsKeyboardFocus (false);
        }
        if (contentView != nullptr)
            contentView->setWantsKeyboardFocus (true);
    }
    else if (! options.blocking && root != nullptr)
    {
        root->setWantsKeyboardFocus (false);
        root->setInterceptsMouseClicks (false, true);
    }

    if (auto* above = getParent())
        attachedModel = above->getAttachedModel();

    // A new options record asks for a wrapper by default. Without clearing that flag the child
    // would be wrapped again. The focus flags are cleared as well, since this wrapper already does
    // that work.
    Options inner;
    inner.wrapInModal = false;
    inner.focusContentOnAppear = false;
    inner.restoreFocus = false;
    // Empty file or identifier strings are skipped by the builders, which leaves the definition
    // null for the fallback that follows.
    inner = inner.withDefinition (options.definitionFile).withDefinitionName (options.definitionName);
    if (inner.definition == nullptr)
        inner.definition = options.definition; // one built in code
    inner = inner.withView (options.view).withType (options.type).withName (options.name).withContainer ("contentView");

    content = createChild (inner);
}

// Queues the place to which focus returns, before the content takes it. When no live component was
// named, the active top-level window stands in; that choice lives only in the request and is not
// written to the options.
void ModalWrapperController::viewWillAppear()
{
    if (! options.restoreFocus)
        return;

    juce::Component* target = options.focusReturnComponent.get();

    if (target == nullptr)
        target = juce::TopLevelWindow::getActiveTopLevelWindow();

    // The focus goes back there once the modal has gone.
    if (auto* focus = manager.getFocusManager())
        focus->requestFocus (FocusManager::getFocusGroup (target), target, 0, 0);
}

void ModalWrapperController::viewDidAppear()
{
    if (! options.focusContentOnAppear || view->getTree() == nullptr || ! view->hasComponent ("contentView"))
        return;

    if (auto contentView = view->getComponent ("contentView"))
        contentView->grabKeyboardFocus();
}

// A named component that is still alive gets the focus directly. Otherwise the request queued in
// viewWillAppear is applied, which also covers a component deleted while the wrapper was showing.
void ModalWrapperController::viewDidDisappear()
{
    if (! options.restoreFocus)
        return;

    if (auto* component = options.focusReturnComponent.get())
        component->grabKeyboardFocus();
    else if (auto* focus = manager.getFocusManager())
        focus->applyPendingFocus();
}
} // namespace velmo::mvc
