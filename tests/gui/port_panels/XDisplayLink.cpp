// The shell tests' connection to the X server, compiled into this folder's executable too.
#include "gui/shell/XDisplay.cpp"
