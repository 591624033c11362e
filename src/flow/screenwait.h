// Waiting on the player between screens: polls ten times a second, the way
// the still screens and the release waits do, without the frame pacer.
#pragma once

// Sleeps a tenth of a second on the pacer's clock (not at all in fast runs).
void sleepTenth();
// Polls the controls (no pausing) until no confirmation is pending.
void waitWhileConfirming();
// Uses up a click that ended a screen: the next screen neither sees it as
// a click nor hit-tests its position against its own lines.
void dropClick();
