#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace zavromel
{

inline constexpr int templateSteps = 16;

// Step types of a bar template.
inline constexpr uint8_t stepEmpty = 0;
inline constexpr uint8_t stepNote = 1;
inline constexpr uint8_t stepGhost = 2; // a quiet note that never slides

// Degree codes of a template step. 1..6 are entries of the scale's interval list; 10 plays the root
// like 0; every code from 11 up picks a random degree.
inline constexpr uint8_t degreeRoot = 0;
inline constexpr uint8_t degreeOctaveUp = 7;
inline constexpr uint8_t degreeOctaveDown = 8;
inline constexpr uint8_t degreeHighFifth = 9; // interval entry 4, an octave up
inline constexpr uint8_t degreeRandom = 255;

// One bar of engine 1: sixteen steps, each with its type, length, velocity and degree code.
// A length of 0.01 or less plays 0.7 steps; a velocity of 0.01 or less plays the accent of the position.
struct BarTemplate
{
    std::string_view templateName;
    std::array<uint8_t, templateSteps> stepType {};
    std::array<float, templateSteps> stepLength {};
    std::array<float, templateSteps> stepVelocity {};
    std::array<uint8_t, templateSteps> stepDegree {};
};

// A genre's templates in draw order: engine 1 draws among the first few, so template 0 is what a
// randomness of 0 plays. The templates are program constants; the set only points at them.
struct TemplateSet
{
    std::array<const BarTemplate*, 16> templates {};
    int count = 0;

    const BarTemplate& operator[] (int i) const { return *templates[(size_t) i]; }
};

// The genre's set (15 templates for genres 0..4, 12 for 5..7); any other genre gets "DH Pro Pattern" alone.
TemplateSet loadGenreTemplates (int genre);

// Every distinct template once (108), in genre order.
std::span<const BarTemplate> allBarTemplates();

} // namespace zavromel
