/*
 * Holds owned items in insertion order. Add returns a raw pointer that the list keeps owning, and
 * Put destroys the item it replaces. Clear destroys all items, and begin/end iterate over the
 * owning pointers themselves.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

// An ordered list that owns its items. Indices are checked: a bad one is a range error.
template <class T>
class TObjectList
{
public:
    int Count() const { return int(FItems.size()); }

    T* Get(int AIndex) const { return FItems.at(Checked(AIndex)).get(); }
    T* operator[](int AIndex) const { return Get(AIndex); }

    // Replaces an existing slot only. An index equal to Count() throws; it does not append.
    void Put(int AIndex, std::unique_ptr<T> AItem) { FItems.at(Checked(AIndex)) = std::move(AItem); }

    T* Add(std::unique_ptr<T> AItem)
    {
        FItems.push_back(std::move(AItem));
        return FItems.back().get();
    }

    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    static size_t Checked(int AIndex)
    {
        // A negative index would wrap to a huge size_t, so it is rejected here. An index past the
        // end is left to vector::at, which throws the same std::out_of_range.
        if (AIndex < 0)
            throw std::out_of_range("list index out of bounds");
        return size_t(AIndex);
    }

    std::vector<std::unique_ptr<T>> FItems;
};
