#include "HelpViewer.h"

// The help module's one entry point (see LoadedHelp).
extern "C" __attribute__((visibility("default"))) HelpSystem* quorvelCreateHelp(UrlLauncher& urls)
{
    return new HelpViewer(urls);
}
