#pragma once

// The unique-name scheme of brands, device types, models and the functions of a
// model: a free name stays; a taken name gets "_copy" and the first free two-digit
// number from 01; a name that already ends in "_copy" and a number counts on from it.

#include <functional>
#include <string>

std::wstring MakeUniqueName(const std::wstring& name, const std::function<bool(const std::wstring&)>& isTaken);
