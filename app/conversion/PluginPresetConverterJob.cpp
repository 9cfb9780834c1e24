/*
 * Runs one preset conversion as an ordered list of steps, where the first step that returns an
 * outcome ends the run and sets the job's result code. The steps share members instead of passing
 * arguments: reading fills presetTree, matching picks chosenMapping, the IR walk rewrites
 * presetTree in place, converting fills binaryPreset and sending hands it over. The order is
 * therefore fixed, above all that IR paths become keys or factory names before the tree is
 * converted. What happened to each IR goes to the shared warning pair as a side channel and does
 * not stop the conversion.
 */
#include "app/conversion/PluginPresetConverterJob.h"

#include "app/audio/IRFileConverter.h"
#include "app/conversion/BinaryPresetWriting.h"
#include "app/conversion/CustomIRKeys.h"
#include "app/conversion/IRLoadingJob.h"
#include "app/conversion/PluginPresetConversion.h"
#include "app/core/MessageThreadCall.h"
#include "app/directory/DirectoryUtils.h"
#include "app/directory/SupportedPluginsTable.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
// These are compared whole and with case. The digit in a name matters too: processIRProperties
// looks for the selected index in it.
const juce::StringArray irPathNames { "leftCab0ChosenIRFilePath", "leftCab1ChosenIRFilePath", "leftCab2ChosenIRFilePath",
                                      "leftCab3ChosenIRFilePath", "rightCab0ChosenIRFilePath", "rightCab1ChosenIRFilePath",
                                      "rightCab2ChosenIRFilePath", "rightCab3ChosenIRFilePath", "leftChosenIRFilePath",
                                      "rightChosenIRFilePath" };
const juce::StringArray micTypeNames { "leftCab0MicType", "leftCab1MicType", "leftCab2MicType", "rightCab0MicType",
                                       "rightCab1MicType", "rightCab2MicType", "leftMicType", "rightMicType" };
constexpr const char* irPathSuffix = "ChosenIRFilePath";
constexpr const char* micTypeSuffix = "MicType";

// An absent property gives a void var and so empty text: callers can't tell it from a property
// that is present but empty, and treat both as nothing to do.
juce::String textOf (const juce::ValueTree& node, const juce::String& name)
{
    return node.getProperty (juce::Identifier (name)).toString();
}

/** The text of the name before the suffix (found without regard to case). */
juce::String prefixOf (const juce::String& name, const juce::String& suffix)
{
    // "leftCab0ChosenIRFilePath" with the path suffix gives "leftCab0", to which callers append
    // "MicType" or "IRName" to reach the slot's sibling properties. A name without the suffix
    // comes back whole.
    const auto at = name.indexOfIgnoreCase (suffix);
    return at < 0 ? name : name.substring (0, at);
}

//==============================================================================
// JUCE reads a binary value tree recursively and reserves what its counts say: a hostile file
// would exhaust the stack or the memory. The structure is walked first, with every count
// checked against the bytes left and the nesting limited.
constexpr int maxBinaryDepth = 64;

// Every counted item takes at least one byte, so a count above the bytes left cannot be true. The
// check for an exhausted stream comes first because reading past the end yields 0, which would
// pass as a valid empty list.
bool readCount (juce::MemoryInputStream& in, int& count)
{
    if (in.isExhausted())
        return false;
    count = in.readCompressedInt();
    return count >= 0 && count <= in.getNumBytesRemaining();
}

// Moves the stream past one value without building it. The leading size includes the marker byte,
// so a text of 5 stored bytes has size 6 and leaves 5 to skip; size 0 is a void value that has no
// marker at all.
bool skipBinaryVar (juce::MemoryInputStream& in, int depth)
{
    int bytes = 0;
    if (depth > maxBinaryDepth || ! readCount (in, bytes))
        return false;
    if (bytes == 0)
        return true;
    // As JUCE's reader: fixed sizes by marker, the stated size for the rest.
    juce::int64 skip = bytes - 1;
    switch (in.readByte())
    {
        case 1: skip = 4; break; // int
        case 2:
        case 3: skip = 0; break; // bool
        case 4:
        case 6: skip = 8; break; // double, int64
        // An array's own size is ignored: its items are walked one by one, each with its own size,
        // and count one level deeper towards the limit.
        case 7:
        {
            int items = 0;
            if (! readCount (in, items))
                return false;
            for (int i = 0; i < items; ++i)
                if (! skipBinaryVar (in, depth + 1))
                    return false;
            return true;
        }
        default: break;
    }
    // JUCE's memory stream clamps a position past the end and still reports success, so a
    // truncated value is only noticed by this comparison.
    if (skip > in.getNumBytesRemaining())
        return false;
    return in.setPosition (in.getPosition() + skip);
}

