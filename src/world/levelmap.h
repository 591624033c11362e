// Level maps: the file format, loading into mapData, start and end markers.
#pragma once

void freeLevelMap();
