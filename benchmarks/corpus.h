#pragma once
// The texts the benchmarks read besides the whole example string (example_code.h): generated fan
// codes and generated junk. Generation is seeded, so every run reads the same bytes.

#include "answers/answer_record.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qlv::bench {

inline constexpr unsigned DefaultSeed = 20240611;

// Codes such as fans publish them, from the generator the tests share (testsupport::FanText):
// composed codes of random answer sets among prose, with categories given again, junk marks,
// unknown keys and option codes, and LF, CR LF or CR line breaks. Exactly size bytes.
std::string FanCodes(std::size_t size, unsigned seed = DefaultSeed);

// Fans' posts (testsupport::FanPosts): codes the wizard wrote among words (a greeting, "My QLV
// code:", a sign-off, tags, quoted replies), and spoilt codes as FanCodes holds them, one post a
// line or more. Exactly size bytes.
std::string FanPosts(std::size_t size, unsigned seed = DefaultSeed);

// Anything but a code: random bytes, Cyrillic text, long runs of "+" and of "/" (after a key and
// not), and runs of single letters. Exactly size bytes.
std::string Junk(std::size_t size, unsigned seed = DefaultSeed);

// The densest descriptions: one-letter keys one after the other with nothing between them, so that
// every byte is an item of four lines or more, and a line break after every 1023 keys (a text box
// takes a long line slowly, before anything is decoded). EveryKey cycles through the keys;
// LongestQuestion repeats the key whose question in the language is the longest, for the most
// bytes per line. Exactly size bytes.
enum class TDenseKind { EveryKey, LongestQuestion };
std::string DenseKeys(std::size_t size, TDenseKind kind, TLanguage language = TLanguage::English);

// A QLV item and one item that goes on to the end of the text: unknown option codes ("M" and then
// "z" after "z", each a message line of its own), levels ("A" and then "++/" after "++/"), an
// occupation run ("RL" and then "CT" after "CT", one code that the list does not hold) or the
// digits of an age ("a" and then digits). Exactly size bytes.
enum class TLongItemKind { UnknownOptions, Levels, Occupation, AgeDigits };
std::string OneLongItem(std::size_t size, TLongItemKind kind);

// The length of OneLongItem's text before the run that repeats ("QLV+++ M", "QLV++ RL").
inline constexpr std::size_t LongItemStart = 8;

inline constexpr std::size_t KiB = 1024;
inline constexpr std::size_t MiB = 1024 * KiB;

} // namespace qlv::bench
