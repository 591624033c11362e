// The image set (placeholder until the image set lands).
#include "gfx/imageset.h"

#include "world/worlddraw.h"

SDL_Surface *title, *storyA, *storyB, *storyC, *pooAccident, *time2go, *boss_surface, *checkered;
SDL_Surface *bckground1, *bckground2, *bckground3, *bckground4, *continueyes, *continueno;
std::array<SDL_Surface*, NUM_BLOCKS> blocks{};
std::array<SDL_Surface*, NUM_WBLOCKS> wblocks{};
const unsigned char CHECKERED_BMP[246] = {};

void loadSurfaces()
{
    setBackground();
}
void freeSurfaces() {}
int initBlocks()
{
    return 1;
}
