#pragma once

// Indices into the explorers' shared tree image list; the image tells an item's object kind.
constexpr int IMAGE_LIBRARY = 71;
constexpr int IMAGE_BRAND = 72;
constexpr int IMAGE_DEVICE_TYPE = 73;
constexpr int IMAGE_MODEL = 74;
constexpr int IMAGE_FUNCTION_GROUP = 75;
constexpr int IMAGE_FUNCTION = 76;

// Check-state images of the Import Explorer's tree.
constexpr int STATE_UNCHECKED = 1;
constexpr int STATE_CHECKED = 2;
