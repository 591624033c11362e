// The tile catalogue: every tile code the game gives a meaning to, named once
// for the game, the data tools and the tests. A level's source names the same
// codes by character through assets/maps/legend.txt.
#pragma once

#include <cstdint>

constexpr int32_t TILE_SIZE = 16;           // pixels a side of a cell and of its picture
constexpr int32_t TILE_SHEET_COLUMNS = 20;  // pictures a row of the tile sheet "blocks"
constexpr int32_t NUM_TILE_CODES = 280;     // codes 0..279 have a picture
constexpr int32_t MAP_ROWS = 15;            // a level is 15 cells high
constexpr int32_t BOTTOM_ROW = MAP_ROWS - 1;
constexpr int32_t LAST_CLASSED_CODE = 239;  // codes above count as solid wherever collision is tested

// Markers, taken out of the map when the level loads.
constexpr int32_t TILE_START_FIRST = 1;  // 1..8, 65 and 68: where the hero starts
constexpr int32_t TILE_START_LAST = 8;
constexpr int32_t TILE_START = 65;       // 'A'
constexpr int32_t TILE_START_ALT = 68;   // 'D'
constexpr int32_t TILE_PLATFORM = 66;    // 'B': a moving platform; also its first picture
constexpr int32_t TILE_LEVEL_END = 79;   // 'O': the chicken's home, sets endx

// Spawn codes: the scanner releases their monster when the column nears the view.
constexpr int32_t TILE_SPAWN_BLOBBA = 9;
constexpr int32_t TILE_SPAWN_WALKER = 13;
constexpr int32_t TILE_SPAWN_BAT = 33;
constexpr int32_t TILE_SPAWN_GLIDER = 53;
constexpr int32_t TILE_SPAWN_BRUTE = 67;
constexpr int32_t TILE_SPAWN_BRUTE_ALT = 121;
constexpr int32_t TILE_SPAWN_CHICKEN = 77;  // or the boss's start on the last level
constexpr int32_t TILE_SPAWN_BIG_CHICKEN = 78;
constexpr int32_t TILE_SPAWN_BOBBER = 140;
constexpr int32_t TILE_SPAWN_HOPPER = 210;

// Tiles the hero meets.
constexpr int32_t TILE_EMPTY = 0;
constexpr int32_t TILE_CHECKPOINT = 17;        // not yet taken
constexpr int32_t TILE_CHECKPOINT_TAKING = 18;
constexpr int32_t TILE_CHECKPOINT_TAKEN = 19;
constexpr int32_t TILE_SHINY = 20;             // plain block; flashes when hit from below
constexpr int32_t TILE_CRUMBLING = 22;
constexpr int32_t TILE_EXTRA_LIFE = 26;        // also the life icon of the HUD
constexpr int32_t TILE_BREAKABLE = 40;
constexpr int32_t TILE_DRINK = 41;             // food worth a fortieth of a full store
constexpr int32_t TILE_DOUGHNUT = 42;          // food worth a twentieth
constexpr int32_t TILE_EXIT = 58;
constexpr int32_t TILE_GATE_CLOSED = 69;       // last picture of a closing gateway
constexpr int32_t TILE_BOOST = 81;             // surprise block: speed boost
constexpr int32_t TILE_FOOD_BLOCK = 82;        // surprise block: food
constexpr int32_t TILE_SURPRISE = 83;          // surprise block: a random gift or a monster
constexpr int32_t TILE_SURPRISE_LIT = 101;     // 101..103: the three surprise blocks flashing when hit
constexpr int32_t TILE_WARP = 84;              // hidden block: warps the hero out of the level
constexpr int32_t TILE_PLATFORM_ALT = 86;      // second platform picture; what 87 becomes when scanned
constexpr int32_t TILE_SCANNED_LETHAL = 87;    // lethal until the scanner turns it into 86
constexpr int32_t TILE_GATEWAY = 88;
constexpr int32_t TILE_GATE_CLOSING = 89;
constexpr int32_t TILE_WARP_USED = 104;        // left by a warp block once hit
constexpr int32_t TILE_TRAP = 105;             // deadly spikes, drawn pulsing with picture 87
constexpr int32_t TILE_LADDER = 108;
constexpr int32_t TILE_TORCH = 127;            // drawn alternating with 147
constexpr int32_t TILE_TORCH_ALT = 147;
constexpr int32_t TILE_DOOR = 169;
constexpr int32_t TILE_WARP_BLINK = 596;       // a used warp block blinking; solid while there

// Water: the surface strip, the body, and the cell a spawn leaves in a pool.
constexpr int32_t TILE_WATER = 145;
constexpr int32_t TILE_WATER_DARK = 146;
constexpr int32_t TILE_WATER_SURFACE = 160;      // first half of the moving surface strip
constexpr int32_t TILE_WATER_SURFACE_ALT = 161;  // second half
constexpr int32_t TILE_WATER_LEFT = 162;         // left behind by the glider's and bobber's spawn codes
constexpr int32_t TILE_WATER_LAST = 168;         // 160..168 are all water
constexpr int32_t TILE_WATER_BLINK = 167;        // drawn alternating with 168

// Pictures of the open sky, out of place under a roof.
constexpr int32_t TILE_CLOUD = 45;             // passable decoration
constexpr int32_t TILE_CLOUD_SOLID_TOP = 267;  // a cloud to stand on, its top
constexpr int32_t TILE_CLOUD_SOLID = 268;

// The meadow's grass and earth with its edge pieces, out of place where no
// sky is behind the level.
constexpr int32_t TILE_MEADOW_FIRST = 130;
constexpr int32_t TILE_MEADOW_LAST = 139;

// Animated food pictures.
constexpr int32_t TILE_DOUGHNUT_FRAMES = 184;  // 184..187

// 1 when the code is water: the hero is wet in it.
constexpr bool isWaterCode(int32_t code)
{
    return code == TILE_WATER || code == TILE_WATER_DARK || (code >= TILE_WATER_SURFACE && code <= TILE_WATER_LAST);
}

// 1 when the code marks the hero's start.
constexpr bool isStartCode(int32_t code)
{
    return (code >= TILE_START_FIRST && code <= TILE_START_LAST) || code == TILE_START || code == TILE_START_ALT;
}
