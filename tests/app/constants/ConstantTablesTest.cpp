// The program-wide constant tables: sizes and a sample of exact rows.
#include "app/cloud/CloudEndpoints.h"
#include "app/core/constants/ProgramConstants.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace velmo::malvor;

// at() throws for a missing key and so fails the test, while count() is used where a key is meant
// to be absent.
TEST (CoreNames, FocusTraversalModelDefinitionAndBrowserTexts)
{
    EXPECT_EQ (focusTraversalNames.size(), 4u);
    EXPECT_EQ (focusTraversalNames.at ("sibling"), 1);
    EXPECT_EQ (focusTraversalNames.at ("explicit"), 4);
    // The names are matched with their case, so a capitalised "Parent" is not an entry.
    EXPECT_EQ (focusTraversalNames.count ("Parent"), 0u);

    // An assertion and not an expectation, because the lines below index up to 23, the last entry.
    ASSERT_EQ (modelDefinition::all.size(), 24);
    EXPECT_EQ (modelDefinition::all[1].toString(), "default");
    EXPECT_EQ (modelDefinition::all[15].toString(), "textCurveInterpolationType");
    EXPECT_EQ (modelDefinition::all[23], modelDefinition::id);

    EXPECT_EQ (notEnoughCpuText, "Not enough CPU capacity, remove some blocks from The Grid first");
    EXPECT_EQ (onlyOneLooperText, "Only one 'Didovi D' block can be used per Preset");
    EXPECT_EQ (revealInFinderText, "Reveal in Finder");
}

// Adding or removing a notification changes the totals here, and one placed at either end of the
// list also changes the first or last name checked.
TEST (NotificationNames, AllDistinctAndNamedAfterTheirText)
{
    const auto& all = notifications::allNotificationNames;
    ASSERT_EQ (all.size(), 196);
    // The set drops duplicates. Its size equals that of the list just when no text occurs twice,
    // which matters because two notifications with the same text would reach each other's
    // observers.
    EXPECT_EQ (std::set<juce::String> (all.begin(), all.end()).size(), 196u);
    EXPECT_EQ (all[0], "microphonePermissionChangedNotification");
    EXPECT_EQ (all[195], "sendShowCaptureDialogMessageNotification");
    EXPECT_EQ (notifications::didLoadPresetNotification, "didLoadPresetNotification");
    EXPECT_EQ (notifications::willChangeSelectedDeviceNotification, "willChangeSelectedDeviceNotification");
    EXPECT_EQ (notifications::cloudBackupsDownloadRequestForward, "cloudBackupsDownloadRequestForward");

    int withoutEnding = 0;
    // Counts the exceptions to the usual ending; "cloudBackupsDownloadRequestForward" is one of
    // the 14. A new name with a mistyped ending raises the number.
    for (const auto& name : all)
        if (! name.endsWith ("Notification"))
            ++withoutEnding;
    EXPECT_EQ (withoutEnding, 14);
}

