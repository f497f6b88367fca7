#pragma once

namespace zavromel
{

// Moves a MIDI pitch by scale degree from one key, scale and octave to another. Between scales of different
// sizes a degree goes to the nearest target interval (the lower of two equally near ones); a pitch outside the
// source scale counts as the degree just below it. The result is folded by whole octaves into 24..96.
int remapPitch (int pitch, int sourceKey, int sourceScale, int sourceOctave,
                int targetKey, int targetScale, int targetOctave);

} // namespace zavromel
