// The grid fixture's recall receiver, shared with the grid state and grid editor tests.
#include "app/grid_state/RecallReceiver.cpp"
