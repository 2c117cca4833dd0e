/*
 * Holds one process-wide default HAI key, created on first use; setting an empty key restores the
 * built-in default.
 */
#include "comm/HaiKeySetting.h"

const wchar_t* const HAI_KEY_DEFAULT = L"7A3B9C1D5E2F6A4B";

namespace
{
std::wstring& Setting()
{
    static std::wstring value = HAI_KEY_DEFAULT;
    return value;
}
} // namespace

const std::wstring& HaiKeyDefault()
{
    return Setting();
}

void SetHaiKeyDefault(const std::wstring& key)
{
    Setting() = key.empty() ? HAI_KEY_DEFAULT : key;
}
