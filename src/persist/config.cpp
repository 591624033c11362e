// Reading and writing grumok.cfg.
#include "persist/config.h"

void getConfigFolder()
{
}

void loadConfig()
{
}
