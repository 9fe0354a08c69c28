#pragma once
// Registers the colour-matrix library with the engine: its component and record types, the
// catalogue of named matrix sets, the "ColorMatrix" shader and the reset of its statics.

namespace CM {

/// Call once at start-up (and again after a process reset), before reading any data file.
void RegisterColorMatrixTypes();

}  // namespace CM