// Checks the sum over the sections and the position of a few names, so that code which relies on
// an index into a section keeps working.
TEST (PropertyNames, SectionsHoldTheirNamesInOrder)
{
    // The list is kept by hand: a new section has to be added here and its size to the total
    // below, or it stays unchecked.
    const juce::StringArray* sections[] = {
        &properties::application::all, &properties::bulkOperations::all, &properties::connectedDevice::all,
        &properties::diagnostics::all, &properties::dynamicModelRequest::all, &properties::undoRedo::all,
        &properties::updater::all, &properties::userContent::all, &properties::directoryFolder::all,
        &properties::currentPreset::all, &properties::directoryItem::all, &properties::itemReference::all,
        &properties::gridInterface::all, &properties::gridDevice::all, &properties::specialPresetEntry::all,
        &properties::scenes::all, &properties::modelBrowser::all, &properties::presetSources::all,
        &properties::categoryEntry::all, &properties::tempo::all, &properties::metronome::all,
        &properties::deviceSettings::all, &properties::deviceSettingsBrowser::all, &properties::captureItem::all,
        &properties::captureBrowserFilter::all, &properties::captureDefaultParameters::all, &properties::presetItem::all,
        &properties::irItem::all, &properties::gridPresetBrowser::all, &properties::cloud::all,
        &properties::directoryBrowser::all, &properties::directoryClipboards::all, &properties::looper::all,
        &properties::browserListEntry::all, &properties::specialPresets::all, &properties::ioSettings::all,
        &properties::parameterValue::all, &properties::program::all,
    };
    int total = 0;
    for (const auto* section : sections)
        total += section->size();
    // A name that moves from one section to another leaves this sum unchanged; the sizes and
    // positions below catch that for some sections.
    EXPECT_EQ (total, 538);

    EXPECT_EQ (properties::diagnostics::all.size(), 39);
    EXPECT_EQ (properties::program::all.size(), 91);
    // Index 0 of this section holds the model's name and index 1 its document, which is also
    // available as a constant of its own.
    EXPECT_EQ (properties::looper::all[0], "looper");
    EXPECT_EQ (properties::looper::all[1], "gridLooperModel.xml");
    EXPECT_EQ (properties::looper::gridLooperModel_xml, "gridLooperModel.xml");
    EXPECT_EQ (properties::program::notify_flag, "notify_flag");
    EXPECT_EQ (properties::program::all[90], "recompileCode2");
    EXPECT_EQ (properties::application::renderEngine, "renderEngine");
    EXPECT_EQ (properties::directoryClipboards::all[11], "directoryClipboardModel.xml");
}

TEST (ConversionKeys, GroupsAndCatalogueKeys)
{
    using namespace conversionKeys;
    // The three groups are checked by their sum, so an entry that moves between them does not show
    // here.
    EXPECT_EQ (pluginPreset::all.size() + convertedPreset::all.size() + mapping::all.size(), 131);
    EXPECT_EQ (modelCatalogue::all.size(), 17);
    EXPECT_EQ (pluginPreset::plugin_preset.toString(), "plugin.preset");
    EXPECT_EQ (convertedPreset::all[0].toString(), "presets");
    EXPECT_EQ (mapping::all[89].toString(), "expression");
    EXPECT_EQ (mapping::zero_if_not_source.toString(), "zero_if_not_source");
    EXPECT_EQ (modelCatalogue::all[0].toString(), "Models");
    // With 17 keys, index 16 is the last, so the first and last key are both fixed.
    EXPECT_EQ (modelCatalogue::all[16].toString(), "index");
}

