#pragma once

// The texts of the Device Properties pane's fields read as numbers, and the
// limits the pane keeps its test settings in. Core code so that the rules are
// tested without a display.

#include <chrono>
#include <string>

// An integer field: optional blanks, an optional sign, decimal digits, optional
// blanks, and nothing else; false (value unchanged) otherwise or when out of range.
bool ReadIntField(const std::wstring& text, int& value);

// A count or port field typed by hand: decimal digits with optional blanks
// around them, no sign, from low to high; false (value unchanged) otherwise.
bool ReadCountField(const std::wstring& text, int low, int high, int& value);

// Seconds typed by hand and the longest wait on the user-interface thread.
constexpr double MAX_TYPED_SECONDS = 60;

// A seconds field: an unsigned decimal number with an optional fraction and
// exponent, blanks around it allowed, from 0 to MAX_TYPED_SECONDS. "inf",
// "nan", signs, hexadecimal forms and anything out of range are refused like
// any other non-number (value unchanged).
bool ReadSecondsField(const std::wstring& text, double& value);

// seconds bounded to 0..MAX_TYPED_SECONDS (NaN gives 0): what the user-interface
// thread waits for a value read from a file, which is kept as read.
double CapWaitSeconds(double seconds);

// The wait after a command in command mode, in whole milliseconds: seconds,
// or respondTime when seconds is 0, bounded as CapWaitSeconds bounds it
// (a negative value waits nothing, nothing waits longer than a minute).
std::chrono::milliseconds ResponseWait(double seconds, double respondTime);

// value with up to 15 significant digits in the classic locale ("0.1", "0.02", "1e+300").
std::wstring FormatSecondsField(double value);

// The pane's limits.
constexpr int MIN_REPEAT_COUNT = 1;
constexpr int MAX_REPEAT_COUNT = 10;
constexpr int MAX_PORT_COUNT = 256; // "#Out" and "#In"
constexpr int HAI_KEY_TEXT_LENGTH = 16;
// The ports a device can listen on.
constexpr int MIN_IP_PORT = 1;
constexpr int MAX_IP_PORT = 65535;

// Sends per test, 1 to 10.
int ClampRepeatCount(int count);
// Output and input counts as the pane shows them, 0 to 256.
int ClampPortCount(int count);
// An encryption-key text cut to its first 16 characters.
std::wstring CutKeyText(const std::wstring& key);
