/*
 * Writes the reference locale's texts as one XLIFF document per other locale, and turns a
 * translated document back into locale files. Both directions first collect the reference files by
 * following their includes, and name each file by its path relative to the common folder, so an
 * import finds its files only while that folder is the same as at export. Texts are split into
 * plain runs and code blocks; export replaces each block with a numbered placeholder, and import
 * puts back the block of that number from the current reference text, never code from the
 * document.
 */
#include "velmo_mvc_controllers/localisation/XliffExchange.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/vlang/DynamicBinding.h"

#include <algorithm>

namespace velmo::mvc
{
namespace
{
    // Without a resources instance the result is an invalid tree, which has no type, so callers
    // handle it like a corrupted file.
    juce::ValueTree loadLocaleTree (const juce::String& fileName)
    {
        if (auto* resources = data::Resources::getInstance())
            return resources->loadValueTree (fileName, {});
        return {};
    }

    // Null for a null node as well as for a node with another kind of definition; callers then do
    // nothing.
    const LocalisationModelDefinition* definitionOf (const std::shared_ptr<ModelNode>& node)
    {
        return node != nullptr ? dynamic_cast<const LocalisationModelDefinition*> (node->definition.get()) : nullptr;
    }

    void collectReferenceFiles (const juce::String& filePrefix, const juce::String& locale, std::vector<juce::File>& files,
                                juce::StringArray& visited)
    {
        const auto name = localeFileName (filePrefix, locale);

        if (visited.contains (name))
        {
            VELMO_LOG_ERROR ("CYCLIC INCLUDE IN LOCALE XML " << name);
            return;
        }
        // Listed before its includes are followed, otherwise a file that includes itself would
        // recurse without end. A file reached by two includes is also taken just once, and the
        // second is reported.
        visited.add (name);

        auto* resources = data::Resources::getInstance();
        const auto file = resources != nullptr ? resources->findResourceFile (name) : juce::File();
        const auto tree = loadLocaleTree (name);

        if (! tree.hasType (LocaleFileTags::locale))
        {
            VELMO_LOG_ERROR ("MISSING/CORRUPTED LOCALE XML " << name);
            return;
        }

        // Added only after the type check and ahead of its includes, so the list holds loadable
        // locale files with the top-level one first.
        files.push_back (file);
        for (const auto& child : tree)
            if (child.hasType (LocaleFileTags::include))
                collectReferenceFiles (child[LocaleFileTags::xmlPrefix].toString(), locale, files, visited);
    }

    /** The blocks of a reference text by placeholder number, from 1. */
    std::vector<juce::String> referenceBlocks (const juce::String& text)
    {
        std::vector<juce::String> blocks;
        // Must count blocks just as addXliffUnits does when it numbers placeholders: number 1 is
        // element 0 here.
        for (auto& piece : splitLocaleText (text))
            if (piece.isBlock)
                blocks.push_back (std::move (piece.text));
        return blocks;
    }

    /** A translated run as locale-file text: its braces stay text, never open a block. */
    juce::String escapeBraces (const juce::String& run)
    {
        // A run "use {x}" becomes "use \{x\}", which LocalisationService turns back into plain
        // braces when it loads the text.
        return run.replace ("{", "\\{").replace ("}", "\\}");
    }

