// The one instance of the actors' state.
#include "actors/actors.h"

Actors actors;
