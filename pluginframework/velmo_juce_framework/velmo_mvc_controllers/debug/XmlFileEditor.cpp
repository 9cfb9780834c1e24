/*
 * Edits a resource XML file as plain text and lets changes be previewed before they are kept. Two
 * texts carry the state: the committed one, to which a discard returns, and the one last known to
 * be on disk, which tells whether a write is due. A preview changes the file alone; commit moves
 * the committed text forward, while discard and destruction put it back into the file. The window
 * hosts the editor and, when there are uncommitted changes, asks what to do before its close
 * action runs.
 */
#include "velmo_mvc_controllers/debug/XmlFileEditor.h"
#include "velmo_mvc_controllers/debug/XmlFileEditorWindow.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"

#include <filesystem>

namespace velmo::mvc
{
namespace
{
bool isPlainFileName (const juce::String& name)
{
    // "main.xml" passes, while "ui/main.xml" is refused for its separator. Two dots are refused
    // anywhere in the name, so "a..b.xml" fails too.
    return name.isNotEmpty() && ! name.containsChar ('/') && ! name.containsChar ('\\') && ! name.contains ("..");
}

/** The path with every link followed; empty when it does not exist. */
std::filesystem::path realPath (const juce::File& file)
{
    std::error_code error;
    auto path = std::filesystem::canonical (file.getFullPathName().toStdString(), error);
    return error ? std::filesystem::path() : path;
}

bool isInside (const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // An empty path means realPath failed, which counts as not inside.
    if (path.empty() || folder.empty())
        return false;
    // The comparison is by text alone, so both paths must have had their links followed already.
    // With the folder /res, /res/ui/a.xml becomes ui/a.xml and is inside, while /res2/a.xml
    // becomes ../res2/a.xml and is not.
    const auto relative = path.lexically_relative (folder);
    return ! relative.empty() && *relative.begin() != "..";
}
} // namespace

juce::File XmlFileEditor::resolveFile (const juce::String& name)
{
    auto* resources = velmo::data::Resources::getInstanceWithoutCreating();
    if (resources == nullptr || ! isPlainFileName (name))
        return {};
    const auto file = resources->findResourceFile (name);
    if (file == juce::File())
        return {};
    // The file and the search folders are compared by their real paths, so a link leading out of
    // the folders gives no file. The result is the link's target, which is therefore what later
    // gets written.
    const auto target = realPath (file);
    for (const auto& folder : resources->getSearchFolders())
        if (juce::File::isAbsolutePath (folder) && isInside (target, realPath (juce::File (folder))))
            return juce::File (juce::String (target.string()));
    return {};
}

XmlFileEditor::XmlFileEditor (const juce::String& name, const juce::String& marker, std::pair<juce::String, juce::String> attribute,
                              std::function<void()> onRepaint)
    : fileName (name),
      elementMarker (marker),
      attributeName (std::move (attribute.first)),
      attributeValue (std::move (attribute.second)),
      repaintAction (std::move (onRepaint))
{
    textEditor.setMultiLine (true, true);
    textEditor.setReturnKeyStartsNewLine (true);
    for (auto* button : { &focusButton, &repaintButton, &commitButton, &discardButton })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }
    addAndMakeVisible (textEditor);
    loadFromFile();
}

// If the file already holds the committed text, the write below does nothing, because writeText
// compares with textOnDisk first.
XmlFileEditor::~XmlFileEditor()
{
    // A preview never outlives the editor.
    writeCommittedText();
    for (auto* button : { &focusButton, &repaintButton, &commitButton, &discardButton })
        button->removeListener (this);
}

void XmlFileEditor::loadFromFile()
{
    const auto file = resolveFile (fileName);
    // This flag also gates writing: after a failed read the editor is empty, and that empty text
    // must not replace the file.
    readSucceeded = file.existsAsFile();
    if (! readSucceeded)
        VELMO_LOG_ERROR ("XML File Editor: cannot open '" + fileName + "'");
    textEditor.setText (readSucceeded ? file.loadFileAsString() : juce::String(), true);
    // Read back from the editor rather than taken from the file, so that later comparisons with
    // getText are not upset by anything the editor altered when it took the text in.
    committedText = textEditor.getText();
    textOnDisk = committedText; // as the editor holds it, for telling whether a write is due
}

bool XmlFileEditor::writeText (const juce::String& text)
{
    if (! readSucceeded)
        return false;
    if (text == textOnDisk)
        return true; // the file holds it already
    // The name is resolved again for each write, so a file that has since disappeared or moved out
    // of the search folders makes the write fail. Line ends go to disk as "\r\n", whatever the
    // editor holds.
    const auto file = resolveFile (fileName);
    if (file == juce::File() || ! file.replaceWithText (text, false, false, "\r\n"))
        return false;
    // Set after a successful write only, so a failed one is tried again next time.
    textOnDisk = text;
    return true;
}