    /** The XML reader drops a run of blanks between two tags, and beside a placeholder such a
        run is text ("{a} {b}"): written as character references, it stays. A run that breaks
        the line is indentation and is left to the reader. */
    juce::String protectBlanksBesidePlaceholders (const juce::String& xml)
    {
        // Copied to 32-bit characters because the scan looks back and ahead by index, which is
        // slow on a juce::String.
        std::u32string in;
        for (auto c : xml)
            in.push_back ((char32_t) c);

        std::u32string out;
        out.reserve (in.size() + 64);
        const auto isBlank = [] (char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; };
        // Near the end of the input, a tail shorter than the pattern compares unequal, so no
        // length check is needed.
        const auto startsWith = [&in] (size_t index, const std::u32string& text) { return in.compare (index, text.size(), text) == 0; };
        // The character after "ph" is tested too, so that a longer tag name such as "phrase" does
        // not count.
        const auto opensPlaceholder = [&] (size_t index) { return startsWith (index, U"<ph ") || startsWith (index, U"<ph/"); };

        size_t tagStart = std::u32string::npos;
        bool afterPlaceholder = false;        // the last tag closed was a placeholder's
        size_t runStart = std::u32string::npos; // start of the blank run after the last '>'

        for (size_t i = 0; i < in.size(); ++i)
        {
            const auto c = in[i];

            // Blanks after a tag are held back until the next other character shows what they are.
            // With no blanks between two tags the run is empty and nothing is copied here.
            if (runStart != std::u32string::npos)
            {
                if (isBlank (c))
                    continue;

                // A run with a line break is the writer's indentation, not text.
                const bool lineBreak = in.find_first_of (U"\r\n", runStart) < i;
                // One placeholder on either side is enough: a blank between the opening target tag
                // and a placeholder stays, and so does one between a placeholder and the closing
                // target tag. If something other than a tag follows, the run belongs to a longer
                // text and needs no protection. A single space is written as "&#32;".
                const bool keep = c == U'<' && ! lineBreak && (afterPlaceholder || opensPlaceholder (i));
                for (auto k = runStart; k < i; ++k)
                {
                    if (keep)
                        for (auto digit : juce::String ("&#" + juce::String ((int) in[k]) + ";"))
                            out.push_back ((char32_t) digit);
                    else
                        out.push_back (in[k]);
                }
                runStart = std::u32string::npos;
            }

            out.push_back (c);

            if (c == U'<')
            {
                tagStart = i;
            }
            else if (c == U'>' && tagStart != std::u32string::npos)
            {
                afterPlaceholder = opensPlaceholder (tagStart) || startsWith (tagStart, U"</ph>");
                runStart = i + 1;
            }
        }

        // Blanks at the very end have no following character to flush them, so they are copied
        // here unchanged.
        if (runStart != std::u32string::npos)
            out.append (in, runStart, std::u32string::npos);

        // The cast relies on juce_wchar being 32 bits wide, and the pointer reads up to the
        // terminating zero that c_str() supplies.
        return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (out.c_str())));
    }

    // An existing file is replaced. A failure is logged but not returned, so callers go on with
    // their next file.
    void writeXml (const juce::XmlElement& root, const juce::File& output)
    {
        if (output.existsAsFile())
            output.deleteFile();
        if (! root.writeTo (output))
            VELMO_LOG_ERROR ("COULD NOT WRITE " << output.getFullPathName());
    }
} // namespace

std::vector<LocaleTextPiece> splitLocaleText (const juce::String& text)
{
    std::vector<LocaleTextPiece> pieces;
    const auto items = vlang::DynamicBindingParser::parse (text, false);

    // Without a parse result the whole text is returned unchanged as a single plain piece.
    if (! items.has_value())
    {
        pieces.push_back ({ false, text });
        return pieces;
    }

    const auto length = text.length();
    for (size_t i = 0; i < items->size(); ++i)
    {
        const auto& item = (*items)[i];
        const auto start = juce::jlimit (0, length, item.start.index);
        // Items carry only their start, so a block runs to the start of the next item or to the
        // end of the text. For "{a} of {b}", length 10, with items at 0, 3 and 7, the blocks are 0
        // to 3 and 7 to 10. The limits keep the range inside the text and never reversed.
        const auto end = i + 1 < items->size() ? juce::jlimit (start, length, (*items)[i + 1].start.index) : length;

        if (item.isCode())
            pieces.push_back ({ true, text.substring (start, end) });
        else
            pieces.push_back ({ false, std::get<juce::String> (item.content) });
    }
    return pieces;
}

// Starts with a fresh list of visited names, so repeated includes are detected within one call,
// not across calls.
std::vector<juce::File> collectReferenceFiles (const juce::String& filePrefix, const juce::String& locale)
{
    std::vector<juce::File> files;
    juce::StringArray visited;
    collectReferenceFiles (filePrefix, locale, files, visited);
    return files;
}

juce::File findCommonFolder (const std::vector<juce::File>& files)
{
    if (files.empty())
        return {};

    auto common = files.front().getParentDirectory();
    for (const auto& file : files)
    {
        const auto folder = file.getParentDirectory();
        // Moves up only when the file's folder contains the current one: files in /l/sub and /l
        // give /l.
        if (common.isAChildOf (folder))
            common = folder;
    }
    return common;
}

void exportXliffFiles (std::shared_ptr<ModelNode> localisationModel, const juce::File& folder)
{
    const auto* definition = definitionOf (localisationModel);
    if (definition == nullptr || ! folder.isDirectory())
        return;

    // Depends on the reference locale alone, so one list serves all the target locales.
    const auto files = collectReferenceFiles (definition->localeFilePrefix, definition->referenceLocale);

    for (const auto& locale : definition->locales)
        if (locale != definition->referenceLocale)
            writeXliffFile (files, definition->referenceLocale, locale,
                            folder.getChildFile (definition->localeFilePrefix + locale + ".xliff"));
}

