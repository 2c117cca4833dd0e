#pragma once

// Old device-type names of library files and their current names.

#include <string>

// The new name of the first migration row whose old name equals name exactly; name itself when none does.
std::wstring MigrateTypeName(const std::wstring& name);

// The same for the category names stored as "dtn".
std::wstring MigrateCategoryName(const std::wstring& name);
