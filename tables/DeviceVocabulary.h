#pragma once

// Group C of the vocabulary tables: device categories, aliases and library lists.

#include "tables/FunctionVocabulary.h"

// Library formats; the value is the index of its text in g_libraryFormats.
enum LibraryFormat
{
    LIBRARY_FORMAT_MG = 0,
    LIBRARY_FORMAT_GC = 1,
};

struct CDeviceCategory
{
    int m_typeId;
    std::wstring m_name;
    int m_image;
    int m_selectedImage;
};

struct CDeviceTypeAlias
{
    std::wstring m_name;
    int m_typeId;
};

constexpr int DEVICE_CATEGORY_COUNT = 121;
// Rows 8 to 111 are the standard categories offered for a new model.
constexpr int DEVICE_CATEGORY_FIRST_STANDARD = 8;
constexpr int DEVICE_CATEGORY_LAST_STANDARD = 111;
constexpr int REPEAT_MODE_COUNT = 3;
constexpr int DEVICE_TYPE_ALIAS_COUNT = 8;
constexpr int LIBRARY_FORMAT_COUNT = 2;

extern const CDeviceCategory g_deviceCategories[DEVICE_CATEGORY_COUNT];
extern const std::wstring g_repeatModes[REPEAT_MODE_COUNT];
extern const CDeviceTypeAlias g_deviceTypeAliases[DEVICE_TYPE_ALIAS_COUNT];
extern const std::wstring g_libraryFormats[LIBRARY_FORMAT_COUNT];

// Row id of g_deviceCategories, or nullptr when id is not 0 to 120.
const CDeviceCategory* DeviceCategoryAt(int id);

// Index of the first category whose name equals name exactly, or -1.
int LookupDeviceCategory(const std::wstring& name);

// Type ID of the first alias whose name equals name exactly, or -1.
int LookupDeviceTypeAlias(const std::wstring& name);

// Index of the first library format whose text equals name exactly, or -1.
int LookupLibraryFormat(const std::wstring& name);
