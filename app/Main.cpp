// Entry point. Until the application object lands this only proves the link.
#include "velmo_core/logmessage/Logger.h"

int main()
{
    return 0;
}
