#pragma once

#include "velmo_core/application/ApplicationIdentity.h"

#include <vector>

namespace velmo::application
{
/** Builds the pieces of a version text (version, build number, release stage, qualifier,
    revision) from the application identity. A piece is added only when asked for and not empty. */
class VersionText
{
public:
    enum Kind
    {
        textKind = 0,
        versionKind = 1,
        buildNumberKind = 2,
        releaseStageKind = 3,
        qualifierKind = 4,
        revisionKind = 5
    };

    struct Piece
    {
        int kind = textKind;
        juce::String text;
        juce::String decorated; // prefix + text + suffix
    };

    explicit VersionText (const ApplicationIdentity& identity);

    VersionText& withText (const juce::String& text, bool enabled = true);
    VersionText& withVersion();
    VersionText& withBuildNumber (bool enabled);
    VersionText& withReleaseStage (bool enabled);
    VersionText& withQualifier (bool enabled);
    VersionText& withRevision (bool enabled);

    const std::vector<Piece>& getPieces() const noexcept { return pieces; }
    const juce::String& getBaseVersion() const noexcept { return baseVersion; }
    const juce::String& getBuildNumber() const noexcept { return buildNumberText; }

    /** The bottom bar's version label: version and build number, each after the label's own prefix. */
    static juce::String makeVersionLabelText (const ApplicationIdentity& identity);
    /** The runs of the about view's product line, each shown in its own text style. */
    static juce::StringArray makeAboutInfoRuns (const ApplicationIdentity& identity);

    static constexpr const char* releaseStageText = "GA";
    static constexpr const char* qualifierText = "";
    static constexpr const char* revisionText = "fd83376";

private:
    VersionText& add (int kind, bool enabled, const juce::String& text, const char* prefix, const char* suffix);

    juce::String baseVersion;
    juce::String buildNumberText;
    std::vector<Piece> pieces;
};

/** The image style name of a release stage's badge (1 dev, 2 alpha, 3 beta, 4 release candidate);
    empty for any other stage: no badge. */
juce::String getReleaseStageBadge (int stage);
} // namespace velmo::application
