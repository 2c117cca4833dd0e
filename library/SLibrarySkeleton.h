#pragma once

// The structure of a library without the contents of its models: the library's
// name, type and format; its brands and device types with their names, IDs and
// expanded states; the brand-type pairs with their models; and the very brand,
// type and model objects, shared with the library. The undo history keeps one
// before and one after each library-wide edit, so a model the edit did not touch
// costs a pointer, not a copy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSLibrary;
class CSLibraryBrand;
class CSLibraryType;

struct CLibrarySkeleton
{
    // pairs[firstPair, firstPair + pairCount) are the brand's pairs in its order.
    struct Brand
    {
        std::shared_ptr<CSLibraryBrand> object;
        std::wstring name;
        bool expand = true;
        std::uint32_t firstPair = 0;
        std::uint32_t pairCount = 0;
    };
    // typeBrands[firstBrand, firstBrand + brandCount) are the type's brands in its order.
    struct Type
    {
        std::shared_ptr<CSLibraryType> object;
        std::wstring name;
        int typeId = 0;
        bool expand = true;
        std::uint32_t firstBrand = 0;
        std::uint32_t brandCount = 0;
    };
    // One brand-type pair: the type (index into types) and the models
    // pairModels[firstModel, firstModel + modelCount) (indices into models).
    struct Pair
    {
        std::uint32_t type = 0;
        std::uint32_t firstModel = 0;
        std::uint32_t modelCount = 0;
    };

    std::wstring name;
    int libraryType = 0;
    int libraryFormat = 0;
    std::vector<Brand> brands;
    std::vector<Type> types;
    std::vector<Pair> pairs;
    std::vector<std::uint32_t> typeBrands;
    std::vector<std::uint32_t> pairModels;
    // In the library's model order.
    std::vector<std::shared_ptr<CSLibrary>> models;

    // Bytes held by the skeleton itself (not by the objects it shares).
    std::size_t OwnBytes() const;
    // Both name the same objects with the same names, states and links.
    bool SameAs(const CLibrarySkeleton& other) const;
};
