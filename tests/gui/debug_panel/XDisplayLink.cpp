// The X connection of the window tests, compiled into this folder's executable too.
#include "gui/shell/XDisplay.cpp"
