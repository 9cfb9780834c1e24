#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::mvc
{
class ViewControllerDefinition;

/** What a controller gives to find or create a child, modal or not: the record behind
    ModalWrapperController::Options. Every builder method changes the record and returns a
    copy of it. */
struct ModalWrapperControllerOptions
{
    ModalWrapperControllerOptions() { withModalWrapper(); }

    ModalWrapperControllerOptions withModalWrapper() { wrapInModal = true; return *this; }
    ModalWrapperControllerOptions withName (const juce::String& text) { name = text; return *this; }
    ModalWrapperControllerOptions withType (const juce::String& text) { type = text; return *this; }
    ModalWrapperControllerOptions withContainer (const juce::String& text) { container = text; return *this; }
    ModalWrapperControllerOptions withView (const juce::String& text) { view = text; return *this; }
    /** The factory's cached definition of that file, read on first use. */
    ModalWrapperControllerOptions withDefinition (const juce::String& fileName);
    /** The factory's cached definition under that identifier; nothing is read. */
    ModalWrapperControllerOptions withDefinitionName (const juce::String& definitionIdentifier);
    ModalWrapperControllerOptions attachedToRoot() { useRootAsParent = true; return *this; }
    ModalWrapperControllerOptions asBlocking() { blocking = true; return *this; }
    ModalWrapperControllerOptions asModal() { blocking = true; modal = true; return *this; }
    bool hasDefinition() const { return definitionName.isNotEmpty() || definitionFile.isNotEmpty(); }

    /** The child's identifier: the name, else the definition's name or type, else the type. */
    juce::String getLookupName() const;

    bool wrapInModal = true;
    juce::String name;
    juce::String type;
    juce::String container;
    juce::String view;
    juce::String definitionFile;
    juce::String definitionName;
    bool useRootAsParent = false;
    juce::WeakReference<juce::Component> focusReturnComponent;
    std::shared_ptr<const ViewControllerDefinition> definition;
    bool blocking = false;
    bool modal = false;
    bool focusContentOnAppear = true;
    bool restoreFocus = true;
    juce::String parentName;
};
} // namespace velmo::mvc
