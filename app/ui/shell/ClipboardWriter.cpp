/*
 * Hands text to a replaceable writer, or to the system clipboard while none is set; a mutex guards
 * the writer that both functions share.
 */
#include "app/ui/shell/ClipboardWriter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

namespace velmo::malvor::common
{
namespace
{
std::mutex writerLock;
ClipboardWriter::Writer replacement;
} // namespace

void ClipboardWriter::copy (const juce::String& text)
{
    // The copy lets the lock go before the call, so a writer may itself call setWriter without a
    // deadlock.
    Writer writer;
    {
        std::scoped_lock lock (writerLock);
        writer = replacement;
    }
    if (writer)
        writer (text);
    else
        juce::SystemClipboard::copyTextToClipboard (text);
}

void ClipboardWriter::setWriter (Writer writer)
{
    std::scoped_lock lock (writerLock);
    replacement = std::move (writer);
}
} // namespace velmo::malvor::common
