// The application's table of layout types: every type name with its class, each row
// declaring the name's style type just before its builder and setup; then the style types
// that only code looks up. A widget joins the table when its class is written.
#include "app/ui/layout/LayoutTypes.h"

#include "app/ui/layout/ExpAssignmentMarker.h"
#include "app/ui/layout/GlobalModuleActivityIndicator.h"
// Small custom widgets: I/O browser.
#include "app/ui/layout/IOBrowser.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/layout/StatedProgressBar.h"
// Small custom widgets.
#include "app/ui/layout/BackupBrowser.h"
#include "app/ui/layout/DirectoryBankBrowser.h"
#include "app/ui/layout/DirectoryBrowser.h"
#include "app/ui/layout/DrawbarSlider.h"
#include "app/ui/layout/PresetMidiOutBrowser.h"
#include "app/ui/layout/SevrinEQBackground.h"
// Drag-and-drop target view.
#include "app/ui/layout/DragAndDropTargetView.h"
// Library list widgets.
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DirectoryLoadingFilesBrowser.h"
// Grid widget.
#include "app/ui/layout/grid/Grid.h"
// Top bar widgets.
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/layout/MasterVolumeKnob.h"
#include "app/ui/layout/TopBarButton.h"
// Microphone and response graph widgets.
#include "app/ui/layout/EqGraph.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/layout/FrequencyResponseGrid.h"
#include "app/ui/layout/LooperPrerollProgressBar.h"
#include "app/ui/layout/LooperProgressBar.h"
#include "app/ui/layout/MicBackground.h"
#include "app/ui/layout/MicSlider.h"
// Browser widgets.
#include "app/ui/layout/DeviceBrowser.h"
#include "app/ui/layout/ExpressionBrowser.h"
#include "app/ui/layout/QuickScroll.h"
#include "app/ui/layout/QuickScrollOverlay.h"
// Synth and effect panel widgets.
#include "app/ui/layout/AmplifierFilterNode.h"
#include "app/ui/layout/AmplifierVisualisationHandle.h"
#include "app/ui/layout/OctaveSlider.h"
#include "app/ui/layout/PatternTremoloSteps.h"
#include "app/ui/layout/PatternTremoloVisualization.h"
// Gig view widgets.
#include "app/ui/layout/gigview/Editor.h"
#include "app/ui/layout/gigview/ModeEditor.h"
#include "app/ui/layout/gigview/ModeSelector.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"

namespace velmo::malvor::common::layout
{
void registerApplicationLayoutTypes()
{
    static const bool registered = [] {
        using velmo::layout::registerLayoutType;
        registerLayoutType<GlobalModuleActivityIndicator> ("globalModuleActivityIndicatorButton");
        // Root view and connection screen: the expression marker and the progress bars.
        registerLayoutType<ExpAssignmentMarker> ("expAssignmentMarker");
        registerLayoutType<ProgressBar> ("progressBar");
        registerLayoutType<StatedProgressBar> ("statedProgressBar");
        // Small custom widgets: the library, backup and MIDI out browsers, the sevrin EQ
        // background and the organ's drawbar.
        registerLayoutType<DirectoryBrowser> ("directoryBrowser");
        registerLayoutType<DirectoryBankBrowser> ("directoryBankBrowser");
        registerLayoutType<BackupBrowser> ("backupBrowser");
        registerLayoutType<PresetMidiOutBrowser> ("presetMidiOutBrowser");
        registerLayoutType<SevrinEQBackground> ("sevrinEQBackground");
        registerLayoutType<DrawbarSlider> ("drawbarSlider");
        // Small custom widgets: I/O browser.
        registerLayoutType<IOBrowser> ("ioBrowser");
        // Drag-and-drop target view: the library sections' drop areas.
        registerLayoutType<DragAndDropTargetView> ("dragAndDropTargetView");
        // Library list widgets: the entry browser of the library sections and preset windows,
        // and the file list of the loading windows.
        registerLayoutType<DirectoryEntryBrowser> ("directoryEntryBrowser");
        registerLayoutType<DirectoryLoadingFilesBrowser> ("directoryLoadingFilesBrowser");
        // Grid widget: the grid editor's chains.
        registerLayoutType<velmo::layout::Grid> ("grid");
        // Top bar widgets: the section button, the master volume knob and the name editor.
        registerLayoutType<TopBarButton> ("topBarButton");
        registerLayoutType<MasterVolumeKnob> ("masterVolumeKnob");
        registerLayoutType<MalvorNameTextEditor> ("malvorNameTextEditor");
        // Browser widgets: the model browser's frame, its quick-scroll strip and overlay, and
        // the expression-pedal browser's frame.
        registerLayoutType<DeviceBrowser> ("deviceBrowser");
        registerLayoutType<ExpressionBrowser> ("expressionBrowser");
        registerLayoutType<QuickScroll> ("quickScroll");
        registerLayoutType<QuickScrollOverlay> ("quickScrollOverlay");
        // Microphone and response graph widgets: the cabinet's microphone slider over its
        // speaker, the response curve with its band handles, the plain EQ curve and the grid
        // behind them; and the looper transport's progress and count-in bars.
        registerLayoutType<MicBackground> ("micBackground");
        registerLayoutType<MicSlider> ("micSlider");
        registerLayoutType<FrequencyResponseGrid> ("frequencyResponseGrid");
        registerLayoutType<EqResponse> ("eqResponse");
        registerLayoutType<EqGraph> ("eqGraph");
        registerLayoutType<LooperProgressBar> ("looperProgressBar");
        registerLayoutType<LooperPrerollProgressBar> ("looperPrerollProgressBar");
        // Synth and effect panel widgets: the pattern tremolo's steps and preview, the synth's
        // envelope handle and filter node, and the arpeggiator's octave slider.
        registerLayoutType<PatternTremoloSteps> ("patternTremoloSteps");
        registerLayoutType<PatternTremoloVisualization> ("patternTremoloVisualization");
        registerLayoutType<AmplifierVisualisationHandle> ("amplifierVisualisationHandle");
        registerLayoutType<AmplifierFilterNode> ("amplifierFilterNode");
        registerLayoutType<OctaveSlider> ("octaveSlider");
        // Gig view widgets: the footswitch grid of the slot panels, the mode selector of the
        // gig view panel and the mode editor of the modes configuration window.
        registerLayoutType<gigview::Editor> ("gigviewEditor");
        registerLayoutType<gigview::ModeSelector> ("gigviewModeSelector");
        registerLayoutType<gigview::ModeEditor> ("gigviewModeEditor");

        // Styles of the application's menu items and menu section titles.
        for (const char* styleOnly : { "malvorMenuItem", "malvorAddRemoveToFavoritesMenuItem", "malvorModelPresetMenuItem",
                                       "malvorStompsMenuItem", "malvorMenuSectionText" })
            const velmo::layout::StyleFactory::Initializer styleType { styleOnly };
        return true;
    }();
    (void) registered;
}
} // namespace velmo::malvor::common::layout
