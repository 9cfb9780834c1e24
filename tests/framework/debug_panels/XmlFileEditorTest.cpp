/*
 * Tests the editor for XML files on disk: what preview, commit and discard write, where an element
 * is found, and which names are refused. The fixture puts a new document in place for each test
 * and finds its file through the editor's own lookup. Tests set text with LF, while the editor
 * writes CR LF. Editors live in an inner scope where the file is checked afterwards, since an
 * editor's end can itself write.
 */
#include "DebugPanelsFixture.h"

#include "support/FixtureDocumentFolder.h"

#include "velmo_mvc_controllers/debug/XmlFileEditor.h"

using namespace velmo::mvc;
using namespace malvor::test;

namespace
{
// Each name attribute sits on the line after its tag, so the tests can tell the line of the tag
// from the line of the attribute.
const juce::String original = "<view>\n  <button\n    name=\"save\"/>\n  <label\n    name=\"title\"/>\n</view>\n";

// Reads the bytes as they are. Loading the file as a string would drop a byte-order mark and hide
// it from the tests.
juce::String bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString();
}

juce::String withLf (const juce::String& text) { return text.replace ("\r\n", "\n"); }

struct EditorFixture : ::testing::Test
{
    EditorFixture()
    {
        documents.add (name, original);
        // Comes after the document is added, because a name without a file resolves to an empty
        // File.
        file = XmlFileEditor::resolveFile (name);
    }

    FixtureDocumentFolder documents;
    // The random part keeps one run from meeting the file of another.
    juce::String name = "debugEditorView" + juce::String (juce::Random::getSystemRandom().nextInt (1 << 30)) + ".xml";
    juce::File file;
    int repaints = 0;
};
} // namespace

TEST_F (EditorFixture, PreviewCommitAndDiscardWriteCrLfWithoutAMark)
{
    ASSERT_TRUE (file.existsAsFile());
    {
        XmlFileEditor editor (name, "<label", { "name", "title" }, [this] { ++repaints; });
        EXPECT_EQ (withLf (editor.getTextEditor().getText()), original);

        // Preview: the edited text on disk, and a repaint.
        editor.getTextEditor().setText (original.replace ("title", "heading"));
        editor.previewChanges();
        EXPECT_EQ (repaints, 1);
        EXPECT_EQ (bytesOf (file), original.replace ("title", "heading").replace ("\n", "\r\n"));

        // Discard: the committed text back in the file and in the editor.
        editor.discardChanges();
        EXPECT_EQ (withLf (bytesOf (file)), original);
        EXPECT_EQ (withLf (editor.getTextEditor().getText()), original);

        // Commit: the edit becomes the file's text, CR LF, no byte-order mark.
        editor.getTextEditor().setText (original.replace ("save", "store"));
        editor.commitChanges();
        EXPECT_FALSE (editor.isDirty());
        EXPECT_EQ (bytesOf (file), original.replace ("save", "store").replace ("\n", "\r\n"));
        EXPECT_EQ (bytesOf (file)[0], '<');

        // A preview the editor's end would leave behind is put back.
        editor.getTextEditor().setText ("<broken");
        // The editor ends with this preview uncommitted. What returns is the last committed text,
        // the one with "store", and not the text the editor was opened with.
        editor.previewChanges();
    }
    EXPECT_EQ (withLf (bytesOf (file)), original.replace ("save", "store"));
}

TEST_F (EditorFixture, AnUntouchedEditorNeverWritesAndTheElementIsFound)
{
    const auto before = bytesOf (file);
    // With a date far in the past, even a rewrite with the same bytes is noticed, because it would
    // move the file's time.
    const juce::Time longAgo (2001, 0, 1, 0, 0);
    ASSERT_TRUE (file.setLastModificationTime (longAgo));
    {
        XmlFileEditor editor (name, "<label", { "name", "title" }, {});
        // Lines count from 0: the view, the button and its name take 0 to 2, so the label's tag is
        // on 3, although the matching name is on 4.
        EXPECT_EQ (editor.findElementLine(), 3);
        editor.previewChanges(); // the text the file holds: nothing to write
        editor.commitChanges();
        editor.getTextEditor().setText ("<typed/>"); // typed, never previewed or committed
        editor.discardChanges();

        // The line before the element's tag line takes the caret; near the top, the start.
        editor.getTextEditor().setText (original);
        editor.focusElement();
        EXPECT_EQ (editor.getTextEditor().getCaretPosition(), original.indexOf ("    name=\"save\""));
        XmlFileEditor first (name, "<button", { "name", "save" }, {});
        EXPECT_EQ (first.findElementLine(), 1);
        // Moved away from 0 first, so that ending at 0 shows focusElement at work.
        first.getTextEditor().setCaretPosition (9);
        first.focusElement();
        EXPECT_EQ (first.getTextEditor().getCaretPosition(), 0);
    }
    EXPECT_EQ (bytesOf (file), before);
    EXPECT_EQ (file.getLastModificationTime(), longAgo) << "nothing was written";

    // The tag exists but no name has the value "nothing": tag and attribute must both match, or
    // the result is -1.
    XmlFileEditor top (name, "<view>", { "name", "nothing" }, {});
    EXPECT_EQ (top.findElementLine(), -1);
    top.getTextEditor().setCaretPosition (5);
    top.focusElement();
    EXPECT_EQ (top.getTextEditor().getCaretPosition(), 5); // not found: unchanged
}

TEST_F (EditorFixture, NamesWithPathsAndFilesOutsideTheResourcesAreNeverOpenedNorWritten)
{
    TemporaryFolder outside;
    const auto secret = outside.getChildFile ("secret.xml");
    secret.replaceWithText ("<secret/>");
    const auto link = file.getParentDirectory().getChildFile ("linked" + name);
    // Has to succeed, or the linked name below would be refused merely for being missing.
    ASSERT_TRUE (secret.createSymbolicLink (link, true));

    // Covers a step to the parent folder, both kinds of separator, the parent alone, a link that
    // leads outside, and a file that doesn't exist.
    for (const auto& refused : { juce::String ("../") + name, "sub/" + name, "sub\\" + name, juce::String (".."), "linked" + name,
                                 juce::String ("noSuchFile.xml") })
    {
        EXPECT_EQ (XmlFileEditor::resolveFile (refused), juce::File()) << refused;
        {
            XmlFileEditor editor (refused, "<secret", { "name", "x" }, {});
            EXPECT_FALSE (editor.wasRead()) << refused;
            EXPECT_EQ (editor.getTextEditor().getText(), "");
            editor.getTextEditor().setText ("<overwritten/>");
            editor.previewChanges();
            editor.commitChanges();
        }
        // For the linked name a write would pass through the link into this file. The check
        // follows the editor's end, so a write from its destructor would be caught too.
        EXPECT_EQ (secret.loadFileAsString(), "<secret/>") << refused;
    }
    // Refusing a name also means that preview and commit don't create the file.
    EXPECT_FALSE (file.getParentDirectory().getChildFile ("noSuchFile.xml").exists());
}
