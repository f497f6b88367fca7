#pragma once

#include "PluginProcessor.h"

#include <gtest/gtest.h>

namespace zavromel::test
{

// Sets a parameter in its own units (choice index, integer, or knob value), as a host or control would.
inline void setParameter (ZavromelAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Writes a raw value directly, including values no host could set (non-finite, out of range).
inline void setRawParameter (ZavromelAudioProcessor& processor, const juce::String& id, float value)
{
    auto* raw = processor.apvts.getRawParameterValue (id);
    ASSERT_NE (raw, nullptr) << id;
    raw->store (value);
}

} // namespace zavromel::test
