#pragma once

#include "velmo_mvc_controllers/debug/XmlFileEditor.h"

#include <functional>

namespace velmo::mvc
{
/** The window of one XmlFileEditor. Closing a dirty editor asks whether to save, discard or
    keep editing; the close action (always given) removes and deletes the window. */
class XmlFileEditorWindow : public juce::DocumentWindow
{
public:
    using CloseAction = std::function<void (XmlFileEditorWindow*)>;

    XmlFileEditorWindow (const juce::String& fileName, const juce::String& elementMarker,
                         std::pair<juce::String, juce::String> attribute, std::function<void()> repaintAction, CloseAction closeAction);

    void closeButtonPressed() override;
    void userTriedToCloseWindow() override { closeButtonPressed(); }

    XmlFileEditor* getEditor() const { return dynamic_cast<XmlFileEditor*> (getContentComponent()); }

    /** Where the "Save changes" alert's answer goes: 0 keeps the window, 1 saves and closes, 2
        closes (the editor then writes the committed text back). */
    class DialogCallback : public juce::ModalComponentManager::Callback
    {
    public:
        DialogCallback (XmlFileEditorWindow* window, CloseAction closeAction);
        void modalStateFinished (int result) override;

    private:
        juce::Component::SafePointer<XmlFileEditorWindow> window;
        CloseAction closeAction;
    };

private:
    CloseAction closeAction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlFileEditorWindow)
};
} // namespace velmo::mvc
