#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's thirteen colours. Everything the window draws picks from these (the knob body's three
// gradient tones are the only exception).
namespace zavromel::palette
{
inline const juce::Colour amber { 0xffe9b94d };
inline const juce::Colour night { 0xff180d17 };
inline const juce::Colour ink { 0xff241a23 };
inline const juce::Colour soot { 0xff0f070e };
inline const juce::Colour violet { 0xff8b4ec4 };
inline const juce::Colour pink { 0xffef45a0 };
inline const juce::Colour mauve { 0xffb0a3ad };
inline const juce::Colour ash { 0xff8a7a87 };
inline const juce::Colour cream { 0xfff7f3eb };
inline const juce::Colour dusk { 0xff14090f };
inline const juce::Colour lilac { 0xffaa77d9 };
inline const juce::Colour bronze { 0xffba8323 };
inline const juce::Colour ember { 0xfff5793a };
} // namespace zavromel::palette