void writeXliffFile (const std::vector<juce::File>& referenceFiles, const juce::String& sourceLocale,
                     const juce::String& targetLocale, const juce::File& output)
{
    juce::XmlElement root ("xliff");
    root.setAttribute ("xmlns", "urn:oasis:names:tc:xliff:document:2.0");
    root.setAttribute ("version", "2.1");
    root.setAttribute ("srcLang", sourceLocale);
    root.setAttribute ("trgLang", targetLocale);

    const auto common = findCommonFolder (referenceFiles);

    for (const auto& file : referenceFiles)
    {
        auto fileElement = std::make_unique<juce::XmlElement> ("file");
        // Import resolves this id against the same common folder: /l/sub/a_en.xml under /l gets
        // "sub/a_en.xml".
        fileElement->setAttribute ("id", file.getRelativePathFrom (common));
        fileElement->createNewChildElement ("notes");

        // The root takes ownership only of an element whose file could be read; otherwise the
        // unique_ptr deletes it and the document has no entry for that file.
        if (addXliffUnits (file, *fileElement))
            root.addChildElement (fileElement.release());
    }

    writeXml (root, output);
}

bool addXliffUnits (const juce::File& referenceFile, juce::XmlElement& fileElement)
{
    const auto name = referenceFile.getFileName();
    // Loaded by its bare name through the resources, not from the path of the given file.
    const auto tree = loadLocaleTree (name);

    if (! tree.hasType (LocaleFileTags::locale))
    {
        VELMO_LOG_ERROR ("MISSING/CORRUPTED LOCALE XML " << name);
        return false;
    }

    for (const auto& translation : tree)
    {
        // Includes are passed over here because each included file has its own entry in the list
        // of reference files.
        if (! translation.hasType (LocaleFileTags::translation))
            continue;

        auto* unit = fileElement.createNewChildElement ("unit");
        unit->setAttribute ("id", translation[LocaleFileTags::id].toString());
        unit->createNewChildElement ("notes");

        auto* segment = unit->createNewChildElement ("segment");
        auto* source = segment->createNewChildElement ("source");
        // Numbering restarts in each unit and counts blocks only: "{a} of {b}" becomes placeholder
        // 1, the text " of " and placeholder 2.
        int placeholder = 1;

        for (const auto& piece : splitLocaleText (translation[LocaleFileTags::text].toString()))
        {
            if (piece.isBlock)
            {
                auto* ph = source->createNewChildElement ("ph");
                ph->setAttribute ("id", placeholder++);
                // Shows the translator which code the placeholder stands for; import reads only
                // the id.
                ph->setAttribute ("equiv", piece.text);
            }
            else
            {
                source->addTextElement (piece.text);
            }
        }

        segment->createNewChildElement ("target")->addTextElement ({});
    }
    return true;
}

void importXliffFile (std::shared_ptr<ModelNode> localisationModel, const juce::File& xliffFile,
                      const juce::String& targetLocale, const juce::File& folder)
{
    const auto* definition = definitionOf (localisationModel);
    if (definition == nullptr || ! xliffFile.existsAsFile() || ! folder.isDirectory())
        return;

    // Rebuilt from the current definition, not from the document, so ids are matched against the
    // files in use now.
    const auto files = collectReferenceFiles (definition->localeFilePrefix, definition->referenceLocale);
    const auto common = findCommonFolder (files);

    // The closing line break keeps a character reference cut off at the end of the file from
    // taking the reader past the text (it steps over whatever ends a hexadecimal one).
    juce::XmlDocument document (protectBlanksBesidePlaceholders (xliffFile.loadFileAsString()) + "\n");
    document.setEmptyTextElementsIgnored (false); // a run of blanks between placeholders is text
    const auto root = document.getDocumentElement();

    if (root == nullptr)
    {
        VELMO_LOG_ERROR ("CORRUPTED XLIFF " << xliffFile.getFileName() << ": " << document.getLastParseError());
        return;
    }

    // Elements are handled one by one: one that is refused is left out and the others are still
    // imported.
    for (auto* fileElement : root->getChildWithTagNameIterator ("file"))
        importXliffFileElement (*definition, targetLocale, common, files, *fileElement);
}

