// Every on-screen text of the game by number. Entry 106 is the title scroller:
// 40 blanks, the credits and the story, 41 blanks, so the 41-character window
// starts and ends empty.
#include "flow/messages.h"

// Picks the block of the table that msg reads: language k starts at entry k * NUM_MESSAGES.
int32_t lang_id = 0;

// The entries are stored language by language, in message-number order, and the number in each
// trailing comment is the n that msg takes. Entries with %02d are printf formats that the callers
// fill in. Entry 106 is one string made of joined literals; writeScroller looks for "CONTROLS: "
// and the next full stop in it, so an edit to that sentence must keep both or the controls text
// stays as written.
const std::array<const char*, NUM_MESSAGES * NUM_LANGUAGES> translation = {
    "WHOOPS!",  // 0
    "HERE I COME!",  // 1
    "OUCH!",  // 2
    "UH!",  // 3
    "DANG!",  // 4
    "UNCOOL!",  // 5
    "DAMN IT!",  // 6
    "MERDE!",  // 7
    "SHIT!",  // 8
    "HUNGER:",  // 9
    "BREATH:",  // 10
    "GRUMOK:",  // 11
    "ZUDIZA:",  // 12
    "-PAUSE LEVEL %02d-",  // 13
    "START OVER",  // 14
    "GO ON",  // 15
    "EXIT",  // 16
    "SKIP LEVEL",  // 17
    "CATCH THE CHICKEN!",  // 18
    "YOU FORGOT FOOD!",  // 19
    "GO TO PAUSE MODE AND START OVER",  // 20
    "PRESS START",  // 21
    "NEW GAME",  // 22
    "CONTINUE",  // 23
    "HISCORES",  // 24
    "OPTIONS",  // 25
    "PRESS START",  // 26
    "NOT AVAILABLE",  // 27
    "CONFIGURE KEYS",  // 28
    "PRESS START/PAUSE KEY",  // 29
    "PRESS LEFT KEY",  // 30
    "PRESS RIGHT KEY",  // 31
    "PRESS UP KEY",  // 32
    "PRESS DOWN KEY",  // 33
    "PRESS JUMP KEY",  // 34
    "PRESS PAUSE KEY",  // 35
    "CONFIGURE PAD",  // 36
    "PRESS START/PAUSE BUTTON",  // 37
    "PRESS JUMP BUTTON",  // 38
    "PRESS PAUSE BUTTON",  // 39
    "MUSIC VOLUME",  // 40
    "SFX VOLUME",  // 41
    "SCREEN SETTINGS",  // 42
    "BOXED 320 X 240",  // 43
    "BOXED 640 X 480",  // 44
    "BOXED 1280 X 960",  // 45
    "FULL 640 x 480",  // 46
    "FULL 1280 x 960",  // 47
    "FULLSCREEN",  // 48
    "SCALING SETTINGS",  // 49
    "NOT AVAILABLE",  // 50
    "SIMPLE",  // 51
    "SCALE2X",  // 52
    "SCANLINE",  // 53
    "BILINEAR ANTIALIAS",  // 54
    "ANTIALIASING",  // 55
    "APPLY AND GO BACK",  // 56
    "USE UP TO JUMP",  // 57
    "YES",  // 58
    "NO",  // 59
    "SOUNDCHECK",  // 60
    "RESET TO DEFAULT",  // 61
    "BACK TO MENU",  // 62
    "ALREADY USED, CHOOSE ANOTHER ONE",  // 63
    "ENTER YOUR NAME:",  // 64
    "GOODBYE",  // 65
    "DROWNED",  // 66
    "QUIT FOR SURE?",  // 67
    "<-- YES    NO -->",  // 68
    "ANY POSSIBLE HISCORE ENTRY WILL BE LOST",  // 69
    "YOU ARE CURRENTLY IN LEVEL %02d",  // 70
    "FOOD BONUS",  // 71
    "LIFE BONUS",  // 72
    "WARPED",  // 73
    "CHEATER",  // 74
    "WARP BONUS",  // 75
    " CHEAT TAX",  // 76
    "NO MEAT FOR YOU",  // 77
    "GOTCHA!",  // 78
    "VICTORY",  // 79
    "ZUDIZA IS TOO FAST",  // 80
    "TRY LEVEL %02d NEXT",  // 81
    "FRESH MEAT AHEAD",  // 82
    "YUMMY YUMMY",  // 83
    "BON APPETIT!!",  // 84
    "GLIDER WITH A BAG",  // 85
    "FULL OF FOOD!",  // 86
    "LETS GET HOME!",  // 87
    "HUNGRY GRUMOK...",  // 88
    "...ZUDIZA ESCAPED",  // 89
    "STORY C",  // 90
    "SCORE",  // 91
    "GAME OVER!",  // 92
    "CONTINUE?",  // 93
    "CREDITS",  // 94
    "THIS PROJECT USES CODE FROM",  // 95
    "THE FOLLOWING OPEN-SOURCE",  // 96
    "PROJECTS IN UNMODDED FORM:",  // 97
    "SDL, SDL MIXER, LIBMODPLUG",  // 98
    "AND ZLIB",  // 99
    "YOU CAN GET THE SOURCE CODE",  // 100
    "OF THE MENTIONED LIBRARIES",  // 101
    "BY VISITING THE RESPECTIVE",  // 102
    "HOMEPAGES.",  // 103
    "HIT ACTION BUTTON OR ANY KEY",  // 104
    "REVERTING IN %02d SECONDS",  // 105
    // 106
    "                                        WELCOME TO GRUMOK! IN THE VALLEY BELOW THE SEVEN H"
    "ILLS LIVES GRUMOK, A ROUND AND KIND-HEARTED FELLOW WITH A BELLY THAT IS NEVER QUITE FULL. "
    "ONE MORNING HE WOKE UP TO AN EMPTY LARDER AND A LOUD CLUCK: ZUDIZA, THE CHEEKIEST CHICKEN "
    "OF THE VALLEY, HAD PECKED HER WAY OUT OF HIS YARD AND RUN OFF WITH HIS LAST SANDWICH. NOW "
    "GRUMOK CHASES HER ACROSS 34 LANDS - THROUGH MEADOWS, CAVES, FLOODED HALLS, OLD CASTLES AND"
    " STRANGE MACHINES. WALKING AND JUMPING MAKE HIM HUNGRY, SO EAT WHAT YOU FIND ON THE WAY..."
    " BUT NOT TOO MUCH! A DOOR IS A GOOD PLACE TO REST A FULL BELLY. WATCH YOUR BREATH UNDER WA"
    "TER, MIND THE SPIKES, AND NEVER TRUST A BAT OVER A PIT. CAN YOU CATCH ZUDIZA BEFORE SHE ES"
    "CAPES AGAIN? CONTROLS: ARROWS TO WALK AND CLIMB, CTRL TO JUMP, RETURN TO PAUSE. ALL KEYS C"
    "AN BE CHANGED IN THE OPTIONS. GRUMOK WAS MADE BY THE GRUMOK TEAM: CODE, PICTURES, LEVELS, "
    "MUSIC AND SOUNDS ARE ALL OUR OWN WORK, BUILT FROM PLAIN TEXT SOURCES. GREETINGS TO EVERY P"
    "LAYER WHO READS THIS FAR, TO ALL MAKERS OF TINY HANDHELDS, AND TO THE HUNGRY ONES EVERYWHE"
    "RE. IF YOU LIKE THE GAME, OPEN ITS FILES AND MAKE A LEVEL OF YOUR OWN! THANK YOU FOR PLAYI"
    "NG - AND DON'T FORGET TO FEED YOUR GRUMOK...                                         ",
};

// No range check is made: n must lie within 0..NUM_MESSAGES - 1 and lang_id within the languages
// the table holds. The returned pointer refers to the static table and stays valid.
const char* msg(int n)
{
    // With lang_id 0, msg(18) reads entry 18, "CATCH THE CHICKEN!", and msg(106) reads the
    // scroller text.
    return translation[std::size_t(lang_id * NUM_MESSAGES + n)];
}
