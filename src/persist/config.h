// The configuration file grumok.cfg: volumes, display, bindings, decoder settings.
#pragma once

void getConfigFolder();
void loadConfig();
