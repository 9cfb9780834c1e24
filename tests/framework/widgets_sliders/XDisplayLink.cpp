// The tests' own small X connection, compiled into this folder's program too.
#include "gui/shell/XDisplay.cpp"
