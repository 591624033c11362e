// The hiscore table (first cut: nothing is read).
#include "persist/hiscores.h"

void loadHiscores()
{
}