// Follows the stored order: type name, property count, name and value pairs, child count,
// children. The stream position is the only progress kept, so each part must be consumed exactly
// for the next one to be read correctly.
bool isSafeBinaryTree (juce::MemoryInputStream& in, int depth)
{
    if (depth > maxBinaryDepth || in.readString().isEmpty())
        return false;
    int properties = 0;
    if (! readCount (in, properties))
        return false;
    // A value starts at its node's depth, so trees and arrays share one limit: in a node at depth
    // 60, arrays may nest down to depth 64.
    for (int i = 0; i < properties; ++i)
        if (in.readString().isEmpty() || ! skipBinaryVar (in, depth))
            return false;
    int children = 0;
    if (! readCount (in, children))
        return false;
    for (int i = 0; i < children; ++i)
        if (! isSafeBinaryTree (in, depth + 1))
            return false;
    return true;
}

/** JUCE's XML reader recurses per element: a document nested deeper than this is refused
    before it is parsed (comments, CDATA and declarations are skipped). */
constexpr int maxXmlDepth = 256;

// Scans the raw text once, raising the depth at each opening tag and lowering it at each closing
// one. With the limit of 256, the 257th element open at once makes it return false. It judges
// nesting only; malformed text is left to the parser.
bool isXmlNestingSafe (const juce::String& text)
{
    int depth = 0;
    const auto* p = text.toRawUTF8();
    const auto* end = p + std::strlen (p);
    // When the marker is missing, the position goes to the end of the text, which finishes the
    // scan instead of looping.
    auto skipPast = [&] (const char* marker)
    {
        const auto* found = std::search (p, end, marker, marker + std::strlen (marker));
        p = found == end ? end : found + std::strlen (marker);
    };
    while (p < end)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }
        // Comments and CDATA are tested before the general "<!" case, since they may contain ">"
        // and that case stops at the first one. Tags inside them must not change the depth.
        if (std::strncmp (p, "<!--", 4) == 0)
            skipPast ("-->");
        else if (std::strncmp (p, "<![CDATA[", 9) == 0)
            skipPast ("]]>");
        else if (p[1] == '!' || p[1] == '?')
            skipPast (">");
        else if (p[1] == '/')
        {
            --depth;
            skipPast (">");
        }
        else
        {
            const auto* close = std::find (p, end, '>');
            if (close == end)
                return true; // the parser reports it
            // A self-closing tag such as "<a/>" opens nothing: the first test fails and the
            // increment is not evaluated.
            if (close[-1] != '/' && ++depth > maxXmlDepth)
                return false;
            p = close + 1;
        }
    }
    return true;
}
} // namespace

//==============================================================================
PluginPresetConverterJob::PluginPresetConverterJob (const juce::String& jobName, ConversionRequest requestToRun,
                                                    ConversionServices servicesToUse, ConversionSharedState sharedState,
                                                    std::optional<IRReplacement> replacement)
    : ThreadPoolJobWithProgress (jobName),
      request (std::move (requestToRun)),
      services (std::move (servicesToUse)),
      shared (std::move (sharedState)),
      irReplacement (std::move (replacement)),
      binaryPreset (std::make_unique<BinaryPreset>()),
      presetFile (juce::File::isAbsolutePath (request.presetFilePath) ? juce::File (request.presetFilePath) : juce::File())
{
    // The unit stores the preset under the name it is sent with: the warnings name that file.
    unitName = irReplacement.has_value() ? irReplacement->unitPresetName
                                         : presetFile.getFileNameWithoutExtension().substring (0, maxUnitNameLength);
    // Set at construction, before a step can latch a warning. The pair is optional, and without it
    // warnings are dropped.
    if (shared.warningPair != nullptr)
        shared.warningPair->presetPath = request.destinationFolder + "/" + unitName + ".pb";
}

PluginPresetConverterJob::~PluginPresetConverterJob() = default;

