/*
 * Splits the identity's version into a base and a build part, then collects the requested pieces
 * through chained calls. Each piece keeps its plain text and a decorated form. The about runs use
 * the decorated form, while the version label takes the plain text and puts its own separators
 * around it. Pieces come out in the order of the calls.
 */
#include "velmo_application/VersionText.h"

namespace velmo::application
{
VersionText::VersionText (const ApplicationIdentity& identity)
{
    juce::StringArray parts;
    parts.addTokens (identity.version, ".", "");
    juce::StringArray base, build;
    for (int i = 0; i < parts.size(); ++i)
        (i < 3 ? base : build).add (parts[i]);
    baseVersion = base.joinIntoString (".");
    buildNumberText = build.joinIntoString (".");
}

VersionText& VersionText::add (int kind, bool enabled, const juce::String& pieceText, const char* prefix,
                               const char* suffix)
{
    // Testing the bare text before decorating keeps a stray prefix such as " - build " from
    // appearing without a number.
    if (enabled && pieceText.isNotEmpty())
        pieces.push_back ({ kind, pieceText, juce::String (prefix) + pieceText + suffix });
    return *this;
}

VersionText& VersionText::withText (const juce::String& t, bool enabled) { return add (textKind, enabled, t, "", ""); }
VersionText& VersionText::withVersion() { return add (versionKind, true, baseVersion, "", ""); }
VersionText& VersionText::withBuildNumber (bool enabled) { return add (buildNumberKind, enabled, buildNumberText, " - build ", ""); }
VersionText& VersionText::withReleaseStage (bool enabled) { return add (releaseStageKind, enabled, releaseStageText, " - ", ""); }
VersionText& VersionText::withQualifier (bool enabled) { return add (qualifierKind, enabled, qualifierText, "(", ")"); }

VersionText& VersionText::withRevision (bool enabled)
{
    // A revision ending in -dirty is shown with a star instead, so abc-dirty becomes " - abc*".
    return add (revisionKind, enabled, juce::String (revisionText).replace ("-dirty", "*"), " - ", "");
}

juce::String VersionText::makeVersionLabelText (const ApplicationIdentity& identity)
{
    VersionText builder (identity);
    builder.withVersion().withBuildNumber (true).withReleaseStage (false).withQualifier (false).withRevision (false);

    juce::String label;
    for (const auto& piece : builder.getPieces())
    {
        switch (piece.kind)
        {
            case versionKind: label << identity.product << " v" << piece.text; break;
            case buildNumberKind: label << "." << piece.text; break;
            case releaseStageKind: label << " " << piece.text; break;
            case qualifierKind: label << "(" << piece.text << ")"; break;
            case revisionKind: label << " - " << piece.text; break;
            default: label << piece.text; break;
        }
    }
    return label;
}

juce::StringArray VersionText::makeAboutInfoRuns (const ApplicationIdentity& identity)
{
    VersionText builder (identity);
    builder.withText ("  version ", true)
        .withVersion()
        .withBuildNumber (false)
        .withReleaseStage (false)
        .withQualifier (false)
        .withRevision (true);

    juce::StringArray runs { identity.product + " " };
    for (const auto& piece : builder.getPieces())
        runs.add (piece.decorated);
    return runs;
}

juce::String getReleaseStageBadge (int stage)
{
    switch (stage)
    {
        case 1: return "velmoReleaseStageDevBadge";
        case 2: return "velmoReleaseStageAlphaBadge";
        case 3: return "velmoReleaseStageBetaBadge";
        case 4: return "velmoReleaseStageRcBadge";
        default: return {};
    }
}
} // namespace velmo::application