// Covers the table itself, then resolveCatalogueValue() for known names, unknown texts, plain
// numbers, limits of zero and attributes that are absent.
TEST (NamedNumericLimits, RowsAndResolvingCatalogueValues)
{
    EXPECT_EQ (namedNumericLimits.size(), 45u);
    EXPECT_EQ (namedNumericLimits.at ("MIN_EQ_Q"), 0.1f);
    // Compared exactly, since the expected value is the same float division, whereas the decimal
    // 0.7692308 in the next check is rounded and needs a tolerance.
    EXPECT_EQ (namedNumericLimits.at ("INPUT_GAIN_DEFAULT"), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ (namedNumericLimits.at ("OUTPUT_GAIN_DEFAULT"), 0.7692308f);
    EXPECT_EQ (namedNumericLimits.begin()->first, "DEFAULT_TEMPO") << "ordered by text";

    juce::ValueTree parameter ("Parameter");
    // Sets the attribute on the shared node and resolves it at once. Each call overwrites the
    // attribute it names, so earlier calls do not influence the result.
    const auto resolve = [&] (const char* attribute, const juce::var& value)
    {
        parameter.setProperty (attribute, value, nullptr);
        return resolveCatalogueValue (parameter, attribute);
    };
    EXPECT_EQ ((float) resolve ("max", "MAX_TEMPO"), 240.0f);
    EXPECT_EQ ((float) resolve ("min", "DEFAULT_TEMPO"), 120.0f);
    // A name has to match exactly: another case or a trailing space makes it an unknown text,
    // which is returned as it was.
    EXPECT_EQ (resolve ("max", "max_tempo").toString(), "max_tempo");
    EXPECT_EQ (resolve ("max", "MAX_TEMPO ").toString(), "MAX_TEMPO ");
    EXPECT_EQ ((float) resolve ("skew", "LOG_SKEW"), 0.3f);
    // A value that is already a number passes through without a lookup by name.
    EXPECT_EQ ((double) resolve ("min", 3.5), 3.5);
    EXPECT_FLOAT_EQ ((float) resolve ("defaultValue", "OUTPUT_GAIN_DEFAULT"), 0.7692308f);
    // This text is not the name of a limit and stays a text; it is not parsed into the number 0
    // here.
    EXPECT_EQ (resolve ("defaultValue", "0.f").toString(), "0.f");
    // These limits have the value 0, which a lookup could mistake for "not found".
    for (const auto* zero : { "MIN_REVERB_GAIN", "MAX_ADAPTIVE_GATE_THRESHOLD_RANGE", "MAX_FXLOOP_OUT_GAIN_DB", "MAX_INPUT_TRIM" })
    {
        const auto value = resolve ("max", zero);
        // The type is checked first because a text without digits also converts to 0.0f, so the
        // comparison below would pass even for an unresolved name.
        EXPECT_FALSE (value.isString()) << zero;
        EXPECT_EQ ((float) value, 0.0f) << zero;
    }

    // On a node without attributes just the skew has a fallback, 1. The others stay void, so a
    // caller can tell an absent limit from one of 0.
    const juce::ValueTree bare ("Parameter");
    EXPECT_EQ ((float) resolveCatalogueValue (bare, conversionKeys::modelCatalogue::skew), 1.0f);
    EXPECT_TRUE (resolveCatalogueValue (bare, conversionKeys::modelCatalogue::min).isVoid());
    EXPECT_TRUE (resolveCatalogueValue (bare, conversionKeys::modelCatalogue::max).isVoid());
    EXPECT_TRUE (resolveCatalogueValue (bare, conversionKeys::modelCatalogue::defaultValue).isVoid());
}

// The table is keyed by command numbers 1 to 7, so the counts for 0 and 8 check both ends of the
// range.
TEST (ShortcutDefinitions, FixedRows)
{
    using namespace shortcuts;
    EXPECT_EQ (shortcutDefinitions.size(), 7u);
    EXPECT_EQ (shortcutDefinitions.count (0), 0u);
    EXPECT_EQ (shortcutDefinitions.count (8), 0u);

    const auto& small = shortcutDefinitions.at (smallWindowSize);
    EXPECT_EQ (small.identifier, "smallWindowSize");
    EXPECT_EQ (small.displayName, "Make Small");
    // 53 is the character code of the digit 5, the key for the smallest window size.
    EXPECT_EQ (small.keyCode, 53);
    EXPECT_EQ (small.modifiers, juce::ModifierKeys (juce::ModifierKeys::commandModifier));
    EXPECT_EQ (shortcutDefinitions.at (xxlargeWindowSize).displayName, "Make XX Large");
    // The five window sizes belong to the global group and to no other, which is why that group
    // has to be applied before they respond.
    for (auto number : { 1, 2, 3, 4, 5 })
        EXPECT_EQ (shortcutDefinitions.at (number).groups, std::vector<juce::String> { "global" }) << number;

    const auto& u = shortcutDefinitions.at (undo);
    const auto& r = shortcutDefinitions.at (redo);
    // 122 is the code of a lower-case "z". Undo and redo share the key and differ by shift alone,
    // so changing one modifier set means checking the other.
    EXPECT_EQ (u.keyCode, 122);
    EXPECT_EQ (r.keyCode, 122);
    EXPECT_EQ (r.modifiers.getRawFlags(), u.modifiers.getRawFlags() | juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (u.modifiers.isCommandDown());
    EXPECT_EQ (u.groups, (std::vector<juce::String> { "grid", "directory", "blockingModal" }));

    EXPECT_EQ (optionModifier.getRawFlags(), juce::ModifierKeys::altModifier);
    EXPECT_EQ (noModifier.getRawFlags(), 0);
    EXPECT_EQ (blockingLooperGroup, "blockingLooper");
    EXPECT_EQ (sectionGroup, "section");
}

// The texts are compared character by character, including the trailing space that some of them
// carry.
TEST (CloudErrorMessages, CodesAndExactTexts)
{
    EXPECT_EQ (cloudErrorMessages.size(), 104u);
    EXPECT_EQ (cloudErrorMessages.at (-1), "Something went wrong. If this continues to happen, please contact our support team");
    EXPECT_EQ (cloudErrorMessages.at (1000), "Unknown Application Error");
    // Two codes may share one text, so a message cannot be traced back to a single code.
    EXPECT_EQ (cloudErrorMessages.at (3300), "Generic read error");
    EXPECT_EQ (cloudErrorMessages.at (3301), "Generic read error");
    EXPECT_EQ (cloudErrorMessages.at (2060), "Malformed user report type ");
    EXPECT_EQ (cloudErrorMessages.at (2081), "Updating capture payload failed ");
    EXPECT_EQ (cloudErrorMessages.at (2088), "Invalid image status ");
    EXPECT_EQ (cloudErrorMessages.at (2025), "Malformed Product File");
    EXPECT_TRUE (cloudErrorMessages.at (3207).startsWith ("please choose a different password."));
    // Codes without an entry: at() would throw for them, so a caller has to handle a code that the
    // table does not know.
    for (int missing : { 0, 2000, 2010, 2041, 2045, 2073, 2074, 2089, 2099, 3104, 3503 })
        EXPECT_EQ (cloudErrorMessages.count (missing), 0u) << missing;
}

// Each table maps an operation number to a row with path, method and query keys. The sizes are
// fixed, so a new operation has to be entered here as well.
TEST (CloudEndpoints, TablesPerService)
{
    using namespace cloud;
    EXPECT_EQ (authenticationEndpoints.size(), 7u);
    EXPECT_EQ (profileEndpoints.size(), 4u);
    EXPECT_EQ (downloadedProductsEndpoints.size(), 2u);
    EXPECT_EQ (featureFlagsEndpoints.size(), 1u);
    EXPECT_EQ (logsEndpoints.size(), 1u);
    EXPECT_EQ (captureEndpoints.size(), 5u);

    EXPECT_EQ (authenticationEndpoints.at (3).path, "user/resend_verification_email");
    EXPECT_EQ (authenticationEndpoints.at (6).method, 1);
    EXPECT_EQ (profileEndpoints.at (2).method, 3);
    EXPECT_EQ (profileEndpoints.at (2).path, "user/profile/image");
    EXPECT_EQ (downloadedProductsEndpoints.at (1).path, "user/downloaded_products/hash?type=velmo_capture");
    // An empty path is a valid row and not a missing one.
    EXPECT_TRUE (featureFlagsEndpoints.at (0).path.isEmpty());
    // "{%s}" marks the place of an argument, here inside the path and followed by more text in the
    // next row.
    EXPECT_EQ (captureEndpoints.at (3).path, "jobs/{%s}");
    EXPECT_EQ (captureEndpoints.at (4).path, "jobs/{%s}/stop");
    // Operation numbers may have gaps: 1 is unused although 3 and 4 exist, so the table cannot be
    // read as a list.
    EXPECT_EQ (captureEndpoints.count (1), 0u);
    // Rows in these three tables take no query keys, in contrast to some of the product rows
    // below.
    for (const auto* table : { &authenticationEndpoints, &profileEndpoints, &captureEndpoints })
        for (const auto& [operation, row] : *table)
            EXPECT_TRUE (row.queryKeys.isEmpty()) << operation;

    const auto& products = getProductEndpoints();
    EXPECT_EQ (products.size(), 10u);
    EXPECT_EQ (products.at (0).path, "user/products?{%params}");
    EXPECT_EQ (products.at (0).queryKeys.size(), 8);
    EXPECT_EQ (products.at (2).path, "user/products/{%s}/metadata");
    EXPECT_EQ (products.at (4).method, 3);
    // With several arguments the placeholders are numbered from 1 to 9, so each value is tied to
    // its position in the query.
    EXPECT_EQ (products.at (5).path, "products?name={%s_1}&owner={%s_2}&visibility={%s_3}&tag={%s_4}&offset={%s_5}&limit={%s_6}"
                                     "&type={%s_7}&sort_by={%s_8}&include_dependencies={%s_9}");
    EXPECT_EQ (products.at (8).queryKeys, juce::StringArray ("type"));
    EXPECT_EQ (products.at (9).path, "products/exists?hash={%s}");
}
} // namespace
