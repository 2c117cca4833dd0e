#pragma once

// Copy Output without any window: a whole copy of a model in which the functions
// of one output page are replaced by copies of the functions of another page.

#include <memory>
#include <string>

class CSLibrary;

// The name a function copied to output target takes: a trailing " <n>" (found
// at or after 7 characters before the end, not at the start) is cut, then
// " <target>" is appended.
std::wstring CopyOutputName(const std::wstring& name, int target);

// A clone of model whose page target (1 or more) holds copies of the functions
// of page source (0: the common page's output standard functions and inputs).
// Only functions of the target page are replaced or removed; a copy whose name
// a function elsewhere has takes a unique name instead.
std::unique_ptr<CSLibrary> BuildCopyOutput(const CSLibrary& model, int source, int target);
