/*
 * Three constant tables of bass material that a generated bar is compared against. Riffs give a
 * full bar of degrees directly. Rhythms give only onsets. Each contour is a stateless function
 * that turns an onset's position into a degree, so one rhythm paired with every contour yields a
 * family of riffs. All three tables are constexpr arrays of string literals and function pointers,
 * so they need no run-time initialisation and can be read at compile time.
 */
#pragma once

// The stock bass figures whose hashes fill the motif table: worn-out house, techno and garage riffs that a
// generated bar should not reproduce. Read by MotifTableBuilder.h, never by the plug-in itself.
//
// Grids have sixteen characters, one per sixteenth step. In a riff a digit is the scale degree of the note on that
// step (7 = root an octave up; only the degree within the octave matters to the check) and '.' is a rest. In a
// rhythm 'x' is an onset; its degrees come from each of the stock contours in turn.

namespace zavromel::tablegen
{

// One fixed bar in which each onset carries its own pitch. For "..0...7...0...4." the onsets fall
// on steps 2, 6, 10 and 14 with degrees 0, 7, 0 and 4.
struct StockRiff
{
    // A label for people reading the table; nothing in these types depends on it.
    const char* name;
    const char* grid;
};

// Onsets only: 'x' marks a step that sounds and '.' a rest. No degree is stored, so a contour must
// supply one.
struct StockRhythm
{
    const char* name;
    const char* grid;
};

// Degree of the event at index i of n events, sounding on step s.
struct StockContour
{
    // A label for people reading the table; the function beside it carries the degrees.
    const char* name;
    // Only capture-free lambdas convert to this pointer type, which keeps the table constexpr.
    // Each lambda may ignore any of its three arguments. Every entry below returns a degree in
    // 0..6 as long as s stays within 0..15.
    int (*degreeAt) (int i, int n, int s);
};

// A grid may sound anywhere from a few onsets up to all sixteen steps. For example,
// "0000000000004444" is the root on steps 0..11 and degree 4 on steps 12..15.
inline constexpr StockRiff stockRiffs[] = {
    // Offbeat octaves with the usual answers.
    { "offbeat octave, fifth answer", "..0...7...0...4." },
    { "offbeat octave, seventh answer", "..0...7...0...6." },
    { "offbeat climbing to four-five", "..0...7...3...4." },
    { "offbeat octave pairs, fifth last", "..07..07..07..47" },
    { "offbeat octave pairs, four-five", "..07..07..37..47" },
    { "offbeat octave pairs, seventh last", "..07..07..07..67" },
    { "offbeat i-VI-VII", "..0...0...5...6." },
    { "offbeat i-iv", "..0...0...3...3." },
    { "offbeat sixteenth octaves, third lift", "..77..77..77..22" },
    // Root pumps.
    { "eighth pump, fifth on the last", "0.0.0.0.0.0.0.4." },
    { "eighth pump, fifth-seventh turn", "0.0.0.0.0.0.4.6." },
    { "eighth pump, i-iv-v", "0.0.0.0.3.3.4.4." },
    { "eighth pump, VI-VII lift", "0.0.0.0.5.5.6.6." },
    { "sixteenth pump, fifth last beat", "0000000000004444" },
    { "sixteenth pump, seventh last beat", "0000000000006666" },
    { "sixteenth pump, VI-VII", "0000000055556666" },
    { "sixteenth pump, iv-v", "0000000033334444" },
    { "off-kick pump, fifth last beat", ".000.000.000.444" },
    { "off-kick pump, VI-VII", ".000.000.555.666" },
    { "off-kick pump, turn at the end", ".000.000.000.046" },
    { "octave gallop, fifth last", "0.70070.70074.74" },
    // Garage and two-step.
    { "two-step skip", "0.....0...4..6.." },
    { "two-step octave skip", "0..7...0.4....3." },
    { "two-step pickup", "0.....07..3..4.." },
    { "two-step minor walk", "0..0..2...4..2.." },
    { "garage push", "0..0...7.4....2." },
    { "garage bounce", "0.0...7.0..4..6." },
    { "garage stab pair", "0..0......3..4.." },
    // House walking lines.
    { "walking i-iii-iv-v", "0..0..2.3..3..4." },
    { "walking steps", "0...0..2..3...4." },
    { "arpeggio tresillo", "0..2..4.0..2..4." },
    { "root-fifth-octave tresillo", "0..4..7.0..4..6." },
    { "tresillo root-fifth", "0..0..4.0..0..4." },
    { "tresillo fifth-root", "0..4..0.0..4..0." },
    { "tresillo seventh pickup", "0..0..0.0..0..6." },
    { "disco octave walk", "0.7.0.7.3.7.4.7." },
    { "disco octave fifth", "0.7.0.7.4.7.4.7." },
    { "disco octave seventh", "0.7.0.7.6.7.6.7." },
    // Techno and electro.
    { "rolling techno, flat-five turn", "0..0..0.0..0..34" },
    { "rolling acid octaves", "0.07.0.30.07.04." },
    { "electro stab run", "0..0..0.0.3.4..." },
    { "electro octave fall", "0..7..0.4.4.3.2." },
    { "electro offbeat fifths", ".0.4.0.4.0.4.0.4" },
    // Afro and latin.
    { "afro fifth bounce", "0..0.4..0..0.4.." },
    { "afro three-two fifths", "0.4..0.4..0.4..." },
    { "tumbao fifth-root", "...4..0....4..0." },
    { "tumbao octave fifth", "...0..7.4..0..4." },
    // Progressions in eighths and sixteenths.
    { "eighths i-VI", "0.0.0.0.5.5.5.5." },
    { "eighths i-iv", "0.0.0.0.3.3.3.3." },
    { "eighths i-VII", "0.0.0.0.6.6.6.6." },
    { "eighths i-VI-iv-v", "0.0.5.5.3.3.4.4." },
    { "sixteenths i-VI-iv-v", "0000555533334444" },
    { "sixteenths i-VI-VII-v", "0000555566664444" },
    { "sixteenths i-iv-VI-v", "0000333355554444" },
    { "sixteenths i-VII-VI-v", "0000666655554444" },
};

// Each rhythm names only where notes fall. Paired with "pedal, fifth last", "four on the floor"
// gives onsets on steps 0, 4, 8 and 12 with degrees 0, 0, 0 and 4.
inline constexpr StockRhythm stockRhythms[] = {
    { "four on the floor", "x...x...x...x..." },
    { "offbeat eighths", "..x...x...x...x." },
    { "offbeat sixteenths", "...x...x...x...x" },
    { "straight eighths", "x.x.x.x.x.x.x.x." },
    { "offbeat pairs", "..xx..xx..xx..xx" },
    { "sixteenth pump", "xxxxxxxxxxxxxxxx" },
    { "off-kick sixteenths", ".xxx.xxx.xxx.xxx" },
    { "gallop", "x.xxx.xxx.xxx.xx" },
    { "tresillo bar", "x..x..x.x..x..x." },
    { "tresillo and quarters", "x..x..x.x...x..." },
    { "son clave three-two", "x..x..x...x.x..." },
    { "son clave two-three", "..x.x...x..x..x." },
    { "rumba clave", "x..x...x..x.x..." },
    { "bossa clave", "x..x..x...x..x.." },
    { "charleston pair", "x..x....x..x...." },
    { "dotted eighths", "x..x..x..x..x..x" },
    { "two-step", "x.....x...x..x.." },
    { "two-step skip", "x..x...x.x....x." },
    { "garage shuffle", "x.x...x.x..x..x." },
    { "garage late push", "x....x.x..x...x." },
    { "offbeat with pickup", "..x...x...x..xx." },
    { "deep push", "x.....x.x.....x." },
    { "deep walking", "x..x..x.x.x..x.." },
    { "offbeat sixteenth doubles", "..x..xx...x..xx." },
    { "bass house stab", "x..x......x..x.." },
    { "bass house bounce", "x.x.x..x.x.x..x." },
    { "electro run", "x..x..x.x.x.x..." },
    { "electro doubles", "x..xx..xx..xx..x" },
    { "upbeat sixteenths", ".x.x.x.x.x.x.x.x" },
    { "afro six", "x..x.x..x..x.x.." },
    { "afro swing", "x.x..x.x..x.x..." },
    { "tumbao", "...x..x....x..x." },
    { "tumbao with the one", "...x..x.x..x..x." },
    { "tresillo lift", "x..x..x.x..x.x.." },
    { "syncopated eighths", "x.xx..x.x.xx..x." },
    { "eighths with a gap", "x.x.x.x.x.x.x..." },
    { "prog drive", "x...x.x.x...x.x." },
    { "eighths into a fill", "x.x.x.x.x.x.xxxx" },
    { "skipping sixteenths", "xx.xx.xx.xx.xx.x" },
    { "pairs on the beat", "xx..xx..xx..xx.." },
    { "full bar, two breaths", "xxxxxxx.xxxxxxx." },
};

// Contours keyed on i and n shape the end or the cycle of the figure whatever the rhythm, while
// those keyed on s follow the bar's beats. Worked through "pedal, climb iii-iv-v": with n = 4 the
// onsets get 0, 2, 3, 4; with n = 2 the formula starts inside the climb and gives 3, 4; with n = 1
// the lone onset gets 4. The "by beats" entries index a four-entry array with s / 4, so s must lie
// in 0..15. "pentatonic run" cycles through five values, so its sixth onset returns to 0.
inline constexpr StockContour stockContours[] = {
    { "pedal, fifth last", [] (int i, int n, int) { return i == n - 1 ? 4 : 0; } },
    { "pedal, seventh last", [] (int i, int n, int) { return i == n - 1 ? 6 : 0; } },
    { "pedal, third last", [] (int i, int n, int) { return i == n - 1 ? 2 : 0; } },
    { "pedal, fifth-seventh turn", [] (int i, int n, int) { return i == n - 1 ? 6 : (i == n - 2 ? 4 : 0); } },
    { "pedal, seventh-fifth turn", [] (int i, int n, int) { return i == n - 1 ? 4 : (i == n - 2 ? 6 : 0); } },
    { "pedal, climb iii-iv-v", [] (int i, int n, int) { return i >= n - 3 ? 2 + i - (n - 3) : 0; } },
    { "pedal, fall VII-VI-v", [] (int i, int n, int) { return i >= n - 3 ? 6 - (i - (n - 3)) : 0; } },
    { "fifth on beat three", [] (int, int, int s) { return s >= 8 && s < 12 ? 4 : 0; } },
    { "i then iv", [] (int, int, int s) { return s >= 8 ? 3 : 0; } },
    { "i then v", [] (int, int, int s) { return s >= 8 ? 4 : 0; } },
    { "i then VI", [] (int, int, int s) { return s >= 8 ? 5 : 0; } },
    { "i then VII", [] (int, int, int s) { return s >= 8 ? 6 : 0; } },
    { "VII on the last beat", [] (int, int, int s) { return s >= 12 ? 6 : 0; } },
    { "v on the last beat", [] (int, int, int s) { return s >= 12 ? 4 : 0; } },
    { "iv on the last beat", [] (int, int, int s) { return s >= 12 ? 3 : 0; } },
    { "root and fifth", [] (int i, int, int) { return i % 2 == 1 ? 4 : 0; } },
    { "root and third", [] (int i, int, int) { return i % 2 == 1 ? 2 : 0; } },
    { "root and seventh", [] (int i, int, int) { return i % 2 == 1 ? 6 : 0; } },
    { "root on the beat, fifth between", [] (int, int, int s) { return s % 4 == 0 ? 0 : 4; } },
    { "root-root-fifth-root", [] (int i, int, int) { return i % 4 == 2 ? 4 : 0; } },
    { "arpeggio up", [] (int i, int, int) { return (i % 4) * 2; } },
    { "arpeggio up and back", [] (int i, int, int) { constexpr int c[] { 0, 2, 4, 2 }; return c[i % 4]; } },
    { "pentatonic run", [] (int i, int, int) { constexpr int c[] { 0, 2, 3, 4, 6 }; return c[i % 5]; } },
    { "approach the fifth from above", [] (int i, int n, int) { return i == n - 1 ? 4 : (i == n - 2 ? 5 : 0); } },
    { "i-VI-VII by beats", [] (int, int, int s) { constexpr int c[] { 0, 0, 5, 6 }; return c[s / 4]; } },
    { "i-VII-VI-VII by beats", [] (int, int, int s) { constexpr int c[] { 0, 6, 5, 6 }; return c[s / 4]; } },
    { "i-iii-iv by beats", [] (int, int, int s) { constexpr int c[] { 0, 0, 2, 3 }; return c[s / 4]; } },
    { "i-v-iv-iii by beats", [] (int, int, int s) { constexpr int c[] { 0, 4, 3, 2 }; return c[s / 4]; } },
    { "fifth on the even beats", [] (int, int, int s) { return (s / 4) % 2 == 1 ? 4 : 0; } },
    { "pedal, fourth last", [] (int i, int n, int) { return i == n - 1 ? 3 : 0; } },
    { "pedal, fifth second to last", [] (int i, int n, int) { return i == n - 2 ? 4 : 0; } },
    { "fifth pickup into the root", [] (int i, int, int) { return i == 0 ? 4 : 0; } },
    { "root and fifth in pairs", [] (int i, int, int) { return (i / 2) % 2 == 1 ? 4 : 0; } },
    { "minor climb and back", [] (int i, int, int) { constexpr int c[] { 0, 2, 3, 2 }; return c[i % 4]; } },
    { "falling seventh chord", [] (int i, int, int) { constexpr int c[] { 0, 6, 4, 3 }; return c[i % 4]; } },
};

} // namespace zavromel::tablegen