// A stop request is looked at between steps. If it comes before a step has decided, the outcome is
// still empty and the result code becomes undecided. Progress is set to full and the closing pause
// made whatever the outcome.
juce::ThreadPoolJob::JobStatus PluginPresetConverterJob::runJobWithProgress()
{
    VELMO_LOG_INFO ("Preset conversion - job started: " << getJobName() << ", id: " << getJobNumber() << ", file "
                                                        << request.presetFilePath);
    std::optional<Outcome> outcome;
    for (auto& step : createStepsDeclaration())
    {
        if (shouldExit())
            break;
        if ((outcome = step()).has_value())
            break;
    }
    setResultCode (outcome.value_or (undecided));
    jobProgress = 1.0f;
    pause (finishPauseMs);
    return jobHasFinished;
}

// A supplied pause function replaces the sleep completely and is called even after a stop request;
// the built-in sleep is skipped in that case.
void PluginPresetConverterJob::pause (int ms)
{
    if (services.pause)
        services.pause (ms);
    else if (! shouldExit())
        juce::Thread::sleep (ms);
}

// The steps capture this and must run while the job lives. Those that cannot fail are wrapped to
// return an empty outcome, meaning go on. The cheap checks come before the file is read, and the
// slot is counted only after the send succeeded.
std::vector<PluginPresetConverterJob::Step> PluginPresetConverterJob::createStepsDeclaration()
{
    return {
        [this] { return checkFreeSlot(); },
        [this] { return checkMappings(); },
        [this] { return checkFileExists(); },
        [this] { return checkFileName(); },
        [this] { return readPresetTree(); },
        [this] { return checkPluginMatch(); },
        [this]
        {
            collectLookupTables();
            return std::optional<Outcome>();
        },
        [this]
        {
            // The linked state must be known for the whole tree before the IR walk starts, as it
            // decides which index is read and which paths are handled.
            findAmpCabLinkedState (presetTree);
            processIRProperties (presetTree);
            return std::optional<Outcome>();
        },
        [this] { return convertPreset(); },
        [this] { return sendToUnit(); },
        [this] { return countAndFinish(); },
    };
}

//==============================================================================
std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::checkFreeSlot()
{
    // A replacement overwrites the preset an earlier run stored: it takes no slot.
    if (irReplacement.has_value())
        return std::nullopt;
    // With 5 slots, 4 used passes and 5 used does not. Missing counts are treated like a full
    // unit. Nothing is taken here; countAndFinish raises the count.
    if (shared.slotCounts != nullptr && shared.slotCounts->used.load() < shared.slotCounts->available.load())
        return std::nullopt;
    VELMO_LOG_ERROR ("Preset conversion - no free plug-in preset slot: " << getJobName() << ", id: " << getJobNumber() << ", file "
                                                                         << request.presetFilePath);
    return noFreeSlot;
}

// One invalid candidate ends the run even if others are usable. An empty list passes here and
// finds no mapping in checkPluginMatch.
std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::checkMappings()
{
    for (const auto& mapping : request.candidateMappings)
        if (! mapping.isValid())
            return mappingNotFound;
    return std::nullopt;
}

std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::checkFileExists()
{
    // A path that was not absolute left presetFile empty at construction, so it ends here as not
    // found.
    if (presetFile == juce::File() || ! presetFile.existsAsFile())
        return fileNotFound;
    return std::nullopt;
}

std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::checkFileName()
{
    const auto fileName = presetFile.getFileName();
    const auto dot = fileName.lastIndexOfChar ('.');
    // The extension is compared with case, so ".XML" is refused. The last dot counts:
    // "Lead.v2.xml" has the name "Lead.v2".
    if (dot < 0 || fileName.substring (dot) != ".xml")
        return notXmlFile;

    const auto name = fileName.substring (0, dot);
    const auto invalid = listInvalidNameCharacters (name);
    // Characters are reported before length: a name that is both too short and has forbidden
    // characters gives invalidCharacters.
    if (invalid.isEmpty())
        return name.length() < minNameLength ? std::optional<Outcome> (nameTooShort) : std::nullopt;

    setComment ("Please resave the Preset with the following characters removed: \"" + invalid + "\"");
    return invalidCharacters;
}

// Lists each forbidden character once, in order of first appearance, so the user sees a short text
// however often one repeats.
juce::String PluginPresetConverterJob::listInvalidNameCharacters (const juce::String& name)
{
    const juce::String allowed (IRLoadingJob::allowedNameCharacters);
    juce::String invalid;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (! allowed.containsChar (*p) && ! invalid.containsChar (*p))
            invalid += juce::String::charToString (*p);
    return invalid;
}

