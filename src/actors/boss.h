// The boss of level 34: Zudiza grown big, waiting, circling and chasing.
#pragma once

void boss_Init();