void importXliffFileElement (const LocalisationModelDefinition& definition, const juce::String& targetLocale,
                             const juce::File& commonFolder, const std::vector<juce::File>& referenceFiles,
                             const juce::XmlElement& fileElement)
{
    const auto id = fileElement.getStringAttribute ("id");
    if (id.isEmpty())
        return;

    // The id comes from the document, and getChildFile() follows ".." and accepts absolute paths.
    // The result must therefore lie below the common folder and also be one of the collected
    // reference files.
    const auto reference = commonFolder.getChildFile (id);
    const bool isReferenceFile = reference.isAChildOf (commonFolder)
                                 && std::find (referenceFiles.begin(), referenceFiles.end(), reference) != referenceFiles.end();

    if (! isReferenceFile)
    {
        VELMO_LOG_ERROR ("XLIFF FILE " << id << " IS NOT A REFERENCE LOCALE FILE");
        return;
    }

    if (! reference.existsAsFile())
        return;

    const auto tree = loadLocaleTree (reference.getFileName());
    if (! tree.hasType (LocaleFileTags::locale))
        return;

    const auto stem = reference.getFileNameWithoutExtension();
    // The last occurrence is the locale part: in "menu_en" the text "en" is found at 1 and at 5,
    // and cutting at 5 leaves the prefix "menu_", which gives "menu_de.xml" for "de". An empty
    // reference locale would give no place to cut.
    const auto cut = stem.lastIndexOf (definition.referenceLocale);
    if (definition.referenceLocale.isEmpty() || cut < 0)
        return;
    const auto prefix = stem.substring (0, cut);

    std::unordered_map<juce::String, juce::String> referenceTexts;
    juce::Array<juce::ValueTree> includes;
    for (const auto& child : tree)
    {
        // If an id occurs twice in the reference file, the later text is the one kept.
        if (child.hasType (LocaleFileTags::translation))
            referenceTexts[child[LocaleFileTags::id].toString()] = child[LocaleFileTags::text].toString();
        else if (child.hasType (LocaleFileTags::include))
            includes.add (child);
    }

    juce::ValueTree localeTree (LocaleFileTags::locale);
    // Translations follow the order of the units in the document, and the includes come after
    // them.
    for (auto* unit : fileElement.getChildWithTagNameIterator ("unit"))
        importXliffUnit (referenceTexts, localeTree, *unit);
    for (const auto& include : includes)
        localeTree.appendChild (include.createCopy(), nullptr);

    if (auto xml = localeTree.createXml())
        writeXml (*xml, reference.getSiblingFile (prefix + targetLocale + ".xml"));
}

void importXliffUnit (const std::unordered_map<juce::String, juce::String>& referenceTexts, juce::ValueTree& localeTree,
                      const juce::XmlElement& unit)
{
    const auto id = unit.getStringAttribute ("id");
    const auto* segment = unit.getChildByName ("segment");
    const auto* target = segment != nullptr ? segment->getChildByName ("target") : nullptr;
    const auto reference = referenceTexts.find (id);

    // A unit whose id the reference file does not know is dropped silently, so the result has no
    // ids beyond the reference's.
    if (id.isEmpty() || target == nullptr || reference == referenceTexts.end())
        return;

    const auto blocks = referenceBlocks (reference->second);
    juce::String text;

    // Children are joined in the translator's order, so blocks may be moved or repeated: with
    // reference "{n} in {dir}", placeholder 2, the text ": " and placeholder 1 give "{dir}: {n}".
    for (auto* child : target->getChildIterator())
    {
        if (child->isTextElement())
        {
            text << escapeBraces (child->getText());
        }
        else if (child->hasTagName ("ph"))
        {
            const auto number = child->getIntAttribute ("id");
            // A missing or non-numeric id reads as 0 and fails the lower bound. An unknown
            // placeholder is logged and left out, while the rest of the text is kept.
            if (number >= 1 && number <= (int) blocks.size())
                text << blocks[(size_t) number - 1];
            else
                VELMO_LOG_ERROR ("UNKNOWN PLACEHOLDER " << child->getStringAttribute ("id") << " IN XLIFF UNIT " << id);
        }
    }

    // Reached for an empty target as well, which gives a translation with an empty text.
    juce::ValueTree translation (LocaleFileTags::translation);
    translation.setProperty (LocaleFileTags::id, id, nullptr);
    translation.setProperty (LocaleFileTags::text, text, nullptr);
    localeTree.appendChild (translation, nullptr);
}
} // namespace velmo::mvc
