#pragma once

namespace velmo::mvc
{
/** The main window's settings, read from the "window" element of configuration.xml. */
struct WindowSettings
{
    bool addToDesktopOnCreation = false;
    bool useContinuousResize = false;
    bool hasMinimiseButton = true;
    bool hasMaximiseButton = true;
    bool hasCloseButton = true;
    bool forceMacOSNoZoom = false;
    bool hasTitleBarButtonsOnLeft = true;
    bool usesNativeTitleBar = true;
    int width = 1003;
    int height = 735;
    float minScaleFactor = 0.5f;
    float maxScaleFactor = 30.0f;
    float smallScaleFactor = 0.715f;
    float mediumScaleFactor = 1.0f;
    float largeScaleFactor = 1.285f;
    bool showFocusOutline = false;
    bool alwaysShowFocusOutline = false;
    // Developer flags: never read from the document, so the debug window stays closed.
    bool showDebugWindow = false;
    bool showDebugLayoutPanel = false;
    bool showDebugBoundsPanel = false;
    bool showDebugModelPanel = false;
    bool showDebugMidiPanel = false;
    bool showDebugFocusPanel = false;
    bool showDebugLocalisationPanel = false;
    bool showDebugMelatoninInspectorPanel = false;
    int debugPanelWidth = 900;
    int debugPanelHeight = 1000;
    int tipDelayMs = 500;
};

/** Mouse behaviour, read from the "mouse" element. */
struct MouseSettings
{
    int doubleClickTimeout = 400;
    bool middleButtonClickAllowed = true;
};
} // namespace velmo::mvc
