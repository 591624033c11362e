// The hiscore table of ten names and scores, kept scrambled in hiscores.dat.
#pragma once

// Reads the table from its file, or sets up the default table.
void loadHiscores();