void XmlFileEditor::writeCurrentText()
{
    writeText (textEditor.getText());
}

void XmlFileEditor::writeCommittedText()
{
    writeText (committedText);
}

int XmlFileEditor::findElementLine() const
{
    const auto lines = juce::StringArray::fromLines (textEditor.getText());
    const auto search = attributeName + "=\"" + attributeValue + "\"";
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].contains (elementMarker) && lines[i + 1].contains (search))
            return i;
    return -1;
}

void XmlFileEditor::focusElement()
{
    const auto line = findElementLine();
    if (line < 0)
        return;
    const auto lines = juce::StringArray::fromLines (textEditor.getText());
    int position = 0;
    for (int i = 0; i < line - 1; ++i)
        position += lines[i].length() + 1;
    textEditor.setCaretPosition (position);
    textEditor.scrollEditorToPositionCaret (0, (int) ((float) line * textEditor.getFont().getHeight()) + textEditor.getHeight());
}

void XmlFileEditor::visibilityChanged()
{
    // Brings the element into view whenever the editor is shown.
    if (isVisible())
        focusElement();
}

void XmlFileEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The button row takes 5% of the height, 30 of 600. Buttons are 100 wide while there is room:
    // a width of 250 gives 100, 100, 50 and 0.
    const auto b = juce::jmin (h, (int) ((double) h * 0.05));
    auto remaining = w;
    int x = 0;
    for (auto* button : { &focusButton, &repaintButton, &commitButton, &discardButton })
    {
        const auto width = juce::jmin (remaining, 100);
        button->setBounds (x, 0, width, b);
        x += width;
        remaining -= width;
    }
    textEditor.setBounds (0, b, w, h - b);
}

void XmlFileEditor::buttonClicked (juce::Button* button)
{
    if (button == &focusButton)
    {
        focusElement();
    }
    else if (button == &repaintButton)
        previewChanges();
    else if (button == &commitButton)
        commitChanges();
    else if (button == &discardButton)
        discardChanges();
}

void XmlFileEditor::previewChanges()
{
    // Written before the repaint, so that an action reading the file finds the editor's text.
    // committedText is left alone, which is what lets the preview be undone.
    writeCurrentText();
    if (repaintAction)
        repaintAction();
}

void XmlFileEditor::commitChanges()
{
    // The committed text moves first, as it is what gets written. If a preview already put the
    // same text on disk, no second write happens.
    committedText = textEditor.getText();
    writeCommittedText();
}

void XmlFileEditor::discardChanges()
{
    // Must come before the reload: otherwise loadFromFile would read a previewed text and take it
    // as committed.
    writeCommittedText();
    loadFromFile();
}

//==============================================================================
XmlFileEditorWindow::XmlFileEditorWindow (const juce::String& fileName, const juce::String& elementMarker,
                                          std::pair<juce::String, juce::String> attribute, std::function<void()> repaintAction,
                                          CloseAction onClose)
    : juce::DocumentWindow ("XML File Editor: " + fileName + " @ " + attribute.second, juce::Colours::lightgrey, juce::DocumentWindow::allButtons, true),
      closeAction (std::move (onClose))
{
    auto* editor = new XmlFileEditor (fileName, elementMarker, std::move (attribute), std::move (repaintAction));
    setUsingNativeTitleBar (true);
    setResizable (true, true);
    // The size is set before the hand-over, because setContentOwned fits the window to its
    // content. The window owns the editor from then on.
    editor->setSize (800, 600);
    setContentOwned (editor, true);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

void XmlFileEditorWindow::closeButtonPressed()
{
    auto* editor = getEditor();
    if (editor == nullptr)
        return;
    if (! editor->isDirty())
    {
        // The action may delete this window, so no member is touched after it.
        closeAction (this);
        return;
    }
    // With a callback given, the box returns at once and the answer arrives in modalStateFinished.
    // JUCE takes ownership of the callback.
    juce::AlertWindow::showYesNoCancelBox (juce::MessageBoxIconType::InfoIcon, "Save changes",
                                           "The file has uncommitted changes. Do you want to save them?", "Save Changes",
                                           "Discard Changes", "Cancel Close", this, new DialogCallback (this, closeAction));
}

XmlFileEditorWindow::DialogCallback::DialogCallback (XmlFileEditorWindow* shown, CloseAction onClose)
    : window (shown), closeAction (std::move (onClose))
{
}

void XmlFileEditorWindow::DialogCallback::modalStateFinished (int result)
{
    // 0 is cancel, 1 save and 2 discard. The window may have gone while the box was open, hence
    // the null check.
    if (result == 0 || window == nullptr)
        return;
    if (result == 1)
    {
        if (auto* editor = window->getEditor())
            editor->commitChanges();
    }
    // After a discard nothing is committed here; when closing destroys the editor, its destructor
    // restores the committed text.
    closeAction (window.getComponent());
}
} // namespace velmo::mvc