// Tries the binary form first, then XML. The size limit is checked before loading because the
// whole file is held in memory.
std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::readPresetTree()
{
    if (presetFile.getSize() > maxPresetFileBytes)
    {
        VELMO_LOG_ERROR ("Preset conversion - preset file too large to read: " << request.presetFilePath);
        return unreadablePreset;
    }
    juce::MemoryBlock data;
    if (! presetFile.loadFileAsData (data))
        return unreadablePreset;

    juce::MemoryInputStream check (data, false);
    // XML text fails this check without special handling: it has no zero byte, so all of it is
    // read as the type name and no property count is left.
    if (isSafeBinaryTree (check, 0))
        presetTree = juce::ValueTree::readFromData (data.getData(), data.getSize());
    // No children means the data was not a usable binary tree. The tree is reset so that a
    // childless leftover isn't taken as the preset when the XML fails too. A childless XML root is
    // still accepted.
    if (presetTree.getNumChildren() == 0)
    {
        presetTree = {};
        const auto text = data.toString();
        if (isXmlNestingSafe (text))
            if (auto xml = juce::XmlDocument::parse (text))
                presetTree = juce::ValueTree::fromXml (*xml);
    }
    if (! presetTree.isValid())
        return unreadablePreset;
    // Changes the tree in memory, not the file. presetNameOf falls back on this property when the
    // preset has no name of its own.
    presetTree.setProperty ("fileName", request.presetFilePath, nullptr);
    return std::nullopt;
}

// Compares part by part as numbers: "1.10.0" reaches "1.9.2" because 10 is above 9, which a text
// comparison would get wrong. Only the parts both have are compared, so "2.1" reaches "2.1.5".
// Empty text on either side never reaches.
bool PluginPresetConverterJob::versionReaches (const juce::String& version, const juce::String& minimum)
{
    if (version.isEmpty() || minimum.isEmpty())
        return false;
    const auto ours = juce::StringArray::fromTokens (version, ".", {});
    const auto theirs = juce::StringArray::fromTokens (minimum, ".", {});
    for (int i = 0; i < std::min (ours.size(), theirs.size()); ++i)
    {
        const auto a = ours[i].getLargeIntValue();
        const auto b = theirs[i].getLargeIntValue();
        if (a != b)
            return a > b;
    }
    return true;
}

// Takes the first candidate whose minimum version the preset reaches, so the order of the list
// decides: with minimums 1.0.0 then 2.0.0, a 2.3.0 preset gets the first. A missing version counts
// as 0.0.0 on both sides.
std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::checkPluginMatch()
{
    auto orZero = [] (const juce::String& text) { return text.isEmpty() ? juce::String ("0.0.0") : text; };
    const auto version = orZero (presetTree.getProperty ("version").toString());
    // Stays set until a candidate is accepted, and so tells a preset without a mapping from one
    // whose mapping is for another plug-in.
    std::optional<Outcome> pending = mappingNotFound;
    for (const auto& candidate : request.candidateMappings)
    {
        const auto minimum = candidate.getProperty ("plugin_version").toString();
        if (versionReaches (version, orZero (minimum)))
        {
            chosenMapping = candidate;
            pending.reset();
            VELMO_LOG_INFO ("Preset conversion - using mapping targeted for plugin version: " << minimum << " and above.");
            break;
        }
    }

    const auto type = presetTree.getType().toString();
    if (chosenMapping.isValid() && type == chosenMapping.getProperty ("plugin").toString())
        return std::nullopt;

    // Reached with or without a chosen mapping. A type equal to the short code of the destination
    // folder's plug-in gets its own outcome, ahead of mappingNotFound and wrongPlugin.
    const auto& table = supportedPluginsTable();
    const auto plugin = table.find (findPluginIdByName (DirectoryUtils::getPluginFolderName (request.destinationFolder)));
    if (plugin != table.end() && type == plugin->second.shortCode)
        return shortCodePresetType;
    return pending.has_value() ? pending : std::optional<Outcome> (wrongPlugin);
}

std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::convertPreset()
{
    if (services.catalogueIndex == nullptr)
        return conversionFailed;
    ConvertedPreset converted;
    const auto error = convertPluginPreset (presetTree, chosenMapping, *services.catalogueIndex, request.authorName, converted,
                                            request.authorFromFolder);
    // binaryPreset is filled only after a conversion without error, since a failed one leaves
    // nothing to write.
    if (error.isNotEmpty())
        return conversionFailed;
    fillBinaryPreset (converted, *services.catalogueIndex, *binaryPreset);
    return std::nullopt;
}

