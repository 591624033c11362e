// The message table: every on-screen text by number, one block per language.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The game's name and version, in the window caption and on the title pages.
constexpr const char* VERSION_TEXT = "GRUMOK V1.10";

constexpr int NUM_MESSAGES = 108;
constexpr int NUM_LANGUAGES = 1;

extern const std::array<const char*, NUM_MESSAGES * NUM_LANGUAGES> translation;
extern int32_t lang_id;  // language block in use; always 0 (English)

// Message n of the current language.
const char* msg(int n);
