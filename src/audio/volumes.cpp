// The volumes the player chose.
#include "audio/volumes.h"

int32_t _mus_volume_100_ = DEFAULT_MUSIC_VOLUME;
int32_t _sfx_volume_100_ = DEFAULT_SFX_VOLUME;
int32_t _mus_volume_ = 0;
int32_t _sfx_volume_ = 0;

int32_t volumeToMixer(int32_t percent)
{
    // Integer division truncates: 100 gives 128, 50 gives 64, 1 gives 1.
    return percent * 128 / 100;
}