std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::sendToUnit()
{
    // A replacement always overwrites the preset it names, even when no IR property changed.
    const bool replacing = irReplacement.has_value();
    if (! FileMessageSender::isSafeName (unitName))
    {
        VELMO_LOG_ERROR ("Preset conversion - no preset name to send the preset under: " << request.presetFilePath);
        return conversionFailed;
    }
    // The values are copied into the lambda because it runs on the message thread, and so it does
    // not reach into the job. After release() the unique_ptr no longer frees the preset.
    const bool sent = sendOnMessageThread (
        [sender = services.usbController, name = unitName, folder = request.destinationFolder, date = request.createdDate,
         isFactory = request.authorFromFolder, replacing] (std::unique_ptr<BinaryPreset> preset)
        {
            return replacing ? FileMessageSender::modifyPluginPreset (sender, name, folder, date, isFactory, preset.release())
                             : FileMessageSender::addPluginPreset (sender, name, folder, date, isFactory, preset.release());
        });
    if (sent)
        return std::nullopt;
    VELMO_LOG_ERROR ("Preset conversion - the preset could not be sent to the unit: " << request.presetFilePath);
    return conversionFailed;
}

bool PluginPresetConverterJob::sendOnMessageThread (std::function<bool (std::unique_ptr<BinaryPreset>)> send)
{
    if (services.usbController == nullptr)
        return false;
    // A call that never runs releases the preset with itself.
    auto preset = std::make_shared<std::unique_ptr<BinaryPreset>> (std::move (binaryPreset));
    // The shared pointer keeps this lambda copyable, which a captured unique_ptr would not, and
    // lets it move the preset out although its captures are const. binaryPreset is empty from here
    // on, so one conversion can be sent once.
    return callOnMessageThreadAndWait (*this, [preset, send = std::move (send)] { return send (std::move (*preset)); });
}

std::optional<PluginPresetConverterJob::Outcome> PluginPresetConverterJob::countAndFinish()
{
    // Runs only after a successful send, so a failed job uses no slot. A replacement adds nothing
    // because its preset was already counted.
    if (! irReplacement.has_value() && shared.slotCounts != nullptr)
        ++shared.slotCounts->used;
    return success;
}

// Takes the job's plain result code. The default also serves undecided, the code of a job stopped
// before any step decided.
juce::String PluginPresetConverterJob::getOutcomeMessage (int outcome)
{
    switch (outcome)
    {
        case success: return "Converted and sent to the unit.";
        case noFreeSlot: return "There is no free plug-in preset slot left on the unit.";
        case fileNotFound: return "The preset file could not be found.";
        case notXmlFile: return "The file is not a plug-in preset: its name must end in \".xml\".";
        case invalidCharacters: return "The preset name contains characters the unit does not allow.";
        case nameTooShort: return "The preset name is too short: it needs at least 4 characters.";
        case wrongPlugin: return "The preset belongs to another plug-in.";
        case shortCodePresetType: return "This kind of preset of the plug-in cannot be converted.";
        case mappingNotFound:
        case unreadablePreset:
        case conversionFailed: return "The preset could not be converted.";
        default: return "The preset was not converted.";
    }
}

//==============================================================================
const juce::StringArray& PluginPresetConverterJob::lookupListFor (const juce::String& propertyName) const
{
    // Static, so that the returned reference stays valid. The empty list also makes later index
    // reads give empty text instead of failing.
    static const juce::StringArray none;
    const auto found = lookupTables.find (propertyName);
    return found != lookupTables.end() ? found->second : none;
}

void PluginPresetConverterJob::collectLookupTables()
{
    collectLookupTables (chosenMapping);
    for (const auto& [key, list] : lookupTables)
        VELMO_LOG_INFO ("Preset conversion - found lookup table array entry: " << key << " = " << list.joinIntoString (", "));
}

