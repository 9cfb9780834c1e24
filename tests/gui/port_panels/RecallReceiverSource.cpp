// The grid fixture's recall receiver, shared with the grid state tests.
#include "app/grid_state/RecallReceiver.cpp"
