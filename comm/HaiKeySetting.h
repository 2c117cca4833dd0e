#pragma once

// The text the two "Encryption Keys:" fields of the Device Properties pane
// start with. It is a setting, not a key built into the program: the shell
// reads it from the settings file ([Debug] "hai_key") at start-up and hands it
// over here; the program never writes it back. User-interface thread only.

#include <string>

// The value while the settings file names none.
extern const wchar_t* const HAI_KEY_DEFAULT;

// The settings file's value once SetHaiKeyDefault has taken one, else HAI_KEY_DEFAULT.
const std::wstring& HaiKeyDefault();

// Takes the settings file's value; an empty text keeps HAI_KEY_DEFAULT.
void SetHaiKeyDefault(const std::wstring& key);