// Files each element's list under the last part of its target path:
// "cabs/leftCab0ChosenIRFilePath" is found as "leftCab0ChosenIRFilePath". Properties are read in
// stored order, so lookup_table has to precede overwrite_source in its element. The first entry
// for a key is kept, parents before children.
void PluginPresetConverterJob::collectLookupTables (const juce::ValueTree& node)
{
    juce::StringArray current;
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        if (name == juce::Identifier ("lookup_table"))
            current = juce::StringArray::fromTokens (node[name].toString(), ",", {});
        else if (name == juce::Identifier ("overwrite_source"))
            lookupTables.try_emplace (node[name].toString().fromLastOccurrenceOf ("/", false, false), current);
    }
    for (const auto& child : node)
        collectLookupTables (child);
}

// Finding the property ends only this branch; siblings are still searched, so the last one found
// in the walk decides.
void PluginPresetConverterJob::findAmpCabLinkedState (const juce::ValueTree& node)
{
    if (node.hasProperty ("ampCabLinkedState"))
    {
        ampCabLinkedState = static_cast<bool> (node["ampCabLinkedState"]) ? 1 : 0;
        VELMO_LOG_INFO ("Preset conversion - found ampCabUnlinkedState property with value: " << ampCabLinkedState);
        return;
    }
    for (const auto& child : node)
        findAmpCabLinkedState (child);
}

// The tree handle is passed by value but refers to the same node, so edits land in presetTree. A
// node's own properties come before its children, so an index selected in a parent applies below
// it.
void PluginPresetConverterJob::processIRProperties (juce::ValueTree node)
{
    // Names are copied first because handling them adds properties to the node while the loop
    // runs.
    std::vector<juce::String> names;
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.push_back (node.getPropertyName (i).toString());
    // Descending order is needed: "selected..." comes before "right..." and "left...", so the
    // index is known before the paths are filtered. "leftCab0MicType" also comes before
    // "leftCab0ChosenIRFilePath", so the default IR name is written first and the real one
    // replaces it.
    std::sort (names.begin(), names.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) > 0; });

    for (const auto& name : names)
    {
        readSelectedIndex (node, name);
        setDefaultIRName (node, name);
        // At -1 every filled path is handled. Otherwise the name must contain the selected index:
        // with 1, "leftCab1ChosenIRFilePath" passes, while "leftCab0ChosenIRFilePath" and
        // "leftChosenIRFilePath" do not.
        if (irPathNames.contains (name) && textOf (node, name).isNotEmpty()
            && (ampCabLinkedState == -1 || name.contains (juce::String (selectedIndex))))
        {
            replaceIRProperty (node, name);
            resolveIRProperty (node, name);
        }
    }
    for (auto child : node)
        processIRProperties (child);
}

// Linked presets take the index from the cab, all others, including those without a linked state,
// from the amp.
void PluginPresetConverterJob::readSelectedIndex (const juce::ValueTree& node, const juce::String& name)
{
    if ((name == "selectedCab" && ampCabLinkedState == 1) || (name == "selectedAmp" && ampCabLinkedState != 1))
    {
        selectedIndex = static_cast<int> (node[juce::Identifier (name)]);
        VELMO_LOG_INFO ("Preset conversion - found " << name << " property with value: " << selectedIndex);
    }
}

void PluginPresetConverterJob::setDefaultIRName (juce::ValueTree& node, const juce::String& name)
{
    if (! micTypeNames.contains (name) || textOf (node, name).isEmpty())
        return;
    const auto irNameProperty = prefixOf (name, micTypeSuffix) + "IRName";
    // A placeholder that remains when the slot's path is not handled, or when no factory name is
    // found for it.
    node.setProperty (juce::Identifier (irNameProperty), "defaultMockValue", nullptr);
    VELMO_LOG_INFO ("Preset conversion - set IR name property: " << irNameProperty << " to default: " << textOf (node, irNameProperty));
}

void PluginPresetConverterJob::replaceIRProperty (juce::ValueTree& node, const juce::String& name)
{
    if (! irReplacement.has_value())
        return;
    std::optional<int> channel;
    juce::String newPath;
    if (name.contains ("left") && irReplacement->leftIRPath.has_value())
    {
        channel = PresetOutcomeWarning::left;
        newPath = *irReplacement->leftIRPath;
    }
    else if (name.contains ("right") && irReplacement->rightIRPath.has_value())
    {
        channel = PresetOutcomeWarning::right;
        newPath = *irReplacement->rightIRPath;
    }
    // Read before the overwrite, because the warning carries both the new and the old path.
    const auto previous = textOf (node, name);
    if (newPath.isNotEmpty())
    {
        node.setProperty (juce::Identifier (name), newPath, nullptr);
        irReplaced = textOf (node, name) == newPath;
    }
    if (channel.has_value() && irReplaced)
    {
        VELMO_LOG_INFO ("Preset conversion - replaced IR property: " << name << " with: " << textOf (node, name));
        // The finding has no property name, so the side can't be derived from it and the channel
        // is passed directly. The old path travels in the unitIRName field.
        emitIRWarning ({ newPath, {}, PresetOutcomeWarning::irReplaced, previous, {} }, *channel);
    }
}

