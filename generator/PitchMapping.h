#pragma once

namespace zavromel
{

inline constexpr int lowestPitch = 24;
inline constexpr int highestPitch = 96;

// Moves a pitch by whole octaves into 24..96.
int foldPitch (int p);

// Scale-degree index (seven per octave, 0 = root of the base octave) to a folded MIDI pitch.
int degreeToPitch (int degree, int key, int scale, int octave);

// MIDI pitch to scale-degree index; a pitch between two scale tones counts as the lower one.
int pitchToDegree (int pitch, int key, int scale, int octave);

} // namespace zavromel