void PluginPresetConverterJob::resolveIRProperty (juce::ValueTree& node, const juce::String& name)
{
    IRSlot slot;
    slot.propertyName = name;
    slot.prefix = prefixOf (name, irPathSuffix);
    slot.micTypePropertyName = slot.prefix + micTypeSuffix;
    // Searches from the root, as the mic type may sit in another node than the path.
    findMicType (presetTree, slot);
    if (slot.isCustomIR)
    {
        applyCustomIR (node, name);
        return;
    }
    const auto& list = lookupListFor (name);
    // A missing mic type, or an index past the end of the list, gives an empty name, and
    // applyMicKey then leaves the node alone.
    applyMicKey (node, name, slot.micTypeIndex >= 0 ? list[slot.micTypeIndex] : juce::String());
}

void PluginPresetConverterJob::findMicType (const juce::ValueTree& node, IRSlot& slot)
{
    if (node.hasProperty (juce::Identifier (slot.micTypePropertyName)))
    {
        const int index = static_cast<int> (node[juce::Identifier (slot.micTypePropertyName)]);
        const auto& list = lookupListFor (slot.propertyName);
        // The last entry of a list stands for the custom IR: with 7 entries, index 6 is custom and
        // index 2 picks the third factory name. The search goes on after a match, so a later node
        // overrides an earlier one.
        slot.isCustomIR = list.size() == index + 1;
        slot.micTypeIndex = index;
        VELMO_LOG_INFO ("Preset conversion - found " << slot.micTypePropertyName << " = " << index
                                                     << " - using MICs/IRs lookup table entry[" << slot.propertyName
                                                     << "] = " << list.size());
    }
    for (const auto& child : node)
        findMicType (child, slot);
}

void PluginPresetConverterJob::applyMicKey (juce::ValueTree& node, const juce::String& name, const juce::String& factoryIRName)
{
    if (factoryIRName.isEmpty())
    {
        VELMO_LOG_ERROR ("Preset conversion - custom IR found in preset value tree, but the corresponding mic key is empty, skipping both "
                         "IR hash calculation and setting MIC key.");
        return;
    }
    VELMO_LOG_INFO ("Preset conversion - custom IR found in preset value tree, but the corresponding mic type is not set to customIR, "
                    "skipping IR hash calculation and progresing to setting MIC key.");
    const auto previous = textOf (node, name);
    const auto irNameProperty = prefixOf (name, irPathSuffix) + "IRName";
    // The factory name goes into both properties, replacing the file path, so the converted preset
    // refers to the mic and not to a file.
    node.setProperty (juce::Identifier (name), factoryIRName, nullptr);
    node.setProperty (juce::Identifier (irNameProperty), factoryIRName, nullptr);
    VELMO_LOG_INFO ("Preset conversion - set IR name property: " << irNameProperty << " to mic value: " << textOf (node, irNameProperty));
    VELMO_LOG_INFO ("Preset conversion - changed IR property: " << name << " from: " << previous << " to: " << textOf (node, name));
}

void PluginPresetConverterJob::applyCustomIR (juce::ValueTree& node, const juce::String& name)
{
    VELMO_LOG_INFO ("Preset conversion - custom IR found in preset value tree, and the corresponding mic type is set to customIR, "
                    "progressing with IR hash calculation and property replacement");
    // Kept as a copy, since the property is overwritten below while the log and the warnings still
    // need the original path.
    const auto path = textOf (node, name);
    if (path.isEmpty())
        return;

    // Only an existing regular audio file is read: a preset's path may name anything.
    std::optional<juce::File> prepared;
    if (isUsableIRFile (path))
        prepared = IRFileConverter::createRawFile (path);

    const auto irNameProperty = prefixOf (name, irPathSuffix) + "IRName";
    node.setProperty (juce::Identifier (irNameProperty), irNameFromPath (path), nullptr);
    VELMO_LOG_INFO ("Preset conversion - set IR name property: " << irNameProperty << " to: " << textOf (node, irNameProperty));

    if (prepared.has_value())
    {
        // The raw file is needed just for computing the key and is deleted straight after, so the
        // key has to come first.
        const auto key = makeIRKey (*prepared);
        prepared->deleteFile();
        node.setProperty (juce::Identifier (name), key, nullptr);
        VELMO_LOG_INFO ("Preset conversion - changed IR property: " << name << " from: " << path << " to: " << textOf (node, name));
        // The kind 0 is a filler: matchIRWithUnit sets the real one before it emits anything.
        matchIRWithUnit ({ path, name, 0, {}, key });
        return;
    }
    // Cleared so that an unusable path is not carried into the converted preset, which is still
    // made and sent.
    node.setProperty (juce::Identifier (name), juce::String(), nullptr);
    VELMO_LOG_INFO ("Preset conversion - IR path provided in the preset does not point to a valid IR file!");
    emitIRWarning ({ path, name, PresetOutcomeWarning::irFileNotValid, {}, {} });
}

// Looks the IR up by key and by name. Key alone: already there under another name. Name with a
// different key: a mismatch. Both agreeing: nothing to report. Neither: queued for upload. The
// order of the tests matters, as the last part relies on the key being unknown.
void PluginPresetConverterJob::matchIRWithUnit (const IRFinding& finding)
{
    if (services.irSnapshot == nullptr)
        return;
    const auto byKey = services.irSnapshot->findLocalIR (finding.irKey);
    const auto irName = irNameFromPath (finding.irPath);
    const auto byName = services.irSnapshot->findLocalIRFileByName (irName);
    auto found = finding;

    if (byKey.has_value() && ! byName.has_value())
    {
        found.kind = PresetOutcomeWarning::irAlreadyOnUnit;
        found.unitIRName = byKey->name;
        emitIRWarning (found);
        return;
    }
    if (byName.has_value() && byName->key != finding.irKey)
    {
        found.kind = PresetOutcomeWarning::irKeyMismatch;
        found.unitIRName = describeNameMatch (byKey, irName);
        emitIRWarning (found);
        return;
    }
    if (byKey.has_value())
        return;

    // One file used by several presets is queued, and counted, once.
    const auto path = juce::File (finding.irPath).getFullPathName();
    // Without an upload list the file counts as refused and is reported as a full library. Any
    // other answer reports an upload, so each preset using the file gets its warning.
    const auto queued = shared.pendingIRUploads == nullptr
                            ? PendingIRUploads::Queued::refused
                            : shared.pendingIRUploads->add (path, [snapshot = services.irSnapshot] { return snapshot->reserveUpload(); });
    found.kind = queued == PendingIRUploads::Queued::refused ? PresetOutcomeWarning::irLibraryFull : PresetOutcomeWarning::irToUpload;
    emitIRWarning (found);
}

// Prefers the IR that has the same key, under whatever name, since that is the same content.
// Otherwise it names the one with the same file name, marked when it has a cloud product id.
juce::String PluginPresetConverterJob::describeNameMatch (const std::optional<IRModelInfoSnapshotWrapper::LocalIR>& foundByKey,
                                                         const juce::String& irName) const
{
    if (foundByKey.has_value())
        return foundByKey->name;
    const auto byName = services.irSnapshot->findLocalIRFileByName (irName);
    if (! byName.has_value())
        return {};
    if (byName->cloudProductId.isEmpty())
        return byName->name;
    VELMO_LOG_ERROR ("Preset conversion - IR file: " << irName
                                                     << " is probably a cloud IR, but hashes do not match due to being calculated in "
                                                        "different environments. ");
    return byName->name + " (cloud IR)";
}

// Takes the side from the property name, with "left" tested first. A name with neither word emits
// nothing.
void PluginPresetConverterJob::emitIRWarning (const IRFinding& finding)
{
    if (finding.propertyName.contains ("left"))
        emitIRWarning (finding, PresetOutcomeWarning::left);
    else if (finding.propertyName.contains ("right"))
        emitIRWarning (finding, PresetOutcomeWarning::right);
}

void PluginPresetConverterJob::emitIRWarning (const IRFinding& finding, int channel)
{
    if (shared.warningPair != nullptr)
        shared.warningPair->latch ({ finding.kind, channel, irNameFromPath (finding.irPath), finding.irKey, finding.unitIRName });
}
} // namespace velmo::malvor::common
